#pragma once
// Paths are held as narrow text in code page 936, as the client program holds them, and opened
// in the file system's encoding (UTF-8).

#include <string>

// The path in UTF-8; empty when it is not valid code page 936 text.
std::string NarrowToFileSystem(const std::string& narrow);
