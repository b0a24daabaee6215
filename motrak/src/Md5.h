#pragma once
// MD5 digest (RFC 1321) of a byte string as 32 lower-case hexadecimal characters; the platform
// logs client units in with the digest of their password.

#include <string>
#include <string_view>

namespace motrak {

std::string Md5Hex(std::string_view bytes);

} // namespace motrak
