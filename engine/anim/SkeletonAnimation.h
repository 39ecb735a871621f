#pragma once
#include <memory>
#include <optional>
#include <string>

#include "engine/anim/SkeletonAnimationState.h"
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {

class TypeRegistry;

// The skeletal 2D player stand-in: named animations with their lengths, played on tracks,
// shown on the object's sprite renderer (added when there is none): the data's picture, or the
// pictures, tint and motion of the animation track 0 plays, so that its loops look different.
// The motion runs about the pose the object had when created. It starts `animationName` on
// track 0 when created.
class SkeletonAnimation : public Component {
public:
    // The data at an assets path.
    const std::string& SkeletonDataPath() const { return skeletonDataPath; }
    void SetSkeletonData(const std::string& path);
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    const SkeletonData* Data() const { return data.get(); }

    SkeletonAnimationState& AnimationState() { return state; }
    // The animation track 0 plays, or empty.
    std::string AnimationName() const;
    // Plays an animation on track 0 with the `loop` setting.
    void SetAnimationName(const std::string& animation);
    bool Loop() const { return loop; }
    void SetLoop(bool value) { loop = value; }
    float TimeScale() const { return timeScale; }
    void SetTimeScale(float value) { timeScale = value; }
    // The picture that stands in for the skeleton.
    const std::string& Sprite() const;

    void Advance(float deltaTime);

    static void Register(TypeRegistry& registry);

protected:
    void Awake() override;

private:
    void ShowSprite();
    // Draws track 0's animation at its current time.
    void ApplyPose();

    std::string skeletonDataPath;
    std::shared_ptr<const SkeletonData> data;
    std::string animationName;
    bool loop = true;
    float timeScale = 1.0f;
    SkeletonAnimationState state;
    glm::vec3 restPosition{0.0f};
    glm::quat restRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 restScale{1.0f};
    std::string shownFrame;
    bool posed = false;
};

}  // namespace engine
