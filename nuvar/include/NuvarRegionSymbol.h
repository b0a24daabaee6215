#pragma once

#include "NuvarJsonObject.h"

// How a region is filled: its colour (held as the page receives it, 0x00RRGGBB) and opacity.
class NUVAR_EXPORT NuvarRegionSymbol : public NuvarJsonObject {
public:
    NuvarRegionSymbol() = default;
    NuvarRegionSymbol(const NuvarRegionSymbol&) = default;
    NuvarRegionSymbol& operator=(const NuvarRegionSymbol&) = default;
    ~NuvarRegionSymbol() override;

    unsigned GetColor() const;
    void SetColor(unsigned windowsColor);
    double GetAlpha() const { return alpha; }
    void SetAlpha(double value) { alpha = value; }

    void ToJson(Json::Value* out) const override;
    bool FromJson(const Json::Value& in) override;
    NUVAR_JSON_TEXT_FORMS

    unsigned color = 0x0000FF;
    double alpha = 1.0;
};
