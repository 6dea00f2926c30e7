// The parser's driver loop over the generated tables.
#include "lang/parser.h"

#include <vector>

#include "lang/error_report.h"
#include "lang/interpreter.h"
#include "lang/semantic_actions.h"
#include "lang/tables/parse_tables.h"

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
            int production = reduction();
            if (production < 0) report_syntax_error(in_);
            if (production == 0) return;  // Goal: the text is accepted
            reduce(production);
        }
    }

private:
    bool try_shift() {
        int16_t token = in_.scanner.token;
        for (int i = t_.terminal_start[state_]; i < t_.terminal_start[state_ + 1]; ++i) {
            int16_t successor = t_.terminal_successors[i];
            if (t_.accessing_symbol[successor] != token) continue;
            run_pending_actions();
            in_.scanner.previous_start = in_.scanner.token_start;
            in_.scanner.previous_end = in_.scanner.token_end;
            push(state_);
            state_ = successor;
            next_token(in_);
            return true;
        }
        return false;
    }

    // The lookahead exception for the current token, else the state's default production.
    int reduction() const {
        for (int i = t_.exception_start[state_]; i < t_.exception_start[state_ + 1]; ++i)
            if (t_.exception_token[i] == in_.scanner.token) return t_.exception_production[i];
        return t_.default_production[state_];
    }

    void reduce(int production) {
        push(state_);
        // Reductions pile up only between two shifts; a run longer than the list holds is
        // refused as the stack overflow it comes from (deeply nested statements).
        if (pending_.size() >= kPendingSize) report_alone("Parser Stack Overflow.");
        pending_.push_back(static_cast<int16_t>(production));
        stack_.resize(stack_.size() - t_.production_length[production]);
        int16_t from = stack_.back();
        int16_t wanted = static_cast<int16_t>(-t_.production_left[production]);
        for (int i = t_.nonterminal_start[from]; i < t_.nonterminal_start[from + 1]; ++i) {
            int16_t successor = t_.nonterminal_successors[i];
            if (t_.accessing_symbol[successor] == wanted) {
                state_ = successor;
                return;
            }
        }
        report_syntax_error(in_);
    }

    void push(int16_t state) {
        if (stack_.size() >= kStackSize) report_alone("Parser Stack Overflow.");
        stack_.push_back(state);
    }

    void run_pending_actions() {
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
};

}  // namespace

void parse_algorithm(Interpreter& in) { Parser(in).run(); }

}  // namespace qx::lang
