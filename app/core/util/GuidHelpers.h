#pragma once
// The 16-byte identifiers of the push link (Windows GUID layout) and their UUID text form.

#include <string>

// 36 lower-case characters of the UUID whose Windows-layout bytes are `bytes` (16 of them).
std::string GuidToText(const unsigned char* bytes);
inline std::string GuidToText(const std::string& bytes)
{
    return bytes.size() == 16 ? GuidToText(reinterpret_cast<const unsigned char*>(bytes.data())) : std::string();
}

// The 16 Windows-layout bytes of a UUID text ("{...}", with or without hyphens, either case);
// 16 zero bytes for a null or empty text; the empty string for a text that is not a UUID.
std::string TextToGuid(const char* text);
inline std::string TextToGuid(const std::string& text) { return TextToGuid(text.c_str()); }

// A new random (version 4) UUID as 36 lower-case characters.
std::string NewUuidText();
