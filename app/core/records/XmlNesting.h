#pragma once
// A guard for texts handed to an XML parser: both parsers the program uses descend one call per
// nested element, so a reply nested deeply enough (a few tens of thousands of "<a>") would
// overflow the stack.
//
// Counting tags is only sound when the guard reads the text exactly as the parsers do; where
// they could read a construct differently (a declaration whose quoted value holds ">", an
// unquoted attribute value, a document type with an internal subset, a close tag before its
// open tag) the guard cannot tell the depth and refuses the text. Server replies use none of
// these.

#include <cstddef>
#include <string_view>

inline constexpr int kMaxReplyNesting = 64; // real replies nest four levels

// True when text is plain XML (elements with quoted attributes, text, comments, CDATA sections,
// declarations, document types without a subset) whose elements nest at most maxDepth deep,
// every close tag closing the element open at that point. False otherwise, a text cut off
// inside a tag or holding a NUL byte included. Text after the last close tag is allowed.
bool NestingWithin(std::string_view text, int maxDepth = kMaxReplyNesting);

// True when text is a document as NestingWithin reads it whose first element is named rootName
// and is closed, with nothing but white space after its close tag: a reply cut short anywhere
// (an empty one included) is not.
bool ClosedDocument(std::string_view text, std::string_view rootName, int maxDepth = kMaxReplyNesting);

// The position of the ">" that ends the start tag beginning at `at` (quoted values taken whole),
// or npos when the text ends first.
std::size_t StartTagEnd(std::string_view text, std::size_t at);
