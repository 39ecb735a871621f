#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/ui/Rect.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/UiTextureRef.h"

namespace engine {

// A run of triangles drawn with one texture and one clip rectangle.
struct UiDrawCommand {
    UiTextureRef texture;
    std::uint32_t firstIndex = 0;
    std::uint32_t indexCount = 0;
    // Screen rectangle outside which nothing of this run shows (a scroll view's viewport).
    std::optional<Rect> clip;
    // World-space canvases are drawn with the 3D camera; the others in screen space, in
    // reference pixels with the origin at the bottom left.
    bool worldSpace = false;
};

// The UI of a frame as triangles, in drawing order, for the renderer to consume. Colours are
// straight (not premultiplied) alpha; draw with alpha blending, no depth test.
class UiDrawList {
public:
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<UiDrawCommand> commands;
    glm::vec2 screenSize{0.0f};  // the reference screen the screen-space runs are laid out on

    void Clear();
    // Appends a graphic's mesh, moved to world space and tinted; joins the previous run when
    // the texture, clip and space match.
    void Add(const UiMesh& mesh, const glm::mat4& toWorld, glm::vec4 tint, const UiTextureRef& texture,
             const std::optional<Rect>& clip, bool worldSpace);
};

}  // namespace engine
