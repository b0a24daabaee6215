#include "JsonText.h"

#include <json/reader.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>

namespace nuvar {
namespace {

constexpr unsigned kRightMargin = 74;

std::string QuoteString(const char* begin, const char* end)
{
    static const char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(static_cast<size_t>(end - begin) + 2);
    out += '"';
    for (const char* p = begin; p != end; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
    return out;
}

std::string RealText(double value)
{
    if (std::isnan(value))
        return "null";
    if (std::isinf(value))
        return value < 0 ? "-1e+9999" : "1e+9999";
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 16);
    std::string text(buffer, result.ptr);
    if (text.find('.') == std::string::npos && text.find('e') == std::string::npos)
        text += ".0";
    return text;
}

std::string ScalarText(const Json::Value& value)
{
    switch (value.type()) {
    case Json::nullValue: return "null";
    case Json::intValue: return std::to_string(value.asLargestInt());
    case Json::uintValue: return std::to_string(value.asLargestUInt());
    case Json::realValue: return RealText(value.asDouble());
    case Json::booleanValue: return value.asBool() ? "true" : "false";
    case Json::stringValue: {
        const char* begin = nullptr;
        const char* end = nullptr;
        value.getString(&begin, &end);
        return begin ? QuoteString(begin, end) : std::string("\"\"");
    }
    default: return std::string();
    }
}

// A transcription of the styled writer's layout rules.
class StyledText {
public:
    std::string Write(const Json::Value& root)
    {
        WriteValue(root);
        doc_ += '\n';
        return std::move(doc_);
    }

private:
    void WriteValue(const Json::Value& value)
    {
        if (value.isArray()) {
            WriteArray(value);
        } else if (value.isObject()) {
            const auto names = value.getMemberNames();
            if (names.empty()) {
                Push("{}");
                return;
            }
            WriteWithIndent("{");
            Indent();
            for (size_t i = 0; i < names.size(); ++i) {
                const std::string& name = names[i];
                WriteWithIndent(QuoteString(name.data(), name.data() + name.size()));
                doc_ += " : ";
                WriteValue(value[name]);
                if (i + 1 != names.size())
                    doc_ += ',';
            }
            Unindent();
            WriteWithIndent("}");
        } else {
            Push(ScalarText(value));
        }
    }

    void WriteArray(const Json::Value& value)
    {
        const unsigned size = value.size();
        if (size == 0) {
            Push("[]");
            return;
        }
        if (IsMultiline(value)) {
            WriteWithIndent("[");
            Indent();
            const bool haveChildren = !children_.empty();
            std::vector<std::string> children = std::move(children_);
            children_.clear();
            for (unsigned i = 0; i < size; ++i) {
                if (haveChildren) {
                    WriteWithIndent(children[i]);
                } else {
                    WriteIndent();
                    WriteValue(value[i]);
                }
                if (i + 1 != size)
                    doc_ += ',';
            }
            Unindent();
            WriteWithIndent("]");
        } else {
            std::vector<std::string> children = std::move(children_);
            children_.clear();
            doc_ += "[ ";
            for (unsigned i = 0; i < size; ++i) {
                if (i > 0)
                    doc_ += ", ";
                doc_ += children[i];
            }
            doc_ += " ]";
        }
    }

    bool IsMultiline(const Json::Value& value)
    {
        const unsigned size = value.size();
        bool multiline = size * 3 >= kRightMargin;
        children_.clear();
        for (unsigned i = 0; i < size && !multiline; ++i) {
            const Json::Value& child = value[i];
            multiline = (child.isArray() || child.isObject()) && !child.empty();
        }
        if (!multiline) {
            collect_ = true;
            unsigned length = 4 + (size - 1) * 2;
            for (unsigned i = 0; i < size; ++i) {
                WriteValue(value[i]);
                length += static_cast<unsigned>(children_[i].size());
            }
            collect_ = false;
            multiline = length >= kRightMargin;
        }
        return multiline;
    }

