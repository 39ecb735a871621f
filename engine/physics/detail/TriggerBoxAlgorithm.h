#pragma once
#include <BulletCollision/CollisionDispatch/btActivatingCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

namespace engine::detail {

// A box trigger against a static box (an enemy's attack zone on the floor it walks, a volume
// against a wall): callbacks need only whether the two overlap, so it tests the separating axes
// instead of building a full box-box contact manifold every step, as trigger volumes do in the
// usual engines. It keeps a manifold of its own, made and released when Bullet's box-box one
// would be, holding one point while the boxes touch.
class TriggerBoxAlgorithm : public btActivatingCollisionAlgorithm {
public:
    TriggerBoxAlgorithm(const btCollisionAlgorithmConstructionInfo& ci, const btCollisionObjectWrapper* body0,
                        const btCollisionObjectWrapper* body1);
    ~TriggerBoxAlgorithm() override;

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& info, btManifoldResult* result) override;
    btScalar calculateTimeOfImpact(btCollisionObject*, btCollisionObject*, const btDispatcherInfo&, btManifoldResult*) override {
        return 1.0f;
    }
    void getAllContactManifolds(btManifoldArray& manifolds) override {
        if (manifold && ownsManifold) manifolds.push_back(manifold);
    }

    // How far apart two boxes, given by their half extents and poses, lie along the axis that
    // separates them best (in A's frame): positive when apart, negative when they overlap.
    struct Gap {
        btScalar distance;
        btVector3 axis;
    };
    static Gap Separation(const btVector3& halfA, const btTransform& poseA, const btVector3& halfB, const btTransform& poseB);

    // Makes this algorithm for box pairs of a trigger and a static solid, Bullet's for the rest.
    struct CreateFunc : btCollisionAlgorithmCreateFunc {
        explicit CreateFunc(btCollisionAlgorithmCreateFunc* boxBox) : fallback(boxBox) {}
        btCollisionAlgorithm* CreateCollisionAlgorithm(btCollisionAlgorithmConstructionInfo& ci,
                                                       const btCollisionObjectWrapper* body0,
                                                       const btCollisionObjectWrapper* body1) override;
        btCollisionAlgorithmCreateFunc* fallback;
    };

private:
    btPersistentManifold* manifold = nullptr;
    bool ownsManifold = false;
    // Touching since the boxes last overlapped, with B's centre (in A's frame) and the axis then.
    bool held = false;
    btVector3 heldOffset{0, 0, 0};
    btVector3 heldAxis{0, 1, 0};
    bool flush = false;  // Bullet's own test decided the last step
};

}  // namespace engine::detail
