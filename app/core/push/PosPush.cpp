#include "push/PosPush.h"

#include <cstring>

namespace {

template <typename T>
T ReadBig(const unsigned char* p)
{
    T v = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        v = static_cast<T>((v << 8) | p[i]);
    return v;
}

} // namespace

bool PosPush::Parse(const unsigned char* p, std::size_t count)
{
    if (count < kSize)
        return false;
    std::memcpy(targetId.data(), p, 16);
    satellites = p[16];
    gpsTime = ReadBig<std::uint64_t>(p + 17);
    receiveTime = ReadBig<std::uint64_t>(p + 25);
    longitude = ReadBig<std::uint32_t>(p + 33);
    latitude = ReadBig<std::uint32_t>(p + 37);
    speed = ReadBig<std::uint16_t>(p + 41);
    direction = ReadBig<std::uint16_t>(p + 43);
    pushValue = ReadBig<std::uint16_t>(p + 45);
    mileage = ReadBig<std::uint32_t>(p + 47);
    returnType = p[51];
    returnChannel = p[52];
    std::memcpy(statusBytes.data(), p + 53, 20);
    alarm = ReadBig<std::uint64_t>(p + 73);
    reserved1 = p[81];
    reserved2 = p[82];
    fuel = ReadBig<std::uint16_t>(p + 83);
    return true;
}
