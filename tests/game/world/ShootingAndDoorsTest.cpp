// Guns, doors and held uses: a held trigger fires once a reload of real time (slow motion
// too), taps fire every time, bullets shrink away without turning inside out; a locked door
// opens on its first use with its event once, ignores uses while it moves and takes a linked
// door along; a hold keeps its time when dropped, fires its marks once and is used up.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Assets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/world/Door.h"
#include "game/world/InteractionManager.h"
#include "game/world/Shooting.h"
#include "game/world/TimeInterction.h"

namespace {

using engine::Vec3;

// Plays out guns, bullets, doors and held uses over set stretches of time. Guns fire a bullet
// template registered with the assets, doors move to a separate marker's pose, and a manager knows
// which hold is running. Tests call the use or fire methods directly, run frames, then check state
// and event counters. Objects that remove themselves are watched through engine references, which
// turn false on destruction; the raw pointers must not be used after that.
class WorldObjects : public ::testing::Test {
protected:
    WorldObjects() { engine::Time::Reset(); }
    ~WorldObjects() override { engine::Time::Reset(); }
    void Run(float seconds, float dt = 1.0f / 60.0f) {
        for (float t = 0.0f; t < seconds - 1e-4f; t += dt) rt.Frame(dt);
    }
    // Assets takes ownership of the template and the caller gets a borrowed pointer. The variants
    // with and without a body have separate names, so one does not stand in for the other.
    engine::Template* BulletTemplate(bool body) {
        auto tpl = std::make_unique<engine::Template>();
        tpl->name = body ? "world_test_bullet" : "world_test_ball";
        nlohmann::json comps = nlohmann::json::array({{{"type", "Bullet"}}});
        if (body) comps.push_back({{"type", "Rigidbody"}, {"useGravity", false}});
        tpl->SetTree({{"name", "Bullet"}, {"components", comps}});
        return static_cast<engine::Template*>(engine::Assets::Add(std::move(tpl)));
    }
    Shooting* Gun(bool body = true) {
        engine::GameObject* go = engine::GameObject::Create("Gun");
        go->SetActive(false);
        auto* gun = go->AddComponent<Shooting>();
        gun->_bullet = BulletTemplate(body);
        go->SetActive(true);
        return gun;
    }
    engine::Runtime rt;
};

TEST_F(WorldObjects, AHeldTriggerFiresOncePerRealReloadAndTapsFireEveryTime) {
    for (float scale : {1.0f, 0.25f}) {
        engine::Time::SetTimeScale(scale);
        Shooting* gun = Gun();
        // Shots fall at 0, 1, 2 and 3 s of real time, so 4 in 3.05 s. At scale 0.25 game time
        // reaches just 0.76 s, where a reload counted in game time would allow a single shot.
        for (int f = 0; f < 183; ++f) {  // 3.05 s held at 60 frames a second
            gun->TryShoot();
            rt.Frame(1.0f / 60.0f);
        }
        EXPECT_EQ(gun->ShotsFired(), 4) << "at time scale " << scale;
        gun->Shoot();
        gun->Shoot();
        EXPECT_EQ(gun->ShotsFired(), 6) << "taps ignore the reload";
    }
}

TEST_F(WorldObjects, AShotFliesAlongTheFirePointUnlessItHasNoBody) {
    Shooting* gun = Gun();
    gun->_startSpeed = 30.0f;
    // A yaw of 90 degrees turns forward from +z to +x, so the whole start speed must show up in x.
    gun->transform()->SetRotation(engine::Quat::Euler(0.0f, 90.0f, 0.0f));
    gun->Shoot();
    auto bodies = engine::FindObjectsOfType<engine::Rigidbody>();
    ASSERT_EQ(bodies.size(), 1u);
    EXPECT_NEAR(bodies[0]->velocity().x, 30.0f, 1e-3f);

    Shooting* ball = Gun(false);
    ball->Shoot();
    EXPECT_EQ(ball->ShotsFired(), 1) << "spawned, just not pushed";
    // Two, because the first gun's bullet is still there: no frame has run since.
    EXPECT_EQ(engine::FindObjectsOfType<Bullet>().size(), 2u);
}

TEST_F(WorldObjects, BulletsLieFifteenSecondsThenShrinkAwayAxisByAxis) {
    engine::GameObject* go = engine::GameObject::Create("Bullet");
    go->transform()->SetLocalScale({2.0f, 0.5f, 1.0f});
    go->AddComponent<Bullet>();
    engine::Ref<engine::GameObject> bullet(go);
    Run(15.0f);
    EXPECT_FLOAT_EQ(go->transform()->localScale().y, 0.5f);
    // An axis loses 1.0 a second, so 2.0 is now at 1.5 and 1.0 at 0.5. The 0.5 axis would be at
    // zero and about to turn negative, which the floor prevents.
    Run(0.5f);
    const Vec3 s = go->transform()->localScale();
    EXPECT_NEAR(s.x, 1.5f, 0.02f);
    EXPECT_FLOAT_EQ(s.y, Bullet::kGoneScale) << "the thin axis stops at the smallest size";
    EXPECT_NEAR(s.z, 0.5f, 0.02f);
    // The longest axis takes nearly 2 s to shrink from 2.0, so the end comes near 17 s: still
    // there at 16.8, gone by 17.1.
    Run(1.3f);
    EXPECT_TRUE(bullet);
    Run(0.3f);
    EXPECT_FALSE(bullet) << "gone once every axis is down";
}

struct DoorRig {
    Door* door = nullptr;
    engine::Transform* open = nullptr;
};

// The marker is a separate object, not a child of the door: a child would move along and the door
// would chase its own goal. The door is placed before activation, so it already stands at its shut
// position when the component starts.
DoorRig MakeDoor(const char* name, Vec3 at, bool locked) {
    engine::GameObject* marker = engine::GameObject::Create(std::string(name) + " open");
    marker->transform()->SetPosition(at + Vec3(0.0f, 2.0f, 0.0f));
    marker->transform()->SetRotation(engine::Quat::Euler(0.0f, 90.0f, 0.0f));
    engine::GameObject* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(at);
    go->SetActive(false);
    auto* door = go->AddComponent<Door>();
    door->_openStateTransform = marker->transform();
    door->_unlocked = !locked;
    go->SetActive(true);
    return {door, marker->transform()};
}

TEST_F(WorldObjects, ALockedDoorOpensOnItsFirstUseAndIgnoresUsesWhileItMoves) {
    DoorRig rig = MakeDoor("Garage door", {0.0f, 0.0f, 0.0f}, true);
    int firstOpens = 0;
    rig.door->onFirstOpen.Add([&] { ++firstOpens; });
    Run(0.1f);
    rig.door->Interact();
    EXPECT_FALSE(rig.door->IsLocked());
    EXPECT_TRUE(rig.door->IsMoving());
    Run(0.1f);
    rig.door->Interact();  // ignored: it is moving
    // Had the second use counted, the door would have turned back and the open check would fail.
    Run(0.5f);
    EXPECT_TRUE(rig.door->IsOpen());
    EXPECT_NEAR(rig.door->transform()->position().y, 2.0f, 1e-4f);
    EXPECT_EQ(firstOpens, 1);

    rig.door->Interact();  // a use of an open door shuts it (at the opening's pace)
    Run(0.6f);
    EXPECT_FALSE(rig.door->IsOpen());
    EXPECT_NEAR(rig.door->transform()->position().y, 0.0f, 1e-4f);

    // Locking again re-arms the first-open event. OpenDoor opens even a locked door, and with no
    // duration one frame must finish it.
    rig.door->SetLocked();
    rig.door->_openDuration = 0.0f;  // no length: done at once, no 0/0 pose
    rig.door->OpenDoor();
    Run(1.0f / 60.0f);
    EXPECT_TRUE(rig.door->IsOpen());
    EXPECT_EQ(firstOpens, 2) << "locked again, so first-opened again";
}

TEST_F(WorldObjects, ALinkedDoorFollowsItsPartnerBothWays) {
    DoorRig left = MakeDoor("Left", {0.0f, 0.0f, 0.0f}, false);
    DoorRig right = MakeDoor("Right", {5.0f, 0.0f, 0.0f}, false);
    // The link sits on the left door alone, so the right one moves because its partner did.
    auto* link = left.door->gameObject()->AddComponent<LinkedDoor>();
    link->linkedDoor = right.door;
    Run(0.1f);
    left.door->OpenDoor();
    Run(0.6f);
    EXPECT_TRUE(left.door->IsOpen());
    EXPECT_TRUE(right.door->IsOpen());
    left.door->ShutDoor();
    // The check asks just that the right door no longer counts as open, not that it has come to
    // rest.
    Run(0.3f);
    EXPECT_FALSE(right.door->IsOpen());
}

TEST_F(WorldObjects, AHoldKeepsItsTimeFiresItsMarksOnceAndIsUsedUp) {
    auto* manager = engine::GameObject::Create("Interactions")->AddComponent<InteractionManager>();
    engine::GameObject* panel = engine::GameObject::Create("Gate panel");
    auto* hold = panel->AddComponent<TimeInterction>();
    int half = 0, quarter = 0, done = 0;
    // The later mark is listed first, so passing means they go by progress, not list order.
    hold->triggerOnProgresses.resize(2);
    hold->triggerOnProgresses[0].progress = 0.5f;
    hold->triggerOnProgresses[0]._event.AddListener([&] { ++half; });
    hold->triggerOnProgresses[1].progress = 0.25f;
    hold->triggerOnProgresses[1]._event.AddListener([&] { ++quarter; });
    hold->OnFinishEvent.AddListener([&] { ++done; });
    engine::Ref<TimeInterction> alive(hold);

    hold->OnCrosshairEnter();
    EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1.1f);
    hold->Interact();
    EXPECT_EQ(manager->Holding(), hold);
    // A full hold takes 4 s, so 1.5 s is 37.5 %: past the quarter mark, short of the half.
    Run(1.5f);
    EXPECT_EQ(quarter, 1);
    EXPECT_EQ(half, 0);
    hold->OnCrosshairExit();  // looked away: dropped, the time kept
    EXPECT_FALSE(hold->IsHolding());
    EXPECT_EQ(manager->Holding(), nullptr);
    Run(1.0f);
    EXPECT_NEAR(hold->GetTimeLeft(), 2.5f, 0.02f);
    EXPECT_EQ(InteractionManager::TimeLeftText(3.4f), "3 sec");

    hold->OnCrosshairEnter();
    hold->Interact();
    // 1.5 + 2.6 = 4.1 s, just over the 4 needed. Picking the hold up again must not replay the
    // quarter mark.
    Run(2.6f);
    EXPECT_EQ(half, 1);
    EXPECT_EQ(quarter, 1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(alive) << "used up";
    // Finishing destroys the component, not the panel, so the scale can still be read; it must be
    // back from 1.1 although the crosshair never left.
    EXPECT_FLOAT_EQ(panel->transform()->localScale().x, 1.0f) << "not left enlarged";

    auto* instant = engine::GameObject::Create("Instant")->AddComponent<TimeInterction>();
    instant->_TimeRequired = 0.0f;
    engine::Ref<TimeInterction> instantAlive(instant);
    instant->Interact();
    Run(0.05f);
    EXPECT_FALSE(instantAlive) << "a hold of no length is done at once";
}

}  // namespace
