// A click or tap on the edited text: the cursor goes to the position of the laid-out text
// nearest to the cell clicked, among the positions where it may rest.
#include <cstdlib>
#include <limits>

#include "editor/editor.h"

namespace qx::editor {

using namespace mathtext;

namespace {

// What one row off the clicked line costs: more than any line's width in columns.
constexpr int kRowPenalty = 1000;

// How far a click on (row, column) lies from the cursor position drawn at `cell`. A glyph at
// baseline row r covers rows r - 1 and r, so a click on either is on its line; leaving the
// line costs more than any distance along it, so the nearest line wins first.
int click_distance(const LayoutCell& cell, int row, int column) {
    const int above = cell.row - 1 - row;
    const int below = row - cell.row;
    const int rows_off = above > 0 ? above : below > 0 ? below : 0;
    return rows_off * kRowPenalty + std::abs(column - cell.column);
}

}  // namespace

void Editor::place_cursor_at(int row, int column) {
    // In an answer only the part below the answer line is the student's to edit; the
    // calculator input has no marker and all of it is.
    const std::size_t marker = text_.view().find(static_cast<char>(MT_ANSWER_LINE));
    const int first = marker == std::string_view::npos ? 0 : static_cast<int>(marker) + 1;
    int best = -1;
    int best_distance = std::numeric_limits<int>::max();
    for (int i = first; i <= length(); ++i) {
        if (cell(i).colour == kProtectedColour) continue;
        const int distance = click_distance(cell(i), row, column);
        if (distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    if (best < 0) return;
    cursor_ = best;
    move_redraw(1);
}

void Editor::place_cursor_at_pixel(platform::PointerPosition at) {
    const RenderWindow window = renderer_.window();
    if (at.x < window.x1 || at.x >= window.x2 || at.y < window.y1 || at.y >= window.y2) return;
    // The half row clicked: a glyph at baseline row r covers half rows r - 1 and r.
    place_cursor_at((at.y - window.y1) / kRowHeight, (at.x - window.x1) / kCellWidth);
}

}  // namespace qx::editor
