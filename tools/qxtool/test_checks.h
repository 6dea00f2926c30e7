// The checks collect makes of each test file against the teacher's record: that it is the test
// made for its student (not edited, not another's), that its figures are possible, that it is
// not older than one seen before, and that grading its responses again with the recorded
// course gives the scores it claims. Each check adds its reasons; a file with none is "ok".
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "store/state_file.h"
#include "test_record.h"

namespace qx::tool {

class Regrader;

// One test file as collect read it.
struct ReadTest {
    std::string file;
    store::StateImage image;
    store::StateHeader header;
};

class TestChecker {
public:
    TestChecker();
    ~TestChecker();
    TestChecker(const TestChecker&) = delete;
    TestChecker& operator=(const TestChecker&) = delete;

    // The reasons found for `test` against `record` (null when none was found), in the order
    // the checks run. A test of the record met twice in one collect is named the second time.
    std::vector<std::string> check(const ReadTest& test, const TestRecord* record);

private:
    Regrader* regrader_for(const TestRecord& record, std::uint64_t fingerprint, std::vector<std::string>& reasons);

    std::map<std::string, std::unique_ptr<Regrader>> regraders_;  // by course copy's path
    std::map<std::string, std::string> taken_;                  // record folder and ID: the file
};

// The reasons as the CSV and the gradebook hold them: "ok", or the reasons joined by "; ".
std::string check_text(const std::vector<std::string>& reasons);

// The ID as the login compares it, without the blanks a short one is stored with.
std::string test_id(const store::StateHeader& header);

// The block of problem `k` (from 1) of a whole state file.
lang::VariableStore problem_block(const store::StateImage& image, int k);

// The response graded last for problem `k`: the second try's, else the first's, else none.
std::string graded_response(const store::StateImage& image, const store::StateHeader& header, int k);

}  // namespace qx::tool
