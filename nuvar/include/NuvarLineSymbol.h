#pragma once

#include "NuvarJsonObject.h"

// How a line is stroked: its colour (held as the page receives it, 0x00RRGGBB) and width.
class NUVAR_EXPORT NuvarLineSymbol : public NuvarJsonObject {
public:
    NuvarLineSymbol() = default;
    NuvarLineSymbol(const NuvarLineSymbol&) = default;
    NuvarLineSymbol& operator=(const NuvarLineSymbol&) = default;
    ~NuvarLineSymbol() override;

    unsigned GetColor() const;
    void SetColor(unsigned windowsColor);
    unsigned GetSize() const { return size; }
    void SetSize(unsigned value) { size = value; }

    void ToJson(Json::Value* out) const override;
    bool FromJson(const Json::Value& in) override;
    NUVAR_JSON_TEXT_FORMS

    unsigned color = 0;
    unsigned size = 1;
};
