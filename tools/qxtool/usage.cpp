// The usage texts of qxtool and its commands, one table entry per command, so that the
// general usage and each command's --help say the same.
#include "usage.h"

#include <algorithm>
#include <cctype>
#include <iterator>

namespace qx::tool {

namespace {

constexpr CommandHelp kHelp[] = {
    {"index", "index COURSE.txt", "write the course's index COURSE.inx from its marker lines",
     "  COURSE.txt          a course file; #problem N and #grade N... lines mark its algorithms\n"},
    {"compile", "compile FILE", "compile one algorithm; print its error message and exit 1 if it fails",
     "  FILE                an algorithm text (heading, declarations, body)\n"},
    {"run", "run FILE [--set NAME=VALUE]...",
     "run one algorithm over a fresh variable store and print the variables it set",
     "  FILE                an algorithm text\n"
     "  --set NAME=VALUE    set a predeclared variable first (texts; part, result, type one\n"
     "                      character; key a number); may be given several times\n"},
    {"prepare", "prepare COURSE.txt SPEC [--name NAME]",
     "write tutorial.fil here as choosing that tutorial in the menu does",
     "  COURSE.txt          a course file with its index beside it\n"
     "  SPEC                the problems: numbers, and groups \"(10 11 12)\" of which one is drawn\n"
     "  --name NAME         the tutorial's name (default: the course's base name)\n"},
    {"show", "show [FILE]", "print what a state file holds, one KEY=VALUE a line",
     "  FILE                a state file (default: tutorial.fil)\n"},
    {"render", "render TEXT -o FILE.png [--markup] [--font PATH]",
     "draw a math text as a problem's first text is drawn, into a PNG",
     "  TEXT                math text, with the escapes \\xHH and \\\\\n"
     "  -o FILE.png         the picture to write\n"
     "  --markup            TEXT is markup, preprocessed as the store assignment ::= does\n"
     "  --font PATH         the font file (default: tutorial.fon here, else the source tree's)\n"},
    {"formula", "formula TEXT [--bind BINDING]",
     "parse a formula and print syntax=, value=, undefined= and printed=",
     "  TEXT                a formula in math text, with the escapes \\xHH and \\\\\n"
     "  --bind BINDING      the variables' values, such as x=1.5,y=2 (unbound: undefined)\n"},
    {"check", "check COURSE.txt [--seeds N] [--problem N] [--jobs J]",
     "check a whole course as a student would meet it; exit 1 on any error",
     "  COURSE.txt          a course file (no index needed; a stale one is a warning)\n"
     "  --seeds N           build every problem for the clock seeds 1..N (default 100)\n"
     "  --problem N         check problem N only\n"
     "  --jobs J            use J cores (default: all)\n"},
    {"preview", "preview COURSE.txt N [--seed S] -o DIR [--font PATH]\n"
     "preview COURSE.txt --all -o DIR [--font PATH]",
     "draw problem N's screen, math help and solution as the tutor does, or every problem's",
     "  COURSE.txt          a course file; no index is needed: one is made in memory from its\n"
     "                      marker lines, as qxtool index would write it\n"
     "  N                   the problem number\n"
     "  --seed S            build the problem with the clock at S (default 1)\n"
     "  -o DIR              the folder for problem.png, help.png and solution.png; a problem in\n"
     "                      several parts writes each part's in DIR/part1/, DIR/part2/ ...\n"
     "  --all               every problem at the seeds 1 to 3, in DIR/N/seedS/, and the contact\n"
     "                      sheet DIR/index.html: each problem's number, marker line, screens\n"
     "                      and the findings of qxtool check on its lines\n"
     "  --font PATH         the font file (default: tutorial.fon here, else the source tree's)\n"},
    {"mktest",
     "mktest COURSE.txt SPEC --student NAME --id ID --minutes N [--class NAME] [--deny LIST] [--record DIR] [-o FILE]\n"
     "mktest COURSE.txt SPEC --roster ROSTER.csv --minutes N [--class NAME] [--deny LIST] [--record DIR] -o DIR",
     "write test state files made out to one student, or to each student of a roster",
     "  COURSE.txt          a course file with its index beside it\n"
     "  SPEC                the problems, as for prepare\n"
     "  --student NAME      the student's name\n"
     "  --id ID             the ID typed at the login: 1 to 9 digits\n"
     "  --roster ROSTER.csv CSV with columns id, student and optionally minutes\n"
     "  --minutes N         the time limit, 1 to 32767 minutes\n"
     "  --class NAME        the class, kept as the tutorial name (default: the course's base name)\n"
     "  --deny LIST         a comma list of help, calculator, grapher to withhold\n"
     "  --record DIR        keep the teacher's record there (default: .record in the tests' folder)\n"
     "  -o FILE, -o DIR     the test file (default: ./tutorial.fil), or the folder of DIR/ID/tutorial.fil\n"},
    {"extend", "extend FILE --minutes N [--reopen]", "give a test more time",
     "  FILE                a test state file not yet collected\n"
     "  --minutes N         the minutes to add, 1 to 32767\n"
     "  --reopen            also give time to a finished or expired test, opening it again\n"},
    {"collect",
     "collect PATH... [--csv FILE] [--db FILE] [--record DIR] [--all] [--dry-run] [--again] [--report DIR]",
     "collect and check the results of tests as CSV and into a gradebook, and mark the ended ones collected",
     "  PATH...             state files, or folders searched for tutorial.fil\n"
     "  --csv FILE          write the CSV to FILE (default: stdout); never over a file that is not such a CSV\n"
     "  --db FILE           record the results in the SQLite gradebook FILE\n"
     "  --record DIR        the teacher's record mktest kept (default: .record beside the tests)\n"
     "  --all               mark every test collected, also those not yet ended\n"
     "  --dry-run           mark nothing and record nothing in the gradebook or the record\n"
     "  --again             also take tests already collected\n"
     "  --report DIR        write a page per student and the class's page (index.html) into DIR\n"},
    {"reopen", "reopen FILE", "clear a test's collected mark, so that it can be collected again",
     "  FILE                a collected test state file\n"},
};

constexpr const char* kGeneralHead =
    "usage: qxtool COMMAND [ARGUMENTS]...\n"
    "       qxtool COMMAND --help\n"
    "       qxtool --help | --version\n"
    "\n"
    "The author's and operator's tool of QX Tutor.\n"
    "\n"
    "commands:\n";

constexpr const char* kGeneralTail =
    "\n"
    "Texts on the command line and in the output use \\xHH for a byte outside printable ASCII and\n"
    "\\\\ for a backslash. Exit codes: 0 done, 1 an error (its message on stderr), 2 a usage error.\n";

// Each line of `text` after `indent`.
void print_lines(std::FILE* out, const char* indent, std::string_view text) {
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::fprintf(out, "%s%.*s\n", indent, static_cast<int>(text.substr(0, end).size()), text.data());
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

}  // namespace

const CommandHelp* find_command_help(std::string_view name) {
    const auto found = std::find_if(std::begin(kHelp), std::end(kHelp),
                                    [name](const CommandHelp& help) { return name == help.name; });
    return found == std::end(kHelp) ? nullptr : found;
}

void print_general_usage(std::FILE* out) {
    std::fputs(kGeneralHead, out);
    for (const CommandHelp& help : kHelp) {
        print_lines(out, "  qxtool ", help.synopsis);
        std::fprintf(out, "      %s\n", help.summary);
    }
    std::fputs(kGeneralTail, out);
}

void print_command_help(const CommandHelp& help, std::FILE* out) {
    std::string_view synopsis = help.synopsis;
    const char* lead = "usage: qxtool ";
    while (!synopsis.empty()) {
        const std::size_t end = synopsis.find('\n');
        const std::string_view line = synopsis.substr(0, end);
        std::fprintf(out, "%s%.*s\n", lead, static_cast<int>(line.size()), line.data());
        lead = "       qxtool ";
        if (end == std::string_view::npos) break;
        synopsis.remove_prefix(end + 1);
    }
    const std::string_view summary = help.summary;
    std::fprintf(out, "\n%c%.*s.\n\n", std::toupper(static_cast<unsigned char>(summary[0])),
                 static_cast<int>(summary.size() - 1), summary.data() + 1);
    std::fputs(help.description, out);
}

}  // namespace qx::tool
