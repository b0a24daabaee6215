#pragma once

#include <vector>

#include "MapPoint.h"
#include "NuvarLabel.h"
#include "NuvarRegionSymbol.h"

// A polygon whose outline runs through its path's points and closes back to the first.
class NUVAR_EXPORT NuvarRegion : public NuvarJsonObject {
public:
    NuvarRegion() = default;
    NuvarRegion(const NuvarRegion&) = default;
    NuvarRegion& operator=(const NuvarRegion&) = default;
    ~NuvarRegion() override;

    std::string GetID() const { return id; }
    void SetID(const char* value) { id = value ? value : ""; }
    bool HasLabel() const { return hasLabel; }
    void SetHasLabel(bool value) { hasLabel = value; }
    NuvarLabel& GetLabel() { return label; }
    const NuvarLabel& GetLabel() const { return label; }
    NuvarRegionSymbol& GetRegionSymbol() { return regionSymbol; }
    const NuvarRegionSymbol& GetRegionSymbol() const { return regionSymbol; }
    std::vector<MapPoint>& GetPath() { return path; }
    const std::vector<MapPoint>& GetPath() const { return path; }

    void ToJson(Json::Value* out) const override;
    bool FromJson(const Json::Value& in) override;
    NUVAR_JSON_TEXT_FORMS

    std::string id;
    bool hasLabel = false;
    NuvarLabel label;
    NuvarRegionSymbol regionSymbol;
    std::vector<MapPoint> path;
};
