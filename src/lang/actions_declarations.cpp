// Semantic actions of the heading and the declarations: the algorithm name, variables and their
// types, array types with up to three dimensions, valuetype and paramtype.
#include <algorithm>

#include "lang/interpreter.h"
#include "lang/semantic_action.h"
#include "lang/semantic_actions.h"

namespace qx::lang {

namespace {

struct SimpleType {
    std::string_view name;
    int16_t type;
    int16_t size;
};

// The type names of "integer" ... "boolean" and the storage of one variable of each.
constexpr SimpleType kSimpleTypes[] = {
    {"integer", kTypeInteger, 2}, {"real", kTypeReal, 8},       {"string", kTypeString, kStringBytes},
    {"char", kTypeChar, 1},       {"boolean", kTypeBoolean, 2},
};

// Element sizes of the four array element types.
int element_size(int16_t type) {
    switch (type) {
        case kTypeInteger: return 2;
        case kTypeReal: return 8;
        case kTypeString: return kStringBytes;
        case kTypeChar: return 1;
        default: return 0;
    }
}

const SimpleType* simple_type_named(std::string_view name) {
    for (const SimpleType& type : kSimpleTypes)
        if (type.name == name) return &type;
    return nullptr;
}

// The declared variables still waiting for their type: the newest entries of type 0.
std::size_t first_pending(const Interpreter& in) {
    std::size_t first = in.symbols.size();
    while (first > 0 && in.symbols[first - 1].type == kTypeNone) --first;
    return first;
}

void give_type(Interpreter& in, int16_t type, std::size_t size) {
    for (std::size_t i = first_pending(in); i < in.symbols.size(); ++i) {
        in.symbols[i].type = type;
        in.symbols[i].storage = tracked_bytes(in, size);
    }
}

void give_array_type(Interpreter& in) {
    for (std::size_t i = first_pending(in); i < in.symbols.size(); ++i) {
        ArrayDescriptor* descriptor = in.heap.descriptor();
        if (descriptor == nullptr) fail(in, CompileMessage::OutOfHeapPointers);
        *descriptor = in.work.array;
        descriptor->data = tracked_bytes(in, descriptor->size);
        in.symbols[i].type = kTypeArray;
        in.symbols[i].array = descriptor;
        in.symbols[i].storage = descriptor->data;
    }
    in.work.array = ArrayDescriptor{};
    in.work.array_dimensions = 0;
    in.work.array_elements = 0;
    in.work.declaring_array = false;
}

// valuetype and paramtype: one variable in one declaration, once per algorithm.
void give_record_type(Interpreter& in, bool parameters) {
    std::size_t first = first_pending(in);
    int& index = parameters ? in.work.paramtype_index : in.work.valuetype_index;
    CompileMessage message = parameters ? CompileMessage::OneParamtype : CompileMessage::OneValuetype;
    if (index != 0 || in.symbols.size() - first != 1) fail(in, message);
    give_type(in, parameters ? kTypeReal : kTypeInteger, parameters ? 26 * 8 : 26 * 2);
    index = static_cast<int>(first);
    if (parameters) in.work.parameter_values = in.symbols[first].storage;
}

}  // namespace

// ProcName -> "<identifier>"
void action_set_algorithm_name(Interpreter& in, int) { in.algorithm_name = std::string(previous_token(in)); }

// VarId -> "<identifier>"
void action_declare_variable(Interpreter& in, int) {
    if (in.symbols.full()) fail(in, CompileMessage::SymbolTableOverflow);
    std::string_view name = previous_token(in);
    if (in.symbols.find(name) >= 0) fail(in, CompileMessage::NameRepeated);
    in.symbols.add(name, kTypeNone, nullptr);
}

// Type -> TypeId; StrucType -> ArrayType; SetType -> "set" "of" "integer" | "set" "of" "char";
// ValueType -> "valuetype" | "paramtype"
void action_set_variable_type(Interpreter& in, int arg) {
    switch (arg) {
        case kFromTypeName: {
            const SimpleType* type = simple_type_named(previous_token(in));
            if (type == nullptr) fail(in, CompileMessage::UnknownType);
            give_type(in, type->type, static_cast<std::size_t>(type->size));
            break;
        }
        case kArrayType: give_array_type(in); break;
        case kSetOfChar: give_type(in, kTypeCharSet, kCharSetBytes); break;
        case kSetOfInteger: give_type(in, kTypeIntSet, kIntSetBytes); break;
        case kValueType: give_record_type(in, false); break;
        case kParamType: give_record_type(in, true); break;
        default: fail(in, CompileMessage::UnknownType);
    }
}

// IndexLowLimit -> "<integer>" (1); IndexHiLimit -> "<integer>" (2)
void action_index_limit(Interpreter& in, int arg) {
    int16_t value = literal_value(previous_token(in));
    (arg == 1 ? in.work.index_low : in.work.index_high) = value;
}

// IndexType -> IndexLowLimit ".." IndexHiLimit
void action_add_array_dimension(Interpreter& in, int) {
    CompilerWork& w = in.work;
    if (w.array_dimensions == 3) fail(in, CompileMessage::TooManyIndices);
    // A dimension whose high bound is below its low bound holds nothing; the array is refused
    // when its element type is read.
    int64_t span = std::max<int64_t>(static_cast<int64_t>(w.index_high) - w.index_low + 1, 0);
    ArrayDescriptor& a = w.array;
    switch (w.array_dimensions) {
        case 0:
            a.low1 = w.index_low, a.high1 = w.index_high;
            a.span1 = static_cast<int32_t>(span);
            w.array_elements = span;
            break;
        case 1:
            a.low2 = w.index_low, a.high2 = w.index_high;
            w.array_elements = std::clamp<int64_t>(w.array_elements * span, -(1 << 30), 1 << 30);
            a.span12 = static_cast<int32_t>(w.array_elements);
            break;
        default:
            a.low3 = w.index_low, a.high3 = w.index_high;
            w.array_elements = std::clamp<int64_t>(w.array_elements * span, -(1 << 30), 1 << 30);
            break;
    }
    a.last_dimension = static_cast<int16_t>(w.array_dimensions);
    ++w.array_dimensions;
    w.declaring_array = true;
}

// ArrayTypeID -> "integer" | "real" | "string" | "char"
void action_array_element_type(Interpreter& in, int) {
    const SimpleType* type = simple_type_named(previous_token(in));
    int size = type ? element_size(type->type) : 0;
    // An empty dimension (high below low) or data past the 16-bit size field cannot be held.
    int64_t bytes = in.work.array_elements * size;
    if (size == 0 || in.work.array_elements <= 0 || bytes > 0xFFFF) fail(in, CompileMessage::IllegalArrayType);
    in.work.array.element_type = type->type;
    in.work.array.size = static_cast<uint32_t>(bytes);
}

// ProcDecl -> ProcHeading Block ";"
void action_finish_program(Interpreter& in, int) { in.program = pop_node(in); }

}  // namespace qx::lang
