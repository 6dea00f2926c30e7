// Building a problem as the tutorial builder does, for seed after seed, and grading what it
// made as the problem loop would.
#include "check/problem_check.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <optional>

#include "check/shown_texts.h"
#include "check/text_layout.h"
#include "lang/answer_test.h"
#include "mathtext/codes.h"
#include "mathtext/layout.h"
#include "platform/errors.h"
#include "store/problem_store.h"
#include "store/routine_runner.h"

namespace qx::check {

namespace {

namespace layout = lang::store_layout;
using store::IndexRecord;

constexpr const char* kKnownTypes = "RMNS";

constexpr std::size_t kCandidateTexts[] = {layout::kText2, layout::kText3, layout::kText4, layout::kText5,
                                           layout::kText6};

// A text of the course as the index would deliver it, ending in byte 26.
store::AlgorithmText text_at(const CourseText& course, std::uint32_t offset, std::uint16_t length) {
    store::AlgorithmText text(course.bytes().begin() + offset, course.bytes().begin() + offset + length);
    text.push_back(store::kEndOfText);
    return text;
}

// A message of several lines (a listing) starts on a line of its own, so its caret line stays
// under its source line.
std::string on_its_lines(const std::string& message) {
    return message.find('\n') == std::string::npos ? message : "\n" + message;
}

// A text as the check prints it: the answer line left out, bytes outside printable ASCII as
// \xHH.
std::string shown(std::string_view text) {
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == mathtext::MT_ANSWER_LINE) continue;
        out += byte >= 32 && byte < 127 ? std::string(1, c) : format_text("\\x%02X", byte);
    }
    return out;
}
// An answer test a build stated, with the part it belongs to: the number of parts its EJECTs
// had written before the call.
struct StatedTest {
    std::size_t part;
    lang::AnswerTest test;
};

// Records each expect call into `tests` while it lives; the interpreter's own handler, which
// ignores the call, is put back afterwards, so grading routines run as they do in the tutor.
class AnswerTestRecorder {
public:
    AnswerTestRecorder(lang::BuiltinTable& table, const std::vector<lang::VariableStore>& parts,
                       std::vector<StatedTest>& tests)
        : table_(table) {
        if (const lang::BuiltinHandler* previous = table_.find(kCode)) saved_ = *previous;
        table_.set(kCode, [&parts, &tests](lang::Interpreter&, lang::Node& call) {
            tests.push_back({parts.size(), lang::answer_test_of(call)});
        });
    }
    ~AnswerTestRecorder() { table_.set(kCode, std::move(saved_)); }
    AnswerTestRecorder(const AnswerTestRecorder&) = delete;
    AnswerTestRecorder& operator=(const AnswerTestRecorder&) = delete;

private:
    static constexpr int kCode = lang::BuiltinTable::kExpectCode;
    lang::BuiltinTable& table_;
    lang::BuiltinHandler saved_;
};

// One problem's algorithm and its grading, run on an interpreter of its own whose clock is the
// seed, so that each seed draws the same numbers every time.
class ProblemChecker {
public:
    ProblemChecker(const CourseProblems& problems, const IndexRecord& problem)
        : problems_(problems),
          problem_(problem),
          interpreter_(std::make_unique<lang::Interpreter>([this] { return seed_; })),
          text_context_(std::make_unique<mathtext::MathTextContext>()),
          marker_line_(problems.course.line_of(problem.text_offset) - 1) {}

