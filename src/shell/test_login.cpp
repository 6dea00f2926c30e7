// The test login: the login page in text mode, the diskette check (every record read and
// written back, so a failing diskette is found before the test starts rather than during it),
// the test's particulars and the ID check.
#include "shell/test_login.h"

#include <cstdio>
#include <vector>

#include "platform/errors.h"
#include "platform/file_handle.h"
#include "platform/key_codes.h"
#include "shell/text_screen.h"
#include "store/course_fingerprint.h"

namespace qx::shell {

namespace {

namespace field = store::header_field;
namespace keys = platform::keys;

constexpr const char* kTitleLine = "QX Tutor: test login";
constexpr int kTitleRow = 2;
constexpr int kTitleColumn = 31;
// Six lines from row 10 would put the time limit on the ID line, whose blanks erase it; from
// row 8 every line stays in sight above the ID.
constexpr int kParticularsRow = 8;
constexpr int kIdRow = 15;
constexpr int kIdLineColumn = 5;
constexpr int kIdColumn = 21;
constexpr int kIdLineWidth = 52;
constexpr int kFailureColumn = 5;
constexpr const char* kIdPrompt = "Enter your ID#: ";
constexpr const char* kIncorrect = "  Incorrect; try again.";

bool leaves(int code) { return code == keys::kEsc || code == keys::kF10; }

}  // namespace

IdEntry::Outcome IdEntry::key(int code) {
    if (leaves(code)) return Outcome::leave;
    if (code == keys::kEnter) return Outcome::entered;
    if (code >= '0' && code <= '9') {
        if (cursor_ < kIdLength) buffer_[static_cast<std::size_t>(cursor_++)] = static_cast<char>(code);
    } else if (code == keys::kLeft) {
        if (cursor_ > 0) --cursor_;
    } else if (code == keys::kRight) {
        if (cursor_ < kIdLength - 1) ++cursor_;
    } else if (code == keys::kBackspace) {
        if (cursor_ > 0) remove_cell(--cursor_);
    } else if (code == keys::kDel) {
        if (cursor_ < kIdLength) remove_cell(cursor_);
    }
    return Outcome::editing;
}

// Left as a plain shift, the last ID cell would keep its character and show it twice.
void IdEntry::remove_cell(int at) {
    for (int i = at; i < kIdLength - 1; ++i) {
        buffer_[static_cast<std::size_t>(i)] = buffer_[static_cast<std::size_t>(i + 1)];
    }
    buffer_[kIdLength - 1] = ' ';
}

TestLogin::TestLogin(graphics::Platform& platform, Screen& screen, store::StateFile& state, LeaveProgram leave)
    : platform_(platform), screen_(screen), state_(state), leave_(std::move(leave)) {}

// The key that takes "Incorrect" away is the first key of the next attempt, so a student who
// types the ID again at once loses no digit of it; Enter only takes the message away.
void TestLogin::run(std::uint64_t course_fingerprint) {
    draw_page();
    check_diskette(course_fingerprint);
    show_particulars();
    const std::string expected = state_.header().text(field::kId, IdEntry::kCells);
    graphics::Vga& vga = platform_.vga();
    const std::string blanks(kIdLineWidth, ' ');
    int first_key = 0;
    for (;;) {
        text_screen::write_at(vga, kIdRow, kIdLineColumn, blanks);
        text_screen::write_at(vga, kIdRow, kIdLineColumn, kIdPrompt);
        if (enter_id(first_key) == expected) return;
        text_screen::write_at(vga, kIdRow, kIdLineColumn, blanks);
        text_screen::write_at(vga, kIdRow, kIdLineColumn, kIncorrect);
        first_key = wait_key();
        if (first_key == keys::kEnter) first_key = 0;
    }
}

void TestLogin::draw_page() {
    graphics::Vga& vga = platform_.vga();
    text_screen::clear_page(vga);
    text_screen::write_at(vga, kTitleRow, kTitleColumn, kTitleLine);
    text_screen::write_banners(vga);
    vga.set_text_position(kParticularsRow, 1);
}

// The header is read into the memory copy; a file too short to hold it, records that cannot
// be read, or a file that cannot be written back whole make the diskette unusable. The file
// is written back as every save writes it, through a replacement beside it. From here until the
// run ends the test's lock is held, so the operator's extend and collect never write the file
// under a sitting, and no save of the sitting ever meets theirs. A test made before tests
// carried their course's fingerprint has none to compare and is let in.
void TestLogin::check_diskette(std::uint64_t course_fingerprint) {
    switch (state_.hold_lock()) {
        case platform::LockOutcome::missing: throw FatalError(kTestFileOpenMessage);
        case platform::LockOutcome::link: throw FatalError(format_text(store::kLinkMessage, state_.path().c_str()));
        case platform::LockOutcome::in_use: throw FatalError(kTestInUseMessage);
        case platform::LockOutcome::locked:
        case platform::LockOutcome::not_a_file:
        case platform::LockOutcome::failed: break;  // the reading below names what is wrong
    }
    platform::FileContents contents =
        platform::read_whole_file(state_.files(), state_.path(), store::kMaxStateFileSize);
    using Status = platform::FileContents::Status;
    if (contents.status == Status::cannot_open) throw FatalError(kTestFileOpenMessage);
    if (contents.status != Status::read) throw FatalError(kBadDiskMessage);
    const std::vector<std::uint8_t>& bytes = contents.bytes;
    store::StateHeader& header = state_.header();
    header.bytes.fill(0);
    if (bytes.size() < header.bytes.size()) throw FatalError(kBadDiskMessage);
    std::copy_n(bytes.begin(), header.bytes.size(), header.bytes.begin());
    // A test whose time ran out is finished too; it is refused for the time it lacks.
    if (header.mark() == store::mark::kCollected) throw FatalError(kAlreadyRecordedMessage);
    if (header.seconds_left() <= 0) throw FatalError(kNoTimeLeftMessage);
    if (header.mark() == store::mark::kFinished) throw FatalError(kFinishedMessage);
    const std::uint64_t made_from = header.course_fingerprint();
    if (made_from != store::kNoFingerprint && made_from != course_fingerprint) throw FatalError(kOtherCourseMessage);

    if (!store::complete_state_image(bytes)) throw FatalError(kBadDiskMessage);
    try {
        state_.replace(bytes);
    } catch (const FatalError&) {
        throw FatalError(kBadDiskMessage);
    }
}

void TestLogin::show_particulars() {
    const store::StateHeader& header = state_.header();
    graphics::Vga& vga = platform_.vga();
    const std::string student = header.text(field::kStudent, 80);
    const std::string tutorial = header.text(field::kTutorial, 80);
    vga.output_text(format_text("         Test created for: %s\n", student.c_str()));
    vga.output_text(format_text("                    Class: %s\n", tutorial.c_str()));
    vga.output_text(format_text("     Calculator allowed ?: %c\n", header.bytes[field::kCalculator]));
    vga.output_text(format_text("        Grapher allowed ?: %c\n", header.bytes[field::kGrapher]));
    vga.output_text(format_text("           Help allowed ?: %c\n", header.bytes[field::kHelp]));
    vga.output_text(format_text("               Time limit: %d\n\n", header.minutes()));
}

// Each attempt starts from a blank entry, as the blanked line shows it.
std::string TestLogin::enter_id(int first_key) {
    graphics::Vga& vga = platform_.vga();
    IdEntry entry;
    int key = first_key;
    for (;;) {
        if (key == 0) key = wait_key();
        const IdEntry::Outcome outcome = entry.key(key);
        key = 0;
        text_screen::write_at(vga, kIdRow, kIdColumn, entry.cells());
        vga.set_text_position(kIdRow, kIdColumn + entry.cursor());
        if (outcome == IdEntry::Outcome::entered) return entry.id();
    }
}

// Esc and F10 end the run in order wherever the login waits for a key.
int TestLogin::wait_key() {
    const int code = platform_.wait_key();
    if (leaves(code)) {
        if (leave_) leave_(0);
        throw ProgramExit{0};
    }
    return code;
}

void TestLogin::show_failure(std::string_view message) {
    graphics::Vga& vga = platform_.vga();
    draw_page();
    int row = kParticularsRow;
    std::size_t start = 0;
    while (start < message.size()) {
        std::size_t end = message.find('\n', start);
        if (end == std::string_view::npos) end = message.size();
        text_screen::write_at(vga, row++, kFailureColumn, message.substr(start, end - start));
        start = end + 1;
    }
    text_screen::write_at(vga, row + 1, kFailureColumn, kPressAnyKey);
    screen_.alert_signal();
    try {
        platform_.wait_key();
    } catch (const SessionClosed&) {
        // The window closed or the key script ended: the run ends with the failure all the same.
    }
}

}  // namespace qx::shell
