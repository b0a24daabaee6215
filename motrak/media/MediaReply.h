#pragma once
// A reply of the management server to a media request, read into its flat list of elements and
// its optional byte block (announced by <datalen>, carried between <CDATA> and </CDATA>).

#include <string>
#include <utility>
#include <vector>

namespace motrak {

class MediaReply {
public:
    static constexpr std::size_t kMaxBlock = 1024;

    // False (and nothing kept) when the text is not a compact flat signalling message.
    bool Parse(const std::string& text);
    // The value of the first element with that name, or nullptr.
    const std::string* Find(const std::string& name) const;
    const std::string& Block() const { return block_; }

private:
    bool ReadElements(std::size_t& pos, std::size_t end, bool stopAtBlock);

    const std::string* text_ = nullptr;
    std::vector<std::pair<std::string, std::string>> elements_;
    std::string block_;
};

// The decimal value at the start of text (as atoi reads it, 0 when none).
int ReplyDecimal(const std::string& text);

} // namespace motrak
