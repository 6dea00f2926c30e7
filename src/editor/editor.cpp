// The editor's set-up and drawing: choosing the text, the key table's editing entries,
// starting to edit, the two forms of redraw and the cursor glyph.
#include "editor/editor.h"
#include "platform/key_codes.h"

namespace qx::editor {

using namespace mathtext;
namespace keys = platform::keys;

namespace {

constexpr Code kCursorGlyph = MT_DRAW_CURSOR;
constexpr Code kEraseCell = MT_DRAW_ERASE;

// The editor's entries of the key table: single keys and ranges of keys with their handler.
struct KeyBinding {
    int first, last;
    void (Editor::*handler)();
};

constexpr KeyBinding kEditingKeys[] = {
    {keys::kCtrlE, keys::kCtrlE, &Editor::insert_exponent},
    {keys::kCtrlUp, keys::kCtrlUp, &Editor::insert_exponent},
    {keys::kCtrlF, keys::kCtrlF, &Editor::insert_fraction},
    {keys::kF3, keys::kF3, &Editor::insert_fraction},
    {keys::kBackspace, keys::kBackspace, &Editor::backspace},
    {keys::kTab, keys::kTab, &Editor::insert_tab},
    {keys::kF6, keys::kF6, &Editor::insert_integral},
    {keys::kF7, keys::kF7, &Editor::insert_integral},
    {keys::kCtrlL, keys::kCtrlL, &Editor::insert_limit},
    {keys::kF8, keys::kF8, &Editor::insert_limit},
    {keys::kEnter, keys::kEnter, &Editor::new_row},
    {keys::kCtrlP, keys::kCtrlP, &Editor::insert_calculator_value},
    {keys::kAltP, keys::kAltP, &Editor::insert_calculator_value},
    {keys::kCtrlR, keys::kCtrlR, &Editor::insert_radical},
    {keys::kF4, keys::kF4, &Editor::insert_radical},
    {keys::kEsc, keys::kEsc, &Editor::erase_all},
    {keys::kSpace, keys::kAt - 1, &Editor::insert_code},
    {keys::kAt, keys::kAt, &Editor::insert_radical},
    {keys::kAt + 1, keys::kCaret - 1, &Editor::insert_code},
    {keys::kCaret, keys::kCaret, &Editor::insert_exponent},
    {keys::kCaret + 1, 126, &Editor::insert_code},
    {keys::kCtrlD, keys::kCtrlD, &Editor::insert_code},
    {keys::kAlt1, keys::kAlt1, &Editor::insert_code},
    {keys::kF5, keys::kF5, &Editor::insert_matrix},
    {keys::kShiftF2, keys::kShiftF2, &Editor::insert_matrix},
    {keys::kHome, keys::kHome, &Editor::cursor_home},
    {keys::kEnd, keys::kEnd, &Editor::cursor_end},
    {keys::kLeft, keys::kLeft, &Editor::cursor_left},
    {keys::kRight, keys::kRight, &Editor::cursor_right},
    {keys::kUp, keys::kUp, &Editor::cursor_up},
    {keys::kDown, keys::kDown, &Editor::cursor_down},
    {keys::kDel, keys::kDel, &Editor::delete_code},
    {keys::kCtrlEnd, keys::kCtrlEnd, &Editor::check_answer},
};

}  // namespace

Editor::Editor(Renderer& renderer, lang::VariableStore& block, EditorServices services)
    : renderer_(renderer),
      block_(block),
      services_(std::move(services)),
      table_([this] { alert_signal(); }) {
    install_editing_keys();
    edit_response();
}

// Key 0 (no key waiting) must never sound the alert; until the loop puts its timer there
// it does nothing.
void Editor::install_editing_keys() {
    table_.set_handler(keys::kNone, [] {});
    for (const KeyBinding& b : kEditingKeys) {
        for (int key = b.first; key <= b.last; ++key)
            table_.set_handler(key, [this, h = b.handler] { (this->*h)(); });
    }
}

void Editor::edit_response() {
    edit_text(std::span<std::uint8_t>(block_.bytes.data() + lang::store_layout::kResponse,
                                      lang::store_layout::kTextSize));
}

void Editor::edit_text(std::span<std::uint8_t> buffer) {
    text_ = EditedText(buffer);
    cursor_ = std::min(cursor_, text_.length());
}

void Editor::handle_key(int key) {
    key_ = key;
    if (platform::is_pointer_key(key)) {
        place_cursor_at_pixel(platform::pointer_position(key));
        return;
    }
    table_.call(key);
}

void Editor::alert_signal() {
    if (services_.alert_signal) services_.alert_signal();
}

std::string_view Editor::prompt() const { return block_.text(lang::store_layout::kPrompt); }

// The answer nobody has typed into yet: the answer line marker followed by the prompt.
bool Editor::untouched() const {
    return length() == static_cast<int>(prompt().size()) + 1;
}

// The index just after the prompt that follows the answer line marker; -1 when the text has
// no marker or the codes after it no longer begin with the prompt.
int Editor::after_prompt() const {
    const std::string_view t = text_.view();
    const std::size_t marker = t.find(static_cast<char>(MT_ANSWER_LINE));
    if (marker == std::string_view::npos) return -1;
    if (t.substr(marker + 1).substr(0, prompt().size()) != prompt()) return -1;
    return static_cast<int>(marker + 1 + prompt().size());
}

bool Editor::cursor_in_answer() const {
    const std::size_t marker = text_.view().find(static_cast<char>(MT_ANSWER_LINE));
    return marker != std::string_view::npos && static_cast<std::size_t>(cursor_) > marker;
}

// Below the marker stand only the prompt, or what Backspace left of it, and blanks, line
// breaks or empty slots.
bool Editor::nothing_below_answer_line() const {
    const std::string_view t = text_.view();
    const std::size_t marker = t.find(static_cast<char>(MT_ANSWER_LINE));
    if (marker == std::string_view::npos) return false;
    std::string_view below = t.substr(marker + 1);
    const std::size_t typed = below.find_last_not_of(" \r\x1C");
    below = typed == std::string_view::npos ? std::string_view{} : below.substr(0, typed + 1);
    return prompt().substr(0, below.size()) == below;
}

LayoutCell& Editor::cell(int i) {
    return renderer_.context().cells[static_cast<std::size_t>(std::clamp(i, 0, layout_buffer_cells - 1))];
}

void Editor::start_editor(int row, int column) {
    origin_row_ = row;
    origin_column_ = column;
    modified_ = false;
    renderer_.context().clear_cells();
    // Drawn as every redraw draws it, so the answer line has one width throughout.
    int end_row = row, end_column = column;
    renderer_.draw_answer_text(text_.view(), end_row, end_column, row, column,
                               renderer_.context().cells, false);
    lines_ = renderer_.context().lines;
    cursor_ = length();
    cell(cursor_).row = static_cast<std::int16_t>(end_row);
    cell(cursor_).column = static_cast<std::int16_t>(end_column);
    if (untouched()) cursor_ = 0;
    take_position_from_cell();
    draw_cursor();
}

void Editor::take_position_from_cell() {
    cursor_ = std::clamp(cursor_, 0, length());
    cursor_row_ = cell(cursor_).row;
    cursor_column_ = cell(cursor_).column;
}

void Editor::draw_cursor() { renderer_.draw_cell(cursor_row_, cursor_column_, kCursorGlyph, 0); }

void Editor::place_cursor_on_cell() {
    take_position_from_cell();
    draw_cursor();
}

void Editor::show_prompt() {
    if (services_.prompt_answer_line) services_.prompt_answer_line();
}

void Editor::draw_text(bool clear) {
    int end_row = 0, end_column = 0;
    renderer_.draw_answer_text(text_.view(), end_row, end_column, origin_row_, origin_column_,
                               renderer_.context().cells, clear);
    lines_ = renderer_.context().lines;
}

// After a change of the text: everything is laid out and drawn again from the origin. The
// cursor is normalized on the fresh cells, whose protected regions the drawing has marked.
void Editor::full_redraw(int normalize_direction) {
    renderer_.context().clear_cells();
    draw_text(true);
    if (normalize_direction != 0) normalize_cursor(normalize_direction);
    take_position_from_cell();
    draw_cursor();
    show_prompt();
    modified_ = true;
}

// After a move of the cursor: the old cursor glyph is erased and the text drawn over itself,
// which puts back whatever the erased cell covered.
void Editor::move_redraw(int normalize_direction) {
    renderer_.draw_cell(cursor_row_, cursor_column_, kEraseCell, 0);
    draw_text(false);
    if (normalize_direction != 0) normalize_cursor(normalize_direction);
    take_position_from_cell();
    draw_cursor();
}

EditorState Editor::state() const {
    return EditorState{text_.buffer(), cursor_,        cursor_row_, cursor_column_,
                       origin_row_,    origin_column_, modified_,   lines_};
}

void Editor::restore(const EditorState& s) {
    text_ = EditedText(s.text);
    cursor_ = std::clamp(s.cursor, 0, text_.length());
    cursor_row_ = s.cursor_row;
    cursor_column_ = s.cursor_column;
    origin_row_ = s.origin_row;
    origin_column_ = s.origin_column;
    modified_ = s.modified;
    lines_ = s.lines;
}

}  // namespace qx::editor