    ProblemOutcome run(int seeds);
    bool compiles();

private:
    int number() const { return problem_.number; }
    // The line that set `name` for the part being checked: the first of its lines that assigns
    // it (":=" or "::="), else the last such line of the parts before it, else the marker's.
    int line_setting(std::string_view name) const;
    // The algorithm's lines in lower case, comments and quoted texts blanked out.
    std::vector<std::string> code_lines() const;
    std::string where() const { return format_text("problem %d, seed %lld: ", number(), static_cast<long long>(seed_)); }
    bool build(std::vector<lang::VariableStore>& parts);
    void check_part(const lang::VariableStore& part, const std::string& which);
    void check_texts(const lang::VariableStore& part, const std::string& which);
    void check_text(std::string_view text, const char* name, int line, const std::string& context);
    void check_choice(const lang::VariableStore& part, const std::string& which);
    void check_distinct_candidates(const lang::VariableStore& part, const std::string& which);
    void check_grading(const lang::VariableStore& part, const std::string& which);
    // Grades the text of each answer test the part stated and compares the grade it expects.
    void check_answer_tests(const lang::VariableStore& part, const std::string& which);
    // The routine's result for `response`, or nothing after an error (reported).
    std::optional<char> grade(const lang::VariableStore& part, const IndexRecord& routine, const std::string& response);

    const CourseProblems& problems_;
    const IndexRecord& problem_;
    std::int64_t seed_ = 1;
    std::unique_ptr<lang::Interpreter> interpreter_;
    std::unique_ptr<mathtext::MathTextContext> text_context_;
    int marker_line_;
    std::size_t part_index_ = 0;
    std::vector<StatedTest> stated_tests_;  // those of the latest build
    ProblemOutcome outcome_;
    bool grading_failed_ = false;
    bool message_checked_ = false;
};

namespace {

bool word_char(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The positions just after each place where the word `name` stands in `line`.
std::vector<std::size_t> word_ends(const std::string& line, std::string_view name) {
    std::vector<std::size_t> ends;
    for (std::size_t at = line.find(name); at != std::string::npos; at = line.find(name, at + 1)) {
        if (at > 0 && word_char(line[at - 1])) continue;
        const std::size_t after = at + name.size();
        if (after < line.size() && word_char(line[after])) continue;
        ends.push_back(after);
    }
    return ends;
}

}  // namespace

std::vector<std::string> ProblemChecker::code_lines() const {
    const CourseText& course = problems_.course;
    const int last = course.line_of(problem_.text_offset + (problem_.text_length ? problem_.text_length - 1 : 0));
    std::vector<std::string> lines;
    char comment_end = 0;  // "}" or "%" while inside a comment, which may run over several lines
    for (int number = marker_line_ + 1; number <= last; ++number) {
        std::string line(course.line(static_cast<std::size_t>(number)));
        bool quoted = false;
        for (char& c : line) {
            const char here = c;
            if (comment_end != 0 || quoted) c = ' ';
            if (comment_end != 0) {
                if (here == comment_end) comment_end = 0;
            } else if (here == '\'') {
                quoted = !quoted;
                c = ' ';
            } else if (!quoted && (here == '{' || here == '%')) {
                comment_end = here == '{' ? '}' : '%';
                c = ' ';
            } else {
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(here)));
            }
        }
        lines.push_back(std::move(line));
    }
    return lines;
}

int ProblemChecker::line_setting(std::string_view name) const {
    const std::vector<std::string> lines = code_lines();
    if (lines.empty()) return marker_line_;
    const auto assigns = [&](std::size_t i) {
        for (std::size_t after : word_ends(lines[i], name)) {
            while (after < lines[i].size() && lines[i][after] == ' ') ++after;
            if (lines[i].compare(after, 2, ":=") == 0 || lines[i].compare(after, 3, "::=") == 0) return true;
        }
        return false;
    };
    // The part being checked was written by the lines from the eject before it to its own
    // eject (an eject in a loop writes several parts from the last stretch).
    std::vector<std::size_t> ejects;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!word_ends(lines[i], "eject").empty()) ejects.push_back(i);
    const std::size_t stretch = std::min(part_index_, ejects.size());
    const std::size_t from = stretch == 0 ? 0 : ejects[stretch - 1];
    const std::size_t to = stretch < ejects.size() ? ejects[stretch] : lines.size() - 1;
    const int first = marker_line_ + 1;
    for (std::size_t i = from; i <= to && i < lines.size(); ++i)
        if (assigns(i)) return first + static_cast<int>(i);
    // A part keeps what the parts before it set.
    for (std::size_t i = from; i-- > 0;)
        if (assigns(i)) return first + static_cast<int>(i);
    return marker_line_;
}

