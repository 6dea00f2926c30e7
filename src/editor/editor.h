// The structured formula editor: the student's free-response answer (or the calculator input)
// edited in place as math text, with templates for two-dimensional structures, a cursor that
// is an index into the text, and a redraw through the math-text renderer after every change.
//
// The editor has no loop of its own. Its owner (the problem loop) does, once per problem:
//
//     Editor editor(screen.renderer(), working_block, services);   // once
//     editor.key_table().set_handler(keys::kNone, tick_timer);     // the loop's own keys:
//     editor.key_table().set_handler(keys::kF1, show_math_help);   // none, F1, F2, F9, F10,
//     ...                                                          // PgUp, PgDn
//     editor.edit_response();                // `response` of the working block
//     editor.start_editor(row, 1);           // with the problem window selected
//     ... each turn of the loop in the editing states: editor.handle_key(key);
//
// Ctrl+End tidies the text and then calls `services.grade_response`. Before saving or leaving
// a problem the loop calls `tidy_answer`.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "editor/edited_text.h"
#include "editor/editing_rules.h"
#include "editor/key_table.h"
#include "lang/variable_store.h"
#include "mathtext/layout_cell.h"
#include "mathtext/render.h"
#include "platform/key_codes.h"

namespace qx::editor {

// What the editor needs from the rest of the system. An empty callback does nothing.
struct EditorServices {
    std::function<void()> alert_signal;
    // Shows the editing prompt in the status line; the owner shows it only while an answer
    // (not the calculator input) is being edited.
    std::function<void()> prompt_answer_line;
    // Grades the tidied answer (Ctrl+End).
    std::function<void()> grade_response;
    // The calculator's last result text (Alt+P); empty while there is none.
    std::function<std::string()> calculator_result;
    // Ctrl+End with nothing below the answer line but the prompt: nothing is graded, and the
    // owner tells the student where the answer goes.
    std::function<void()> nothing_to_check;
};

// Everything the calculator puts aside while it borrows the editor for its input line.
struct EditorState {
    std::span<std::uint8_t> text;
    int cursor = 0;
    int cursor_row = 0, cursor_column = 0;
    int origin_row = 0, origin_column = 0;
    bool modified = false;
    mathtext::LineTable lines{};
};

class Editor {
public:
    Editor(mathtext::Renderer& renderer, lang::VariableStore& block, EditorServices services);
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    // Chooses the text to edit: the working block's `response`, or another buffer (the
    // calculator input). The buffer must outlive its editing.
    void edit_response();
    void edit_text(std::span<std::uint8_t> buffer);
    EditedText& text() { return text_; }
    const EditedText& text() const { return text_; }

    // Starts editing with the text's origin at (row, column) of the current window: draws
    // the text and puts the cursor at its end, or at its start while the answer is still the
    // answer line followed by the prompt.
    void start_editor(int row, int column);
    // Routes one key of the problem loop through the key table.
    void handle_key(int key);
    KeyTable& key_table() { return table_; }
    // The key being handled, for handlers that serve several keys.
    int current_key() const { return key_; }

    // Removes empty structures left by the templates.
    void tidy_answer();
    // The calculator's Esc: empties the input and puts the cursor at line 13, column 1.
    void clear_calculator_input();
    // Draws the cursor glyph on its cell again after someone else drew over the text.
    void place_cursor_on_cell();

    EditorState state() const;
    void restore(const EditorState& state);

    int cursor() const { return cursor_; }
    int cursor_row() const { return cursor_row_; }
    int cursor_column() const { return cursor_column_; }
    int origin_row() const { return origin_row_; }
    int origin_column() const { return origin_column_; }
    bool modified() const { return modified_; }
    // The cursor is below the answer line, where what is typed is the answer.
    bool cursor_in_answer() const;
    const mathtext::LineTable& lines() const { return lines_; }

    // The key handlers of the table; each works on the editor state and the current key.
    void insert_code();
    void insert_matrix();
    void insert_radical();
    void insert_fraction();
    void insert_exponent();
    void insert_integral();
    void insert_limit();
    void insert_tab();
    void new_row();
    void insert_calculator_value();
    void erase_all();
    void delete_code();
    void backspace();
    void cursor_home();
    void cursor_end();
    void cursor_left();
    void cursor_right();
    void cursor_up();
    void cursor_down();
    // Moves the cursor to the allowed position nearest to a click on (row, column), in the
    // cells' own rows and columns of the current window.
    void place_cursor_at(int row, int column);
    // The same for a click on a pixel of the screen (a pointer key); a click outside the
    // current window is ignored.
    void place_cursor_at_pixel(platform::PointerPosition at);
    void check_answer();
    void alert_signal();

    // Removes `count` codes at `position` and keeps the cursor on the same code.
    void delete_codes(int position, int count);
    // Moves the cursor off the positions where it may not rest, backward (-1) or forward (+1).
    void normalize_cursor(int direction);

private:
    void install_editing_keys();
    mathtext::LayoutCell& cell(int i);
    Code code(int i) const { return text_.at(i); }
    int length() const { return text_.length(); }
    std::string_view prompt() const;
    bool untouched() const;
    bool nothing_below_answer_line() const;
    int after_prompt() const;

    void full_redraw(int normalize_direction = 0);
    void move_redraw(int normalize_direction);
    void draw_text(bool clear);
    void draw_cursor();
    void show_prompt();
    void take_position_from_cell();

    bool take_slot_room(int codes) const;
    void take_slot();
    bool insert_template(const Template& t);
    void insert_in_slot(const Template& t, bool refused_here);
    bool inside_matrix() const;
    bool inside_limit_subscript() const;
    int open_matrix_before_cursor() const;
    int count_in_matrix(int open, Code separator, int from, int to) const;
    int matrix_rows(int open) const;
    int cells_in_cursor_row(int open) const;
    int open_structure_sum() const;
    int line_of(int index) const;
    int line_first(int line) const;

    mathtext::Renderer& renderer_;
    lang::VariableStore& block_;
    EditorServices services_;
    KeyTable table_;
    EditedText text_;
    int key_ = 0;
    int cursor_ = 0;
    int cursor_row_ = 0, cursor_column_ = 0;
    int origin_row_ = 0, origin_column_ = 0;
    bool modified_ = false;
    // The line table of the editor's own last drawing; other texts drawn meanwhile (help,
    // feedback) overwrite the shared one.
    mathtext::LineTable lines_{};
};

}  // namespace qx::editor
