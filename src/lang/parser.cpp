// The parser's driver loop over the generated tables.
#include "lang/parser.h"

#include <string>
#include <vector>

#include "lang/error_report.h"
#include "lang/interpreter.h"
#include "lang/semantic_actions.h"
#include "lang/tables/parse_tables.h"
#include "lang/terminals.h"

namespace qx::lang {

namespace {

constexpr std::size_t kStackSize = 198;
constexpr std::size_t kPendingSize = 199;

using tables::ParseTables;

class Parser {
public:
    explicit Parser(Interpreter& in) : in_(in), t_(tables::parse_tables()) {
        stack_.reserve(kStackSize);
        pending_.reserve(kPendingSize);
    }

    void run() {
        next_token(in_);
        for (;;) {
            if (try_shift()) continue;
            int production = reduction(state_, in_.scanner.token);
            if (production < 0) report_syntax_error(in_, hint());
            if (production == 0) return;  // Goal: the text is accepted
            reduce(production);
        }
    }

private:
    // The state `state` shifts `token` to, or -1.
    int16_t shift_successor(int16_t state, int16_t token) const {
        for (int i = t_.terminal_start[state]; i < t_.terminal_start[state + 1]; ++i) {
            int16_t successor = t_.terminal_successors[i];
            if (t_.accessing_symbol[successor] == token) return successor;
        }
        return -1;
    }

    bool try_shift() {
        const int16_t successor = shift_successor(state_, in_.scanner.token);
        if (successor < 0) return false;
        run_pending_actions();
        in_.scanner.previous_start = in_.scanner.token_start;
        in_.scanner.previous_end = in_.scanner.token_end;
        previous_token_ = in_.scanner.token;
        push(state_);
        state_ = successor;
        next_token(in_);
        return true;
    }

    // The lookahead exception for `token`, else the state's default production.
    int reduction(int16_t state, int16_t token) const {
        for (int i = t_.exception_start[state]; i < t_.exception_start[state + 1]; ++i)
            if (t_.exception_token[i] == token) return t_.exception_production[i];
        return t_.default_production[state];
    }

    // The state reached from `from` over the nonterminal production `production` reduces to,
    // or -1.
    int16_t goto_successor(int16_t from, int production) const {
        const auto wanted = static_cast<int16_t>(-t_.production_left[production]);
        for (int i = t_.nonterminal_start[from]; i < t_.nonterminal_start[from + 1]; ++i) {
            int16_t successor = t_.nonterminal_successors[i];
            if (t_.accessing_symbol[successor] == wanted) return successor;
        }
        return -1;
    }

    // Whether `first` and then `second` would be shifted now, each after the reductions it
    // calls for, tried on a copy of the stack.
    bool would_shift(int16_t first, int16_t second) const {
        std::vector<int16_t> stack = stack_;
        int16_t state = state_;
        for (const int16_t token : {first, second}) {
            if (!shift_on_copy(stack, state, token)) return false;
        }
        return true;
    }

    bool shift_on_copy(std::vector<int16_t>& stack, int16_t& state, int16_t token) const {
        for (std::size_t steps = 0; steps <= kStackSize + kPendingSize; ++steps) {
            const int16_t successor = shift_successor(state, token);
            if (successor >= 0) {
                stack.push_back(state);
                state = successor;
                return true;
            }
            const int production = reduction(state, token);
            if (production <= 0) return false;
            stack.push_back(state);
            const std::size_t length = static_cast<std::size_t>(t_.production_length[production]);
            if (length >= stack.size()) return false;
            stack.resize(stack.size() - length);
            state = goto_successor(stack.back(), production);
            if (state < 0) return false;
        }
        return false;
    }

    // What the error's surroundings tell: a name written as a call that is no built-in, or a
    // line after which ";" and then the current token would have been accepted.
    SyntaxHint hint() const {
        SyntaxHint found;
        const ScannerState& s = in_.scanner;
        if (previous_token_ == kTokIdentifier && s.token_text() == "(")
            found.unknown_routine = std::string(s.previous_text());
        else
            found.semicolon_missing = s.token != kTokSemicolon && would_shift(kTokSemicolon, s.token);
        return found;
    }

    void reduce(int production) {
        push(state_);
        // Reductions pile up only between two shifts; a run longer than the list holds is
        // refused as the stack overflow it comes from (deeply nested statements).
        if (pending_.size() >= kPendingSize) report_alone("Parser Stack Overflow.");
        pending_.push_back(static_cast<int16_t>(production));
        stack_.resize(stack_.size() - t_.production_length[production]);
        const int16_t successor = goto_successor(stack_.back(), production);
        if (successor < 0) report_syntax_error(in_, hint());
        state_ = successor;
    }

    void push(int16_t state) {
        if (stack_.size() >= kStackSize) report_alone("Parser Stack Overflow.");
        stack_.push_back(state);
    }

    // The actions check what was reduced, which ended with the previous token; the flag lets
    // their messages point there.
    class InActions {
    public:
        explicit InActions(ScannerState& s) : s_(s) { s_.in_actions = true; }
        ~InActions() { s_.in_actions = false; }
        InActions(const InActions&) = delete;
        InActions& operator=(const InActions&) = delete;

    private:
        ScannerState& s_;
    };

    void run_pending_actions() {
        const InActions checking(in_.scanner);
        for (int16_t production : pending_) {
            int action = t_.production_action[production];
            if (action >= 0) run_semantic_action(in_, action, t_.production_arg[production]);
        }
        pending_.clear();
    }

    Interpreter& in_;
    const ParseTables& t_;
    int16_t state_ = 0;
    std::vector<int16_t> stack_;
    std::vector<int16_t> pending_;
    int16_t previous_token_ = -1;  // the terminal shifted last
};

}  // namespace

void parse_algorithm(Interpreter& in) { Parser(in).run(); }

}  // namespace qx::lang