bool ProblemChecker::compiles() {
    const std::optional<std::string> error =
        store::compile_message(*interpreter_, text_at(problems_.course, problem_.text_offset, problem_.text_length),
                               static_cast<std::uint16_t>(marker_line_ + 1));
    if (error)
        outcome_.findings.error(line_named_in(*error, marker_line_),
                                format_text("problem %d does not compile:\n", number()) + *error);
    return !error;
}

ProblemOutcome ProblemChecker::run(int seeds) {
    if (!compiles()) return std::move(outcome_);
    for (seed_ = 1; seed_ <= seeds; ++seed_) {
        std::vector<lang::VariableStore> parts;
        if (!build(parts)) break;
        outcome_.most_records = std::max(outcome_.most_records, static_cast<int>(parts.size()));
        for (std::size_t i = 0; i < parts.size(); ++i) {
            const std::string which = parts.size() == 1 ? "" : format_text("part %zu: ", i + 1);
            const std::size_t before = outcome_.findings.list().size();
            part_index_ = i;
            check_part(parts[i], which);
            // A fault that shows for one seed shows for most: the first seed that shows any is
            // reported, and the problem's other seeds are not tried.
            if (outcome_.findings.list().size() != before) seeds = 0;
        }
    }
    return std::move(outcome_);
}

// Builds the problem as the tutorial builder does: every EJECT writes one part, and the block
// left when the algorithm ends is the last one.
bool ProblemChecker::build(std::vector<lang::VariableStore>& parts) {
    auto block = std::make_unique<lang::VariableStore>();
    const store::EjectPolicy eject = store::EjectPolicy::calling([&parts, &block] { parts.push_back(*block); });
    const store::AlgorithmText text = text_at(problems_.course, problem_.text_offset, problem_.text_length);
    stated_tests_.clear();
    const AnswerTestRecorder recorder(interpreter_->builtins, parts, stated_tests_);
    try {
        store::instantiate_problem(*interpreter_, text, *block, static_cast<std::uint16_t>(marker_line_ + 1), eject);
    } catch (const FatalError& error) {
        outcome_.findings.error(line_named_in(error.message(), marker_line_), where() + on_its_lines(error.message()));
        return false;
    }
    parts.push_back(*block);
    // The tutor goes on with a wrapped integer, and the student sees a number that makes no
    // sense; the build reports it, and the problem's texts are still checked.
    const lang::RunState& ran = interpreter_->run;
    if (ran.wrapped_results > 0)
        outcome_.findings.error(ran.first_wrap_line,
                                where() + format_text("an integer result in line %d does not fit in -32768..32767 "
                                                      "and wrapped (integers have 16 bits; compute with reals)",
                                                      ran.first_wrap_line));
    return true;
}

void ProblemChecker::check_part(const lang::VariableStore& part, const std::string& which) {
    const char type = static_cast<char>(part.bytes[layout::kType]);
    if (type == 0) {
        outcome_.findings.error(marker_line_, where() + which + format_text("problem %d sets no type", number()));
    } else if (std::strchr(kKnownTypes, type) == nullptr) {
        outcome_.findings.error(line_setting("type"), where() + which +
                                                  format_text("problem %d sets the unknown type \"%c\"; the types are "
                                                              "R, M, N and S",
                                                              number(), type));
    }
    check_texts(part, which);
    for (const Overflow& overflow : problem_screen_overflows(*text_context_, part))
        outcome_.findings.error(line_setting(overflow.name), where() + which + overflow.message);
    if (type == 'M' || type == 'N' || type == 'S') check_choice(part, which);
    check_grading(part, which);
    check_answer_tests(part, which);
}

// Each text the problem shows, named after its variable at the line that sets it.
void ProblemChecker::check_texts(const lang::VariableStore& part, const std::string& which) {
    for (const ShownText& shown : kShownTexts)
        check_text(part.text(shown.offset), shown.name, line_setting(shown.name), where() + which);
}

void ProblemChecker::check_text(std::string_view text, const char* name, int line, const std::string& context) {
    if (const std::optional<std::string> fault = layout_fault(*text_context_, text, name))
        outcome_.findings.error(line, context + *fault);
}

