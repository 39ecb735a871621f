#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/DrawList.h"
#include "engine/render/Mesh.h"

using namespace engine;

namespace {

// A camera at z = -10 looking along +z, as the game's.
glm::mat4 ViewProjection(bool orthographic) {
    const glm::mat4 view = glm::lookAtLH(glm::vec3(0, 0, -10), glm::vec3(0, 0, 0), glm::vec3(0, 1, 0));
    const glm::mat4 projection = orthographic ? glm::orthoLH_NO(-2.8f, 2.8f, -5.0f, 5.0f, 0.3f, 1000.0f)
                                              : glm::perspectiveLH_NO(glm::radians(60.0f), 0.5625f, 0.3f, 1000.0f);
    return projection * view;
}

struct Draw {
    char name;
    float z;                // the centre's depth in the world; a unit cube, or a flat quad when `flat`
    bool flat = false;
    BlendMode blend = BlendMode::Opaque;
    bool depthWrite = true;
    int queue = 2000;
};

std::string Order(const std::vector<Draw>& draws, bool orthographic) {
    const auto cube = Mesh::Primitive(PrimitiveType::Cube);
    const auto quad = Mesh::Primitive(PrimitiveType::Quad);
    DrawList list;
    for (const Draw& d : draws) {
        MeshDrawParams params;
        params.blend = d.blend;
        params.depthWrite = d.depthWrite;
        // The tag rides in the colour so that the order can be read back.
        params.color = glm::vec4(static_cast<float>(d.name));
        const glm::mat4 model = glm::scale(glm::translate(glm::mat4(1.0f), {0, 0, d.z}), glm::vec3(d.flat ? 12.0f : 1.0f));
        list.AddMesh(d.flat ? *quad : *cube, 0, model, params, d.queue, d.z);
    }
    list.Sort();
    list.DeferHiddenBackdrops(ViewProjection(orthographic));
    std::string order;
    for (const auto& item : list.Items()) order += static_cast<char>(item.params.color.r);
    return order;
}

}  // namespace

// A backdrop drawn first goes after the opaque meshes wholly in front of it, so that the depth
// test skips what they cover; it stays where anything could tie with it or show through it.
TEST(DrawList, DefersOnlyBackdropsStrictlyBehindTheOpaqueDrawsTheyPass) {
    const struct {
        const char* what;
        std::vector<Draw> draws;
        const char* order;
    } cases[] = {
        {"a backdrop first", {{'B', 20, true}, {'a', 0}, {'b', 1}}, "abB"},
        {"already last", {{'a', 0}, {'B', 20, true}}, "aB"},
        {"two backdrops keep their order", {{'B', 30, true}, {'C', 20, true}, {'a', 0}}, "aBC"},
        {"level with a cube's back face", {{'B', 20.5f, true}, {'a', 20}}, "Ba"},
        {"a hair behind a cube's back face", {{'B', 20.5004f, true}, {'a', 20}}, "Ba"},
        {"clearly behind a cube's back face", {{'B', 25, true}, {'a', 20}}, "aB"},
        {"behind one it passes, not the other", {{'B', 20, true}, {'a', 0}, {'b', 19.8f}}, "Bab"},
        {"a mesh writing no depth stops it", {{'B', 20, true}, {'a', 0}, {'n', 0, false, BlendMode::Opaque, false}, {'b', 0}},
         "aBnb"},
        {"a blended mesh in the opaque queue stops it", {{'B', 20, true}, {'t', 0, false, BlendMode::Alpha}, {'a', 0}}, "Bta"},
        {"transparent draws stay after", {{'B', 20, true}, {'t', 0, false, BlendMode::Alpha, false, 3000}, {'a', 0}}, "aBt"},
        {"a mesh reaching behind the eye is not known", {{'B', 20, true}, {'a', -10}}, "Ba"},
        {"a backdrop reaching behind the eye stays", {{'B', -10, true}, {'a', 0}}, "Ba"},
    };
    for (bool orthographic : {true, false})
        for (const auto& c : cases) {
            // Orthographic depth crosses the eye plane without harm; the cases about the eye are
            // about perspective.
            const std::string what = c.what;
            if (orthographic && what.find("eye") != std::string::npos) continue;
            EXPECT_EQ(Order(c.draws, orthographic), c.order) << what << (orthographic ? ", orthographic" : ", perspective");
        }
}
