#include "sim/Fixture.h"

#include <fstream>
#include <memory>
#include <sstream>

namespace sim {

bool Fixture::LoadText(const std::string& text, Fixture& out, std::string* error)
{
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors) || !root.isObject()) {
        if (error)
            *error = errors.empty() ? "the fixture is not a JSON object" : errors;
        return false;
    }
    out.root = std::move(root);
    return true;
}

bool Fixture::LoadFile(const std::string& path, Fixture& out, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error)
            *error = "cannot open " + path;
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return LoadText(text.str(), out, error);
}

} // namespace sim
