#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

class Texture;

// Per-renderer overrides of material properties ("_MainTex" for a skin's texture), applied on
// top of the shared material without copying it.
class MaterialPropertyBlock {
public:
    void Clear();
    bool IsEmpty() const { return colors.empty() && floats.empty() && textures.empty(); }

    void SetColor(std::string_view property, const glm::vec4& value) { colors.insert_or_assign(std::string(property), value); }
    void SetFloat(std::string_view property, float value) { floats.insert_or_assign(std::string(property), value); }
    void SetTexture(std::string_view property, std::shared_ptr<Texture> value) {
        textures.insert_or_assign(std::string(property), std::move(value));
    }
    const glm::vec4* FindColor(std::string_view property) const;
    const float* FindFloat(std::string_view property) const;
    // Null when the block does not override it.
    const std::shared_ptr<Texture>* FindTexture(std::string_view property) const;

private:
    std::map<std::string, glm::vec4, std::less<>> colors;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
};

}  // namespace engine
