// What a strict reading of course text finds, a line each, and the mode that decides whether a
// reader reports a fault or passes over it as the tutor does.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace qx::store {

enum class Severity { error, warning };

struct Finding {
    int line = 1;  // a line of the course file
    Severity severity = Severity::error;
    std::string message;
};

// Findings gathered by one part of a reading or a check.
class Findings {
public:
    void error(int line, std::string message) { add(line, Severity::error, std::move(message)); }
    void warning(int line, std::string message) { add(line, Severity::warning, std::move(message)); }
    void add(int line, Severity severity, std::string message) {
        list_.push_back(Finding{line, severity, std::move(message)});
    }
    void append(const Findings& other) { list_.insert(list_.end(), other.list_.begin(), other.list_.end()); }
    const std::vector<Finding>& list() const { return list_; }
    bool has_errors() const;

private:
    std::vector<Finding> list_;
};

// The tutor and the builder read course text leniently: what they cannot use they pass over,
// exactly as they always have. The course check and the operator's commands read the same text
// strictly, and each fault the lenient reading would pass over becomes a finding.
class ReadMode {
public:
    static ReadMode lenient() { return ReadMode(nullptr); }
    static ReadMode strict(Findings& findings) { return ReadMode(&findings); }

    bool is_strict() const { return findings_ != nullptr; }
    // Both report in strict mode only.
    void error(int line, std::string message) const {
        if (findings_) findings_->error(line, std::move(message));
    }
    void warning(int line, std::string message) const {
        if (findings_) findings_->warning(line, std::move(message));
    }

private:
    explicit ReadMode(Findings* findings) : findings_(findings) {}
    Findings* findings_;
};

}  // namespace qx::store
