#pragma once
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

// A polyline drawn as a flat ribbon that faces the camera, its width and colour running from
// the start values at the first point to the end values at the last. Points are world positions,
// or local to the object when useWorldSpace is off.
class LineRenderer : public Renderer {
public:
    int PositionCount() const { return static_cast<int>(positions.size()); }
    // Growing keeps the existing points and adds points at the origin.
    void SetPositionCount(int count);
    glm::vec3 GetPosition(int index) const;
    void SetPosition(int index, const glm::vec3& position);
    void SetPositions(std::vector<glm::vec3> value) { positions = std::move(value); }
    const std::vector<glm::vec3>& Positions() const { return positions; }

    float StartWidth() const { return startWidth; }
    void SetStartWidth(float value) { startWidth = value; }
    float EndWidth() const { return endWidth; }
    void SetEndWidth(float value) { endWidth = value; }
    float WidthMultiplier() const { return widthMultiplier; }
    void SetWidthMultiplier(float value) { widthMultiplier = value; }
    const Color& StartColor() const { return startColor; }
    void SetStartColor(const Color& value) { startColor = value; }
    const Color& EndColor() const { return endColor; }
    void SetEndColor(const Color& value) { endColor = value; }
    bool UseWorldSpace() const { return useWorldSpace; }
    void SetUseWorldSpace(bool value) { useWorldSpace = value; }

    static void Register(TypeRegistry& registry);

protected:
    void Collect(DrawList& list, const CameraView& view) override;

private:
    std::vector<glm::vec3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    float widthMultiplier = 1.0f;
    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};
    bool useWorldSpace = true;
};

}  // namespace engine
