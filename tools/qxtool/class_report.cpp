// Writing the class's pages as HTML. Every text from a test file is escaped twice over: its
// bytes outside printable ASCII as qxtool writes texts, then the characters HTML gives meaning.
#include "class_report.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>

#include "platform/errors.h"
#include "platform/file_system.h"
#include "platform/platform.h"

namespace qx::tool {

namespace {

namespace fs = std::filesystem;

// Builds a set of HTML pages in memory and writes them one by one into a folder.
// write_class_report drives it: each test gets a file name and a page of its own, and the class
// page, which links to those names and sums up the problems over all tests, comes last. The names
// are kept in the order of the tests, so one index serves both. Texts are escaped where they enter
// the markup, in html or through cell.
constexpr const char* kStyle =
    "<style>body{font-family:sans-serif;margin:2em}table{border-collapse:collapse}"
    "td,th{border:1px solid #888;padding:.2em .6em;text-align:left}"
    ".bar{background:#3a6ea5;height:1em;display:inline-block;vertical-align:middle}"
    ".meter{width:20em;background:#e6e6e6;display:inline-block}"
    "@media print{a{color:inherit;text-decoration:none}}</style>\n";

// One pass over the escaped text, so the ampersand of an entity just written is not escaped again:
// a<b becomes a&lt;b. Quotes are replaced too, which lets the result stand inside a quoted
// attribute.
std::string html(std::string_view text) {
    std::string out;
    for (const char c : platform::escape_text(text)) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            case '\'': out += "&#39;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string cell(const std::string& text) { return "<td>" + html(text) + "</td>"; }

// The title is escaped here but the body goes in as it stands, so callers must have escaped every
// text in it.
std::string page(const std::string& title, const std::string& body) {
    return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>" + html(title) + "</title>\n" +
           kStyle + "</head><body>\n" + body + "</body></html>\n";
}

// The promise in the message rests on run_collect writing the report before it marks any file.
// Pages written before the failure stay in the folder.
void write_page(const fs::path& path, const std::string& text) {
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    if (const auto failure = platform::replace_file(platform::system_files(), path.string(), bytes)) {
        throw FatalError(format_text("%s: cannot be written: %s; nothing is marked collected.", path.c_str(),
                                     platform::replace_failure_text(*failure).c_str()));
    }
}

std::string student_page(const CollectedTest& test) {
    const store::TestSummary& s = test.summary;
    std::string body = "<h1>" + html(s.student) + "</h1>\n<table>\n";
    const std::pair<const char*, std::string> facts[] = {
        {"ID", s.id}, {"Class", s.class_name}, {"Test", s.spec}, {"Date", s.date},
        {"Status", store::status_name(s.status)}, {"Total score", total_text(s.total_score)}, {"Check", test.check}};
    for (const auto& [name, value] : facts) body += "<tr><th>" + std::string(name) + "</th>" + cell(value) + "</tr>\n";
    body += "</table>\n<h2>Problems</h2>\n<table>\n<tr><th>Place</th><th>Problem</th><th>Tries</th><th>Score</th>"
            "<th>Response</th></tr>\n";
    for (std::size_t k = 0; k < s.problems.size(); ++k) {
        const store::TestSummary::Problem& p = s.problems[k];
        // The place counts from 1 while k counts from 0. A test with fewer responses than problems
        // gets blank cells for the rest.
        body += "<tr>" + cell(std::to_string(k + 1)) + cell(std::to_string(p.key)) + cell(std::to_string(p.tries)) +
                cell(std::to_string(p.score)) + cell(k < test.responses.size() ? test.responses[k] : "") + "</tr>\n";
    }
    return page(s.student + " - " + s.class_name, body + "</table>\n");
}

// A page's name: the ID, made unique among the class's when two tests share one.
std::string page_name(const CollectedTest& test, std::set<std::string>& taken) {
    // Only an ID made wholly of digits goes into the file name, so no separator or markup
    // character can reach the path or the link. The empty test is needed because find_first_not_of
    // returns npos for an empty text as well.
    const std::string id = test.summary.id.find_first_not_of("0123456789") == std::string::npos && !test.summary.id.empty()
                               ? test.summary.id
                               : "test";
    std::string name = "student-" + id + ".html";
    // insert both tests a name and reserves it. Two tests with ID 12 get student-12.html and
    // student-12-2.html, in the order of the tests.
    for (int n = 2; !taken.insert(name).second; ++n) name = "student-" + id + "-" + std::to_string(n) + ".html";
    return name;
}

// Sums for one problem over the class: drawn counts the tests that hold it, tried those with at
// least one try, and tries adds up the tries themselves.
struct ProblemFigures {
    int drawn = 0, tried = 0, tries = 0;
    double scores = 0;
};

std::string class_page(const std::vector<CollectedTest>& tests, const std::vector<std::string>& names) {
    std::string body = "<h1>Class results</h1>\n<table>\n<tr><th>Student</th><th>ID</th><th>Class</th><th>Status</th>"
                       "<th>Total</th><th>Check</th></tr>\n";
    std::map<int, ProblemFigures> problems;
    for (std::size_t i = 0; i < tests.size(); ++i) {
        const store::TestSummary& s = tests[i].summary;
        body += "<tr><td><a href=\"" + names[i] + "\">" + html(s.student) + "</a></td>" + cell(s.id) +
                cell(s.class_name) + cell(store::status_name(s.status)) + cell(total_text(s.total_score)) +
                cell(tests[i].check) + "</tr>\n";
        for (const store::TestSummary::Problem& p : s.problems) {
            // The first sight of a key makes an entry of zeros, and the map keeps the table in key
            // order.
            ProblemFigures& figures = problems[p.key];
            ++figures.drawn;
            figures.tried += p.tries > 0 ? 1 : 0;
            figures.tries += p.tries;
            figures.scores += p.score;
        }
    }
    body += "</table>\n<h2>Problems</h2>\n<table>\n<tr><th>Problem</th><th>Drawn</th><th>Tried</th><th>Tries</th>"
            "<th>Mean score</th><th></th></tr>\n";
    for (const auto& [key, figures] : problems) {
        // drawn is at least 1, as an entry exists only once a test has drawn the problem. Untried
        // draws count in the mean: scores of 80 and 0 give 40.
        const double mean = figures.scores / figures.drawn;
        // Only the bar is held to 0 to 100 percent; the cell shows the mean unclamped.
        const double width = std::clamp(mean, 0.0, 100.0);
        body += "<tr>" + cell(std::to_string(key)) + cell(std::to_string(figures.drawn)) +
                cell(std::to_string(figures.tried)) + cell(std::to_string(figures.tries)) + cell(total_text(mean)) +
                "<td><span class=\"meter\"><span class=\"bar\" style=\"width:" + total_text(width) +
                "%\"></span></span></td></tr>\n";
    }
    return page("Class results", body + "</table>\n");
}

}  // namespace

void write_class_report(const std::string& folder, const std::vector<CollectedTest>& tests) {
    std::error_code error;
    // Asked before anything is made, because create_directories accepts a link to a folder as a
    // folder already there.
    if (fs::is_symlink(folder, error)) {
        throw FatalError(format_text("%s: a symbolic link; the report is not written through one.", folder.c_str()));
    }
    fs::create_directories(folder, error);
    // This test decides, not the error of the call above, so a folder that already stood there
    // will do.
    if (!fs::is_directory(folder, error)) throw FatalError(format_text("Cannot make %s.", folder.c_str()));
    std::set<std::string> taken{"index.html"};
    std::vector<std::string> names;
    for (const CollectedTest& test : tests) {
        names.push_back(page_name(test, taken));
        write_page(fs::path(folder) / names.back(), student_page(test));
    }
    // Written after the student pages, so a failure among them leaves an earlier index as it was.
    write_page(fs::path(folder) / "index.html", class_page(tests, names));
}

}  // namespace qx::tool
