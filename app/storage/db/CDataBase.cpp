#include "storage/db/CDataBase.h"

#include "util/TextHelpers.h"

#include <sqlite3.h>

#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

struct StatementCloser {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

Statement Prepare(sqlite3* db, const std::string& statement)
{
    if (!db)
        return nullptr;
    const std::string sql = AnsiToUtf8(statement);
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return nullptr;
    }
    return Statement(raw);
}

bool Bind(sqlite3_stmt* statement, const SqlValues& values)
{
    int index = 1;
    for (const SqlValue& value : values) {
        int rc = SQLITE_OK;
        if (const auto* text = std::get_if<std::string>(&value)) {
            const std::string utf8 = AnsiToUtf8(*text);
            rc = sqlite3_bind_text(statement, index, utf8.data(), static_cast<int>(utf8.size()), SQLITE_TRANSIENT);
        } else if (const auto* integer = std::get_if<std::int64_t>(&value)) {
            rc = sqlite3_bind_int64(statement, index, *integer);
        } else {
            // Bound as a double, not as a rounded text, so coordinates keep every digit.
            rc = sqlite3_bind_double(statement, index, std::get<double>(value));
        }
        if (rc != SQLITE_OK)
            return false;
        ++index;
    }
    return true;
}

// The text of a column value. Reals are written in their shortest form that reads back to the
// same double (SQLite's own text keeps only 15 digits).
void AssignColumnText(sqlite3_stmt* statement, int column, std::string& out)
{
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_NULL:
        out.clear();
        return;
    case SQLITE_FLOAT: {
        char buffer[64];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, sqlite3_column_double(statement, column));
        out.assign(buffer, result.ptr);
        return;
    }
    default: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
        if (text)
            out.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)));
        else
            out.clear();
        return;
    }
    }
}

std::string ColumnText(sqlite3_stmt* statement, int column)
{
    std::string text;
    AssignColumnText(statement, column, text);
    return text;
}

// The stores hold the operator's accounts, alarm records and rules: nobody but the user who runs
// the program has any business reading them. SQLite gives a journal, a WAL file and its index the
// mode of their database file, so the database file's mode is the one that matters.
constexpr mode_t kStoreFileMode = 0600;

// Makes a missing store file empty with the store mode before SQLite opens it, since SQLite would
// make it with whatever the umask leaves of 0644. A store file that already exists and is ours
// loses its group and other bits; the user's own bits stay, so a file made read-only stays so.
// fchmod sets the mode exactly, whatever the umask takes away at creation. Best effort: what
// cannot be done here is left to SQLite's open, which reports any real failure.
void PrepareStoreFile(const std::string& fsPath)
{
    if (fsPath.empty() || fsPath == ":memory:")
        return;
    int fd = ::open(fsPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kStoreFileMode);
    if (fd >= 0) {
        ::fchmod(fd, kStoreFileMode);
        ::close(fd);
        return;
    }
    if (errno != EEXIST)
        return;
    fd = ::open(fsPath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && (st.st_mode & 077) != 0)
        ::fchmod(fd, st.st_mode & 0700);
    ::close(fd);
}

} // namespace

CDataBase::~CDataBase()
{
    if (db_) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
}

bool CDataBase::Open(const std::string& path)
{
    if (db_ || failed_)
        return false; // a store is never reopened
    const std::string utf8 = AnsiToUtf8(path);
    PrepareStoreFile(utf8);
    // A connection serves the one thread that made the store object, so SQLite need not lock it
    // for every call (the file's locks between connections stay as they are).
    if (sqlite3_open_v2(utf8.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                        nullptr) != SQLITE_OK) {
        // What SQLite allocated is released now, so nothing can run on a half-open connection.
        sqlite3_close_v2(db_);
        db_ = nullptr;
        failed_ = true;
        return false;
    }
    // Another connection (the alarm thread, a reader on the user-interface thread) may hold the
    // file's lock for a moment; wait for it rather than fail and lose the write.
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    return true;
}

bool CDataBase::Execute(const std::string& statement, const SqlValues& values)
{
    Statement prepared = Prepare(db_, statement);
    if (!prepared || !Bind(prepared.get(), values))
        return false;
    int rc;
    while ((rc = sqlite3_step(prepared.get())) == SQLITE_ROW) {
    }
    return rc == SQLITE_DONE;
}

bool CDataBase::Query(const std::string& statement, const SqlValues& values, QueryResult& result)
{
    result.Clear();
    Statement prepared = Prepare(db_, statement);
    if (!prepared || !Bind(prepared.get(), values))
        return false;
    const int columns = sqlite3_column_count(prepared.get());
    int rc;
    while ((rc = sqlite3_step(prepared.get())) == SQLITE_ROW) {
        QueryRow row;
        for (int c = 0; c < columns; ++c) {
            const char* name = sqlite3_column_name(prepared.get(), c);
            row[name ? name : ""] = ColumnText(prepared.get(), c);
        }
        result.rows.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE) {
        result.Clear();
        return false;
    }
    return true;
}

bool CDataBase::QueryEach(const std::string& statement, const SqlValues& values, const RowCallback& row)
{
    Statement prepared = Prepare(db_, statement);
    if (!prepared || !Bind(prepared.get(), values))
        return false;
    const std::size_t columns = static_cast<std::size_t>(sqlite3_column_count(prepared.get()));
    // Texts point into SQLite's own buffers until the next step; reals get a buffer of their own.
    std::vector<std::string_view> texts(columns);
    std::vector<std::string> reals(columns);
    int rc;
    while ((rc = sqlite3_step(prepared.get())) == SQLITE_ROW) {
        for (std::size_t c = 0; c < columns; ++c) {
            const int column = static_cast<int>(c);
            switch (sqlite3_column_type(prepared.get(), column)) {
            case SQLITE_NULL: texts[c] = {}; break;
            case SQLITE_FLOAT:
                AssignColumnText(prepared.get(), column, reals[c]);
                texts[c] = reals[c];
                break;
            default: {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(prepared.get(), column));
                const auto bytes = static_cast<std::size_t>(sqlite3_column_bytes(prepared.get(), column));
                texts[c] = text ? std::string_view(text, bytes) : std::string_view();
            }
            }
        }
        if (row)
            row(texts);
    }
    return rc == SQLITE_DONE;
}
