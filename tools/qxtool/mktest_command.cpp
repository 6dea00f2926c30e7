// qxtool mktest: test state files made out to students. Each is prepared as `prepare` does,
// then its header holds the student's name, the ID as the login compares it, the minutes, the
// class as the tutorial name, the permissions, and the mark of a test ready to sit. Everything
// is checked before anything is written. One test is built beside its place and put there only
// when complete, never over a file that came there meanwhile; a roster's tests are built in a
// folder of their own beside the class's folder and moved into place together once all are
// built. A refusal or a failed build leaves the folders as they were, and a retry starts clean.
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string_view>

#include "commands.h"
#include "csv.h"
#include "options.h"
#include "platform/errors.h"
#include "platform/file_system.h"
#include "platform/input_file.h"
#include "platform/platform.h"
#include "store/prepare_file.h"
#include "store/selection.h"
#include "test_record.h"

namespace qx::tool {

namespace {

namespace fs = std::filesystem;
namespace field = store::header_field;

constexpr const char* kUsage =
    "usage: qxtool mktest COURSE.txt SPEC --student NAME --id ID --minutes N [--class NAME] "
    "[--deny LIST] [--record DIR] [-o FILE]\n"
    "       qxtool mktest COURSE.txt SPEC --roster ROSTER.csv --minutes N [--class NAME] "
    "[--deny LIST] [--record DIR] -o DIR\n";
constexpr std::size_t kNameRoom = 79;  // the 80-byte fields keep their terminator
constexpr std::size_t kIdDigits = 9;
constexpr int kMaxMinutes = 32767;
constexpr const char* kFileName = "tutorial.fil";

int usage() {
    std::fputs(kUsage, stderr);
    return 2;
}

struct Student {
    std::string name;
    std::string id;
    int minutes = 0;
    int line = 0;  // of the roster; 0 on the command line
};

// What every test of one run shares.
struct TestPlan {
    std::string course;
    std::string selection;
    std::string class_name;
    bool calculator = true, grapher = true, help = true;
    std::int64_t clock = 0;
};

// Each check gives the fault in words, or an empty text when there is none.
std::string id_fault(const std::string& id) {
    const bool digits = !id.empty() && id.size() <= kIdDigits &&
                        id.find_first_not_of("0123456789") == std::string::npos;
    return digits ? "" : format_text("the ID \"%s\" is not 1 to 9 digits", id.c_str());
}

std::string name_fault(const std::string& name) {
    if (name.empty()) return "the student's name is empty";
    if (name.size() > kNameRoom) return format_text("the student's name is longer than %zu characters", kNameRoom);
    return "";
}

// The tutor's screens show names in ASCII, the bytes past it being math-text codes: the
// accented letters of a roster saved as UTF-8 (U+00C0 to U+00FF) are written as their plain
// letters, and a name holding any other character outside ASCII is refused.
constexpr const char* kPlainLatinLetters[64] = {
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",
    "D", "N", "O", "O", "O", "O", "O", "",  "O", "U", "U", "U", "U", "Y", "Th", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i", "i",
    "d", "n", "o", "o", "o", "o", "o", "",  "o", "u", "u", "u", "u", "y", "th", "y"};

std::string plain_name_fault(std::string& name, const char* what) {
    std::string plain;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        if (byte >= 0x20 && byte < 0x7F) {
            plain += name[i];
            continue;
        }
        const auto next = i + 1 < name.size() ? static_cast<unsigned char>(name[i + 1]) : 0;
        if (byte != 0xC3 || next < 0x80 || next > 0xBF || *kPlainLatinLetters[next - 0x80] == '\0') {
            return format_text("%s holds a character the tutor cannot show", what);
        }
        plain += kPlainLatinLetters[next - 0x80];
        ++i;
    }
    name = plain;
    return "";
}

std::optional<int> minutes_of(const std::string& text) { return parse_number(text, 1, kMaxMinutes); }

std::string minutes_fault(const std::string& text) {
    return minutes_of(text) ? "" : format_text("the minutes \"%s\" are not a whole number from 1 to 32767", text.c_str());
}

// A fault as a sentence of its own.
std::string sentence(const std::string& fault) {
    std::string text = fault + ".";
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

// On the command line the fault is the message; in a roster it follows the row's line.
[[noreturn]] void refuse(const Student& student, const std::string& roster, const std::string& fault) {
    if (student.line == 0) throw FatalError(sentence(fault));
    throw FatalError(format_text("%s:%d: %s.", roster.c_str(), student.line, fault.c_str()));
}

void read_deny_list(const std::string& list, TestPlan& plan) {
    std::stringstream words(list);
    std::string word;
    while (std::getline(words, word, ',')) {
        if (word == "help") {
            plan.help = false;
        } else if (word == "calculator") {
            plan.calculator = false;
        } else if (word == "grapher") {
            plan.grapher = false;
        } else {
            throw FatalError(format_text("--deny takes help, calculator and grapher, not \"%s\".", word.c_str()));
        }
    }
}

// The login compares the nine cells typed, blanks included: a short ID is kept with blanks.
std::string stored_id(const std::string& id) { return id + std::string(kIdDigits - id.size(), ' '); }

store::StateHeader test_header(const TestPlan& plan, const Student& student) {
    store::StateHeader header = store::fresh_tutorial_header(plan.class_name, plan.selection,
                                                             platform::format_local_date(plan.clock));
    header.set_text(field::kStudent, kNameRoom + 1, student.name);
    header.set_text(field::kId, kIdDigits + 1, stored_id(student.id));
    header.set_minutes(static_cast<std::int16_t>(student.minutes));
    header.set_minutes_given(static_cast<std::int16_t>(student.minutes));
    header.set_mark(store::mark::kReady);
    header.bytes[field::kCalculator] = plan.calculator ? 'Y' : 'N';
    header.bytes[field::kGrapher] = plan.grapher ? 'Y' : 'N';
    header.bytes[field::kHelp] = plan.help ? 'Y' : 'N';
    return header;
}

store::StateImage read_made_test(const fs::path& path);

// Folders made for a test, removed again (when still empty) unless the test is put in place.
class MadeFolders {
public:
    ~MadeFolders() {
        if (kept_) return;
        std::error_code ignored;
        for (auto folder = made_.rbegin(); folder != made_.rend(); ++folder) fs::remove(*folder, ignored);
    }
    void make(const fs::path& folder) {
        std::error_code error;
        if (folder.empty() || fs::is_directory(folder, error)) return;
        if (fs::exists(fs::symlink_status(folder, error))) throw FatalError(format_text("%s is not a folder.", folder.c_str()));
        make(folder.parent_path());
        if (!fs::create_directory(folder, error)) {
            throw FatalError(format_text("Cannot make %s: %s.", folder.c_str(), error.message().c_str()));
        }
        made_.push_back(folder);
    }
    void keep() { kept_ = true; }

private:
    std::vector<fs::path> made_;
    bool kept_ = false;
};

// A roster's tests, each built as ID/tutorial.fil in a folder of the batch's own (named as a
// temporary of the class's folder, beside it) and moved into the class's folder once every one
// is built: the whole folder when the class's is new, else each student's folder or file, the
// moves undone if one fails. A batch not put in place removes its folder; one left by a
// stopped mktest is recognised by its name and removed by the next batch for the class.
class RosterBatch {
public:
    explicit RosterBatch(const fs::path& folder) : folder_(folder) {
        const fs::path whole = fs::absolute(folder).lexically_normal();
        const fs::path place = whole.has_filename() ? whole : whole.parent_path();
        folders_.make(place.parent_path());
        remove_stopped_batches(place);
        for (int draw = 0; draw < kNameDraws && staging_.empty(); ++draw) {
            const fs::path name = platform::temporary_name_for(place.string());
            std::error_code error;
            if (fs::create_directory(name, error)) staging_ = name;
            else if (error) throw FatalError(format_text("Cannot make %s: %s.", name.c_str(), error.message().c_str()));
        }
        if (staging_.empty()) throw FatalError(format_text("Cannot make a folder beside %s.", folder.c_str()));
    }
    ~RosterBatch() {
        std::error_code ignored;
        fs::remove_all(staging_, ignored);
    }
    RosterBatch(const RosterBatch&) = delete;
    RosterBatch& operator=(const RosterBatch&) = delete;

    void build(const TestPlan& plan, const Student& student, std::int64_t clock) {
        std::error_code error;
        if (!fs::create_directory(staging_ / student.id, error)) {
            throw FatalError(format_text("Cannot make %s: %s.", (staging_ / student.id).c_str(), error.message().c_str()));
        }
        store::prepare_state_file(plan.course, test_header(plan, student), (staging_ / student.id / kFileName).string(),
                                  clock);
        ids_.push_back(student.id);
    }

    // Where the record at `final_record` is written before the batch is in place: in the batch
    // when it is the class's new folder and the record is its own, else at its place.
    fs::path record_folder(const fs::path& final_record) const {
        std::error_code error;
        const bool own = fs::absolute(final_record, error).lexically_normal() ==
                         (fs::absolute(folder_, error).lexically_normal() / kRecordFolderName);
        if (own && !fs::exists(fs::symlink_status(folder_, error))) return staging_ / kRecordFolderName;
        return final_record;
    }

    // The test built for `id`, whole, for the teacher's record.
    store::StateImage built_image(const std::string& id) const { return read_made_test(staging_ / id / kFileName); }

    void put_in_place() {
        std::error_code error;
        if (!fs::exists(fs::symlink_status(folder_, error))) {
            fs::rename(staging_, folder_, error);
            if (error) throw FatalError(format_text("Cannot write %s: %s.", folder_.c_str(), error.message().c_str()));
            folders_.keep();
            return;
        }
        std::vector<std::function<void()>> undo;
        try {
            for (const std::string& id : ids_) undo.push_back(move_student(id));
        } catch (const FatalError&) {
            for (auto step = undo.rbegin(); step != undo.rend(); ++step) (*step)();
            throw;
        }
        folders_.keep();
    }

private:
    static constexpr int kNameDraws = 16;

    void remove_stopped_batches(const fs::path& place) {
        std::error_code error;
        const std::string name = place.filename().string();
        for (fs::directory_iterator it(place.parent_path(), error), end; !error && it != end; it.increment(error)) {
            std::error_code ignored;
            if (platform::is_leftover_of(it->path().filename().string(), name) && !it->is_symlink(ignored)) {
                fs::remove_all(it->path(), ignored);
            }
        }
    }

    // Moves one student's test into the class's folder and gives the step that takes it back.
    std::function<void()> move_student(const std::string& id) {
        const fs::path from = staging_ / id, to = folder_ / id;
        std::error_code error;
        const fs::file_status there = fs::symlink_status(to, error);
        if (!fs::exists(there)) {
            fs::rename(from, to, error);
            if (error) throw FatalError(format_text("Cannot write %s: %s.", to.c_str(), error.message().c_str()));
            return [from, to] {
                std::error_code ignored;
                fs::rename(to, from, ignored);
            };
        }
        if (!fs::is_directory(there)) throw FatalError(format_text("%s is not a folder.", to.c_str()));
        // The student's folder is there already: the file is given its name there only if none
        // has come meanwhile.
        fs::create_hard_link(from / kFileName, to / kFileName, error);
        // A file system without second names (a diskette's) gets the rename, once nothing is
        // seen there.
        if (error == std::errc::operation_not_permitted || error == std::errc::operation_not_supported) {
            if (fs::exists(fs::symlink_status(to / kFileName, error))) error = std::make_error_code(std::errc::file_exists);
            else fs::rename(from / kFileName, to / kFileName, error);
        }
        if (error) throw FatalError(format_text("Cannot write %s: %s.", (to / kFileName).c_str(), error.message().c_str()));
        return [file = to / kFileName] {
            std::error_code ignored;
            fs::remove(file, ignored);
        };
    }

    fs::path folder_;
    fs::path staging_;
    MadeFolders folders_;
    std::vector<std::string> ids_;
};

// A test just built, as it is on disk.
store::StateImage read_made_test(const fs::path& path) {
    platform::FileContents contents =
        platform::read_whole_file(platform::system_files(), path.string(), store::kMaxStateFileSize);
    if (contents.status != platform::FileContents::Status::read) {
        throw FatalError(format_text("Cannot read %s.", path.c_str()));
    }
    return std::move(contents.bytes);
}

// The teacher's record of the tests made: --record DIR, else ".record" in the folder the
// tests are made in (a roster's folder, or the folder of the one file).
fs::path record_folder(const ParsedOptions& options, const fs::path& tests_folder) {
    if (const auto folder = options.value("--record")) return *folder;
    return tests_folder / kRecordFolderName;
}

// A test's place as the record keeps it: its path from the folder the record sits in.
std::string place_from(const fs::path& record, const fs::path& test) {
    std::error_code error;
    const fs::path base = fs::absolute(record, error).lexically_normal().parent_path();
    return fs::absolute(test, error).lexically_normal().lexically_relative(base).string();
}

// A test already there, or anything else standing at its path (a link even to nowhere), is
// never written over.
void refuse_existing(const fs::path& target, const Student& student, const std::string& roster) {
    std::error_code error;
    if (fs::exists(fs::symlink_status(target, error))) {
        refuse(student, roster, format_text("there is a file at %s already, and mktest does not write over it", target.c_str()));
    }
}

// A student's folder in the class's folder that is a link is refused: the test would be
// written wherever it points.
void refuse_linked_folder(const fs::path& folder, const Student& student, const std::string& roster) {
    std::error_code error;
    if (fs::is_symlink(folder, error)) {
        refuse(student, roster, format_text("%s is a symbolic link, and mktest does not write through one", folder.c_str()));
    }
}

// The largest roster read: tens of thousands of students, more than any class or school sits.
constexpr std::size_t kMaxRosterSize = std::size_t{4} << 20;

// The roster's header line names its columns; each later row is one student.
std::vector<Student> read_roster(const std::string& path, int default_minutes) {
    const std::optional<std::string> read = platform::read_input_file(path, kMaxRosterSize);
    if (!read) throw FatalError(format_text("Cannot open %s.", path.c_str()));
    // Spreadsheets saving CSV as UTF-8 start it with a byte order mark.
    std::string_view text = *read;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    const std::vector<CsvRow> rows = read_csv(text, path);
    if (rows.empty()) throw FatalError(format_text("%s: the roster is empty.", path.c_str()));
    int id_column = -1, student_column = -1, minutes_column = -1;
    for (std::size_t c = 0; c < rows[0].fields.size(); ++c) {
        std::string name = rows[0].fields[c];
        for (char& letter : name) letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
        if (name == "id") id_column = static_cast<int>(c);
        if (name == "student") student_column = static_cast<int>(c);
        if (name == "minutes") minutes_column = static_cast<int>(c);
    }
    if (id_column < 0 || student_column < 0) {
        throw FatalError(format_text("%s:%d: the header line must name the columns id and student.", path.c_str(),
                                     rows[0].line));
    }
    std::vector<Student> students;
    std::set<std::string> ids;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        const CsvRow& row = rows[r];
        const auto cell = [&row](int column) {
            return column >= 0 && static_cast<std::size_t>(column) < row.fields.size() ? row.fields[column] : "";
        };
        Student student{cell(student_column), cell(id_column), default_minutes, row.line};
        if (row.fields.size() > rows[0].fields.size()) refuse(student, path, "the row has more fields than the header line");
        if (const std::string fault = plain_name_fault(student.name, "the student's name"); !fault.empty()) {
            refuse(student, path, fault);
        }
        for (const std::string& fault : {id_fault(student.id), name_fault(student.name)}) {
            if (!fault.empty()) refuse(student, path, fault);
        }
        const std::string own_minutes = cell(minutes_column);
        if (!own_minutes.empty()) {
            if (const std::string fault = minutes_fault(own_minutes); !fault.empty()) refuse(student, path, fault);
            student.minutes = *minutes_of(own_minutes);
        }
        if (!ids.insert(student.id).second) refuse(student, path, format_text("the ID %s is given twice", student.id.c_str()));
        students.push_back(student);
    }
    return students;
}

}  // namespace

