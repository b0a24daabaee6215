#pragma once
// A guard for whole replies handed to the XML parser: it descends one call per nested element,
// so a reply nested deeply enough (a few megabytes of "<a>") would overflow the stack.

#include <cstddef>
#include <string_view>

inline constexpr int kMaxReplyNesting = 64; // real replies nest four levels

// False when elements in text nest deeper than maxDepth (comments, CDATA, declarations and
// quoted attribute values are skipped).
bool NestingWithin(std::string_view text, int maxDepth = kMaxReplyNesting);

// The position of the ">" that ends the start tag beginning at `at` (quoted values taken whole),
// or npos when the text ends first.
std::size_t StartTagEnd(std::string_view text, std::size_t at);
