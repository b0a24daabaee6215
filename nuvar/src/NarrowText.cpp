#include "NarrowText.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace nuvar {
namespace {

// One converter per direction and thread: iconv descriptors carry state and are not shared.
class Converter {
public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter()
    {
        if (Valid())
            iconv_close(cd_);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool Valid() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as it can; on a byte sequence it cannot take, skips `skipBytes` input
    // bytes and writes `replacement`.
    std::string Convert(const char* data, size_t size, size_t skipBytes, std::string_view replacement)
    {
        std::string out;
        if (!Valid())
            return out;
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        std::vector<char> buffer(size * 2 + 16);
        char* in = const_cast<char*>(data);
        size_t inLeft = size;
        while (inLeft > 0) {
            char* outp = buffer.data();
            size_t outLeft = buffer.size();
            const size_t rc = iconv(cd_, &in, &inLeft, &outp, &outLeft);
            out.append(buffer.data(), buffer.size() - outLeft);
            if (rc != static_cast<size_t>(-1))
                break;
            if (errno == E2BIG)
                continue;
            // EILSEQ or EINVAL (a sequence cut short at the end): replace and go on.
            const size_t skip = skipBytes < inLeft ? skipBytes : inLeft;
            in += skip;
            inLeft -= skip;
            out.append(replacement);
            iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        }
        return out;
    }

private:
    iconv_t cd_;
};

} // namespace

QString NarrowToQString(std::string_view narrow)
{
    thread_local Converter toUtf16("UTF-16LE", "CP936");
    static const char kReplacement[] = {'\xFD', '\xFF'};
    const std::string bytes = toUtf16.Convert(narrow.data(), narrow.size(), 1, std::string_view(kReplacement, 2));
    QString text(static_cast<qsizetype>(bytes.size() / 2), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        text[i] = QChar(static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                              (static_cast<unsigned char>(bytes[2 * i + 1]) << 8)));
    return text;
}

std::string QStringToNarrow(const QString& text)
{
    thread_local Converter fromUtf16("CP936", "UTF-16LE");
    std::string bytes;
    bytes.reserve(static_cast<size_t>(text.size()) * 2);
    for (QChar c : text) {
        const char16_t u = c.unicode();
        bytes += static_cast<char>(u & 0xFF);
        bytes += static_cast<char>(u >> 8);
    }
    // A character the code page cannot hold is one UTF-16 unit here (two for a surrogate pair,
    // each of which is refused on its own).
    return fromUtf16.Convert(bytes.data(), bytes.size(), 2, "?");
}

QString WideToQString(const wchar_t* wide)
{
    return wide ? QString::fromWCharArray(wide) : QString();
}

std::wstring QStringToWide(const QString& text)
{
    return text.toStdWString();
}

} // namespace nuvar
