#pragma once

#include "NuvarJsonObject.h"

// A marker drawn as an image, turned by its angle in degrees.
class NUVAR_EXPORT NuvarImageSymbol : public NuvarJsonObject {
public:
    NuvarImageSymbol() = default;
    NuvarImageSymbol(const NuvarImageSymbol&) = default;
    NuvarImageSymbol& operator=(const NuvarImageSymbol&) = default;
    ~NuvarImageSymbol() override;

    const std::string& GetUrl() const { return url; }
    void SetUrl(const char* value) { url = value ? value : ""; }
    unsigned GetSize() const { return size; }
    void SetSize(unsigned value) { size = value; }
    int GetAngle() const { return angle; }
    void SetAngle(int value) { angle = value; }

    void ToJson(Json::Value* out) const override;
    bool FromJson(const Json::Value& in) override;
    NUVAR_JSON_TEXT_FORMS

    std::string url;
    unsigned size = 12;
    int angle = 0;
};
