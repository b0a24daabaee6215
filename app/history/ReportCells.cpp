#include "history/ReportCells.h"

ReportCells::ReportCells(std::initializer_list<std::string_view> cells)
{
    for (const std::string_view cell : cells)
        Append(cell);
}

ReportCells::ReportCells(const std::vector<std::string>& cells)
{
    for (const std::string& cell : cells)
        Append(cell);
}

void ReportCells::Append(std::string_view text)
{
    const std::size_t end = text.find('\0');
    text_.append(end == std::string_view::npos ? text : text.substr(0, end));
    text_.push_back('\0');
    ++count_;
}

std::string_view ReportCells::At(std::size_t index) const
{
    if (index >= count_)
        return {};
    std::size_t start = 0;
    for (std::size_t i = 0; i < index; ++i)
        start = text_.find('\0', start) + 1;
    return std::string_view(text_).substr(start, text_.find('\0', start) - start);
}

void ReportCells::Set(std::size_t index, std::string_view text)
{
    while (count_ <= index)
        Append({});
    std::size_t start = 0;
    for (std::size_t i = 0; i < index; ++i)
        start = text_.find('\0', start) + 1;
    const std::size_t end = text_.find('\0', start);
    const std::size_t nul = text.find('\0');
    text_.replace(start, end - start, nul == std::string_view::npos ? text : text.substr(0, nul));
}

std::vector<std::string> ReportCells::ToVector() const
{
    std::vector<std::string> cells;
    cells.reserve(count_);
    std::size_t start = 0;
    for (std::size_t i = 0; i < count_; ++i) {
        const std::size_t end = text_.find('\0', start);
        cells.emplace_back(text_, start, end - start);
        start = end + 1;
    }
    return cells;
}
