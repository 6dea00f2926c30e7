// Layout of an embedded graphic: the text beside it flows on, so it takes no room itself; the
// cell after its opening 0x7F records where it lies for line breaking.
#include "mathtext/layout_graphic.h"

#include <algorithm>
#include <cmath>

#include "mathtext/codes.h"
#include "mathtext/layout_structures.h"
#include "mathtext/layout_walker.h"
#include "platform/decimal_text.h"
#include "platform/errors.h"

namespace qx::mathtext {

namespace {

// Decimal conversion of the text of one header number, truncated toward zero: leading spaces
// and a sign are allowed, anything unreadable is 0.
int read_number(std::string_view field) {
    std::size_t start = 0;
    while (start < field.size() && field[start] == ' ') ++start;
    bool negative = false;
    if (start < field.size() && (field[start] == '+' || field[start] == '-')) {
        negative = field[start] == '-';
        ++start;
    }
    double value = 0;
    const char* first = field.data() + start;
    const auto result = platform::read_decimal(first, field.data() + field.size(), value);
    if (result.error == std::errc::result_out_of_range) value = 32767;
    else if (result.error != std::errc() || std::isnan(value)) return 0;
    value = std::clamp(std::trunc(value), 0.0, 32767.0);
    return negative ? -static_cast<int>(value) : static_cast<int>(value);
}

}  // namespace

GraphicPlacement read_graphic_placement(std::string_view text, int open, int close) {
    const std::string_view body = text.substr(static_cast<std::size_t>(open) + 1,
                                              static_cast<std::size_t>(close - open - 1));
    int numbers[3] = {0, 0, 0};
    std::size_t comma = body.find(',');
    for (int n = 0; n < 3 && comma != std::string_view::npos; ++n) {
        const std::size_t start = comma + 1;
        const std::size_t stop = body.find_first_of(",;", start);
        numbers[n] = read_number(body.substr(start, stop == std::string_view::npos ? body.npos : stop - start));
        comma = body.find(',', start);
    }
    return GraphicPlacement{numbers[0], numbers[1], numbers[2]};
}

int LayoutWalker::graphic(Step& step) {
    const int close = find_graphic_close(view(step.end), step.at);
    if (close < 0) throw FatalError(missing_graphic_end_message);
    const Pen& pen = step.pen;
    set_cell(step.at, pen, -(close - step.at));
    if (step.at + 1 < close) {
        const GraphicPlacement placement = read_graphic_placement(text_, step.at, close);
        set_cell(step.at + 1, (placement.top + placement.height) / 25, placement.top / 25,
                 -(placement.left / 25) - 1);
    }
    // The closing 0x7F is always marked, also right after the opening one (an empty graphic):
    // walks that jump over the graphic land on it and read it.
    for (int k = std::min(step.at + 2, close); k <= close; ++k) set_cell(k, pen, attr_inside);
    return close + 1;
}

}  // namespace qx::mathtext
