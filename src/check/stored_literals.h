// The texts an algorithm stores as literals, read from its source: every assignment whose
// right side is quoted text, in every branch, whether or not a run reaches it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qx::check {

struct StoredLiteral {
    int line = 0;               // the line of the assignment
    std::string name;           // the variable assigned, in lower case; empty for an element
    bool markup = false;        // stored with "::=", so the markup preprocessor rewrites it
    bool whole = false;         // the right side is quoted texts joined by "+" and nothing else
    std::string text;           // the quoted texts joined, when whole
    std::vector<std::string> quoted;  // every quoted text of the right side
};

struct AlgorithmLiterals {
    std::vector<StoredLiteral> stored;
    bool declares_parameters = false;  // a paramtype variable, which "\a" .. "\z" read
};

// The assignments of `algorithm` that store quoted text, its first line being course line
// `first_line`. Comments are passed over; quotes doubled inside a quoted text stand for one.
AlgorithmLiterals stored_literals(std::string_view algorithm, int first_line);

}  // namespace qx::check
