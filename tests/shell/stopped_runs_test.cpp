// Whole runs of the tutor, in tutorial mode and in test mode, stopped where a student's work is
// most at risk: killed at random moments, and made to fail at every step of every save in turn
// as a full disk does. Each time the state file on disk must be one that the uninterrupted run
// saved (the last save that was completed), its header must agree with its records, and the
// tutor must resume from it.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <thread>

#include "lang/interpreter.h"
#include "platform/errors.h"
#include "platform/failing_files.h"
#include "platform/platform.h"
#include "platform/scratch_folder.h"
#include "shell/tutor.h"
#include "store/course_indexer.h"
#include "store/problem_runner.h"

namespace qx::shell {
namespace {

namespace fs = std::filesystem;
namespace layout = lang::store_layout;
using platform::testing::ScratchFolder;
using Bytes = std::string;

constexpr std::int64_t kClock = 1700000000;

// Enter on the title, then the first tutorial after "Previous Tutorial" is prepared over the
// previous one; each kind of problem is answered (two tries for the free response), the student
// moves about, asks for the report and goes back to the menu.
constexpr const char* kTutorialKeys = R"(
    Enter Down Enter
    "nnny" Space PgDn
    "yy" Ctrl+End Space "ynyny" Ctrl+End Space PgDn
    Right "5" Ctrl+End Space Backspace "7" Ctrl+End Space PgUp PgUp
    F10 Space F10
)";
// The login, the free response graded twice, the multiple choice once, minutes passing on the
// test's clock; the run ends as closing the window ends it.
constexpr const char* kTestKeys = R"(
    "12345" Enter
    Right "5" Ctrl+End Space Backspace "7" Ctrl+End Space wait 70 PgDn
    "nnny" Space wait 70 PgUp
)";
constexpr const char* kResumeTutorialKeys = "Enter Enter F10 Space F10";
constexpr const char* kResumeTestKeys = "\"12345\" Enter PgDn PgDn";

Bytes read_bytes(const std::string& path) {
    if (!fs::exists(path)) return {};
    return ScratchFolder::read(path);
}

