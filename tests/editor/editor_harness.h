// A formula editor on a headless screen for tests: the problem window, the renderer, a working
// block with its prompt and response, and services that count alerts and gradings. Keys come
// from key-script text; after every key the harness checks that the cursor glyph is drawn on
// the cell of the cursor's index and, unless told otherwise, that the screen is exactly a
// fresh drawing of the edited text plus that cursor.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "editor/editor.h"
#include "graphics/window.h"
#include "mathtext/math_text_builder.h"
#include "platform/key_codes.h"
#include "platform/key_script.h"
#include "platform/platform.h"
#include "platform/test_graphics.h"

namespace qx::editor::testing {

namespace keys = platform::keys;

using mathtext::testing::code;
using mathtext::testing::frac;
using mathtext::testing::root;
using mathtext::testing::sup;

inline constexpr graphics::WindowSpec kProblemWindow{8, 42, 632, 438, 15, 0, 9};
inline constexpr char kAnswerLine = '\x80';

inline std::string placeholder() { return code(mathtext::MT_PLACEHOLDER); }

// A screen with the problem window selected and a renderer drawing into it.
struct TestScreen {
    platform::Platform platform;
    graphics::WindowSystem windows;
    graphics::WindowHolder window;
    mathtext::MathTextContext context;
    mathtext::Renderer renderer;

    explicit TestScreen(const std::string& shots_folder = "")
        : platform(settings(shots_folder)),
          windows(platform.vga()),
          renderer(platform.vga(), context, [this] {
              return mathtext::RenderWindow{window->x1, window->y1, window->x2, window->y2,
                                            window->background, window->text_color};
          }) {
        platform::testing::enter_test_graphics(platform.vga());
        window = windows.open_window(kProblemWindow, false);
        windows.select_window(*window);
    }

    static platform::Settings settings(const std::string& shots_folder) {
        platform::Settings s;
        s.headless = true;
        s.shots_folder = shots_folder;
        return s;
    }
};

class EditorHarness {
public:
    // The working block gets `prompt`, and `response` (if not given, the answer line followed
    // by the prompt, as a free-response problem starts).
    explicit EditorHarness(std::string_view prompt = "", std::string_view response = "",
                           bool use_response = false, const std::string& shots_folder = "")
        : screen_(shots_folder), editor_(screen_.renderer, block_, services()) {
        block_.set_text(lang::store_layout::kPrompt, prompt);
        block_.set_text(lang::store_layout::kResponse,
                        use_response ? std::string(response) : kAnswerLine + std::string(prompt));
        editor_.start_editor(kOriginRow, kOriginColumn);
        start_text_ = text();
        start_prompt_ = std::string(prompt);
    }

    Editor& editor() { return editor_; }
    TestScreen& screen() { return screen_; }
    lang::VariableStore& block() { return block_; }
    std::string text() const { return std::string(editor_.text().view()); }
    int alerts() const { return alerts_; }
    int gradings() const { return gradings_; }
    void set_calculator_result(std::string result) { calculator_result_ = std::move(result); }
    // Texts that the quick path draws differently from a fresh layout (a bracket typed at the
    // end that a full drawing would stretch) switch the screen comparison off.
    void compare_screens(bool on) { compare_screens_ = on; }

    // Runs a key script: key names, quoted text typed code by code, "shot NAME".
    void run(std::string_view script) {
        for (const platform::ScriptItem& item : platform::parse_key_script(script)) {
            if (item.kind == platform::ScriptItem::Kind::shot) {
                screen_.platform.take_shot(item.name);
                continue;
            }
            if (item.kind != platform::ScriptItem::Kind::key) continue;
            const std::string before = text();
            const bool at_end = editor_.cursor() == editor_.text().length();
            editor_.handle_key(item.key);
            note_full_redraw(item.key, before, at_end);
            SCOPED_TRACE(::testing::Message() << "after key " << item.key);
            expect_cursor_on_its_cell();
            if (compare_screens_) expect_fresh_drawing();
        }
    }

