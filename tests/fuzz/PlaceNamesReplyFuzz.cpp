// libFuzzer target: the several-point place-name reply reader over arbitrary bytes (as received).
// It never throws; a refused reply adds nothing, a read one adds names within their bound and
// keeps the entry that was there.

#include "net/PlaceNameRequests.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string reply(reinterpret_cast<const char*>(data), size);
    const PointText held{"1", "2"};
    PlaceNames names{{held, "held"}};
    const int result = ReadPlaceNamesReply(reply, names);
    if (result == kPlaceNameRead) {
        if (names.at(held) != "held")
            __builtin_trap();
        for (const auto& [point, name] : names)
            if (name.size() > kMaxPlaceNameBytes)
                __builtin_trap();
    } else if (result != kNoPlaceNameReply || names.size() != 1) {
        __builtin_trap();
    }
    return 0;
}
