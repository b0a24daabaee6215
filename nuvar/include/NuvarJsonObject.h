#pragma once

#include <string>

#include "NuvarExport.h"

namespace Json {
class Value;
}

// The base of every map graphic: each has a JSON form, which is what the map page receives, and
// the way back. Narrow texts in the graphics are in the program's narrow code page (936).
class NUVAR_EXPORT NuvarJsonObject {
public:
    virtual ~NuvarJsonObject();

    // Fills `out` as a JSON object holding the graphic's members.
    virtual void ToJson(Json::Value* out) const = 0;
    // The text form: the JSON object in the styled layout.
    virtual void ToJson(std::string& out) const = 0;
    // Reads the members back; a missing member reads as 0, false or the empty text. Always true.
    virtual bool FromJson(const Json::Value& in) = 0;
    // Parses the text first; false, and the graphic unchanged, when it is not JSON.
    virtual bool FromJson(const std::string& text) = 0;

protected:
    static void WriteText(const NuvarJsonObject& object, std::string& out);
    static bool ReadText(NuvarJsonObject& object, const std::string& text);
};

// The text forms are the same for every graphic.
#define NUVAR_JSON_TEXT_FORMS                                                               \
    void ToJson(std::string& out) const override { WriteText(*this, out); }                 \
    bool FromJson(const std::string& text) override { return ReadText(*this, text); }
