// Layout faults and the room texts take on the tutor's screens.
#include "check/text_layout.h"

#include "check/shown_texts.h"
#include "mathtext/codes.h"
#include "mathtext/layout.h"
#include "mathtext/render.h"
#include "platform/errors.h"
#include "shell/screen.h"
#include "shell/tutorial_menu.h"

namespace qx::check {

namespace {

namespace layout = lang::store_layout;

// The row and column limits of the problem window are worked out from this one window, so a change
// to its corners moves them together.
constexpr graphics::WindowSpec kWindow = shell::windows::kProblemWindow;
const int kWindowRows = mathtext::rows_shown(kWindow.y2 - kWindow.y1);
const int kWindowColumns = mathtext::columns_shown(kWindow.x2 - kWindow.x1);
// The editor's lines end a little short of the window, so the cursor fits after them.
constexpr int kAnswerColumns = (kWindow.x2 - kWindow.x1 - 1) / 9;

// Where the choice screens (shell/multiple_choice.cpp, shell/selective_choice.cpp) draw:
// text1 on the left up to its right limit, each candidate from its first row on the right,
// and for selective choice the judgement grid whose first line the statements must stay above.
constexpr int kCandidateColumn = 40;
// Both text limits, 39 and 38, lie left of column 40, where the candidates begin.
constexpr int kMultipleChoiceTextLimit = 39, kMultipleChoiceCandidateRow = 4;
constexpr int kSelectiveTextLimit = 38, kSelectiveStatementRow = 3;
// The last row a statement may reach is therefore 39.
constexpr int kSelectiveGridRow = 40;

// The order matters: free_response_overflows() lays the texts out in it and stops at the first
// empty one, and choice_overflows() takes entry 0 as the text on the left and the rest as
// candidates.
constexpr ShownText kProblemTexts[] = {
    {"text1", layout::kText1}, {"text2", layout::kText2}, {"text3", layout::kText3},
    {"text4", layout::kText4}, {"text5", layout::kText5}, {"text6", layout::kText6},
};

// The last row a text's glyphs cover: a glyph covers its row and the one below.
int last_row(const mathtext::TextExtent& extent) { return extent.first_free_row - 2; }

// The callers put the text's name in front. `what` follows the row count directly, so it is either
// empty or brings its own leading blank.
std::string rows_message(int last, int room, const char* what) {
    return format_text("reaches row %d of the problem window, which shows %d rows%s", last, room, what);
}

// Gives at most one overflow, since the texts share one flow: the finding is laid to the last text
// placed, though an earlier one may take up most of the rows.
std::vector<Overflow> free_response_overflows(mathtext::MathTextContext& context, const lang::VariableStore& part) {
    int row = 1, column = 1, first_free_row = 1;
    const char* last_text = nullptr;
    for (const ShownText& text : kProblemTexts) {
        // The first empty text ends the flow, so with text3 empty a filled text4 is not measured.
        if (part.text(text.offset).empty()) break;
        const mathtext::TextExtent extent =
            mathtext::measure_math_text(context, row, column, part.text(text.offset), 1, kWindowColumns);
        // The next text goes on from where this one ended, on the same row if the layout left the
        // cursor there.
        row = extent.row;
        column = extent.column;
        // A tall structure in an earlier text can reach lower than the end of a later one, so the
        // lowest free row is kept as a maximum.
        first_free_row = std::max(first_free_row, extent.first_free_row);
        last_text = text.name;
    }
    // With text1 empty nothing is reported, however tall the prompt is.
    if (last_text == nullptr) return {};
    // The answer area as it stands before the student types: the answer line code, then the
    // prompt. It is measured to the editor's narrower width, so it may wrap sooner than the texts
    // above.
    const std::string fresh = std::string(1, static_cast<char>(mathtext::MT_ANSWER_LINE)) +
                              std::string(part.text(layout::kPrompt));
    // The answer starts clear of both the cursor's row and the tallest structure: with the cursor
    // on row 5 and the first free row 8, it starts on row 8.
    const int answer_row = std::max(row, first_free_row);
    const int last = last_row(mathtext::measure_math_text(context, answer_row, 1, fresh, 1, kAnswerColumns));
    if (last <= kWindowRows) return {};
    return {{last_text, format_text("the texts text1 to %s leave the answer line and prompt no room: they end on "
                                    "row %d of the problem window, which shows %d rows, and the answer would reach "
                                    "row %d",
                                    last_text, answer_row, kWindowRows, last)}};
}

// Unlike the free response texts, these do not push each other down. Each is measured from its own
// fixed start, so one problem can give several overflows.
std::vector<Overflow> choice_overflows(mathtext::MathTextContext& context, const lang::VariableStore& part,
                                       bool selective) {
    std::vector<Overflow> found;
    const int text_limit = selective ? kSelectiveTextLimit : kMultipleChoiceTextLimit;
    const int last = last_row(mathtext::measure_math_text(context, 1, 1, part.text(layout::kText1), 1, text_limit));
    if (!part.text(layout::kText1).empty() && last > kWindowRows)
        found.push_back({"text1", "text1 " + rows_message(last, kWindowRows, "")});
    const int candidate_row = selective ? kSelectiveStatementRow : kMultipleChoiceCandidateRow;
    // A statement reaching row 39 fits and one reaching row 40 is reported. The grid bounds the
    // candidates alone; text1 is held to the window's rows for both kinds.
    const int room = selective ? kSelectiveGridRow - 1 : kWindowRows;
    for (std::size_t i = 1; i < std::size(kProblemTexts); ++i) {
        const std::string_view text = part.text(kProblemTexts[i].offset);
        // An empty candidate is skipped rather than ending the list, so text4 is still measured
        // when text3 is empty.
        if (text.empty()) continue;
        const int reach = last_row(
            mathtext::measure_math_text(context, candidate_row, kCandidateColumn, text, kCandidateColumn, kWindowColumns));
        if (reach > room)
            found.push_back({kProblemTexts[i].name,
                             std::string(kProblemTexts[i].name) + " " +
                                 rows_message(reach, room, selective ? " above the judgement grid" : "")});
    }
    return found;
}

}  // namespace

std::optional<std::string> layout_fault(mathtext::MathTextContext& context, std::string_view text,
                                        const std::string& name) {
    if (text.empty()) return std::nullopt;
    int row = 1, column = 1;
    // The caller's context is used for one text after another, so the cells of the previous one
    // are dropped first.
    context.clear_cells();
    try {
        const int end = mathtext::layout_math_text(context, row, column, text);
        const int plain = context.first_plain_matrix;
        // A layout that stops early is reported ahead of a flattened matrix, and one finding at
        // most comes back. Offsets count from 0 and the message from 1: stopping at offset 4 of 10
        // codes reads "code 5 of 10".
        if (end < static_cast<int>(text.size()))
            return format_text("%s holds a structure that cannot be drawn at code %d of %zu; the rest of the text "
                               "is not shown",
                               name.c_str(), end + 1, text.size());
        // A negative value means that no matrix was flattened.
        if (plain >= 0)
            return format_text("%s holds a structure that cannot be drawn at code %d of %zu; its contents are shown "
                               "in a row",
                               name.c_str(), plain + 1, text.size());
    } catch (const FatalError& error) {
        // A fatal error raised by the layout becomes this text's finding instead of leaving the
        // function.
        return name + ": " + error.message();
    }
    return std::nullopt;
}

std::vector<Overflow> problem_screen_overflows(mathtext::MathTextContext& context, const lang::VariableStore& part) {
    // M and N share the multiple choice limits and S has its own. Whatever else the byte holds is
    // measured as a free response.
    const char type = static_cast<char>(part.bytes[layout::kType]);
    if (type == 'M' || type == 'N') return choice_overflows(context, part, false);
    if (type == 'S') return choice_overflows(context, part, true);
    return free_response_overflows(context, part);
}

std::vector<Overflow> title_overflows(mathtext::MathTextContext& context, const std::vector<std::string>& title) {
    namespace screen = shell::title_screen;
    std::vector<Overflow> found;
    int row = screen::kFirstTitleRow;
    // The row moves on by a fixed step however tall the line turns out, and an empty line uses up
    // its step too. That is why a tall line is overprinted instead of pushing the next one down.
    for (std::size_t i = 0; i < title.size(); ++i, row += screen::kRowsPerTitleLine) {
        const std::string name = format_text("title line %zu", i + 1);
        const int last =
            last_row(mathtext::measure_math_text(context, row, screen::kTitleLeft, title[i], screen::kTitleLeft,
                                                 screen::kTitleRight));
        // The banner is tested first, so a line that both reaches it and runs into the next line
        // gives one finding.
        if (last >= screen::kBannerRows[0])
            found.push_back({name,
                             name + format_text(" reaches row %d of the title screen, where the banner stands: the "
                                                "block has room for %d lines",
                                                last, (screen::kBannerRows[0] - screen::kFirstTitleRow) /
                                                          screen::kRowsPerTitleLine),
                             i});
        else if (last >= row + screen::kRowsPerTitleLine && i + 1 < title.size())
            found.push_back({name,
                             name + format_text(" needs rows %d to %d, and the next line is drawn over it from row "
                                                "%d: a title line holds %d characters and no tall structure",
                                                row, last, row + screen::kRowsPerTitleLine,
                                                screen::kTitleRight - screen::kTitleLeft),
                             i});
    }
    return found;
}

}  // namespace qx::check
