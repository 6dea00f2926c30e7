// The 228 productions of the algorithm language, in their fixed order, with the semantic action
// each triggers and its argument (the node kind for "build node", the part for the numbered
// actions, what "set variable type" gives).
#include "lang/grammar/grammar.h"

#include <array>

namespace qx::lang::grammar {

namespace {

using A = SemanticAction;

constexpr std::array<ProductionText, 228> kProductions = {{
    {"Goal", R"~(ProcDecl "<eof>")~", A::None, -1},  // 0
    {"ProcDecl", R"~(ProcHeading Block ";")~", A::FinishProgram, -1},  // 1
    {"ProcHeading", R"~("procedure" ProcName ";")~", A::None, -1},  // 2
    {"ProcName", R"~("<identifier>")~", A::SetAlgorithmName, -1},  // 3
    {"Block", R"~(VarDeclPart CompoundStmt)~", A::None, -1},  // 4
    {"Block", R"~(CompoundStmt)~", A::None, -1},  // 5
    {"VarDeclPart", R"~("var" VarDeclList ";")~", A::None, -1},  // 6
    {"VarDeclList", R"~(VarDecl)~", A::None, -1},  // 7
    {"VarDeclList", R"~(VarDeclList ";" VarDecl)~", A::None, -1},  // 8
    {"VarDecl", R"~(IdList ":" Type)~", A::None, -1},  // 9
    {"IdList", R"~(VarId)~", A::None, -1},  // 10
    {"IdList", R"~(IdList "," VarId)~", A::None, -1},  // 11
    {"VarId", R"~("<identifier>")~", A::DeclareVariable, -1},  // 12
    {"Type", R"~(TypeId)~", A::SetVariableType, kFromTypeName},  // 13
    {"Type", R"~(StrucType)~", A::None, -1},  // 14
    {"TypeId", R"~("integer")~", A::None, -1},  // 15
    {"TypeId", R"~("real")~", A::None, -1},  // 16
    {"TypeId", R"~("string")~", A::None, -1},  // 17
    {"TypeId", R"~("char")~", A::None, -1},  // 18
    {"TypeId", R"~("boolean")~", A::None, -1},  // 19
    {"StrucType", R"~(ArrayType)~", A::SetVariableType, kArrayType},  // 20
    {"StrucType", R"~(SetType)~", A::None, -1},  // 21
    {"StrucType", R"~(ValueType)~", A::None, -1},  // 22
    {"ArrayType", R"~("array" "[" IndexTypeList "]" "of" ArrayTypeID)~", A::None, -1},  // 23
    {"IndexTypeList", R"~(IndexType)~", A::None, -1},  // 24
    {"IndexTypeList", R"~(IndexTypeList "," IndexType)~", A::None, -1},  // 25
    {"IndexType", R"~(IndexLowLimit ".." IndexHiLimit)~", A::AddArrayDimension, -1},  // 26
    {"IndexLowLimit", R"~("<integer>")~", A::IndexLimit, 1},  // 27
    {"IndexHiLimit", R"~("<integer>")~", A::IndexLimit, 2},  // 28
    {"ArrayTypeID", R"~("integer")~", A::ArrayElementType, -1},  // 29
    {"ArrayTypeID", R"~("real")~", A::ArrayElementType, -1},  // 30
    {"ArrayTypeID", R"~("string")~", A::ArrayElementType, -1},  // 31
    {"ArrayTypeID", R"~("char")~", A::ArrayElementType, -1},  // 32
    {"SetType", R"~("set" "of" "integer")~", A::SetVariableType, kSetOfInteger},  // 33
    {"SetType", R"~("set" "of" "char")~", A::SetVariableType, kSetOfChar},  // 34
    {"ValueType", R"~("valuetype")~", A::SetVariableType, kValueType},  // 35
    {"ValueType", R"~("paramtype")~", A::SetVariableType, kParamType},  // 36
    {"FuncStmt", R"~(FuncId)~", A::BuildNode, 54},  // 37
    {"FuncStmt", R"~(FuncId "(" ActualParList ")")~", A::BuildNode, 52},  // 38
    {"ProcStmt", R"~(ProcId)~", A::BuildNode, 54},  // 39
    {"ProcStmt", R"~(ProcId "(" ActualParList ")")~", A::BuildNode, 52},  // 40
    {"ProcStmt", R"~(PrintProc)~", A::None, -1},  // 41
    {"ProcId", R"~("permute")~", A::BuildNode, 200},  // 42
    {"ProcId", R"~("replace")~", A::BuildNode, 201},  // 43
    {"ProcId", R"~("clean")~", A::BuildNode, 202},  // 44
    {"ProcId", R"~("cleanc")~", A::BuildNode, 203},  // 45
    {"ProcId", R"~("toupper")~", A::BuildNode, 204},  // 46
    {"ProcId", R"~("delete")~", A::BuildNode, 205},  // 47
    {"ProcId", R"~("insert")~", A::BuildNode, 206},  // 48
    {"ProcId", R"~("val")~", A::BuildNode, 208},  // 49
    {"ProcId", R"~("eject")~", A::BuildNode, 211},  // 50
    {"ProcId", R"~("separate")~", A::BuildNode, 212},  // 51
    {"ProcId", R"~("getvalue")~", A::BuildNode, 213},  // 52
    {"FuncId", R"~("gcd")~", A::BuildNode, 100},  // 53
    {"FuncId", R"~("ord")~", A::BuildNode, 101},  // 54
    {"FuncId", R"~("randint")~", A::BuildNode, 102},  // 55
    {"FuncId", R"~("round")~", A::BuildNode, 103},  // 56
    {"FuncId", R"~("rand")~", A::BuildNode, 104},  // 57
    {"FuncId", R"~("match")~", A::BuildNode, 105},  // 58
    {"FuncId", R"~("backmatch")~", A::BuildNode, 106},  // 59
    {"FuncId", R"~("length")~", A::BuildNode, 107},  // 60
    {"FuncId", R"~("pos")~", A::BuildNode, 108},  // 61
    {"FuncId", R"~("trunc")~", A::BuildNode, 109},  // 62
    {"FuncId", R"~("eq")~", A::BuildNode, 120},  // 63
    {"FuncId", R"~("equals")~", A::BuildNode, 121},  // 64
    {"FuncId", R"~("equalr")~", A::BuildNode, 122},  // 65
    {"FuncId", R"~("equali")~", A::BuildNode, 123},  // 66
    {"FuncId", R"~("sameconstants")~", A::BuildNode, 124},  // 67
    {"FuncId", R"~("sameexpres")~", A::BuildNode, 125},  // 68
    {"FuncId", R"~("samelinequat")~", A::BuildNode, 126},  // 69
    {"FuncId", R"~("sameinequal")~", A::BuildNode, 127},  // 70
    {"FuncId", R"~("sameintervals")~", A::BuildNode, 128},  // 71
    {"FuncId", R"~("isreduced")~", A::BuildNode, 129},  // 72
    {"FuncId", R"~("samelinearsys")~", A::BuildNode, 130},  // 73
    {"FuncId", R"~("samepoints")~", A::BuildNode, 131},  // 74
    {"FuncId", R"~("samefactors")~", A::BuildNode, 132},  // 75
    {"FuncId", R"~("samematrix")~", A::BuildNode, 133},  // 76
    {"FuncId", R"~("samedintegrals")~", A::BuildNode, 134},  // 77
    {"FuncId", R"~("int")~", A::BuildNode, 140},  // 78
    {"FuncId", R"~("arcsin")~", A::BuildNode, 141},  // 79
    {"FuncId", R"~("arctan")~", A::BuildNode, 143},  // 80
    {"FuncId", R"~("cos")~", A::BuildNode, 144},  // 81
    {"FuncId", R"~("exp")~", A::BuildNode, 145},  // 82
    {"FuncId", R"~("frac")~", A::BuildNode, 146},  // 83
    {"FuncId", R"~("evaluate")~", A::BuildNode, 147},  // 84
    {"FuncId", R"~("ln")~", A::BuildNode, 148},  // 85
    {"FuncId", R"~("pi")~", A::BuildNode, 149},  // 86
    {"FuncId", R"~("sin")~", A::BuildNode, 150},  // 87
    {"FuncId", R"~("sqrt")~", A::BuildNode, 152},  // 88
    {"FuncId", R"~("random")~", A::BuildNode, 153},  // 89
    {"FuncId", R"~("arccos")~", A::BuildNode, 154},  // 90
    {"FuncId", R"~("tan")~", A::BuildNode, 155},  // 91
    {"FuncId", R"~("abs")~", A::BuildNode, 160},  // 92
    {"FuncId", R"~("sqr")~", A::BuildNode, 161},  // 93
    {"FuncId", R"~("fraction")~", A::BuildNode, 170},  // 94
    {"FuncId", R"~("stl")~", A::BuildNode, 171},  // 95
    {"FuncId", R"~("makeformula")~", A::BuildNode, 172},  // 96
    {"FuncId", R"~("present")~", A::BuildNode, 173},  // 97
    {"FuncId", R"~("convergent")~", A::BuildNode, 174},  // 98
    {"FuncId", R"~("st")~", A::BuildNode, 175},  // 99
    {"FuncId", R"~("copy")~", A::BuildNode, 176},  // 100
    {"FuncId", R"~("nl")~", A::BuildNode, 177},  // 101
    {"FuncId", R"~("chr")~", A::BuildNode, 190},  // 102
    {"ActualParList", R"~(Exp)~", A::None, -1},  // 103
    {"ActualParList", R"~(ActualParList "," Exp)~", A::BuildNode, 0},  // 104
    {"PrintProc", R"~("str" "(" Exp ":" PrintWidth ":" DecimalWidth "," Var ")")~", A::BuildNode, 207},  // 105
    {"PrintProc", R"~("str" "(" Exp ":" PrintWidth "," Var ")")~", A::BuildNode, 209},  // 106
    {"PrintProc", R"~("str" "(" Exp "," Var ")")~", A::BuildNode, 210},  // 107
    {"PrintWidth", R"~("<integer>")~", A::IntegerConstant, -1},  // 108
    {"DecimalWidth", R"~("<integer>")~", A::IntegerConstant, -1},  // 109
    {"CompoundStmt", R"~("begin" StmtList "end")~", A::None, -1},  // 110
    {"StmtList", R"~(Stmt)~", A::None, -1},  // 111
    {"StmtList", R"~(StmtList ";" Stmt)~", A::BuildNode, 0},  // 112
    {"Stmt", R"~(SimpleStmt)~", A::None, -1},  // 113
    {"Stmt", R"~(StrucStmt)~", A::None, -1},  // 114
    {"SimpleStmt", R"~()~", A::BuildNode, 51},  // 115
    {"SimpleStmt", R"~(ProcStmt)~", A::None, -1},  // 116
    {"SimpleStmt", R"~(FuncStmt)~", A::None, -1},  // 117
    {"SimpleStmt", R"~(AssignStmt)~", A::None, -1},  // 118
    {"AssignStmt", R"~(Var ":=" Exp)~", A::BuildNode, 50},  // 119
    {"AssignStmt", R"~(Var "::=" Exp)~", A::BuildNode, 63},  // 120
    {"StrucStmt", R"~(CompoundStmt)~", A::None, -1},  // 121
    {"StrucStmt", R"~(ConditionalStmt)~", A::None, -1},  // 122
    {"StrucStmt", R"~(RepetitiveStmt)~", A::None, -1},  // 123
    {"ConditionalStmt", R"~(IfStmt)~", A::None, -1},  // 124
    {"ConditionalStmt", R"~(CaseStmt)~", A::None, -1},  // 125
    {"IfStmt", R"~("if" Exp "then" Stmt)~", A::BuildNode, 55},  // 126
    {"IfStmt", R"~("if" Exp "then" Stmt "else" Stmt)~", A::BuildNode, 56},  // 127
    {"CaseStmt", R"~("case" Exp "of" CaseElementList "end")~", A::BuildNode, 61},  // 128
    {"CaseStmt", R"~("case" Exp "of" CaseElementList "else" StmtList "end")~", A::BuildNode, 62},  // 129
    {"CaseElementList", R"~(CaseElement)~", A::None, -1},  // 130
    {"CaseElementList", R"~(CaseElementList ";" CaseElement)~", A::None, -1},  // 131
    {"CaseElement", R"~()~", A::None, -1},  // 132
    {"CaseElement", R"~(CaseList ":" Stmt)~", A::CaseElement, -1},  // 133
    {"CaseList", R"~(CaseListElement)~", A::None, -1},  // 134
    {"CaseList", R"~(CaseList "," CaseListElement)~", A::None, -1},  // 135
    {"CaseListElement", R"~(Constant)~", A::CaseLabel, 1},  // 136
    {"CaseListElement", R"~(LoConstant ".." HiConstant)~", A::CaseLabel, 2},  // 137
    {"Constant", R"~("<integer>")~", A::CaseConstant, 1},  // 138
    {"LoConstant", R"~("<integer>")~", A::CaseConstant, 2},  // 139
    {"HiConstant", R"~("<integer>")~", A::CaseConstant, 3},  // 140
    {"RepetitiveStmt", R"~(WhileStmt)~", A::None, -1},  // 141
    {"RepetitiveStmt", R"~(RepeatStmt)~", A::None, -1},  // 142
    {"RepetitiveStmt", R"~(ForToStmt)~", A::None, -1},  // 143
    {"RepetitiveStmt", R"~(ForDowntoStmt)~", A::None, -1},  // 144
    {"WhileStmt", R"~("while" Exp "do" Stmt)~", A::BuildNode, 57},  // 145
    {"RepeatStmt", R"~("repeat" StmtList "until" Exp)~", A::BuildNode, 58},  // 146
    {"ForToStmt", R"~("for" VarID ":=" Exp "to" Exp "do" Stmt)~", A::BuildNode, 59},  // 147
    {"ForDowntoStmt", R"~("for" VarID ":=" Exp "downto" Exp "do" Stmt)~", A::BuildNode, 60},  // 148
    {"Exp", R"~(SimpleExp)~", A::None, -1},  // 149
    {"Exp", R"~(SimpleExp "=" SimpleExp)~", A::BuildNode, 32},  // 150
    {"Exp", R"~(SimpleExp "<>" SimpleExp)~", A::BuildNode, 33},  // 151
    {"Exp", R"~(SimpleExp "<=" SimpleExp)~", A::BuildNode, 35},  // 152
    {"Exp", R"~(SimpleExp ">=" SimpleExp)~", A::BuildNode, 34},  // 153
    {"Exp", R"~(SimpleExp ">" SimpleExp)~", A::BuildNode, 36},  // 154
    {"Exp", R"~(SimpleExp "<" SimpleExp)~", A::BuildNode, 37},  // 155
    {"Exp", R"~(SimpleExp "in" SimpleExp)~", A::BuildNode, 38},  // 156
    {"SimpleExp", R"~(Term)~", A::None, -1},  // 157
    {"SimpleExp", R"~(SimpleExp "+" Term)~", A::BuildNode, 20},  // 158
    {"SimpleExp", R"~(SimpleExp "-" Term)~", A::BuildNode, 21},  // 159
    {"SimpleExp", R"~(SimpleExp "or" Term)~", A::BuildNode, 28},  // 160
    {"SimpleExp", R"~(SimpleExp "xor" Term)~", A::BuildNode, 29},  // 161
    {"Term", R"~(CompFactor)~", A::None, -1},  // 162
    {"Term", R"~(Term "*" CompFactor)~", A::BuildNode, 22},  // 163
    {"Term", R"~(Term "/" CompFactor)~", A::BuildNode, 23},  // 164
    {"Term", R"~(Term "div" CompFactor)~", A::BuildNode, 24},  // 165
    {"Term", R"~(Term "mod" CompFactor)~", A::BuildNode, 25},  // 166
    {"Term", R"~(Term "shl" CompFactor)~", A::BuildNode, 30},  // 167
    {"Term", R"~(Term "shr" CompFactor)~", A::BuildNode, 31},  // 168
    {"Term", R"~(Term "and" CompFactor)~", A::BuildNode, 26},  // 169
    {"CompFactor", R"~(Factor)~", A::None, -1},  // 170
    {"CompFactor", R"~("+" Factor)~", A::None, -1},  // 171
    {"CompFactor", R"~("-" Factor)~", A::BuildNode, 39},  // 172
    {"CompFactor", R"~("not" Factor)~", A::BuildNode, 27},  // 173
    {"CompFactor", R"~(Factor "^" Exponent)~", A::BuildNode, 40},  // 174
    {"Exponent", R"~(NumFactor)~", A::None, -1},  // 175
    {"Exponent", R"~("-" NumFactor)~", A::BuildNode, 39},  // 176
    {"Exponent", R"~("+" NumFactor)~", A::None, -1},  // 177
    {"NumFactor", R"~(Number)~", A::None, -1},  // 178
    {"NumFactor", R"~(Var)~", A::None, -1},  // 179
    {"NumFactor", R"~("(" Exp ")")~", A::None, -1},  // 180
    {"Factor", R"~(CharSet)~", A::None, -1},  // 181
    {"Factor", R"~(IntSet)~", A::None, -1},  // 182
    {"Factor", R"~(String)~", A::None, -1},  // 183
    {"Factor", R"~(Number)~", A::None, -1},  // 184
    {"Factor", R"~(FuncStmt)~", A::None, -1},  // 185
    {"Factor", R"~(Var)~", A::None, -1},  // 186
    {"Factor", R"~("(" Exp ")")~", A::None, -1},  // 187
    {"CharSet", R"~("[" CharSetElementList "]")~", A::BuildNode, 8},  // 188
    {"CharSetElementList", R"~()~", A::None, -1},  // 189
    {"CharSetElementList", R"~(CharSetElement)~", A::None, -1},  // 190
    {"CharSetElementList", R"~(CharSetElementList "," CharSetElement)~", A::None, -1},  // 191
    {"CharSetElement", R"~(CharElement)~", A::SetElement, 1},  // 192
    {"CharSetElement", R"~(CharElement ".." CharElement)~", A::SetElement, 2},  // 193
    {"CharElement", R"~("<text string>")~", A::SetElementValue, 1},  // 194
    {"IntSet", R"~("[" IntSetElementList "]")~", A::BuildNode, 9},  // 195
    {"IntSetElementList", R"~(IntSetElement)~", A::None, -1},  // 196
    {"IntSetElementList", R"~(IntSetElementList "," IntSetElement)~", A::None, -1},  // 197
    {"IntSetElement", R"~(IntElement)~", A::SetElement, 1},  // 198
    {"IntSetElement", R"~(IntElement ".." IntElement)~", A::SetElement, 2},  // 199
    {"IntElement", R"~("<integer>")~", A::SetElementValue, 2},  // 200
    {"IntElement", R"~("-" NegIntElement)~", A::NegateSetElement, -1},  // 201
    {"NegIntElement", R"~("<integer>")~", A::SetElementValue, 2},  // 202
    {"String", R"~("<text string>")~", A::StringConstant, -1},  // 203
    {"Number", R"~("<integer>")~", A::IntegerConstant, -1},  // 204
    {"Number", R"~("<hexadecimal>")~", A::IntegerConstant, -1},  // 205
    {"Number", R"~("<real number>")~", A::RealConstant, -1},  // 206
    {"Var", R"~(VarID)~", A::None, -1},  // 207
    {"Var", R"~(IndexVar)~", A::None, -1},  // 208
    {"Var", R"~(RecordVar)~", A::None, -1},  // 209
    {"VarID", R"~("<identifier>")~", A::VariableReference, -1},  // 210
    {"IndexVar", R"~(IndexVarID "[" ExpList "]")~", A::ArrayElement, -1},  // 211
    {"IndexVarID", R"~("<identifier>")~", A::VariableReference, -1},  // 212
    {"ExpList", R"~(Exp)~", A::IndexExpression, 1},  // 213
    {"ExpList", R"~(ExpList "," Exp)~", A::IndexExpression, 2},  // 214
    {"RecordVar", R"~(RecordBaseVarId "." RecordFieldVar)~", A::None, -1},  // 215
    {"RecordBaseVarId", R"~("<identifier>")~", A::RecordBase, -1},  // 216
    {"RecordFieldVar", R"~("<identifier>")~", A::RecordField, -1},  // 217
    // The form tests and the later comparisons, after the rest so that no earlier production's
    // number changes.
    {"FuncId", R"~("isexpanded")~", A::BuildNode, 214},  // 218
    {"FuncId", R"~("isfactored")~", A::BuildNode, 215},  // 219
    {"FuncId", R"~("isonefraction")~", A::BuildNode, 216},  // 220
    {"FuncId", R"~("isrationalized")~", A::BuildNode, 217},  // 221
    {"FuncId", R"~("issimplestroot")~", A::BuildNode, 218},  // 222
    {"FuncId", R"~("isexact")~", A::BuildNode, 219},  // 223
    {"FuncId", R"~("sameantideriv")~", A::BuildNode, 220},  // 224
    {"FuncId", R"~("samelist")~", A::BuildNode, 221},  // 225
    {"FuncId", R"~("samenumber")~", A::BuildNode, 222},  // 226
    // The answer test, a procedure: a statement of its own, like eject.
    {"ProcId", R"~("expect")~", A::BuildNode, 223},  // 227
}};

}  // namespace

std::span<const ProductionText> productions() { return kProductions; }

}  // namespace qx::lang::grammar
