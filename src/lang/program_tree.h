// The program tree that compilation builds and the executor walks: nodes, array descriptors
// and CASE tables, with the type codes and node kinds they use.
#pragma once

#include <array>
#include <cstdint>

#include "mathtext/codes.h"

namespace qx::lang {

// Type codes of values, stored in symbols and nodes.
enum TypeCode : int16_t {
    kTypeNone = 0,
    kTypeInteger = 1,
    kTypeReal = 2,
    kTypeString = 3,
    kTypeChar = 4,
    kTypeBoolean = 5,
    kTypeArray = 7,
    kTypeCharSet = 8,
    kTypeIntSet = 9,
};

// Bytes of storage for one value of each simple type (a string variable holds a
// text of the longest length and its terminator).
inline constexpr int kCharSetBytes = 512;  // 256 16-bit flags for the codes 0..255
inline constexpr int kIntSetBytes = 402;   // 201 16-bit flags for the members -100..100
inline constexpr int kStringBytes = mathtext::max_text_codes + 1;

// Node kinds (built-in calls use the built-in's code, 100..223, as their kind).
enum NodeKind : int16_t {
    kNodePair = 0,
    kNodeIntConst = 1,
    kNodeRealConst = 2,
    kNodeStringConst = 3,
    kNodeCharConst = 4,
    kNodeCharSet = 8,
    kNodeIntSet = 9,
    kNodeVariable = 10,  // plus the variable's type code: 11..19
    kNodeAdd = 20,
    kNodeSubtract = 21,
    kNodeMultiply = 22,
    kNodeDivide = 23,
    kNodeDiv = 24,
    kNodeMod = 25,
    kNodeAnd = 26,
    kNodeNot = 27,
    kNodeOr = 28,
    kNodeXor = 29,
    kNodeShl = 30,
    kNodeShr = 31,
    kNodeEqual = 32,
    kNodeNotEqual = 33,
    kNodeGreaterEqual = 34,
    kNodeLessEqual = 35,
    kNodeGreater = 36,
    kNodeLess = 37,
    kNodeIn = 38,
    kNodeNegate = 39,
    kNodePower = 40,
    kNodeAssign = 50,
    kNodeEmpty = 51,
    kNodeCallWithArguments = 52,  // build-node argument only: a call, kind from the code stack
    kNodeArrayElement = 53,
    kNodeCallBare = 54,           // build-node argument only: a call written without "("
    kNodeIf = 55,
    kNodeIfElse = 56,
    kNodeWhile = 57,
    kNodeRepeat = 58,
    kNodeForTo = 59,
    kNodeForDownto = 60,
    kNodeCase = 61,
    kNodeCaseElse = 62,
    kNodeStoreAssign = 63,
    kNodeStrWidthDecimals = 207,
    kNodeStrWidth = 209,
    kNodeStr = 210,
    kNodeHold = 1000,
};

// The node kind of a reference to a variable of that type.
constexpr int16_t variable_kind(int16_t type) { return static_cast<int16_t>(kNodeVariable + type); }

// Added to the kind of a child that its parent runs itself.
inline constexpr int16_t kRunByParent = 1000;

// Describes one array variable, or a string variable indexed as an array of characters.
// Element (i, j, k) is at (i - low1) + (j - low2) * span1 + (k - low3) * span12.
struct ArrayDescriptor {
    int16_t element_type = 0;
    uint8_t* data = nullptr;
    int16_t last_dimension = 0;  // number of indices minus 1
    int16_t low1 = 0, high1 = 0, low2 = 0, high2 = 0, low3 = 0, high3 = 0;
    int32_t span1 = 0;
    int32_t span12 = 0;
    uint32_t size = 0;  // bytes of data
};

inline constexpr uint8_t kWalkUnknown = 0;
inline constexpr uint8_t kWalkSkip = 1;
inline constexpr uint8_t kWalkRun = 2;

struct Node;
using CaseTable = std::array<Node*, 256>;

struct Node {
    int16_t kind = 0;
    int16_t type = 0;
    int16_t line = 0;                  // source line of the token that followed the construct
    // Whether the executor's walk runs this node as a child, worked out the first time it is
    // asked and kept, since the tree does not change once compiled: kWalkUnknown, kWalkSkip
    // or kWalkRun.
    uint8_t walk = 0;
    uint8_t* value = nullptr;          // result storage, variable storage or constant slot
    ArrayDescriptor* array = nullptr;  // array variables and indexed strings
    CaseTable* cases = nullptr;        // CASE nodes: the statement for each selector value
    Node* left = nullptr;
    Node* right = nullptr;
};

}  // namespace qx::lang
