// Shapes of the drawn glyphs. Row 0 is the top of the 18-row cell. A stacked piece must reach
// the cell edge wherever the next piece joins it: stacked cells overlap by 9 rows and drawing
// only sets pixels, so an edge that stops short leaves a gap in the tall sign.
#include "drawn_glyphs.h"

namespace qx::fonts {
namespace {

Glyph vertical_stroke(int column, int first_row, int last_row) {
    Glyph glyph = blank_glyph(kCellHeight);
    for (int y = first_row; y <= last_row; ++y) glyph.set(column, y);
    return glyph;
}

}  // namespace

Glyph extension_stroke() { return vertical_stroke(kStrokeColumn, 0, kCellHeight - 1); }

// The curve starts at row 2, where the tallest letters of the enclosed rows begin.
Glyph round_top() {
    Glyph glyph = vertical_stroke(kStrokeColumn, 5, kCellHeight - 1);
    glyph.set(kStrokeColumn + 2, 2);
    glyph.set(kStrokeColumn + 1, 3);
    glyph.set(kStrokeColumn + 1, 4);
    return glyph;
}

Glyph square_top() {
    Glyph glyph = vertical_stroke(kStrokeColumn, 2, kCellHeight - 1);
    glyph.set(kStrokeColumn + 1, 2);
    glyph.set(kStrokeColumn + 2, 2);
    return glyph;
}

// The point sits on row 8, where the renderer draws fraction bars, so a brace before a system
// of equations points at the middle line; it sticks out three pixels, with shoulders above and
// below, so that it still shows beside a stroke several rows tall.
Glyph brace_middle() {
    Glyph glyph = extension_stroke();
    glyph.set(kStrokeColumn - 1, 7);
    for (int x = kStrokeColumn - 3; x < kStrokeColumn; ++x) glyph.set(x, 8);
    glyph.set(kStrokeColumn - 1, 9);
    return glyph;
}

Glyph integral_top() {
    Glyph glyph = vertical_stroke(kStrokeColumn, 2, kCellHeight - 1);
    glyph.set(kStrokeColumn + 1, 1);
    glyph.set(kStrokeColumn + 2, 1);
    glyph.set(kStrokeColumn + 3, 2);
    return glyph;
}

// The hooks of the tall integral's top and bottom on one stroke from row 2 to row 15.
Glyph single_integral() {
    Glyph glyph = vertical_stroke(kStrokeColumn, 2, 15);
    glyph.set(kStrokeColumn + 1, 1);
    glyph.set(kStrokeColumn + 2, 1);
    glyph.set(kStrokeColumn + 3, 2);
    glyph.set(kStrokeColumn - 1, 16);
    glyph.set(kStrokeColumn - 2, 16);
    glyph.set(kStrokeColumn - 3, 15);
    return glyph;
}

// The rising stroke ends in the top right corner on row 1: the overline, drawn on row 1 from
// the next cell on, continues it, and a tall radical's stem above joins it there. Nothing is
// drawn on row 0, above the overline.
Glyph radical_sign() {
    return glyph_from_art({
        "........",  //  0
        ".......#",  //  1
        "......#.",  //  2
        "......#.",  //  3
        "......#.",  //  4
        "......#.",  //  5
        ".....#..",  //  6
        ".....#..",  //  7
        ".....#..",  //  8
        ".....#..",  //  9
        "....#...",  // 10
        "##..#...",  // 11
        ".#..#...",  // 12
        "..#.#...",  // 13
        "..###...",  // 14
        "...#....",  // 15
        "...#....",  // 16
        "........",  // 17
    });
}

// Starts on row 1, where the overline of the topmost stem's row is drawn.
Glyph radical_stem() { return vertical_stroke(kRadicalColumn, 1, kCellHeight - 1); }

// As tall as the digits, so a template's empty slots line up with the text typed around them.
Glyph placeholder_box() {
    return glyph_from_art({
        "........", "........", "........", "........",
        ".######.",  //  4
        ".#....#.", ".#....#.", ".#....#.", ".#....#.", ".#....#.", ".#....#.", ".#....#.",
        ".#....#.",
        ".######.",  // 13
        "........", "........", "........", "........",
    });
}

// A bar under the character at the cursor, below the descenders so the character stays legible.
Glyph cursor_bar() {
    Glyph glyph = blank_glyph(kCellHeight);
    glyph.rows[16] = 0xFF;
    glyph.rows[17] = 0xFF;
    return glyph;
}

// The title mark takes no room in the layout, so it shares its cell with the next glyph. It is
// kept to the leftmost column, where letters leave a blank, as a dotted rule beside the title.
Glyph title_mark() {
    Glyph glyph = blank_glyph(kCellHeight);
    for (int y = 4; y <= 13; y += 3) {
        glyph.set(0, y);
        glyph.set(0, y + 1);
    }
    return glyph;
}

}  // namespace qx::fonts
