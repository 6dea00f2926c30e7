// LALR(1) construction: the LR(0) automaton, lookaheads by spontaneous generation and
// propagation through the kernel items, then one reduction per state as its default, with
// lookahead exceptions only where a state has more than one reduction.
#include "lang/grammar/lalr_generator.h"

#include <algorithm>
#include <bitset>
#include <map>
#include <stdexcept>

#include "lang/terminals.h"

namespace qx::lang::grammar {

namespace {

// Lookahead sets: the terminals, then the end marker that follows Goal, then the marker "#"
// that stands for "whatever follows the kernel item" while lookaheads are traced.
constexpr int kEndMarker = kTerminalCount;
constexpr int kPropagate = kTerminalCount + 1;
using Lookaheads = std::bitset<kTerminalCount + 2>;

struct Production {
    int left;                // symbol number (kTerminalCount + nonterminal index)
    std::vector<int> right;  // symbol numbers
};

// The grammar with every symbol as a number: terminals 0..126, then nonterminals in the order
// of their first appearance as a left side.
struct Grammar {
    std::vector<std::string> nonterminals;
    std::vector<Production> productions;
    std::vector<std::vector<int>> by_left;  // productions of each nonterminal

    bool is_terminal(int symbol) const { return symbol < kTerminalCount; }
    int nonterminal_index(int symbol) const { return symbol - kTerminalCount; }
};

int terminal_number(std::string_view name) {
    for (int i = 0; i < kTerminalCount; ++i)
        if (kTerminalNames[i] == name) return i;
    throw std::invalid_argument("unknown terminal \"" + std::string(name) + "\"");
}

std::vector<std::string_view> split_right_side(std::string_view text) {
    std::vector<std::string_view> symbols;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        std::size_t end;
        if (text[i] == '"') {
            // A quoted terminal name may hold blanks ("<real number>") and quotes never.
            end = text.find('"', i + 1);
            if (end == std::string_view::npos) throw std::invalid_argument("unclosed quote");
            ++end;
        } else {
            end = text.find(' ', i);
            if (end == std::string_view::npos) end = text.size();
        }
        symbols.push_back(text.substr(i, end - i));
        i = end;
    }
    return symbols;
}

Grammar read_grammar(std::span<const ProductionText> texts) {
    Grammar grammar;
    std::map<std::string, int, std::less<>> index;
    for (const ProductionText& text : texts) {
        if (index.find(text.left) == index.end()) {
            index.emplace(std::string(text.left), static_cast<int>(grammar.nonterminals.size()));
            grammar.nonterminals.emplace_back(text.left);
        }
    }
    grammar.by_left.resize(grammar.nonterminals.size());
    for (const ProductionText& text : texts) {
        Production production;
        production.left = kTerminalCount + index.find(text.left)->second;
        for (std::string_view symbol : split_right_side(text.right)) {
            if (symbol.front() == '"') {
                production.right.push_back(terminal_number(symbol.substr(1, symbol.size() - 2)));
                continue;
            }
            auto found = index.find(symbol);
            if (found == index.end())
                throw std::invalid_argument("unknown nonterminal " + std::string(symbol));
            production.right.push_back(kTerminalCount + found->second);
        }
        grammar.by_left[grammar.nonterminal_index(production.left)].push_back(
            static_cast<int>(grammar.productions.size()));
        grammar.productions.push_back(std::move(production));
    }
    return grammar;
}

// FIRST sets and nullability of the nonterminals.
struct FirstSets {
    std::vector<Lookaheads> first;
    std::vector<bool> nullable;

    explicit FirstSets(const Grammar& grammar)
        : first(grammar.nonterminals.size()), nullable(grammar.nonterminals.size(), false) {
        for (bool changed = true; changed;) {
            changed = false;
            for (const Production& production : grammar.productions) {
                int left = grammar.nonterminal_index(production.left);
                Lookaheads before = first[left];
                bool all_nullable = true;
                for (int symbol : production.right) {
                    if (grammar.is_terminal(symbol)) {
                        first[left].set(symbol);
                        all_nullable = false;
                        break;
                    }
                    first[left] |= first[grammar.nonterminal_index(symbol)];
                    if (!nullable[grammar.nonterminal_index(symbol)]) {
                        all_nullable = false;
                        break;
                    }
                }
                if (all_nullable && !nullable[left]) nullable[left] = changed = true;
                if (first[left] != before) changed = true;
            }
        }
    }
};

// An LR(0) item: a production and the position of the dot.
struct Item {
    int production;
    int dot;
    auto operator<=>(const Item&) const = default;
};

class Builder {
public:
    explicit Builder(const Grammar& grammar) : grammar_(grammar), first_(grammar) {}

