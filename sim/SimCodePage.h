#pragma once
// The simulators' own conversion between code page 936, which the client puts on the wire, and
// the UTF-8 of the fixtures, made with iconv directly: decoding what the client sends with the
// client's own converter would let a fault of that converter cancel itself out.
//
// Both directions keep zero bytes, and what cannot be converted is replaced where it stands while
// the rest is converted. Only a C library without code page 936 gives an empty result.

#include <string>
#include <string_view>

namespace sim {

// Code-page-936 bytes as UTF-8. A byte that starts no character (a lone or cut-off lead byte, a
// lead byte whose trail byte does not fit, an unassigned byte) becomes U+FFFD, and reading goes on
// with the byte after it, so ASCII after a bad lead byte survives.
std::string Cp936ToUtf8(std::string_view bytes);

// UTF-8 as code page 936. A character the code page cannot hold becomes one '?', as does each
// malformed piece of UTF-8 (a stray byte, or the longest cut-off start of a sequence).
std::string Utf8ToCp936(std::string_view text);

} // namespace sim
