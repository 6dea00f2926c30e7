// fontgen: builds the font file "tutorial.fon" and the text screen's character ROM from GNU
// Unifont's ".hex" source.
//
//   fontgen UNIFONT.hex OUT.fon [--text-rom OUT.cpp] [--preview OUT.png]
//
// The output depends only on the source font, so a rebuild from the same source gives the same
// bytes. Exit code 0 on success, 1 when a file cannot be read or written, 2 for a wrong command.
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "normal_font.h"
#include "platform/errors.h"
#include "platform/font_file.h"
#include "preview.h"
#include "small_font.h"
#include "text_rom.h"
#include "unifont_hex.h"

namespace {

struct Options {
    std::string source;
    std::string font_file;
    std::string text_rom;
    std::string preview;
};

bool parse_options(int argc, char** argv, Options& options) {
    std::vector<std::string> plain;
    for (int i = 1; i < argc; ++i) {
        const std::string word = argv[i];
        if ((word == "--text-rom" || word == "--preview") && i + 1 < argc) {
            (word == "--text-rom" ? options.text_rom : options.preview) = argv[++i];
        } else if (word.rfind("--", 0) == 0) {
            return false;
        } else {
            plain.push_back(word);
        }
    }
    if (plain.size() != 2) return false;
    options.source = plain[0];
    options.font_file = plain[1];
    return true;
}

void write_file(const std::string& path, const void* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    out.close();
    if (!out) throw qx::FatalError(qx::format_text("Cannot write %s.", path.c_str()));
}

void run(const Options& options) {
    const qx::fonts::UnifontHex source = qx::fonts::UnifontHex::load(options.source);
    std::vector<qx::platform::BitmapFont> fonts;
    fonts.push_back(qx::fonts::build_normal_font(source));
    fonts.push_back(qx::fonts::build_small_font(fonts.front()));
    const std::vector<std::uint8_t> bytes = qx::platform::encode_font_file(fonts);
    write_file(options.font_file, bytes.data(), bytes.size());
    if (!options.text_rom.empty()) {
        const std::string text = qx::fonts::text_rom_source(qx::fonts::build_text_rom(source));
        write_file(options.text_rom, text.data(), text.size());
    }
    if (!options.preview.empty()) qx::fonts::write_preview(fonts, options.preview);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse_options(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: fontgen UNIFONT.hex OUT.fon [--text-rom OUT.cpp] "
                     "[--preview OUT.png]\n");
        return 2;
    }
    try {
        run(options);
    } catch (const qx::FatalError& error) {
        std::fprintf(stderr, "fontgen: %s\n", error.what());
        return 1;
    }
    return 0;
}
