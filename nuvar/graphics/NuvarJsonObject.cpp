#include "NuvarJsonObject.h"

#include <json/value.h>

#include "JsonText.h"

NuvarJsonObject::~NuvarJsonObject() = default;

void NuvarJsonObject::WriteText(const NuvarJsonObject& object, std::string& out)
{
    Json::Value value;
    object.ToJson(&value);
    out = nuvar::WriteStyledJson(value);
}

bool NuvarJsonObject::ReadText(NuvarJsonObject& object, const std::string& text)
{
    Json::Value value;
    if (!nuvar::ParseJson(text, &value))
        return false;
    return object.FromJson(value);
}
