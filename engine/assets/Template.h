#pragma once
#include <memory>
#include <string>

namespace engine {

class GameObject;
class Scene;

// A loaded template: its object tree, built once from the file with every field set and every
// reference resolved, kept out of the game's scene and never active. Instantiate copies it.
class Template {
public:
    Template(std::shared_ptr<Scene> stage, GameObject& root, std::string path);
    ~Template();
    Template(const Template&) = delete;
    Template& operator=(const Template&) = delete;

    const std::string& Path() const { return path; }
    // For looking at what the template holds (a panel's identifier, a component's settings).
    const GameObject& Root() const { return *root; }

private:
    std::shared_ptr<Scene> stage;
    GameObject* root;
    std::string path;
};

}  // namespace engine