void write_bytes(const std::string& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// After every rename onto the state file, the save's number goes down a pipe (so that a run
// killed afterwards still tells how far it got) and, when asked, a copy of the file is kept.
class SavingFiles : public platform::testing::FailingFiles {
public:
    SavingFiles(int report_fd, std::string copies, int fail_at = 0, int error = ENOSPC)
        : FailingFiles(fail_at, error, true), report_fd_(report_fd), copies_(std::move(copies)) {}

    int rename(const std::string& from, const std::string& to) override {
        const int result = FailingFiles::rename(from, to);
        if (result != 0 || fs::path(to).filename() != "tutorial.fil") return result;
        ++saves_;
        if (!copies_.empty()) fs::copy_file(to, copies_ + "/" + std::to_string(saves_) + ".fil");
        if (report_fd_ >= 0) static_cast<void>(::write(report_fd_, &saves_, sizeof saves_));
        return result;
    }

private:
    int report_fd_;
    std::string copies_;
    int saves_ = 0;
};

struct Outcome {
    int exit_code = -1;  // -1: killed
    int saves = 0;       // saves completed before the run ended
    std::string events;
};

// A course folder: the loop course with its index and the fonts, an earlier tutorial prepared
// in it (tutorial mode) or a test made out to a student (test mode).
class StoppedRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string course = ScratchFolder::read(std::string(QX_SOURCE_DIR) + "/tests/shell/fixtures/loop_course.txt");
        write_bytes(folder_.file("loop_course.txt"), course);
        const std::vector<std::uint8_t> index = store::encode_index(store::build_course_index(course).records);
        write_bytes(folder_.file("loop_course.inx"), Bytes(index.begin(), index.end()));
        fs::copy_file(std::string(QX_SOURCE_DIR) + "/fonts/tutorial.fon", folder_.file("tutorial.fon"));
        fs::create_directory(folder_.file("saves"));
    }

    void prepare(const std::string& selection, bool test) {
        store::ProblemStore problems;
        problems.index().load_index(folder_.file("loop_course.inx"));
        lang::Interpreter interpreter([] { return kClock - 3600; });
        store::ProblemRunner runner(problems, interpreter);
        store::StateFile state(folder_.file("tutorial.fil"));
        state.header() = store::fresh_tutorial_header("Earlier", selection, "November 14, 2023");
        runner.build_tutorial(folder_.file("loop_course.txt"), state);
        if (!test) return;
        state.header().set_minutes(20);
        state.header().set_mark(0);
        state.header().set_text(store::header_field::kId, 10, "12345    ");
        state.write_header();
    }

    // Runs the tutor in a child process in the course folder; `stop_after` kills it then.
    Outcome run(const std::vector<std::string>& words, const std::string& keys, bool keep_copies,
                int fail_at = 0, std::optional<std::chrono::microseconds> stop_after = std::nullopt,
                int error = ENOSPC) {
        write_bytes(folder_.file("keys.txt"), keys);
        fs::remove(folder_.file("events.log"));
        int pipe_fds[2];
        EXPECT_EQ(::pipe(pipe_fds), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipe_fds[0]);
            // The messages are read from the event log; the terminal is kept quiet.
            if (std::freopen("/dev/null", "w", stderr) == nullptr || std::freopen("/dev/null", "w", stdout) == nullptr) ::_exit(2);
            int code = 2;
            if (::chdir(folder_.file("").c_str()) == 0) {
                SavingFiles files(pipe_fds[1], keep_copies ? folder_.file("saves") : "", fail_at, error);
                platform::Settings settings;
                settings.headless = true;
                settings.key_script_path = "keys.txt";
                settings.events_path = "events.log";
                settings.virtual_clock_start = kClock;
                graphics::Platform platform(settings);
                Tutor tutor(platform, [](const char*) -> const char* { return nullptr; }, files);
                code = tutor.run(words);
            }
            ::_exit(code);
        }
        ::close(pipe_fds[1]);
        if (stop_after) {
            std::this_thread::sleep_for(*stop_after);
            ::kill(child, SIGKILL);
        }
        Outcome outcome;
        int status = 0;
        ::waitpid(child, &status, 0);
        if (WIFEXITED(status)) outcome.exit_code = WEXITSTATUS(status);
        int saved = 0;
        while (::read(pipe_fds[0], &saved, sizeof saved) == sizeof saved) outcome.saves = saved;
        ::close(pipe_fds[0]);
        outcome.events = read_bytes(folder_.file("events.log"));
        return outcome;
    }

    // The versions of the state file an uninterrupted run saves, the file before it first.
    std::vector<Bytes> reference_saves(const std::vector<std::string>& words, const std::string& keys,
                                       std::chrono::microseconds& duration) {
        const Bytes before = read_bytes(state_path());
        const auto start = std::chrono::steady_clock::now();
        const Outcome outcome = run(words, keys, true);
        duration = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
        EXPECT_EQ(outcome.exit_code, 0) << outcome.events;
        std::vector<Bytes> saves{before};
        for (int k = 1; k <= outcome.saves; ++k) saves.push_back(read_bytes(folder_.file("saves/" + std::to_string(k) + ".fil")));
        EXPECT_GT(saves.size(), 8u);
        write_bytes(state_path(), before);
        return saves;
    }

    // The header and the records agree: a problem has tries exactly when its record holds a
    // graded answer.
    static void expect_agreement(const Bytes& bytes) {
        const std::vector<std::uint8_t> image(bytes.begin(), bytes.end());
        ASSERT_TRUE(store::complete_state_image(image));
        store::StateHeader header;
        std::copy_n(image.begin(), store::kHeaderSize, header.bytes.begin());
        for (int k = 1; k <= header.count(); ++k) {
            store::ProblemRecord record{};
            std::copy_n(image.begin() + static_cast<long>(k * store::kRecordSize), store::kRecordSize, record.begin());
            lang::VariableStore block;
            store::unpack_problem(record, block);
            const bool graded = block.bytes[layout::kResult] != 'U' && !block.text(layout::kOldResponse).empty();
            EXPECT_EQ(header.tries(k) > 0, graded) << "problem " << k;
        }
    }

    void expect_resumes(const Bytes& bytes, const std::vector<std::string>& words, const std::string& keys) {
        write_bytes(state_path(), bytes);
        const Outcome outcome = run(words, keys, false);
        EXPECT_EQ(outcome.exit_code, 0) << outcome.events;
        EXPECT_EQ(outcome.events.find("\nbox "), std::string::npos) << outcome.events;
    }

    // Kills runs at random moments over the span of an uninterrupted one: the file left is the
    // last save the run reported, or the one it was completing when it was killed.
    void kill_at_random(const std::vector<std::string>& words, const std::string& keys,
                        const std::string& resume_keys) {
        std::chrono::microseconds duration{};
        const std::vector<Bytes> saves = reference_saves(words, keys, duration);
        for (const Bytes& save : saves) expect_agreement(save);
        for (std::size_t k = 1; k < saves.size(); ++k) expect_resumes(saves[k], words, resume_keys);

        const char* configured = std::getenv("QX_KILL_RUNS");
        const int runs = configured != nullptr ? std::atoi(configured) : 40;
        std::mt19937 random(static_cast<unsigned>(std::random_device{}()));
        std::uniform_int_distribution<long> moment(0, duration.count() * 5 / 4);
        for (int i = 0; i < runs; ++i) {
            write_bytes(state_path(), saves.front());
            const std::chrono::microseconds after{moment(random)};
            SCOPED_TRACE("killed after " + std::to_string(after.count()) + " us");
            const Outcome outcome = run(words, keys, false, 0, after);
            ASSERT_LT(static_cast<std::size_t>(outcome.saves), saves.size());
            const Bytes left = read_bytes(state_path());
            const bool last_reported = left == saves[static_cast<std::size_t>(outcome.saves)];
            const bool being_completed = static_cast<std::size_t>(outcome.saves) + 1 < saves.size() &&
                                         left == saves[static_cast<std::size_t>(outcome.saves) + 1];
            ASSERT_TRUE(last_reported || being_completed) << "after save " << outcome.saves;
        }
    }

    // A full disk from each step of every save in turn: the run ends with exit code 1 and a
    // message naming the cause, and the file is the last save the run completed.
    void fill_the_disk(const std::vector<std::string>& words, const std::string& keys) {
        std::chrono::microseconds duration{};
        const std::vector<Bytes> saves = reference_saves(words, keys, duration);
        for (int step = 1;; ++step) {
            SCOPED_TRACE("the disk is full from step " + std::to_string(step));
            write_bytes(state_path(), saves.front());
            const Outcome outcome = run(words, keys, false, step);
            if (outcome.exit_code == 0) {
                EXPECT_EQ(read_bytes(state_path()), saves.back());
                break;
            }
            ASSERT_EQ(outcome.exit_code, 1) << outcome.events;
            const bool named = outcome.events.find("box Error saving the tutorial file: No space left on device."
                                                   "\\x0AThe work saved before is kept.\n") != std::string::npos ||
                               outcome.events.find("box Cannot open tutorial.fil.\n") != std::string::npos ||
                               outcome.events.find("box There is a problem with this disk.") != std::string::npos;
            EXPECT_TRUE(named) << outcome.events;
            ASSERT_LT(static_cast<std::size_t>(outcome.saves), saves.size());
            ASSERT_EQ(read_bytes(state_path()), saves[static_cast<std::size_t>(outcome.saves)]);
            for (const auto& entry : fs::directory_iterator(folder_.file(""))) {
                EXPECT_FALSE(platform::is_leftover(entry.path().filename().string())) << entry.path();
            }
        }
    }

    std::string state_path() const { return folder_.file("tutorial.fil"); }

    ScratchFolder folder_;
};