    void Push(const std::string& text)
    {
        if (collect_)
            children_.push_back(text);
        else
            doc_ += text;
    }

    void WriteIndent()
    {
        if (!doc_.empty()) {
            const char last = doc_.back();
            if (last == ' ')
                return;
            if (last != '\n')
                doc_ += '\n';
        }
        doc_ += indent_;
    }

    void WriteWithIndent(const std::string& text)
    {
        WriteIndent();
        doc_ += text;
    }

    void Indent() { indent_ += "   "; }
    void Unindent() { indent_.resize(indent_.size() - 3); }

    std::string doc_;
    std::string indent_;
    std::vector<std::string> children_;
    bool collect_ = false;
};

} // namespace

std::string WriteStyledJson(const Json::Value& value)
{
    return StyledText().Write(value);
}

bool ParseJson(const std::string& text, Json::Value* out)
{
    try {
        Json::CharReaderBuilder builder;
        const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
        Json::Value parsed;
        std::string errors;
        if (!reader->parse(text.data(), text.data() + text.size(), &parsed, &errors))
            return false;
        *out = std::move(parsed);
        return true;
    } catch (...) {
        return false; // the reader throws past its nesting limit
    }
}

const Json::Value& Member(const Json::Value& object, const char* key)
{
    static const Json::Value null;
    if (!object.isObject())
        return null;
    const Json::Value* found = object.find(key, key + std::char_traits<char>::length(key));
    return found ? *found : null;
}

std::string ReadString(const Json::Value& value)
{
    switch (value.type()) {
    case Json::stringValue:
    case Json::intValue:
    case Json::uintValue:
    case Json::realValue:
    case Json::booleanValue: return value.asString();
    default: return std::string();
    }
}

unsigned ReadUInt(const Json::Value& value)
{
    switch (value.type()) {
    case Json::intValue: {
        const auto v = value.asLargestInt();
        return (v >= 0 && v <= std::numeric_limits<unsigned>::max()) ? static_cast<unsigned>(v) : 0;
    }
    case Json::uintValue: {
        const auto v = value.asLargestUInt();
        return v <= std::numeric_limits<unsigned>::max() ? static_cast<unsigned>(v) : 0;
    }
    case Json::realValue: {
        const double v = value.asDouble();
        return (v > -1.0 && v < 4294967296.0) ? static_cast<unsigned>(v) : 0;
    }
    case Json::booleanValue: return value.asBool() ? 1 : 0;
    default: return 0;
    }
}

int ReadInt(const Json::Value& value)
{
    switch (value.type()) {
    case Json::intValue: {
        const auto v = value.asLargestInt();
        return (v >= std::numeric_limits<int>::min() && v <= std::numeric_limits<int>::max())
                   ? static_cast<int>(v) : 0;
    }
    case Json::uintValue: {
        const auto v = value.asLargestUInt();
        return v <= static_cast<Json::LargestUInt>(std::numeric_limits<int>::max()) ? static_cast<int>(v) : 0;
    }
    case Json::realValue: {
        const double v = value.asDouble();
        return (v > -2147483649.0 && v < 2147483648.0) ? static_cast<int>(v) : 0;
    }
    case Json::booleanValue: return value.asBool() ? 1 : 0;
    default: return 0;
    }
}

double ReadDouble(const Json::Value& value)
{
    switch (value.type()) {
    case Json::intValue:
    case Json::uintValue:
    case Json::realValue:
    case Json::booleanValue: return value.asDouble();
    default: return 0.0;
    }
}

bool ReadBool(const Json::Value& value)
{
    switch (value.type()) {
    case Json::booleanValue: return value.asBool();
    case Json::intValue: return value.asLargestInt() != 0;
    case Json::uintValue: return value.asLargestUInt() != 0;
    case Json::realValue: return value.asDouble() != 0.0;
    case Json::stringValue: return !value.asString().empty();
    case Json::arrayValue:
    case Json::objectValue: return value.size() != 0;
    default: return false;
    }
}

} // namespace nuvar
