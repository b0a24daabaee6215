#pragma once
// The simulators' own MD5, made with OpenSSL directly: the servers check the digests the client
// sends, so they must not compute them with the client's code, where a shared fault would pass.

#include <string>
#include <string_view>

namespace sim {

// The MD5 digest of every byte of `data` (zero bytes too), as 32 lower-case hexadecimal digits;
// empty if OpenSSL cannot make it.
std::string Md5Hex(std::string_view data);

} // namespace sim
