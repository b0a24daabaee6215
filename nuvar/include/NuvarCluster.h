#pragma once

#include "NuvarJsonObject.h"

// How the markers of a layer are gathered into clusters: the cluster symbol's opacity, colour and
// size, its count text's colour and size, and the count and weight ranges. Colours are held as
// the page receives them (0x00RRGGBB); the colour accessors take and give Windows colour values.
class NUVAR_EXPORT NuvarCluster : public NuvarJsonObject {
public:
    NuvarCluster() = default;
    NuvarCluster(const NuvarCluster&) = default;
    NuvarCluster& operator=(const NuvarCluster&) = default;
    ~NuvarCluster() override;

    double GetAlpha() const { return alpha; }
    void SetAlpha(double value) { alpha = value; }
    unsigned GetColor() const;
    void SetColor(unsigned windowsColor);
    unsigned GetSize() const { return size; }
    void SetSize(unsigned value) { size = value; }
    unsigned GetTextColor() const;
    void SetTextColor(unsigned windowsColor);
    unsigned GetTextSize() const { return textSize; }
    void SetTextSize(unsigned value) { textSize = value; }
    unsigned GetMinCount() const { return minCount; }
    void SetMinCount(unsigned value) { minCount = value; }
    unsigned GetMaxCount() const { return maxCount; }
    void SetMaxCount(unsigned value) { maxCount = value; }
    unsigned GetMinWeight() const { return minWeight; }
    void SetMinWeight(unsigned value) { minWeight = value; }
    unsigned GetMaxWeight() const { return maxWeight; }
    void SetMaxWeight(unsigned value) { maxWeight = value; }
    unsigned GetSizeInPixels() const { return sizeInPixels; }
    void SetSizeInPixels(unsigned value) { sizeInPixels = value; }

    void ToJson(Json::Value* out) const override;
    bool FromJson(const Json::Value& in) override;
    NUVAR_JSON_TEXT_FORMS

    double alpha = 1.0;
    unsigned color = 0x0000FF;
    unsigned size = 30;
    unsigned textColor = 0xFFFFFF;
    unsigned textSize = 15;
    unsigned minCount = 0;
    unsigned maxCount = 0;
    unsigned minWeight = 0;
    unsigned maxWeight = 0;
    unsigned sizeInPixels = 22;
};
