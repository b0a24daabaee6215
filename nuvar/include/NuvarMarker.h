#pragma once

#include "NuvarImageSymbol.h"
#include "NuvarLabel.h"
#include "NuvarTextSymbol.h"

enum SymbolType : int {
    SymbolText = 1,
    SymbolImage = 2,
};

// A point graphic: a text or an image symbol with an optional label.
class NUVAR_EXPORT NuvarMarker : public NuvarJsonObject {
public:
    NuvarMarker() = default;
    NuvarMarker(const NuvarMarker&) = default;
    NuvarMarker& operator=(const NuvarMarker&) = default;
    ~NuvarMarker() override;

    std::string GetID() const { return id; }
    void SetID(const char* value) { id = value ? value : ""; }
    double GetX() const { return x; }
    void SetX(double value) { x = value; }
    double GetY() const { return y; }
    void SetY(double value) { y = value; }
    bool HasLabel() const { return hasLabel; }
    void SetHasLabel(bool value) { hasLabel = value; }
    NuvarLabel& GetLabel() { return label; }
    const NuvarLabel& GetLabel() const { return label; }
    SymbolType GetSymbolType() const { return symbolType; }
    void SetSymbolType(SymbolType value) { symbolType = value; }
    NuvarTextSymbol& GetTextSymbol() { return textSymbol; }
    const NuvarTextSymbol& GetTextSymbol() const { return textSymbol; }
    NuvarImageSymbol& GetImageSymbol() { return imageSymbol; }
    const NuvarImageSymbol& GetImageSymbol() const { return imageSymbol; }

    void ToJson(Json::Value* out) const override;
    bool FromJson(const Json::Value& in) override;
    NUVAR_JSON_TEXT_FORMS

    std::string id;
    double x = 0;
    double y = 0;
    bool hasLabel = true;
    NuvarLabel label;
    SymbolType symbolType = SymbolText;
    NuvarTextSymbol textSymbol;
    NuvarImageSymbol imageSymbol;
};
