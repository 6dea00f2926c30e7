// Binding a VariableStore and the program tree compilation builds: predeclared variables in
// the block, the reset of every work area, and the shape, marks and storage of the nodes.
#include <gtest/gtest.h>

#include <cstring>

#include "compile_helper.h"

namespace qx::lang {
namespace {

TEST(VariableStore, LayoutAndPredeclaredVariables) {
    static_assert(sizeof(VariableStore) == 22005);
    EXPECT_EQ(kStoreVariables.back().offset, store_layout::kKey);
    auto compiled = testing::compile("procedure p; begin end;");
    Interpreter& in = *compiled->interpreter;
    VariableStore& store = *compiled->store;
    ASSERT_EQ(in.symbols.size(), 28u);
    const char* names[] = {"text1", "old_response", "part", "result", "type", "key", "true", "false"};
    int indices[] = {0, 21, 22, 23, 24, 25, 26, 27};
    int16_t types[] = {3, 3, 4, 4, 4, 1, 5, 5};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(in.symbols.find(names[i]), indices[i]) << names[i];
        EXPECT_EQ(in.symbols[indices[i]].type, types[i]) << names[i];
    }
    EXPECT_EQ(in.symbols[0].storage, store.bytes.data());
    EXPECT_EQ(in.symbols[14].storage, store.bytes.data() + store_layout::kMessage);
    EXPECT_EQ(in.symbols[25].storage, store.bytes.data() + 22003);
    EXPECT_EQ(in.true_cell[0], 1);
    EXPECT_EQ(in.false_cell[0], 0);
    store.set_key(-2);
    EXPECT_EQ(store.bytes[22003], 0xFE);
    EXPECT_EQ(store.bytes[22004], 0xFF);
    store.set_text(store_layout::kMessage, "hi");
    EXPECT_EQ(store.text(store_layout::kMessage), "hi");
}

TEST(VariableStore, BindingResetsTheInterpreterAndReseeds) {
    int64_t now = 0x12345678;
    Interpreter in([&now] { return now; });
    VariableStore store;
    bind_variable_store(in, store);
    EXPECT_EQ(in.random.state(), 0x5678u);
    std::string text = "procedure p; var a: integer; s: string; begin s := 'x'; a := 1; true := false end;";
    compile_algorithm(in, text);
    ASSERT_NE(in.program, nullptr);
    EXPECT_EQ(in.symbols.size(), 30u);
    EXPECT_GT(in.heap.count(), 0u);
    in.true_cell[0] = 0;
    now = 7;
    bind_variable_store(in, store);
    EXPECT_EQ(in.random.state(), 7u);
    EXPECT_EQ(in.program, nullptr);
    EXPECT_EQ(in.heap.count(), 0u);
    EXPECT_EQ(in.symbols.size(), 28u);
    EXPECT_EQ(in.pools.string_count, 0u);
    EXPECT_EQ(in.pools.integer_count, 0u);
    EXPECT_EQ(in.true_cell[0], 1);
    // The name of the last heading stays for messages until the next heading.
    EXPECT_EQ(in.algorithm_name, "p");
    std::string again = text;
    compile_algorithm(in, again);
    EXPECT_EQ(in.symbols.size(), 30u);
}

// The statement list of the program, in order.
std::vector<const Node*> statements(const Node* list) {
    std::vector<const Node*> out;
    while (list->kind == kNodePair) {
        out.insert(out.begin(), list->right);
        list = list->left;
    }
    out.insert(out.begin(), list);
    return out;
}

TEST(ProgramTree, NodesOfStatementsAndExpressions) {
    auto compiled = testing::compile(
        "procedure p;\nvar a, b: integer; s: string; v: valuetype; w: paramtype;\n"
        "m: array[1..3, 0..4] of real; is: set of integer;\n"
        "begin\n"
        "a := $10 + 70000;\n"                     // 0
        "if a > 1 then a := 2 else b := 3;\n"     // 1
        "for a := 1 to 3 do b := a;\n"            // 2
        "case a of 1: b := 1; 2, 4..6: b := 2 else b := 0 end;\n"  // 3
        "is := [1, 3..5, -2];\n"                  // 4
        "m[2, 3] := w.c + v.b;\n"                 // 5
        "s[3] := 'x';\n"                          // 6
        "str(m[1, 0]:6:2, s)\n"                   // 7
        "end;\n");
    ASSERT_EQ(compiled->error, "");
    Interpreter& in = *compiled->interpreter;
    std::vector<const Node*> list = statements(in.program);
    ASSERT_EQ(list.size(), 8u);
    EXPECT_TRUE(in.work.nodes.empty());

    // Constants are kept modulo 2^16: $10 + 70000 is 16 + 4464.
    const Node* assign = list[0];
    EXPECT_EQ(assign->kind, kNodeAssign);
    EXPECT_EQ(assign->left->kind, 11);
    EXPECT_EQ(assign->right->kind, kNodeAdd);
    EXPECT_EQ(assign->right->type, kTypeInteger);
    ASSERT_NE(assign->right->value, nullptr);
    int16_t right_value;
    std::memcpy(&right_value, assign->right->right->value, 2);
    EXPECT_EQ(right_value, 4464);
    EXPECT_EQ(assign->line, 5);  // the line of the ";" that followed it

    const Node* branch = list[1];
    EXPECT_EQ(branch->kind, kNodeIfElse);
    EXPECT_EQ(branch->left->kind, kNodeHold);
    EXPECT_EQ(branch->left->left->kind, kNodeGreater);
    EXPECT_EQ(branch->left->right->kind, kNodeAssign);
    EXPECT_EQ(branch->right->kind, kNodeAssign + kRunByParent);

    const Node* loop = list[2];
    EXPECT_EQ(loop->kind, kNodeForTo);
    EXPECT_EQ(loop->left->kind, kNodeHold);
    EXPECT_EQ(loop->left->left->kind, kNodePair);
    EXPECT_EQ(loop->left->left->left->kind, 11);
    EXPECT_EQ(loop->left->right->kind, kNodeIntConst);
    EXPECT_EQ(loop->right->kind, kNodeAssign + kRunByParent);

    const Node* choice = list[3];
    EXPECT_EQ(choice->kind, kNodeCaseElse);
    ASSERT_NE(choice->cases, nullptr);
    const CaseTable& table = *choice->cases;
    const Node* otherwise = table[0];
    EXPECT_NE(table[1], otherwise);
    EXPECT_EQ(table[2], table[4]);
    EXPECT_EQ(table[6], table[2]);
    EXPECT_EQ(table[3], otherwise);
    EXPECT_EQ(table[255], otherwise);
    EXPECT_FALSE(in.scanner.case_seen);

    const Node* set = list[4]->right;
    EXPECT_EQ(set->kind, kNodeIntSet);
    for (int member = -100; member <= 100; ++member) {
        bool in_set = member == 1 || member == -2 || (member >= 3 && member <= 5);
        EXPECT_EQ(set->value[2 * (member + 100)], in_set ? 1 : 0) << member;
    }

    const Node* element = list[5]->left;
    EXPECT_EQ(element->kind, kNodeArrayElement);
    EXPECT_EQ(element->type, kTypeReal);
    ASSERT_NE(element->left->array, nullptr);
    EXPECT_EQ(element->left->array->span1, 3);
    EXPECT_EQ(element->left->array->span12, 15);
    EXPECT_EQ(element->left->array->size, 120u);
    const Node* fields = list[5]->right;
    const Symbol& w = in.symbols[in.symbols.find("w")];
    const Symbol& v = in.symbols[in.symbols.find("v")];
    EXPECT_EQ(fields->left->kind, 12);
    EXPECT_EQ(fields->left->value, w.storage + 16);
    EXPECT_EQ(fields->right->kind, 11);
    EXPECT_EQ(fields->right->value, v.storage + 2);
    EXPECT_EQ(in.work.parameter_values, w.storage);

    const Node* character = list[6];
    EXPECT_EQ(character->left->type, kTypeChar);
    EXPECT_EQ(character->left->left->array->high1, 999);
    EXPECT_EQ(character->right->kind, kNodeCharConst);

    const Node* print = list[7];
    EXPECT_EQ(print->kind, kNodeStrWidthDecimals);
    EXPECT_EQ(print->left->kind, kNodePair);
    EXPECT_EQ(print->left->left->kind, kNodePair);
    EXPECT_EQ(print->left->left->left->kind, kNodeArrayElement);
    EXPECT_EQ(print->right->kind, 13);
}

TEST(ProgramTree, ConstantsAreDecodedIntoThePools) {
    auto compiled = testing::compile(
        "procedure p; var r: real; s: string; i: integer;\n"
        "begin r := .5; r := 12.75E-2; s := 'it''s'#13'!'; s := 'x'; s := ''; i := $ffff; i := 65535 end;");
    ASSERT_EQ(compiled->error, "");
    const Interpreter& in = *compiled->interpreter;
    std::vector<const Node*> list = statements(in.program);
    auto real_value = [](const Node* n) {
        double value;
        std::memcpy(&value, n->value, sizeof value);
        return value;
    };
    EXPECT_EQ(real_value(list[0]->right), 0.5);
    EXPECT_EQ(real_value(list[1]->right), 0.1275);
    EXPECT_STREQ(reinterpret_cast<const char*>(list[2]->right->value), "it's\r!");
    EXPECT_EQ(list[2]->right->kind, kNodeStringConst);
    EXPECT_EQ(list[3]->right->kind, kNodeCharConst);
    EXPECT_EQ(list[3]->right->type, kTypeChar);
    EXPECT_EQ(list[4]->right->kind, kNodeStringConst);
    for (int k : {5, 6}) {
        int16_t value;
        std::memcpy(&value, list[k]->right->value, 2);
        EXPECT_EQ(value, -1);
    }
    EXPECT_EQ(in.pools.string_count, 3u);
    EXPECT_EQ(in.pools.string_bytes, 7u + 2u + 1u);
}

TEST(ProgramTree, DeclaredVariablesGetTheirOwnZeroedStorage) {
    auto compiled = testing::compile("procedure p; var a, b, c: integer; t: array[1..2] of string; begin end;");
    Interpreter& in = *compiled->interpreter;
    const Symbol& a = in.symbols[28];
    const Symbol& c = in.symbols[30];
    EXPECT_EQ(a.type, kTypeInteger);
    EXPECT_NE(a.storage, c.storage);
    EXPECT_EQ(a.storage[0] | a.storage[1], 0);
    const Symbol& t = in.symbols[31];
    EXPECT_EQ(t.type, kTypeArray);
    ASSERT_NE(t.array, nullptr);
    EXPECT_EQ(t.array->element_type, kTypeString);
    EXPECT_EQ(t.array->size, 2000u);
}

}  // namespace
}  // namespace qx::lang