    GeneratedTables build() {
        build_automaton();
        compute_lookaheads();
        return make_tables();
    }

private:
    struct State {
        std::vector<Item> kernel;
        std::map<int, int> transitions;  // symbol -> state
        int accessing_symbol = 0;
        std::vector<Lookaheads> kernel_lookaheads;
    };

    int symbol_after_dot(const Item& item) const {
        const std::vector<int>& right = grammar_.productions[item.production].right;
        return item.dot < static_cast<int>(right.size()) ? right[item.dot] : -1;
    }

    // The LR(1) closure of kernel items with lookahead sets: every item of the state with the
    // lookaheads that follow it.
    std::map<Item, Lookaheads> closure(const std::vector<std::pair<Item, Lookaheads>>& kernel) const {
        std::map<Item, Lookaheads> items;
        std::vector<Item> work;
        for (const auto& [item, lookaheads] : kernel) {
            items[item] |= lookaheads;
            work.push_back(item);
        }
        while (!work.empty()) {
            Item item = work.back();
            work.pop_back();
            int next = symbol_after_dot(item);
            if (next < 0 || grammar_.is_terminal(next)) continue;
            // Lookaheads of B -> .gamma: FIRST of what follows B, and the item's own lookaheads
            // if all of that can be empty.
            const std::vector<int>& right = grammar_.productions[item.production].right;
            Lookaheads follow;
            bool rest_nullable = true;
            for (std::size_t i = item.dot + 1; i < right.size(); ++i) {
                if (grammar_.is_terminal(right[i])) {
                    follow.set(right[i]);
                    rest_nullable = false;
                    break;
                }
                follow |= first_.first[grammar_.nonterminal_index(right[i])];
                if (!first_.nullable[grammar_.nonterminal_index(right[i])]) {
                    rest_nullable = false;
                    break;
                }
            }
            if (rest_nullable) follow |= items[item];
            for (int production : grammar_.by_left[grammar_.nonterminal_index(next)]) {
                Item start{production, 0};
                auto found = items.find(start);
                if (found == items.end()) {
                    items.emplace(start, follow);
                    work.push_back(start);
                } else if ((found->second | follow) != found->second) {
                    found->second |= follow;
                    work.push_back(start);
                }
            }
        }
        return items;
    }

    std::vector<std::pair<Item, Lookaheads>> with_empty_lookaheads(const std::vector<Item>& kernel) const {
        std::vector<std::pair<Item, Lookaheads>> result;
        for (const Item& item : kernel) result.emplace_back(item, Lookaheads());
        return result;
    }

    void build_automaton() {
        std::map<std::vector<Item>, int> known;
        states_.push_back(State{{Item{0, 0}}, {}, 0, {}});
        known[states_[0].kernel] = 0;
        for (std::size_t s = 0; s < states_.size(); ++s) {
            std::map<int, std::vector<Item>> moved;  // by symbol, in symbol order
            for (const auto& [item, unused] : closure(with_empty_lookaheads(states_[s].kernel))) {
                int next = symbol_after_dot(item);
                if (next >= 0) moved[next].push_back(Item{item.production, item.dot + 1});
            }
            for (auto& [symbol, kernel] : moved) {
                std::sort(kernel.begin(), kernel.end());
                auto found = known.find(kernel);
                int target;
                if (found == known.end()) {
                    target = static_cast<int>(states_.size());
                    known.emplace(kernel, target);
                    int accessing = grammar_.is_terminal(symbol) ? symbol
                                                                 : -grammar_.nonterminal_index(symbol);
                    states_.push_back(State{kernel, {}, accessing, {}});
                } else {
                    target = found->second;
                }
                states_[s].transitions[symbol] = target;
            }
        }
    }

    int kernel_position(const State& state, const Item& item) const {
        auto found = std::lower_bound(state.kernel.begin(), state.kernel.end(), item);
        return static_cast<int>(found - state.kernel.begin());
    }

    // Lookaheads of the kernel items: traced from each kernel item with the marker "#"; what
    // reaches a successor's kernel item in place of "#" propagates, anything else is generated
    // there spontaneously. Propagation then runs to a fixed point.
    void compute_lookaheads() {
        struct Edge {
            int from_state, from_item, to_state, to_item;
        };
        std::vector<Edge> edges;
        for (State& state : states_) state.kernel_lookaheads.assign(state.kernel.size(), Lookaheads());
        states_[0].kernel_lookaheads[0].set(kEndMarker);
        for (std::size_t s = 0; s < states_.size(); ++s) {
            for (std::size_t k = 0; k < states_[s].kernel.size(); ++k) {
                Lookaheads marker;
                marker.set(kPropagate);
                for (const auto& [item, lookaheads] : closure({{states_[s].kernel[k], marker}})) {
                    int next = symbol_after_dot(item);
                    if (next < 0) continue;
                    int target = states_[s].transitions.at(next);
                    int position = kernel_position(states_[target], Item{item.production, item.dot + 1});
                    Lookaheads spontaneous = lookaheads;
                    spontaneous.reset(kPropagate);
                    states_[target].kernel_lookaheads[position] |= spontaneous;
                    if (lookaheads.test(kPropagate))
                        edges.push_back(Edge{static_cast<int>(s), static_cast<int>(k), target, position});
                }
            }
        }
        for (bool changed = true; changed;) {
            changed = false;
            for (const Edge& edge : edges) {
                Lookaheads& to = states_[edge.to_state].kernel_lookaheads[edge.to_item];
                Lookaheads merged = to | states_[edge.from_state].kernel_lookaheads[edge.from_item];
                if (merged != to) {
                    to = merged;
                    changed = true;
                }
            }
        }
    }

