#pragma once
// The flat element list of one message and its optional byte block. Accepts only the compact form
// the platform writes: no whitespace between elements, no entities, no nesting below the query.
// Names beyond 125 characters, values beyond 127 and blocks beyond 1024 bytes are refused.

#include "SignalingMessage.h"

#include <string>
#include <utility>
#include <vector>

namespace motrak {

class XmlMessage : public SignalingMessage {
public:
    int Parse() override;
    // The value of the first element of that name, or nullptr.
    const std::string* Find(std::string_view name) const;
    // Removes the first element of that name: 0, or -1 when there is none.
    int Remove(std::string_view name);
    // The block length (0 = none); *data points at the block bytes.
    int GetBlock(const char** data) const;
    const std::vector<std::pair<std::string, std::string>>& Elements() const { return elements_; }

private:
    // Reads elements from pos until "</query>" (or "<CDATA>" when stopAtBlock); -1 on any fault.
    int ReadElements(std::size_t pos, bool stopAtBlock);

    std::vector<std::pair<std::string, std::string>> elements_;
    std::string block_;
};

} // namespace motrak
