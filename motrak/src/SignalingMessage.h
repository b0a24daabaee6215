#pragma once
// Base of the two signalling parsers: both read the same message text.

#include <string>
#include <string_view>

namespace motrak {

class SignalingMessage {
public:
    virtual ~SignalingMessage() = default;
    // 0 when the text has the expected form, else -1.
    virtual int Parse() = 0;
    // Keeps a copy of the text (it may hold NUL bytes inside a byte block).
    virtual void SetData(const char* text, int length)
    {
        text_.assign(text ? text : "", text && length > 0 ? static_cast<std::size_t>(length) : 0);
    }
    const std::string& Text() const { return text_; }
    int Length() const { return static_cast<int>(text_.size()); }

protected:
    std::string text_;
};

} // namespace motrak
