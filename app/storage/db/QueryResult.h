#pragma once
// The rows of one query, read whole. Values are the texts SQLite gives (UTF-8 for text, decimal
// for numbers, empty for NULL); a reader walks `current` from 0 to the number of rows.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Column name -> value. When a result has two columns of the same name, the later one wins.
using QueryRow = std::map<std::string, std::string>;

struct QueryResult {
    std::vector<QueryRow> rows;
    std::int32_t current = 0;

    // The value of the named column in row `current`; empty when there is no such row or column.
    std::string GetField(const std::string& name) const;
    bool AtEnd() const { return current < 0 || static_cast<std::size_t>(current) >= rows.size(); }
    void Clear()
    {
        rows.clear();
        current = 0;
    }
};

inline std::string QueryField(const QueryResult& result, const std::string& name) { return result.GetField(name); }

// A value's text read as the numbers below read it, for readers that take rows one by one.
std::int64_t Int64FromText(std::string_view text);
double RealFromText(std::string_view text);

// Numbers of row `current`, read as the standard conversions read decimal text; an empty,
// NULL or missing value gives 0.
std::int64_t QueryInt64(const QueryResult& result, const std::string& name);
std::int32_t QueryInt32(const QueryResult& result, const std::string& name);
double QueryReal(const QueryResult& result, const std::string& name);
// A free-text column converted back to the program's narrow code page.
std::string QueryText(const QueryResult& result, const std::string& name);
