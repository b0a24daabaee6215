#pragma once
// Reading the attributes of one element's start tag, as the record lines carry them. The XML
// parser's reading is the rule; a plain tag (name='value' pairs between blanks, no entity
// references) is read directly to the same result, which is several times faster on the long
// history replies. Anything else goes to the parser.

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using TagAttributes = std::vector<std::pair<std::string_view, std::string_view>>;

// The attributes of the element `name` whose start tag begins at line[openingAt] ("<name"),
// in document order; a repeated name ends them (the attributes before it stay). False when the
// start tag is cut off or the line holds no such element. The views point into `line` or into
// `storage`, which must outlive them.
bool ReadStartTag(const std::string& line, std::size_t openingAt, std::string_view name, TagAttributes& out,
                  std::string& storage);

// The same through the XML parser alone (for tests that compare the two).
bool ReadStartTagWithParser(const std::string& line, std::size_t openingAt, std::string_view name, TagAttributes& out,
                            std::string& storage);
