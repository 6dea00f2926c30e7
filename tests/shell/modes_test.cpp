// The mode words, their precedence, and the paths built from them and the environment.
#include <gtest/gtest.h>

#include <map>

#include "platform/errors.h"
#include "shell/modes.h"

namespace qx::shell {
namespace {

struct ModeCase {
    std::vector<std::string> words;
    std::map<std::string, std::string> environment;
    StartupSequence sequence;
    bool master;
    FilePaths paths;
};

EnvironmentReader reader(const std::map<std::string, std::string>& environment) {
    return [&environment](const char* name) -> const char* {
        const auto found = environment.find(name);
        return found == environment.end() ? nullptr : found->second.c_str();
    };
}

TEST(Modes, WordsEnvironmentAndPaths) {
    const std::vector<ModeCase> cases = {
        {{}, {}, StartupSequence::tutorial, false,
         {"tutorial.fon", "zedevur.txt", "zedevur.inx", "tutorial.fil"}},
        {{"test"}, {{"QXTEST", "A:"}, {"QXTUT", "ignored"}}, StartupSequence::test, false,
         {"A:/tutorial.fon", "A:/probfile.txt", "A:/probfile.inx", "tutorial.fil"}},
        {{"/algebra.txt", "master"}, {}, StartupSequence::tutorial, true,
         {"tutorial.fon", "algebra.txt", "algebra.inx", "tutorial.fil"}},
        {{"Test", "DEMO", "masters", "x"}, {}, StartupSequence::tutorial, false,
         {"tutorial.fon", "zedevur.txt", "zedevur.inx", "tutorial.fil"}},
        // Demo runs, but the paths still see the test flag.
        {{"demo", "test"}, {{"QXTEST", "/srv/course/"}}, StartupSequence::demo, false,
         {"/srv/course/tutorial.fon", "/srv/course/probfile.txt", "/srv/course/probfile.inx",
          "tutorial.fil"}},
        {{"demo"}, {{"QXTUT", "/srv/course/"}}, StartupSequence::demo, false,
         {"/srv/course/tutorial.fon", "/srv/course/zedevur.txt", "/srv/course/zedevur.inx",
          "tutorial.fil"}},
        {{"master", "test"}, {{"QXTEST", "../disk.1"}}, StartupSequence::test, true,
         {"../disk.1/tutorial.fon", "../disk.1/probfile.txt", "../disk.1/probfile.inx",
          "tutorial.fil"}},
        {{"/first", "/second.x.y"}, {{"QXTUT", ""}}, StartupSequence::tutorial, false,
         {"tutorial.fon", "second.txt", "second.inx", "tutorial.fil"}},
    };
    for (const ModeCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.words));
        const ModeFlags flags = read_arguments(c.words);
        EXPECT_EQ(startup_sequence(flags), c.sequence);
        EXPECT_EQ(flags.master, c.master);
        const FilePaths paths = build_paths(flags, reader(c.environment));
        EXPECT_EQ(paths.font, c.paths.font);
        EXPECT_EQ(paths.problem_file, c.paths.problem_file);
        EXPECT_EQ(paths.index, c.paths.index);
        EXPECT_EQ(paths.state_file, c.paths.state_file);
    }
}

TEST(Modes, InputLongerThanItsBufferIsRefused) {
    const std::string name45(45, 'n');
    EXPECT_EQ(read_arguments({"/" + name45}).base_name, name45);
    try {
        read_arguments({"/" + name45 + "n"});
        FAIL() << "a 46-character name was accepted";
    } catch (const FatalError& error) {
        EXPECT_EQ(error.message(), "The name " + name45 + "n is longer than 45 characters.");
    }

    // "/tutorial.fon" makes the font path 13 characters longer than the directory.
    const std::map<std::string, std::string> fits = {{"QXTUT", std::string(66, 'd')}};
    EXPECT_EQ(build_paths({}, reader(fits)).font.size(), 79u);
    const std::map<std::string, std::string> too_long = {{"QXTUT", std::string(67, 'd')}};
    EXPECT_THROW(build_paths({}, reader(too_long)), FatalError);
}

}  // namespace
}  // namespace qx::shell
