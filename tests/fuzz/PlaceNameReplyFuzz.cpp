// libFuzzer target: the one-point place-name reply reader over arbitrary text (as converted to
// code page 936). It never throws, and it either reads a place name within its bound or refuses
// the reply and leaves the address as it was.

#include "net/PlaceNameRequests.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string reply(reinterpret_cast<const char*>(data), size);
    std::string address = "\x01untouched";
    const int result = ReadPlaceNameReply(reply, address);
    if (result == kPlaceNameRead) {
        if (address.size() > kMaxPlaceNameBytes || address.find("</ADDRESS>") != std::string::npos)
            __builtin_trap();
    } else if (result != kNoPlaceNameReply || address != "\x01untouched") {
        __builtin_trap();
    }
    return 0;
}
