#pragma once

#include "NuvarJsonObject.h"

// A layer of the map, known to the page by its id.
class NUVAR_EXPORT NuvarLayer : public NuvarJsonObject {
public:
    NuvarLayer() = default;
    NuvarLayer(const NuvarLayer&) = default;
    NuvarLayer& operator=(const NuvarLayer&) = default;
    ~NuvarLayer() override;

    void SetID(const char* value) { id = value ? value : ""; }
    std::string GetID() const { return id; }

    void ToJson(Json::Value* out) const override;
    bool FromJson(const Json::Value& in) override;
    NUVAR_JSON_TEXT_FORMS

    std::string id;

private:
    [[maybe_unused]] int reserved_ = 0; // kept for the layout the host was built against; never written
};
