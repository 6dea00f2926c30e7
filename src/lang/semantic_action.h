// The semantic actions a grammar production can trigger, numbered as the parse tables store
// them, and the arguments of "set variable type".
#pragma once

#include <cstdint>

namespace qx::lang {

enum class SemanticAction : int8_t {
    None = -1,
    FinishProgram = 0,
    SetAlgorithmName,
    DeclareVariable,
    SetVariableType,
    AddArrayDimension,
    IndexLimit,
    ArrayElementType,
    BuildNode,
    IntegerConstant,
    RealConstant,
    StringConstant,
    VariableReference,
    ArrayElement,
    IndexExpression,
    RecordBase,
    RecordField,
    CaseConstant,
    CaseLabel,
    CaseElement,
    SetElementValue,
    NegateSetElement,
    SetElement,
};

inline constexpr int kSemanticActionCount = 22;

// What "set variable type" gives the pending variables.
enum SetTypeArgument : int16_t {
    kFromTypeName = 0,  // the type name just read: integer, real, string, char or boolean
    kArrayType = 1,
    kSetOfChar = 2,
    kSetOfInteger = 3,
    kValueType = 4,
    kParamType = 5,
};

}  // namespace qx::lang
