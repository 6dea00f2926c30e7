// The compile-time messages of the algorithm language, in their fixed order.
#pragma once

#include <array>
#include <string_view>

namespace qx::lang {

enum class CompileMessage {
    WrongArgumentType,        // 0
    AddTypes,                 // 1
    MissingTypeInCheckargs,   // 2
    SubtractMultiplyTypes,    // 3
    DivideTypes,              // 4
    IntegerTypesRequired,     // 5
    IntegerOrBooleanRequired, // 6
    CompareDifferentTypes,    // 7
    OnlyLettersAllowed,       // 8
    CompareImproperTypes,     // 9
    NotOperand,               // 10
    NegateOperand,            // 11
    AssignmentImpossible,     // 12
    BooleanAfterIf,           // 13
    IllegalArrayType,         // 14
    BooleanAfterWhile,        // 15
    BooleanAfterUntil,        // 16
    ImproperFor,              // 17
    CaseElementRange,         // 18
    CaseNeedsInteger,         // 19
    StrDecimalNeedsReal,      // 20
    StrNeedsStringVariable,   // 21
    PowerOperands,            // 22
    OneValuetype,             // 23
    StringSpace,              // 24
    IntegerSpace,             // 25
    IntegerSetRange,          // 26
    RealSpace,                // 27
    SymbolTableOverflow,      // 28
    TooManyIndices,           // 29
    WrongIndexCount,          // 30
    NodeStackOverflow,        // 31
    NodeStackUnderflow,       // 32
    UnknownRecordBase,        // 33
    UndefinedIdentifier,      // 34
    UnknownType,              // 35
    NestedCase,               // 36
    OutOfMemory,              // 37
    OutOfHeapPointers,        // 38
    NameRepeated,             // 39
    OneParamtype,             // 40
    StoreAssignment,          // 41
};

inline constexpr std::array<std::string_view, 42> kCompileMessages = {
    "An argument has the wrong data type.",
    "Attempt to add improper data types.",
    "Missing type in checkargs.",
    "Attempt to subtract or multiply improper data types.",
    "Attempt to divide improper data types.",
    "This operation requires integer data types.",
    "This operation requires integer or boolean data types.",
    "Attempt to compare different data types.",
    "Only a,b,...,z are allowed here.",
    "Attempt to compare improper data types.",
    "NOT can be applied to only integer or boolean types.",
    "Only real or integer types can be negated.",
    "This assignment is not possible.",
    "Boolean expression required after IF.",
    "This is not a legal array type.",
    "Boolean expression required after WHILE.",
    "Boolean expression required after UNTIL.",
    "Improper variable or datatype in FOR statement.",
    "CASE element out of range.",
    "CASE requires an integer expression.",
    "The first argument of STR must be real if decimal width is used.",
    "STR requires a string variable for its last argument.",
    "^ requires integer or real arguments.",
    "At most one variable of type VALUETYPE is allowed.",
    "String storage space exceeded",
    "Integer storage space exceeded",
    "Integer set element out of range.",
    "Real storage space exceeded",
    "Symbol table overflow",
    "An array may not have more than 3 indicies.",
    "Wrong number of indicies for array variable.",
    "Node stack overflow",
    "Node stack underflow",
    "Unknown record base type.",
    "Identifier is undefined.",
    "Unknown type.",
    "Nested CASE statements not allowed.",
    "Out of memory.",
    "Out of heap pointer space.",
    "Variable name repeated.",
    "At most one variable of type PARAMTYPE is allowed.",
    "Only 'string var ::= string' is allowed.",
};

}  // namespace qx::lang