void ProblemChecker::check_choice(const lang::VariableStore& part, const std::string& which) {
    const char type = static_cast<char>(part.bytes[layout::kType]);
    const std::string_view answer = part.text(layout::kAnswer);
    if (type == 'S') {
        const bool judged = answer.size() == 5 && std::all_of(answer.begin(), answer.end(),
                                                              [](char c) { return c == 'Y' || c == 'N'; });
        if (!judged)
            outcome_.findings.error(line_setting("answer"), where() + which +
                                                      "a selective choice answer is five letters Y or N, one for each "
                                                      "of text2 to text6, not \"" +
                                                      std::string(answer) + "\"");
    } else if (answer.size() != 1 || answer[0] < '1' || answer[0] > '5') {
        outcome_.findings.error(line_setting("answer"), where() + which +
                                                  "a multiple choice answer is one digit 1 to 5 naming text2 to "
                                                  "text6, not \"" +
                                                  std::string(answer) + "\"");
        return;
    }
    for (std::size_t i = 0; i < std::size(kCandidateTexts); ++i) {
        if (part.text(kCandidateTexts[i]).empty())
            outcome_.findings.error(marker_line_, where() + which +
                                                      format_text("text%zu is empty: a choice problem shows five "
                                                                  "statements or candidates, text2 to text6",
                                                                  i + 2));
    }
    if (type != 'S') check_distinct_candidates(part, which);
}

// Two candidates that come out equal leave the student two right choices, or none: a
// numbers-drawn candidate can meet another for some seeds only.
void ProblemChecker::check_distinct_candidates(const lang::VariableStore& part, const std::string& which) {
    for (std::size_t later = 1; later < std::size(kCandidateTexts); ++later) {
        const std::string_view text = part.text(kCandidateTexts[later]);
        for (std::size_t earlier = 0; earlier < later; ++earlier) {
            if (text.empty() || text != part.text(kCandidateTexts[earlier])) continue;
            const std::string name = format_text("text%zu", later + 2);
            outcome_.findings.error(line_setting(name), where() + which +
                                                        format_text("text%zu and %s are the same candidate \"%s\"",
                                                                    earlier + 2, name.c_str(), shown(text).c_str()));
            return;
        }
    }
}

// The responses the problem loop would hand the routine: the own answer typed after the
// prompt, then wrong ones.
struct Responses {
    std::string own;
    std::vector<std::pair<std::string, std::string>> wrong;  // description, response
};

// True when the text ends in "+C" or "+K" (blanks allowed): the constant of integration added.
bool ends_in_added_constant(const std::string& text) {
    const std::size_t end = text.find_last_not_of(' ');
    if (end == std::string::npos || end == 0 || (text[end] != 'C' && text[end] != 'K')) return false;
    const std::size_t sign = text.find_last_not_of(' ', end - 1);
    return sign != std::string::npos && text[sign] == '+';
}

Responses responses_for(const lang::VariableStore& part) {
    const char type = static_cast<char>(part.bytes[layout::kType]);
    const std::string answer(part.text(layout::kAnswer));
    Responses responses;
    if (type == 'M' || type == 'N') {
        responses.own = answer;
        if (!answer.empty()) responses.wrong.push_back({"another candidate", std::string(1, static_cast<char>('1' + (answer[0] - '0') % 5))});
        responses.wrong.push_back({"no choice", ""});
        return responses;
    }
    if (type == 'S') {
        responses.own = answer;
        std::string flipped = answer;
        if (!flipped.empty()) flipped[0] = flipped[0] == 'Y' ? 'N' : 'Y';
        responses.wrong.push_back({"the first statement judged the other way", flipped});
        return responses;
    }
    // A free response: below the answer line the prompt and what the student types after it.
    // An answer that already starts with the prompt is typed as it stands.
    const std::string line(1, static_cast<char>(mathtext::MT_ANSWER_LINE));
    const std::string prompt(part.text(layout::kPrompt));
    const std::string typed = typed_answer(prompt, answer);
    responses.own = line + typed;
    // An antiderivative that ends in its constant of integration stays right with 1 added, so
    // it is offered with x added instead.
    if (ends_in_added_constant(typed))
        responses.wrong.push_back({"the answer plus x", line + typed + "+x"});
    else
        responses.wrong.push_back({"the answer plus 1", line + typed + "+1"});
    responses.wrong.push_back({"an empty answer", line + prompt});
    return responses;
}