    // The cursor's position is the cell of its index, and the cursor bar is drawn there.
    void expect_cursor_on_its_cell() {
        const int i = editor_.cursor();
        ASSERT_GE(i, 0);
        ASSERT_LE(i, editor_.text().length());
        const mathtext::LayoutCell& cell = screen_.context.cells[static_cast<std::size_t>(i)];
        EXPECT_EQ(editor_.cursor_row(), cell.row) << "cursor " << i;
        EXPECT_EQ(editor_.cursor_column(), cell.column) << "cursor " << i;
        const platform::ScreenImage image = screen_.platform.vga().snapshot();
        const auto [x0, y0] = cursor_box();
        for (int dy : {16, 17}) {
            for (int dx = 0; dx < 8; ++dx) {
                const int x = x0 + dx, y = y0 + dy;
                if (x >= kProblemWindow.x2 || y >= kProblemWindow.y2) continue;
                EXPECT_EQ(image[static_cast<std::size_t>(y * platform::kScreenWidth + x)], 0)
                    << "cursor bar missing at " << x << "," << y;
            }
        }
    }

    // The window shows what a fresh drawing of the text shows, except in the cursor's cell.
    // Until the text first changes, the window may still hold the first drawing (drawn as a
    // redraw draws, without clearing), with the answer drawing over it.
    void expect_fresh_drawing() {
        const int clean = differing_pixels(false);
        if (clean == 0) return;
        if (pristine_ && differing_pixels(true) == 0) return;
        ADD_FAILURE() << clean << " pixels differ from a fresh drawing";
    }

    int differing_pixels(bool over_first_drawing) {
        TestScreen reference;
        int row = kOriginRow, column = kOriginColumn;
        if (over_first_drawing)
            reference.renderer.draw_answer_text(start_text_, row, column, kOriginRow, kOriginColumn,
                                                reference.context.cells, false);
        row = kOriginRow;
        column = kOriginColumn;
        reference.context.clear_cells();
        reference.renderer.draw_answer_text(editor_.text().view(), row, column, kOriginRow,
                                            kOriginColumn, reference.context.cells,
                                            !over_first_drawing);
        const platform::ScreenImage got = screen_.platform.vga().snapshot();
        const platform::ScreenImage want = reference.platform.vga().snapshot();
        const auto [cx, cy] = cursor_box();
        int differing = 0;
        for (int y = kProblemWindow.y1; y < kProblemWindow.y2; ++y) {
            for (int x = kProblemWindow.x1; x < kProblemWindow.x2; ++x) {
                if (x >= cx && x < cx + 8 && y >= cy && y < cy + 18) continue;
                const std::size_t at = static_cast<std::size_t>(y * platform::kScreenWidth + x);
                if (got[at] != want[at]) ++differing;
            }
        }
        return differing;
    }

    static constexpr int kOriginRow = 3;
    static constexpr int kOriginColumn = 1;

private:
    // The first drawing stays on screen until a full redraw clears the window: any change of
    // the text but an append at the end (the quick path), and every Del, Backspace and Esc.
    void note_full_redraw(int key, const std::string& before, bool at_end) {
        const std::string after = text();
        const bool appended = at_end && after.size() == before.size() + 1 &&
                              after.compare(0, before.size(), before) == 0;
        if ((after != before && !appended) || key == keys::kDel || key == keys::kBackspace ||
            key == keys::kEsc)
            pristine_ = false;
    }

    EditorServices services() {
        EditorServices s;
        s.alert_signal = [this] { ++alerts_; };
        s.grade_response = [this] { ++gradings_; };
        s.calculator_result = [this] { return calculator_result_; };
        return s;
    }

    std::pair<int, int> cursor_box() const {
        return {kProblemWindow.x1 + 8 * editor_.cursor_column(),
                kProblemWindow.y1 + 9 * (editor_.cursor_row() - 1)};
    }

    TestScreen screen_;
    lang::VariableStore block_;
    Editor editor_;
    int alerts_ = 0;
    int gradings_ = 0;
    std::string calculator_result_;
    bool compare_screens_ = true;
    std::string start_text_;
    std::string start_prompt_;
    bool pristine_ = true;
};

}  // namespace qx::editor::testing
