#include "platform/NarrowPath.h"

#include <cerrno>
#include <iconv.h>

std::string NarrowToFileSystem(const std::string& narrow)
{
    bool ascii = true;
    for (unsigned char c : narrow)
        ascii = ascii && c < 0x80;
    if (ascii)
        return narrow;
    iconv_t cd = iconv_open("UTF-8", "CP936");
    if (cd == reinterpret_cast<iconv_t>(-1))
        return {};
    std::string out(narrow.size() * 3 / 2 + 4, '\0');
    char* in = const_cast<char*>(narrow.data());
    std::size_t inLeft = narrow.size();
    char* to = out.data();
    std::size_t outLeft = out.size();
    const std::size_t done = iconv(cd, &in, &inLeft, &to, &outLeft);
    iconv_close(cd);
    if (done == static_cast<std::size_t>(-1) || inLeft != 0)
        return {};
    out.resize(out.size() - outLeft);
    return out;
}