const std::vector<std::string> kTutorialWords = {"/loop_course"};
const std::vector<std::string> kTestWords = {"test", "/loop_course"};

TEST_F(StoppedRunTest, TutorialKilledAtRandomMomentsLeavesTheLastSave) {
    prepare("3", false);
    kill_at_random(kTutorialWords, kTutorialKeys, kResumeTutorialKeys);
}

TEST_F(StoppedRunTest, TestKilledAtRandomMomentsLeavesTheLastSave) {
    prepare("3 1", true);
    kill_at_random(kTestWords, kTestKeys, kResumeTestKeys);
}

TEST_F(StoppedRunTest, TutorialOnAFullDiskKeepsTheLastSave) {
    prepare("3", false);
    fill_the_disk(kTutorialWords, kTutorialKeys);
}

TEST_F(StoppedRunTest, TestOnAFullDiskKeepsTheLastSave) {
    prepare("3 1", true);
    fill_the_disk(kTestWords, kTestKeys);
}

// In a folder that cannot be written, preparing a tutorial and saving a resumed one are both
// refused with a message, and the tutorial there stays as it was.
TEST_F(StoppedRunTest, AReadOnlyFolderKeepsTheTutorial) {
    prepare("3", false);
    const Bytes before = read_bytes(state_path());
    const std::pair<const char*, const char*> cases[] = {
        {"Enter Down Enter", "box Cannot open tutorial.fil.\n"},
        {"Enter Enter Right \"5\" Ctrl+End",
         "box Error saving the tutorial file: Read-only file system.\\x0AThe work saved before is kept.\n"},
    };
    for (const auto& [keys, message] : cases) {
        SCOPED_TRACE(keys);
        const Outcome outcome = run(kTutorialWords, keys, false, 1, std::nullopt, EROFS);
        EXPECT_EQ(outcome.exit_code, 1);
        EXPECT_NE(outcome.events.find(message), std::string::npos) << outcome.events;
        EXPECT_EQ(read_bytes(state_path()), before);
    }
}

}  // namespace
}  // namespace qx::shell
