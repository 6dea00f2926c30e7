// qxtool render TEXT -o FILE.png [--font PATH] [--markup]: draws a math text as a problem's
// first text is drawn (problem screen, problem window, line 1, column 1) on a screen that
// lives in memory, and writes that screen as a PNG. TEXT uses the event log's escapes (\xHH,
// \\). With --markup, TEXT is markup and is first preprocessed as a store assignment
// ("::=") on line 1 of an algorithm without parameter variables would preprocess it.
//
// The font file is the one named by --font, else "tutorial.fon" in the current folder, else
// fonts/tutorial.fon of the source tree this program was built from.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "commands.h"
#include "lang/error_report.h"
#include "lang/interpreter.h"
#include "mathtext/codes.h"
#include "mathtext/layout_context.h"
#include "platform/errors.h"
#include "platform/platform.h"
#include "platform/png_writer.h"
#include "shell/screen.h"

namespace qx::tool {

namespace {

struct RenderRequest {
    std::string text;
    std::string output;
    std::string font;
    bool markup = false;
};

int usage() {
    std::fputs("usage: qxtool render TEXT -o FILE.png [--font PATH] [--markup]\n", stderr);
    return 2;
}

std::optional<RenderRequest> read_request(const Arguments& args) {
    RenderRequest request;
    bool have_text = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& word = args[i];
        const bool has_value = i + 1 < args.size();
        if (word == "-o" && has_value) {
            request.output = args[++i];
        } else if (word == "--font" && has_value) {
            request.font = args[++i];
        } else if (word == "--markup") {
            request.markup = true;
        } else if (!have_text && word.rfind("--", 0) != 0) {
            // A text may start with a minus sign ("-x+1"); only "--" starts an option.
            request.text = platform::unescape_text(word);
            have_text = true;
        } else {
            return std::nullopt;
        }
    }
    if (!have_text || request.output.empty()) return std::nullopt;
    if (request.font.empty()) request.font = default_font_path();
    return request;
}

// The text as the store assignment leaves it: the same length checks around the same markup
// hook, with the messages named after this command.
std::string preprocessed(const std::string& text) {
    constexpr int kLine = 1;
    lang::Interpreter interpreter;
    interpreter.algorithm_name = "render";
    if (text.size() > mathtext::max_text_codes) lang::report_run_error(interpreter, lang::RunMessage::StringTooLong, kLine);
    std::vector<char> area(text.begin(), text.end());
    area.resize(text.size() + 100, '\0');
    if (interpreter.preprocess_markup) interpreter.preprocess_markup(interpreter, area, kLine);
    std::string rewritten(area.data(), strnlen(area.data(), area.size()));
    if (rewritten.size() > mathtext::max_text_codes) lang::report_run_error(interpreter, lang::RunMessage::StringTooLong, kLine);
    return rewritten;
}

}  // namespace

// The source tree holds this file at tools/qxtool/render_command.cpp.
std::string default_font_path() {
    if (std::filesystem::exists("tutorial.fon")) return "tutorial.fon";
    const std::filesystem::path source_file(__FILE__);
    return (source_file.parent_path().parent_path().parent_path() / "fonts" / "tutorial.fon").string();
}

int run_render(const Arguments& args) {
    std::optional<RenderRequest> request = read_request(args);
    if (!request) return usage();
    if (request->markup) request->text = preprocessed(request->text);
    if (!std::filesystem::exists(request->font)) {
        throw FatalError(format_text("Font file %s not found.", request->font.c_str()));
    }

    platform::Settings settings;
    settings.headless = true;
    platform::Platform platform(settings);
    platform::Vga& vga = platform.vga();
    vga.set_video_mode(18);
    vga.register_fonts(request->font);
    vga.select_font("n2");
    vga.set_write_mode(platform::Vga::kWriteReplace);

    mathtext::MathTextContext text;
    const shell::ModeFlags tutorial_mode;
    shell::Screen screen(platform, text, tutorial_mode, nullptr);
    shell::draw_problem_text(screen, request->text);
    platform::write_png(request->output, vga.snapshot());
    return 0;
}

}  // namespace qx::tool
