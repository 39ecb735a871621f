#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {

class Texture;

// Named colours, floats and textures for a shader, as the usual engines' materials hold them.
// A material starts with the properties its shader declares ("Standard": "_Color", "_MainTex",
// "_EmissionColor", "_Mode", "_SrcBlend", "_DstBlend", "_ZWrite"; "Universal Render
// Pipeline/Lit": "_BaseColor", "_BaseMap", "_Surface", ...; "Unlit/Color", "Unlit/Texture",
// "Sprites/Default", "Legacy Shaders/Particles/Alpha Blended"). What our renderer reads: the base
// colour ("_BaseColor", else "_Color"), the main texture ("_BaseMap", else "_MainTex"), the
// emission colour, lighting unless the shader is unlit, sprite or particle, and transparency from
// the render queue (3000 and above), "_Mode" 2 or 3 or "_Surface" 1. Copying makes an
// independent material.
class Material {
public:
    explicit Material(std::string shaderName = "Standard");
    static std::shared_ptr<Material> Create(std::string shaderName = "Standard");

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& ShaderName() const { return shader; }

    bool HasProperty(std::string_view property) const;
    // Changes when a property is added, not when one it has is set again; a copy keeps the stamp
    // of what it copied. What was learnt of which properties a material has holds while its
    // stamp does, so that a fade asks for its names once rather than every frame.
    std::uint64_t PropertySetStamp() const { return propertySetStamp; }
    glm::vec4 GetColor(std::string_view property) const;  // white when missing
    void SetColor(std::string_view property, const glm::vec4& value);
    float GetFloat(std::string_view property) const;  // 0 when missing
    void SetFloat(std::string_view property, float value);
    void SetInt(std::string_view property, int value) { SetFloat(property, static_cast<float>(value)); }
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    void SetTexture(std::string_view property, std::shared_ptr<Texture> value);

    // The base colour and main texture under whichever name the shader uses.
    glm::vec4 Color() const;
    void SetColor(const glm::vec4& value);
    std::shared_ptr<Texture> MainTexture() const;
    void SetMainTexture(std::shared_ptr<Texture> value);

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;

    // -1 uses the shader's queue (2000 opaque, 3000 for transparent shaders).
    int RenderQueue() const;
    void SetRenderQueue(int queue) {
        renderQueue = queue;
        Changed();
    }

    bool IsTransparent() const;
    bool IsLit() const;

    // What the renderer draws with, worked out again only after a change.
    struct Shading {
        glm::vec4 color{1.0f};
        const Texture* texture = nullptr;
        glm::vec3 emission{0.0f};
        bool lit = true;
        bool transparent = false;
        bool depthWrite = true;
        int queue = 2000;
        const char* colorProperty = "_Color";
        const char* textureProperty = "_MainTex";
    };
    const Shading& GetShading() const;

private:
    void Changed() { shadingValid = false; }
    static std::uint64_t NextStamp();

    std::string name;
    std::string shader;
    int renderQueue = -1;
    std::map<std::string, glm::vec4, std::less<>> colors;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
    std::set<std::string, std::less<>> keywords;
    mutable Shading shading;
    mutable bool shadingValid = false;
    std::uint64_t propertySetStamp = NextStamp();
};

}  // namespace engine
