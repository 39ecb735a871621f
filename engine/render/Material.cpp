/*
 * Holds a material's values in three maps keyed by property name and derives a cached Shading from
 * them. The constructor fills the maps according to the shader name, and the names present then
 * decide which property the colour and texture shortcuts use. Setting a value drops the cache,
 * which GetShading rebuilds when next asked; adding a name also takes a new stamp. Keywords affect
 * neither.
 */
#include "engine/render/Material.h"

#include <atomic>

#include "engine/render/Texture.h"

namespace engine {
namespace {
// Shared by every material, so that a stamp names one set of property names.
std::atomic<std::uint64_t> lastStamp{0};
bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }
bool IsTransparentShader(std::string_view shader) {
    return Contains(shader, "Sprites") || Contains(shader, "Particles") || Contains(shader, "Transparent");
}
}  // namespace

Material::Material(std::string shaderName) : shader(std::move(shaderName)) {
    name = shader;
    if (Contains(shader, "Universal Render Pipeline") || Contains(shader, "URP")) {
        colors["_BaseColor"] = glm::vec4(1.0f);
        // A null entry still declares the property: HasProperty finds it and MainTexture picks
        // this name.
        textures["_BaseMap"] = nullptr;
        colors["_EmissionColor"] = glm::vec4(0, 0, 0, 1);
        floats["_Surface"] = 0.0f;
        floats["_SrcBlend"] = 1.0f;
        floats["_DstBlend"] = 0.0f;
        floats["_ZWrite"] = 1.0f;
    } else if (shader == "Standard") {
        colors["_Color"] = glm::vec4(1.0f);
        textures["_MainTex"] = nullptr;
        colors["_EmissionColor"] = glm::vec4(0, 0, 0, 1);
        floats["_Mode"] = 0.0f;
        floats["_SrcBlend"] = 1.0f;
        floats["_DstBlend"] = 0.0f;
        floats["_ZWrite"] = 1.0f;
    } else if (shader == "Unlit/Texture") {
        textures["_MainTex"] = nullptr;
    } else {
        colors["_Color"] = glm::vec4(1.0f);
        textures["_MainTex"] = nullptr;
    }
}

// The atomic increment gives materials made on different threads different stamps, starting from
// 1.
std::uint64_t Material::NextStamp() { return ++lastStamp; }

std::shared_ptr<Material> Material::Create(std::string shaderName) { return std::make_shared<Material>(std::move(shaderName)); }

bool Material::HasProperty(std::string_view p) const {
    return colors.find(p) != colors.end() || floats.find(p) != floats.end() || textures.find(p) != textures.end();
}

glm::vec4 Material::GetColor(std::string_view p) const {
    auto it = colors.find(p);
    return it != colors.end() ? it->second : glm::vec4(1.0f);
}
void Material::SetColor(std::string_view p, const glm::vec4& value) {
    // Fades set a colour every frame: no key string for one the material already has.
    if (const auto it = colors.find(p); it != colors.end()) it->second = value;
    else {
        colors.emplace(std::string(p), value);
        propertySetStamp = NextStamp();
    }
    Changed();
}

float Material::GetFloat(std::string_view p) const {
    auto it = floats.find(p);
    return it != floats.end() ? it->second : 0.0f;
}
void Material::SetFloat(std::string_view p, float value) {
    // The second member is true only when the name was inserted, so overwriting a value keeps the
    // stamp.
    if (floats.insert_or_assign(std::string(p), value).second) propertySetStamp = NextStamp();
    Changed();
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view p) const {
    auto it = textures.find(p);
    return it != textures.end() ? it->second : nullptr;
}
void Material::SetTexture(std::string_view p, std::shared_ptr<Texture> value) {
    if (textures.insert_or_assign(std::string(p), std::move(value)).second) propertySetStamp = NextStamp();
    Changed();
}

glm::vec4 Material::Color() const { return GetColor(colors.count("_BaseColor") ? "_BaseColor" : "_Color"); }
// On a shader that declares no colour, such as "Unlit/Texture", this adds "_Color" and so changes
// the stamp.
void Material::SetColor(const glm::vec4& value) { SetColor(colors.count("_BaseColor") ? "_BaseColor" : "_Color", value); }
std::shared_ptr<Texture> Material::MainTexture() const {
    return GetTexture(textures.count("_BaseMap") ? "_BaseMap" : "_MainTex");
}
void Material::SetMainTexture(std::shared_ptr<Texture> value) {
    SetTexture(textures.count("_BaseMap") ? "_BaseMap" : "_MainTex", std::move(value));
}

void Material::EnableKeyword(std::string_view k) { keywords.emplace(k); }
void Material::DisableKeyword(std::string_view k) {
    if (auto it = keywords.find(k); it != keywords.end()) keywords.erase(it);
}
bool Material::IsKeywordEnabled(std::string_view k) const { return keywords.find(k) != keywords.end(); }

int Material::RenderQueue() const {
    // Any negative queue, not just -1, falls back to the shader's own.
    if (renderQueue >= 0) return renderQueue;
    return IsTransparentShader(shader) ? 3000 : 2000;
}

bool Material::IsTransparent() const {
    // Queue 2500 still counts as opaque, 2501 does not. Shaders transparent by name pass here too,
    // through their default of 3000.
    if (RenderQueue() >= 2501) return true;
    // "_Mode" 1 stays opaque; 2 and up are transparent.
    if (auto it = floats.find("_Mode"); it != floats.end() && it->second >= 2.0f) return true;
    if (auto it = floats.find("_Surface"); it != floats.end() && it->second >= 1.0f) return true;
    return false;
}

const Material::Shading& Material::GetShading() const {
    if (shadingValid) return shading;
    const bool urp = colors.count("_BaseColor") > 0;
    shading.colorProperty = urp ? "_BaseColor" : "_Color";
    shading.textureProperty = textures.count("_BaseMap") ? "_BaseMap" : "_MainTex";
    shading.color = Color();
    // A borrowed pointer, kept alive by the textures map. Replacing the texture may free it, so
    // fetch the shading again after a setter rather than keeping this.
    shading.texture = MainTexture().get();
    shading.emission = HasProperty("_EmissionColor") ? glm::vec3(GetColor("_EmissionColor")) : glm::vec3(0.0f);
    shading.lit = IsLit();
    shading.transparent = IsTransparent();
    // Transparent materials never write depth, whatever "_ZWrite" says; opaque ones do unless it
    // is present and below 0.5.
    shading.depthWrite = !shading.transparent && (!HasProperty("_ZWrite") || GetFloat("_ZWrite") >= 0.5f);
    shading.queue = RenderQueue();
    // "Standard" with "_Mode" 3 and no queue set has RenderQueue 2000 but is queued here at 3000;
    // an explicit 2600 is kept.
    if (shading.transparent && shading.queue <= 2500) shading.queue = 3000;
    shadingValid = true;
    return shading;
}

bool Material::IsLit() const {
    return !Contains(shader, "Unlit") && !Contains(shader, "Sprites") && !Contains(shader, "Particles");
}

}  // namespace engine
