#pragma once
// Whole LUM replies (login, mileage, place names), read as one XML document.

#include <tinyxml.h>

#include <string>

// Parses `text` into `doc` byte for byte (values are converted where the record wants them) and
// gives its MSGBODY element. Null when the text nests too deep, has an XML error (a reply cut
// short would otherwise yield the elements before the cut) or is no LUM document.
const TiXmlElement* ParseLumBody(const std::string& text, TiXmlDocument& doc);
