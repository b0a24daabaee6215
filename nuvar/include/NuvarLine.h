#pragma once

#include <vector>

#include "MapPoint.h"
#include "NuvarLabel.h"
#include "NuvarLineSymbol.h"

// A polyline through its path's points, in order.
class NUVAR_EXPORT NuvarLine : public NuvarJsonObject {
public:
    NuvarLine() = default;
    NuvarLine(const NuvarLine&) = default;
    NuvarLine& operator=(const NuvarLine&) = default;
    ~NuvarLine() override;

    std::string GetID() const { return id; }
    void SetID(const char* value) { id = value ? value : ""; }
    bool HasLabel() const { return hasLabel; }
    void SetHasLabel(bool value) { hasLabel = value; }
    NuvarLabel& GetLabel() { return label; }
    const NuvarLabel& GetLabel() const { return label; }
    NuvarLineSymbol& GetLineSymbol() { return lineSymbol; }
    const NuvarLineSymbol& GetLineSymbol() const { return lineSymbol; }
    std::vector<MapPoint>& GetPath() { return path; }
    const std::vector<MapPoint>& GetPath() const { return path; }

    void ToJson(Json::Value* out) const override;
    bool FromJson(const Json::Value& in) override;
    NUVAR_JSON_TEXT_FORMS

    std::string id;
    bool hasLabel = false;
    NuvarLabel label;
    NuvarLineSymbol lineSymbol;
    std::vector<MapPoint> path;
};
