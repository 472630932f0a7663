// A two-pose animation read from an animator's triggers: it eases from rest to the moved pose
// in its duration (shorter at a higher animator speed), turns round mid-move from where it is,
// and holds still without an animator or with a stopped one.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/components/Animator.h"
#include "engine/render/components/TriggeredPose.h"
#include "render_scene_fixture.h"

namespace engine {
namespace {

using test::RenderSceneTest;

// Builds doors that move between a rest pose and an offset pose, and steps them through time. Leaf
// makes a fresh parent and door, Run plays fixed frames of 0.02 s, and Yaw reads the swing as a
// signed angle. The tests set triggers on the animator and look at the pose after the frames have
// run. The clock is shared, so it is reset before and after each test.
class TriggeredPoseTest : public RenderSceneTest {
protected:
    TriggeredPoseTest() { Time::Reset(); }
    ~TriggeredPoseTest() override { Time::Reset(); }

    // A leaf hung 1 m right of a turned parent that swings -90 degrees and steps 0.2 m out.
    TriggeredPose* Leaf(bool withAnimator, float speed = 1.0f) {
        GameObject* parent = GameObject::Create("Bus");
        parent->transform()->SetEulerAngles(Vec3(0, 180, 0));
        GameObject* go = GameObject::Create("Door", parent->transform());
        go->transform()->SetLocalPosition(Vec3(1, 0, 0));
        // Inactive while it is put together, so the offsets, duration and speed are all set before
        // the door first becomes active.
        go->SetActive(false);
        if (withAnimator) go->AddComponent<Animator>()->speed = speed;
        auto* pose = go->AddComponent<TriggeredPose>();
        pose->positionOffset = Vec3(0.2f, 0, 0);
        pose->rotationOffset = Vec3(0, -90, 0);
        pose->duration = 1.0f;
        go->SetActive(true);
        return pose;
    }
    void Run(float seconds) {
        // Rounds to whole frames: 0.25 s is 12.5 frames and plays as 13, so at speed 2 a half move
        // ends near 0.52. The 0.03 tolerances on progress allow for this.
        for (int i = 0; i < static_cast<int>(seconds / 0.02f + 0.5f); ++i) rt.Frame(0.02f);
    }
    static float Yaw(const TriggeredPose* p) {
        const float y = p->transform()->localEulerAngles().y;
        // Brings the angle into the range up to 180, so 315 reads as -45 and can be compared with
        // the negative offset.
        return y > 180.0f ? y - 360.0f : y;
    }
};

TEST_F(TriggeredPoseTest, EasesToTheMovedPoseAndTurnsRoundFromWhereItIs) {
    for (const float speed : {1.0f, 2.0f}) {
        SCOPED_TRACE(speed);
        TriggeredPose* pose = Leaf(true, speed);
        Animator* animator = pose->GetComponent<Animator>();
        Run(0.5f);
        EXPECT_FLOAT_EQ(pose->Progress(), 0.0f) << "nothing moves before a trigger";
        animator->SetTrigger("Open");
        Run(0.5f / speed);
        EXPECT_NEAR(pose->Progress(), 0.5f, 0.03f);
        EXPECT_NEAR(Yaw(pose), -45.0f, 3.0f) << "half way, eased";
        EXPECT_FALSE(animator->IsTriggerSet(Animator::StringToHash("Open"))) << "consumed";
        animator->SetTrigger("Close");
        // A quarter of the move back from 0.5 leaves 0.25; starting again from the fully open pose
        // would leave 0.75.
        Run(0.25f / speed);
        EXPECT_NEAR(pose->Progress(), 0.25f, 0.03f) << "back from where it was";
        EXPECT_FALSE(pose->Forward());
        animator->SetTrigger("Open");
        // Only three quarters of the move remain, so a full duration plus two frames surely
        // reaches the end.
        Run(1.0f / speed + 0.04f);
        EXPECT_FLOAT_EQ(pose->Progress(), 1.0f);
        EXPECT_NEAR(Yaw(pose), -90.0f, 0.1f);
        const Vec3 at = pose->transform()->localPosition();
        // The rest position 1 plus the offset 0.2; an offset applied in world space would give 0.8
        // under the parent turned by 180 degrees.
        EXPECT_NEAR(at.x, 1.2f, 1e-4f) << "local offsets: the parent's turn does not matter";
        EXPECT_NEAR(at.z, 0.0f, 1e-4f);
        animator->SetTrigger("Close");
        Run(1.0f / speed + 0.04f);
        EXPECT_FLOAT_EQ(pose->Progress(), 0.0f);
        EXPECT_NEAR(Yaw(pose), 0.0f, 0.1f);
        EXPECT_NEAR(pose->transform()->localPosition().x, 1.0f, 1e-4f);
    }
}

TEST_F(TriggeredPoseTest, WithoutAnAnimatorOrWithAStoppedOneItHoldsStill) {
    TriggeredPose* lone = Leaf(false);
    TriggeredPose* stopped = Leaf(true, 0.0f);
    stopped->GetComponent<Animator>()->SetTrigger("Open");
    // Twice the duration, so any movement would have had time to finish.
    Run(2.0f);
    EXPECT_FLOAT_EQ(lone->Progress(), 0.0f);
    EXPECT_FLOAT_EQ(stopped->Progress(), 0.0f);
    EXPECT_NEAR(Yaw(stopped), 0.0f, 0.1f);
    // The trigger is not set again, so the move that follows can only come from the one set while
    // the speed was 0.
    stopped->GetComponent<Animator>()->speed = 1.0f;
    Run(1.04f);
    EXPECT_FLOAT_EQ(stopped->Progress(), 1.0f) << "the trigger waited for the animator";
}

}  // namespace
}  // namespace engine
