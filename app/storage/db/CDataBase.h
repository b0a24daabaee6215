#pragma once
// The thin wrapper through which every local SQLite file is reached. A store object is made on
// the caller's stack, opened, used for one operation (or one transaction) and destroyed, which
// closes the connection. Texts handed in (paths, statements, values) are in the program's narrow
// code page and reach SQLite as UTF-8.

#include "storage/db/QueryResult.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;

// A value bound to one placeholder: a narrow text, a 64-bit integer or a real.
using SqlValue = std::variant<std::string, std::int64_t, double>;
using SqlValues = std::vector<SqlValue>;

inline constexpr const char* kBeginTransaction = "begin transaction";
inline constexpr const char* kCommitTransaction = "commit transaction";
inline constexpr const char* kRollbackTransaction = "rollback transaction";

class CDataBase {
public:
    CDataBase() = default;
    CDataBase(const CDataBase&) = delete;
    CDataBase& operator=(const CDataBase&) = delete;
    virtual ~CDataBase();

    // Opens (creating when missing) the file at `path`. The folder must exist. The file, and the
    // journals SQLite makes beside it, are readable and writable by the user only (0600); a file
    // of ours that others may reach loses their access here.
    bool Open(const std::string& path);
    // Runs one statement to completion with `values` bound in order; no rows are read.
    bool Execute(const std::string& statement, const SqlValues& values = {});
    // Runs one SELECT and stores every row. On failure the result is left empty.
    bool Query(const std::string& statement, const SqlValues& values, QueryResult& result);
    // Runs one SELECT and hands each row to `row` as it is read: the texts of its columns in the
    // statement's order, each as Query stores it, valid during the call only. False when the
    // statement fails (rows handed over before the failure stay handed over). For long results:
    // no row is kept, and no value copied.
    using RowCallback = std::function<void(const std::vector<std::string_view>& values)>;
    bool QueryEach(const std::string& statement, const SqlValues& values, const RowCallback& row);

    // How long a statement waits for another connection's lock before it fails.
    static constexpr int kBusyTimeoutMs = 5000;

protected:
    // `folder` is a Data folder ending with its separator.
    bool OpenFile(const std::string& folder, const char* fileName) { return Open(folder + fileName); }

private:
    sqlite3* db_ = nullptr;
    bool failed_ = false;
};
