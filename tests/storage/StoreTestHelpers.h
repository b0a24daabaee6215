#pragma once
// Looks at a store's file the way SQLite reports it.

#include "storage/db/CDataBase.h"

#include <string>
#include <vector>

// "name TYPE" per column in table order, with " pk<n>" for primary-key columns.
inline std::vector<std::string> TableColumns(const std::string& file, const std::string& table)
{
    CDataBase db;
    QueryResult result;
    std::vector<std::string> columns;
    if (!db.Open(file) || !db.Query("PRAGMA table_info(" + table + ")", {}, result))
        return columns;
    for (; !result.AtEnd(); ++result.current) {
        std::string column = QueryField(result, "name") + " " + QueryField(result, "type");
        if (QueryField(result, "pk") != "0")
            column += " pk" + QueryField(result, "pk");
        columns.push_back(column);
    }
    return columns;
}

// Every row of a query, each as its column values joined by "|".
inline std::vector<std::string> Rows(const std::string& file, const std::string& select)
{
    CDataBase db;
    QueryResult result;
    std::vector<std::string> rows;
    if (!db.Open(file) || !db.Query(select, {}, result))
        return rows;
    for (const QueryRow& row : result.rows) {
        std::string text;
        for (const auto& [name, value] : row)
            text += (text.empty() ? "" : "|") + value;
        rows.push_back(text);
    }
    return rows;
}
