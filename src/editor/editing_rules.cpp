// Classifying codes for the exponent key and the Del key.
#include "editor/editing_rules.h"

namespace qx::editor {

bool refuses_exponent_after(mathtext::Code code) {
    if (code <= 0x28) return true;
    if (code >= 0x2A && code <= 0x2F) return true;
    if (code >= 0x3A && code <= 0x40) return true;
    switch (code) {
        case 0x5B: case 0x5C: case 0x5E: case 0x5F: case 0x60: case 0x7B: case 0x7F:
            return true;
        default:
            return false;
    }
}

bool kept_by_delete(mathtext::Code code) {
    switch (code) {
        case 0x1D: case 0x1F: case 0x40: case 0x80: case 0xDD: case 0xFD:
        case 0x0E: case 0x0F: case 0x81: case 0x82: case 0x84:
            return true;
        default:
            return false;
    }
}

}  // namespace qx::editor
