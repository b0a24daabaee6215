#pragma once

#include "NuvarJsonObject.h"

// A marker drawn as a text-like dot. Colours are held as the page receives them (0x00RRGGBB);
// the colour accessors take and give Windows colour values (0x00BBGGRR).
class NUVAR_EXPORT NuvarTextSymbol : public NuvarJsonObject {
public:
    NuvarTextSymbol() = default;
    NuvarTextSymbol(const NuvarTextSymbol&) = default;
    NuvarTextSymbol& operator=(const NuvarTextSymbol&) = default;
    ~NuvarTextSymbol() override;

    unsigned GetColor() const;
    void SetColor(unsigned windowsColor);
    unsigned GetSize() const { return size; }
    void SetSize(unsigned value) { size = value; }
    double GetAlpha() const { return alpha; }
    void SetAlpha(double value) { alpha = value; }
    bool GetBorder() const { return border; }
    void SetBorder(bool value) { border = value; }
    unsigned GetBorderColor() const;
    void SetBorderColor(unsigned windowsColor);
    unsigned GetBorderSize() const { return borderSize; }
    void SetBorderSize(unsigned value) { borderSize = value; }
    int GetAngle() const { return angle; }
    void SetAngle(int value) { angle = value; }

    void ToJson(Json::Value* out) const override;
    bool FromJson(const Json::Value& in) override;
    NUVAR_JSON_TEXT_FORMS

    unsigned color = 0x00FF00;
    unsigned size = 15;
    double alpha = 1.0;
    bool border = true;
    unsigned borderColor = 0xFF0000;
    unsigned borderSize = 1;
    int angle = 0;
};