int run_mktest(const Arguments& args) {
    const auto options = parse_options(args, {{"--student", true}, {"--id", true}, {"--minutes", true},
                                              {"--class", true}, {"--deny", true}, {"-o", true},
                                              {"--roster", true}, {"--record", true}});
    if (!options || options->positional.size() != 2 || !options->has("--minutes")) return usage();
    const bool roster = options->has("--roster");
    if (roster ? (options->has("--student") || options->has("--id") || !options->has("-o"))
               : (!options->has("--student") || !options->has("--id"))) {
        return usage();
    }

    TestPlan plan;
    plan.course = options->positional[0];
    plan.selection = platform::unescape_text(options->positional[1]);
    plan.class_name = options->has("--class") ? platform::unescape_text(*options->value("--class"))
                                              : fs::path(plan.course).stem().string();
    plan.clock = clock_now();
    if (const std::string fault = plain_name_fault(plan.class_name, "the class name"); !fault.empty()) {
        throw FatalError(sentence(fault));
    }
    if (plan.class_name.size() > kNameRoom) {
        throw FatalError(format_text("The class name is longer than %zu characters.", kNameRoom));
    }
    store::refuse_malformed_selection(plan.selection);
    if (const std::string fault = minutes_fault(*options->value("--minutes")); !fault.empty()) {
        throw FatalError(sentence(fault));
    }
    const int minutes = *minutes_of(*options->value("--minutes"));
    if (options->has("--deny")) read_deny_list(*options->value("--deny"), plan);

    if (!roster) {
        Student student{platform::unescape_text(*options->value("--student")), *options->value("--id"), minutes, 0};
        if (const std::string fault = plain_name_fault(student.name, "the student's name"); !fault.empty()) {
            refuse(student, "", fault);
        }
        for (const std::string& fault : {id_fault(student.id), name_fault(student.name)}) {
            if (!fault.empty()) refuse(student, "", fault);
        }
        const fs::path target = options->value("-o").value_or(kFileName);
        refuse_existing(target, student, "");
        MadeFolders folders;
        folders.make(target.parent_path());
        // A mktest stopped before its test was complete left its temporary there.
        platform::remove_leftovers(platform::system_files(), target.string());
        store::prepare_state_file(plan.course, test_header(plan, student), target.string(), plan.clock, true);
        // A test the record does not hold would be reported at every collect: it is taken back
        // when the record cannot be written.
        try {
            const fs::path folder = record_folder(*options, target.parent_path().empty() ? "." : target.parent_path());
            const TestRecord::MadeTest made[] = {{student.id, minutes, place_from(folder, target), read_made_test(target)}};
            TestRecord(folder.string()).record_made(plan.course, made);
        } catch (const FatalError&) {
            std::error_code ignored;
            fs::remove(target, ignored);
            throw;
        }
        folders.keep();
    } else {
        const std::string roster_path = *options->value("--roster");
        const std::vector<Student> students = read_roster(roster_path, minutes);
        const fs::path folder = *options->value("-o");
        std::error_code error;
        if (fs::exists(fs::symlink_status(folder, error)) && !fs::is_directory(folder, error)) {
            throw FatalError(format_text("%s is not a folder.", folder.c_str()));
        }
        for (const Student& student : students) {
            refuse_linked_folder(folder / student.id, student, roster_path);
            refuse_existing(folder / student.id / kFileName, student, roster_path);
        }
        RosterBatch batch(folder);
        // Each student's problems are drawn from a clock of their own, one second apart.
        std::int64_t clock = plan.clock;
        for (const Student& student : students) batch.build(plan, student, clock++);
        // The record holds every test before any is handed out; a new class's folder is moved
        // into place whole, its record in it.
        const fs::path final_record = record_folder(*options, folder);
        std::vector<TestRecord::MadeTest> made;
        for (const Student& student : students) {
            made.push_back({student.id, student.minutes, place_from(final_record, folder / student.id / kFileName),
                            batch.built_image(student.id)});
        }
        TestRecord(batch.record_folder(final_record).string()).record_made(plan.course, made);
        batch.put_in_place();
    }
    return 0;
}

}  // namespace qx::tool
