/*
 * Reads the layer names, ignored layer pairs and trigger setting from JSON into a config that
 * starts with everything colliding. Parse works in two passes, naming the layers first and
 * resolving the pairs afterwards, and gives up at the first error with a message. Load wraps it
 * with file reading and falls back to the defaults. LayersCollide then answers from the finished
 * matrix.
 */
#include "engine/physics/PhysicsLayerConfig.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Layers.h"
#include "engine/log/Log.h"
#include "engine/reflect/JsonText.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// The whole key must be a number: "8" passes, while "8x" stops early and " 8" or "+8" fail, since
// from_chars skips no blanks and takes no plus sign.
std::optional<int> ParseLayerIndex(const std::string& key) {
    int value = -1;
    const auto [end, ec] = std::from_chars(key.data(), key.data() + key.size(), value);
    if (ec != std::errc() || end != key.data() + key.size() || value < 0 || value >= Layers::kCount) return std::nullopt;
    return value;
}

}  // namespace

// Every bit starts set, so Parse only has to clear the pairs that are ignored.
PhysicsLayerConfig::PhysicsLayerConfig() { collisionMatrix.fill(0xFFFFFFFFu); }

// The range check comes first because a bad index would read outside the matrix or shift by an
// invalid amount; such layers collide with nothing.
bool PhysicsLayerConfig::LayersCollide(int a, int b) const {
    if (a < 0 || b < 0 || a >= Layers::kCount || b >= Layers::kCount) return false;
    return (collisionMatrix[static_cast<std::size_t>(a)] >> b) & 1u;
}

std::optional<PhysicsLayerConfig> PhysicsLayerConfig::Parse(std::string_view text, std::string_view source, std::string& error) {
    const std::string where(source);
    std::string parseError;
    const Json doc = JsonText::Parse(text, &parseError);
    if (doc.is_discarded()) {
        error = where + ": not valid JSON (" + parseError + ")";
        return std::nullopt;
    }
    if (!doc.is_object()) {
        error = where + ": the root must be an object";
        return std::nullopt;
    }

    // Filled step by step but returned only at the end, so an error never hands out a half-read
    // config.
    PhysicsLayerConfig config;
    // Seeded with the built-in names, so a game layer can't reuse one and the pairs below can
    // refer to them.
    std::array<std::string, Layers::kCount> names;
    for (int i = 0; i < Layers::kCount; ++i) names[static_cast<std::size_t>(i)] = std::string(Layers::BuiltInName(i));
    // Unnamed slots hold empty strings; without the empty check, a pair naming "" would match the
    // first of them.
    auto layerOf = [&](const std::string& name) {
        for (int i = 0; i < Layers::kCount; ++i)
            if (!name.empty() && names[static_cast<std::size_t>(i)] == name) return i;
        return -1;
    };

    for (const auto& [key, value] : doc.items()) {
        if (key == "layers") {
            if (!value.is_object()) {
                error = where + ": \"layers\" must be an object of layer numbers to names";
                return std::nullopt;
            }
            for (const auto& [index, name] : value.items()) {
                const auto layer = ParseLayerIndex(index);
                if (!layer) {
                    error = where + ": \"layers\": \"" + index + "\" is not a layer number from 0 to 31";
                    return std::nullopt;
                }
                if (!Layers::BuiltInName(*layer).empty()) {
                    error = where + ": \"layers\": layer " + index + " is built in";
                    return std::nullopt;
                }
                if (!name.is_string() || name.get_ref<const std::string&>().empty()) {
                    error = where + ": \"layers\": the name of layer " + index + " must be a non-empty text";
                    return std::nullopt;
                }
                const std::string& layerName = name.get_ref<const std::string&>();
                // Names must be unique because the lookup returns the first match, which would
                // leave a second layer of that name out of reach.
                if (layerOf(layerName) >= 0) {
                    error = where + ": \"layers\": the name \"" + layerName + "\" is used twice";
                    return std::nullopt;
                }
                names[static_cast<std::size_t>(*layer)] = layerName;
                config.layers.emplace_back(*layer, layerName);
            }
        } else if (key == "ignoreCollisions" || key == "queriesHitTriggers") {
            // Read once every layer is named.
        } else {
            error = where + ": unknown field \"" + key + "\"";
            return std::nullopt;
        }
    }

    // Resolved only after the loop has named the layers. The JSON library iterates an object's
    // keys in sorted order, so "ignoreCollisions" comes up before "layers" wherever it stands in
    // the text.
    if (const auto it = doc.find("ignoreCollisions"); it != doc.end()) {
        if (!it->is_array()) {
            error = where + ": \"ignoreCollisions\" must be a list of layer name pairs";
            return std::nullopt;
        }
        for (const auto& pair : *it) {
            // The size is checked before the elements are indexed, so a short entry ends in an
            // error message and not in a bad access.
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
                error = where + ": \"ignoreCollisions\": every entry must be a pair of layer names";
                return std::nullopt;
            }
            const std::string& nameA = pair[0].get_ref<const std::string&>();
            const std::string& nameB = pair[1].get_ref<const std::string&>();
            const int a = layerOf(nameA), b = layerOf(nameB);
            if (a < 0 || b < 0) {
                error = where + ": \"ignoreCollisions\": unknown layer \"" + (a < 0 ? nameA : nameB) + "\"";
                return std::nullopt;
            }
            // LayersCollide reads a single row, so both rows are cleared to keep the matrix
            // symmetric: for layers 8 and 9, row 8 loses bit 9 and row 9 loses bit 8. A pair
            // naming one layer twice stops that layer from colliding with itself.
            config.collisionMatrix[static_cast<std::size_t>(a)] &= ~(1u << b);
            config.collisionMatrix[static_cast<std::size_t>(b)] &= ~(1u << a);
        }
    }

    if (const auto it = doc.find("queriesHitTriggers"); it != doc.end()) {
        if (!it->is_boolean()) {
            error = where + ": \"queriesHitTriggers\" must be true or false";
            return std::nullopt;
        }
        config.queriesHitTriggers = it->get<bool>();
    }
    return config;
}

// Always returns a usable config: a file that can't be opened or parsed is logged and replaced as
// a whole by the defaults, keeping none of its settings.
PhysicsLayerConfig PhysicsLayerConfig::Load(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("[Physics] cannot read the layer config " + path.string() + "; every layer collides");
        return PhysicsLayerConfig{};
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    // The path goes in as the source name, so the error logged below already says which file
    // failed.
    if (auto config = Parse(text.str(), path.string(), error)) return *config;
    Log::Error("[Physics] " + error + "; every layer collides");
    return PhysicsLayerConfig{};
}

}  // namespace engine
