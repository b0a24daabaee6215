#pragma once
// The data every simulator serves from: one JSON document (format in sim/README.md). Services
// read their own sections from `root`; sections a service does not know are left alone.

#include <json/json.h>

#include <string>

namespace sim {

struct Fixture {
    Json::Value root{Json::objectValue};

    // False with a reason in *error when the file cannot be read or is not a JSON object.
    static bool LoadFile(const std::string& path, Fixture& out, std::string* error);
    static bool LoadText(const std::string& text, Fixture& out, std::string* error);
};

} // namespace sim
