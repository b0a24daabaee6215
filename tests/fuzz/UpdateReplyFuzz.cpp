// libFuzzer target: the version reply reader over arbitrary text (as converted to code page 936).
// Nothing the JSON reader throws may leave it; an unreadable reply leaves the texts as they were,
// a read one gives texts within their bound.

#include "net/VersionRequest.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string reply(reinterpret_cast<const char*>(data), size);
    UpdateInfo info{"c", "e", "v"};
    if (ReadUpdateReply(reply, info)) {
        for (const std::string* text : {&info.CMD, &info.exe, &info.version})
            if (text->size() > kMaxUpdateTextBytes)
                __builtin_trap();
    } else if (info.CMD != "c" || info.exe != "e" || info.version != "v") {
        __builtin_trap();
    }
    return 0;
}
