#include "IqEnvelope.h"

#include "SignalingFormat.h"

namespace motrak {

int IqEnvelope::Parse()
{
    type_.clear();
    namespace_.clear();
    std::string_view s(text_);
    constexpr std::string_view typeMark = "<iq type='";
    constexpr std::string_view nsMark = "<query xmlns='";
    std::size_t t = s.find(typeMark);
    std::size_t q = s.find(nsMark);
    if (t == std::string_view::npos || q == std::string_view::npos)
        return -1;
    std::size_t typeStart = t + typeMark.size();
    std::size_t typeEnd = s.find('\'', typeStart);
    if (typeEnd == std::string_view::npos || typeEnd - typeStart != 3)
        return -1;
    std::size_t nsStart = q + nsMark.size();
    std::size_t nsEnd = s.find('\'', nsStart);
    if (nsEnd == std::string_view::npos || nsEnd == nsStart || nsEnd - nsStart > kMaxNamespaceLength)
        return -1;
    type_ = std::string(s.substr(typeStart, 3));
    namespace_ = std::string(s.substr(nsStart, nsEnd - nsStart));
    return 0;
}

int IqEnvelope::GetType() const
{
    if (type_ == "get")
        return IQ_GET;
    if (type_ == "set")
        return IQ_SET;
    return IQ_UNKNOWN;
}

int IqEnvelope::GetNamespace() const { return NamespaceIndex(namespace_); }

} // namespace motrak
