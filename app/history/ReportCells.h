#pragma once
// The texts of one row of a report list (narrow, code page 936) in one buffer, so that a list of
// a hundred thousand rows costs one allocation per row, not one per cell.

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

class ReportCells {
public:
    ReportCells() = default;
    ReportCells(std::initializer_list<std::string_view> cells);
    // From separate texts (converting, so that a list of texts can stand for a row).
    ReportCells(const std::vector<std::string>& cells);

    // Appends one cell; a text ends at its first NUL byte, which narrow texts never hold.
    void Append(std::string_view text);
    std::size_t Count() const { return count_; }
    // The cell's text; empty beyond the last cell.
    std::string_view At(std::size_t index) const;
    // Replaces one cell, adding empty cells before it when the row is shorter.
    void Set(std::size_t index, std::string_view text);
    void ReserveBytes(std::size_t bytes) { text_.reserve(bytes); }
    std::vector<std::string> ToVector() const;

    bool operator==(const ReportCells& other) const { return count_ == other.count_ && text_ == other.text_; }

private:
    std::string text_; // every cell followed by a NUL byte
    std::size_t count_ = 0;
};
