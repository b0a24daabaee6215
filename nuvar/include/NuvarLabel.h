#pragma once

#include "NuvarJsonObject.h"

// Where a label sits around its graphic; the map page gives the values their place.
enum LabelPosition : int {
    LabelTopLeft = 0,
    LabelTop = 1,
    LabelTopRight = 2,
    LabelLeft = 3,
    LabelCenter = 4,
    LabelRight = 5,
    LabelBottomLeft = 6,
    LabelBottom = 7,
    LabelBottomRight = 8,
};

// The text label of a marker, line or region. Colours are held as the page receives them
// (0x00RRGGBB); the colour accessors take and give Windows colour values (0x00BBGGRR).
class NUVAR_EXPORT NuvarLabel : public NuvarJsonObject {
public:
    NuvarLabel() = default;
    NuvarLabel(const NuvarLabel&) = default;
    NuvarLabel& operator=(const NuvarLabel&) = default;
    ~NuvarLabel() override;

    std::string GetText() const { return text; }
    void SetText(const char* value) { text = value ? value : ""; }
    unsigned GetSize() const { return size; }
    void SetSize(unsigned value) { size = value; }
    bool GetBold() const { return bold; }
    void SetBold(bool value) { bold = value; }
    unsigned GetColor() const;
    void SetColor(unsigned windowsColor);
    bool GetBorder() const { return border; }
    void SetBorder(bool value) { border = value; }
    unsigned GetBorderColor() const;
    void SetBorderColor(unsigned windowsColor);
    unsigned GetBkColor() const;
    void SetBkColor(unsigned windowsColor);
    double GetAlpha() const { return alpha; }
    void SetAlpha(double value) { alpha = value; }
    LabelPosition GetPosition() const { return position; }
    void SetPosition(LabelPosition value) { position = value; }

    void ToJson(Json::Value* out) const override;
    bool FromJson(const Json::Value& in) override;
    NUVAR_JSON_TEXT_FORMS

    std::string text;
    unsigned size = 15;
    bool bold = true;
    unsigned color = 0;
    bool border = true;
    unsigned borderColor = 0;
    unsigned bkColor = 0xC8C8C8;
    double alpha = 1.0;
    LabelPosition position = LabelBottom;
};