void ProblemChecker::check_grading(const lang::VariableStore& part, const std::string& which) {
    const int key = part.key();
    if (key == 0) {
        outcome_.findings.error(marker_line_, where() + which + format_text("problem %d sets no key", number()));
        return;
    }
    const IndexRecord* routine = problems_.find(key);
    if (routine == nullptr) {
        outcome_.findings.error(line_setting("key"), where() + which +
                                                  format_text("problem %d sets key %d, but the course has no grading "
                                                              "routine %d",
                                                              number(), key, key));
        return;
    }
    if (key != number() && routine->grading_offset != problem_.grading_offset)
        outcome_.findings.warning(line_setting("key"), where() + which +
                                                    format_text("problem %d sets key %d, so grading routine %d grades "
                                                                "it, not its own; name both on one #grade line if "
                                                                "that is meant",
                                                                number(), key, key));
    if (grading_failed_ || problems_.broken_routines.count(routine->grading_offset)) return;
    if (static_cast<char>(part.bytes[layout::kType]) == 'R' && part.text(layout::kAnswer).empty()) {
        outcome_.findings.error(marker_line_, where() + which +
                                                  format_text("problem %d sets no answer, so no response can be "
                                                              "graded against it",
                                                              number()));
        return;
    }
    const Responses responses = responses_for(part);
    const std::optional<char> own = grade(part, *routine, responses.own);
    if (!own) return;
    if (*own != 'T')
        outcome_.findings.error(line_setting("answer"), where() + which +
                                                  format_text("its own answer \"%s\" is graded \"%c\", not right",
                                                              shown(responses.own).c_str(), *own ? *own : ' '));
    for (const auto& [description, response] : responses.wrong) {
        const std::optional<char> result = grade(part, *routine, response);
        if (!result) return;
        if (*result == 'T')
            outcome_.findings.error(marker_line_, where() + which +
                                                      format_text("a wrong answer (%s, \"%s\") is graded right",
                                                                  description.c_str(), shown(response).c_str()));
    }
}

namespace {

// What the problem loop hands the routine when the student gives `text`: a choice as it
// stands, a free response below the answer line after the prompt (see typed_answer).
std::string response_giving(const lang::VariableStore& part, std::string_view text) {
    const char type = static_cast<char>(part.bytes[layout::kType]);
    if (type == 'M' || type == 'N' || type == 'S') return std::string(text);
    return std::string(1, static_cast<char>(mathtext::MT_ANSWER_LINE)) +
           typed_answer(part.text(layout::kPrompt), text);
}

bool is_grade(char result) { return result == 'T' || result == 'F' || std::isdigit(static_cast<unsigned char>(result)); }

}  // namespace

void ProblemChecker::check_answer_tests(const lang::VariableStore& part, const std::string& which) {
    const IndexRecord* routine = problems_.find(part.key());
    if (routine == nullptr || grading_failed_ || problems_.broken_routines.count(routine->grading_offset)) return;
    for (const StatedTest& stated : stated_tests_) {
        if (stated.part != part_index_) continue;
        const lang::AnswerTest& test = stated.test;
        const int line = test.line > 0 ? test.line : marker_line_;
        if (!is_grade(test.result)) {
            outcome_.findings.error(line, where() + which +
                                              format_text("expect names the grade \"%s\"; a grade is 'T', 'F' or "
                                                          "a digit",
                                                          shown(std::string(1, test.result)).c_str()));
            continue;
        }
        const std::optional<char> graded = grade(part, *routine, response_giving(part, test.text));
        if (!graded) return;
        ++outcome_.answer_tests;
        if (*graded != store::map_result(test.result))
            outcome_.findings.error(line, where() + which +
                                              format_text("\"%s\" is graded %c, expected %c", shown(test.text).c_str(),
                                                          *graded ? *graded : ' ', test.result));
    }
}