    std::string describe(int production) const {
        const Production& p = grammar_.productions[production];
        std::string text = std::to_string(production) + " " +
                           grammar_.nonterminals[grammar_.nonterminal_index(p.left)] + " ->";
        for (int symbol : p.right) {
            text += ' ';
            text += grammar_.is_terminal(symbol)
                        ? "\"" + std::string(kTerminalNames[symbol]) + "\""
                        : grammar_.nonterminals[grammar_.nonterminal_index(symbol)];
        }
        return text;
    }

    // Reductions of one state: which production each lookahead token selects, after conflicts
    // are settled (shift first, then the earlier production).
    void make_reductions(int s, GeneratedState& out, std::vector<std::string>& conflicts) {
        const State& state = states_[s];
        std::vector<std::pair<Item, Lookaheads>> kernel;
        for (std::size_t k = 0; k < state.kernel.size(); ++k)
            kernel.emplace_back(state.kernel[k], state.kernel_lookaheads[k]);
        std::map<int, int> chosen;          // token -> production
        std::map<int, int> tokens_of;       // production -> number of tokens it takes
        for (const auto& [item, lookaheads] : closure(kernel)) {
            if (symbol_after_dot(item) >= 0) continue;
            tokens_of.emplace(item.production, 0);
            for (int token = 0; token <= kEndMarker; ++token) {
                if (!lookaheads.test(token)) continue;
                if (token < kTerminalCount && state.transitions.count(token)) {
                    conflicts.push_back("state " + std::to_string(s) + ": shift/reduce conflict on \"" +
                                        std::string(kTerminalNames[token]) + "\" with production " +
                                        describe(item.production) + ", settled by the shift");
                    continue;
                }
                auto found = chosen.find(token);
                if (found != chosen.end()) {
                    conflicts.push_back("state " + std::to_string(s) + ": reduce/reduce conflict on \"" +
                                        std::string(token < kTerminalCount ? kTerminalNames[token] : "$end") +
                                        "\" between productions " + describe(found->second) + " and " +
                                        describe(item.production) + ", settled by the earlier one");
                    continue;  // items come in production order, so the earlier one stays
                }
                chosen[token] = item.production;
                ++tokens_of[item.production];
            }
        }
        if (tokens_of.empty()) return;
        // The default is the reduction taking the most tokens (the earliest among equals); the
        // tokens of any other reduction become exceptions.
        int best = tokens_of.begin()->first;
        for (const auto& [production, count] : tokens_of)
            if (count > tokens_of[best]) best = production;
        out.default_production = best;
        for (const auto& [token, production] : chosen)
            if (production != best && token < kTerminalCount) out.exceptions.emplace_back(token, production);
    }

    GeneratedTables make_tables() {
        GeneratedTables tables;
        tables.nonterminal_names = grammar_.nonterminals;
        for (std::size_t p = 0; p < grammar_.productions.size(); ++p) {
            GeneratedProduction production;
            production.left = grammar_.nonterminal_index(grammar_.productions[p].left);
            production.length = static_cast<int>(grammar_.productions[p].right.size());
            tables.productions.push_back(production);
        }
        for (std::size_t s = 0; s < states_.size(); ++s) {
            GeneratedState out;
            out.accessing_symbol = states_[s].accessing_symbol;
            for (const auto& [symbol, target] : states_[s].transitions)
                (grammar_.is_terminal(symbol) ? out.terminal_successors : out.nonterminal_successors)
                    .push_back(target);
            make_reductions(static_cast<int>(s), out, tables.conflicts);
            tables.states.push_back(std::move(out));
        }
        return tables;
    }

    const Grammar& grammar_;
    FirstSets first_;
    std::vector<State> states_;
};

}  // namespace

GeneratedTables generate_tables(std::span<const ProductionText> productions) {
    Grammar grammar = read_grammar(productions);
    GeneratedTables tables = Builder(grammar).build();
    for (std::size_t p = 0; p < productions.size(); ++p) {
        tables.productions[p].action = static_cast<int>(productions[p].action);
        tables.productions[p].arg = productions[p].arg;
    }
    return tables;
}

}  // namespace qx::lang::grammar
