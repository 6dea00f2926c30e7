// Writing collected tests into the SQLite gradebook. Every value goes in as a bound
// parameter, never as part of the statement's text.
#include "gradebook.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/errors.h"

namespace qx::tool {

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS tests ("
    " file TEXT, id TEXT, student TEXT, class TEXT, spec TEXT, date TEXT, status TEXT,"
    " minutes_left INTEGER, total REAL, \"check\" TEXT, collected_at TEXT,"
    " UNIQUE (id, class, spec, date));"
    "CREATE TABLE IF NOT EXISTS scores ("
    " id TEXT, class TEXT, spec TEXT, date TEXT, problem INTEGER, key INTEGER, tries INTEGER,"
    " score INTEGER, response TEXT,"
    " UNIQUE (id, class, spec, date, problem));";

// Columns a gradebook made by an earlier collect lacks; they are added to it.
struct AddedColumn {
    const char* table;
    const char* column;
    const char* definition;
};
constexpr AddedColumn kAddedColumns[] = {
    {"tests", "check", "ALTER TABLE tests ADD COLUMN \"check\" TEXT"},
    {"scores", "response", "ALTER TABLE scores ADD COLUMN response TEXT"},
};
constexpr const char* kHasColumn = "SELECT count(*) FROM pragma_table_info(?1) WHERE name = ?2";

constexpr const char* kUpsertTest =
    "INSERT INTO tests (file, id, student, class, spec, date, status, minutes_left, total, \"check\", collected_at)"
    " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11)"
    " ON CONFLICT (id, class, spec, date) DO UPDATE SET file = excluded.file,"
    " student = excluded.student, status = excluded.status, minutes_left = excluded.minutes_left,"
    " total = excluded.total, \"check\" = excluded.\"check\", collected_at = excluded.collected_at";

// A test's problems never change in number, but a damaged earlier collection might have left
// more: they go before the test's scores are written.
constexpr const char* kDropScores =
    "DELETE FROM scores WHERE id = ?1 AND class = ?2 AND spec = ?3 AND date = ?4 AND problem > ?5";

constexpr const char* kUpsertScore =
    "INSERT INTO scores (id, class, spec, date, problem, key, tries, score, response)"
    " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9)"
    " ON CONFLICT (id, class, spec, date, problem) DO UPDATE SET key = excluded.key,"
    " tries = excluded.tries, score = excluded.score, response = excluded.response";

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

class Gradebook {
public:
    // A gradebook that is a link is refused, as every writer refuses one: a link planted where
    // the teacher keeps it would make the collect write wherever it points.
    explicit Gradebook(const std::string& path) : path_(path) {
        std::error_code error;
        if (std::filesystem::is_symlink(path, error)) {
            throw FatalError(format_text("%s: a symbolic link; the gradebook is not written through one.", path.c_str()));
        }
        sqlite3* db = nullptr;
        const int opened = sqlite3_open_v2(path.c_str(), &db,
                                           SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
        db_.reset(db);
        if (opened != SQLITE_OK) fail();
    }

    void execute(const char* sql) {
        if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) fail();
    }

    // Prepares `sql`, binds the values in order and runs it to its end.
    template <typename... Values>
    void run(const char* sql, const Values&... values) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db_.get(), sql, -1, &raw, nullptr) != SQLITE_OK) fail();
        std::unique_ptr<sqlite3_stmt, FinalizeStatement> statement(raw);
        int position = 0;
        (bind(statement.get(), ++position, values), ...);
        if (sqlite3_step(statement.get()) != SQLITE_DONE) fail();
    }

    // Runs a query of one whole number.
    template <typename... Values>
    int count(const char* sql, const Values&... values) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db_.get(), sql, -1, &raw, nullptr) != SQLITE_OK) fail();
        std::unique_ptr<sqlite3_stmt, FinalizeStatement> statement(raw);
        int position = 0;
        (bind(statement.get(), ++position, values), ...);
        if (sqlite3_step(statement.get()) != SQLITE_ROW) fail();
        return sqlite3_column_int(statement.get(), 0);
    }

    [[noreturn]] void fail() {
        throw FatalError(format_text("%s: %s", path_.c_str(), db_ ? sqlite3_errmsg(db_.get()) : "cannot be opened"));
    }

private:
    void bind(sqlite3_stmt* statement, int position, const std::string& value) {
        check(sqlite3_bind_text(statement, position, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT));
    }
    void bind(sqlite3_stmt* statement, int position, int value) {
        check(sqlite3_bind_int(statement, position, value));
    }
    void bind(sqlite3_stmt* statement, int position, double value) {
        check(sqlite3_bind_double(statement, position, value));
    }
    void check(int code) {
        if (code != SQLITE_OK) fail();
    }

    std::string path_;
    std::unique_ptr<sqlite3, CloseDatabase> db_;
};

void record_test(Gradebook& book, const CollectedTest& test, const std::string& collected_at) {
    const store::TestSummary& s = test.summary;
    const std::string status = store::status_name(s.status);
    const double total = std::strtod(total_text(s.total_score).c_str(), nullptr);
    book.run(kUpsertTest, test.file, s.id, s.student, s.class_name, s.spec, s.date, status, s.minutes_left, total,
             test.check, collected_at);
    const int count = static_cast<int>(s.problems.size());
    book.run(kDropScores, s.id, s.class_name, s.spec, s.date, count);
    for (int k = 1; k <= count; ++k) {
        const store::TestSummary::Problem& p = s.problems[static_cast<std::size_t>(k - 1)];
        const std::size_t at = static_cast<std::size_t>(k - 1);
        const std::string response = at < test.responses.size() ? test.responses[at] : "";
        book.run(kUpsertScore, s.id, s.class_name, s.spec, s.date, k, p.key, p.tries, p.score, response);
    }
}

}  // namespace

std::string total_text(double total_score) { return format_text("%.2f", total_score); }

void record_in_gradebook(const std::string& path, const std::vector<CollectedTest>& tests,
                         const std::string& collected_at) {
    // A failure before the commit closes the file with the transaction open, which undoes it.
    Gradebook book(path);
    book.execute("BEGIN IMMEDIATE");
    book.execute(kSchema);
    for (const AddedColumn& added : kAddedColumns) {
        if (book.count(kHasColumn, std::string(added.table), std::string(added.column)) == 0) book.execute(added.definition);
    }
    for (const CollectedTest& test : tests) record_test(book, test, collected_at);
    book.execute("COMMIT");
}

}  // namespace qx::tool