std::optional<char> ProblemChecker::grade(const lang::VariableStore& part, const IndexRecord& routine,
                                          const std::string& response) {
    // The copy is the routine's own block, given the answer below the line as its whole
    // response; the response is cut here, from the full text, before the block's field could
    // shorten it.
    auto block = std::make_unique<lang::VariableStore>(part);
    block->set_text(layout::kResponse, store::answer_below_line(response));
    store::AlgorithmText text = text_at(problems_.course, routine.grading_offset, routine.grading_length);
    const int first_line = problems_.course.line_of(routine.grading_offset);
    try {
        store::CompiledRoutine grading(*interpreter_, *block, text, static_cast<std::uint16_t>(first_line));
        grading.run(store::EjectPolicy::refused());
    } catch (const FatalError& error) {
        grading_failed_ = true;
        outcome_.findings.error(line_named_in(error.message(), first_line - 1),
                                where() + format_text("grading routine %d, given \"%s\": ", routine.number,
                                                      shown(response).c_str()) +
                                    on_its_lines(error.message()));
        return std::nullopt;
    }
    // The message is shown as the feedback: it must lay out as the problem's own texts do. One
    // finding is enough, from the first response graded.
    if (!message_checked_) {
        message_checked_ = true;
        check_text(block->text(layout::kMessage), "message", first_line - 1,
                   where() + format_text("grading routine %d: ", routine.number));
    }
    return store::map_result(static_cast<char>(block->bytes[layout::kResult]));
}

}  // namespace

const IndexRecord* CourseProblems::find(int number) const {
    const auto found = std::lower_bound(records.begin(), records.end(), number,
                                        [](const IndexRecord& record, int n) { return record.number < n; });
    return found != records.end() && found->number == number ? &*found : nullptr;
}

ProblemOutcome check_problem(const CourseProblems& problems, const IndexRecord& problem, int seeds) {
    ProblemChecker checker(problems, problem);
    return checker.run(seeds);
}

Findings check_grading_compiles(const CourseProblems& problems, const IndexRecord& routine) {
    Findings findings;
    auto interpreter = std::make_unique<lang::Interpreter>();
    const int first_line = problems.course.line_of(routine.grading_offset);
    const std::optional<std::string> error =
        store::compile_message(*interpreter, text_at(problems.course, routine.grading_offset, routine.grading_length),
                               static_cast<std::uint16_t>(first_line));
    if (error)
        findings.error(line_named_in(*error, first_line - 1),
                       format_text("grading routine %d does not compile:\n", routine.number) + *error);
    return findings;
}

std::string typed_answer(std::string_view prompt, std::string_view answer) {
    const auto unblanked = [](std::string_view text) {
        std::string kept;
        for (char c : text)
            if (c != ' ') kept += c;
        return kept;
    };
    const std::string bare_prompt = unblanked(prompt);
    if (unblanked(answer).compare(0, bare_prompt.size(), bare_prompt) == 0) return std::string(answer);
    return std::string(prompt) + std::string(answer);
}

int line_named_in(const std::string& message, int fallback) {
    // A listing's lines start with their line number; a second listing (the line a ';' is
    // missing at) names where the mistake is.
    int listed = 0;
    for (std::size_t at = 0; at < message.size(); at = message.find('\n', at) + 1) {
        if (std::isdigit(static_cast<unsigned char>(message[at]))) listed = std::atoi(message.c_str() + at);
        if (message.find('\n', at) == std::string::npos) break;
    }
    if (listed > 0) return listed;
    for (const char* word : {"line ", "Line "}) {
        const std::size_t at = message.find(word);
        if (at != std::string::npos && at + 5 < message.size() &&
            std::isdigit(static_cast<unsigned char>(message[at + 5])))
            return std::atoi(message.c_str() + at + 5);
    }
    return fallback;
}

}  // namespace qx::check
