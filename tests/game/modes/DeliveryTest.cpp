// The delivery mode on the real road car and real trigger boxes: a two-box spot needs the car
// in both and lined up either way round, the parking bar fills in three seconds and a car
// that leaves early sees it go red and restart, a sequence serves distinct points and ends on
// the done panel, a re-initialisation starts over on the new car only, and the arrow.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Layers.h"
#include "engine/core/Spawn.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/render/data/Material.h"
#include "engine/ui/views/UIView.h"
#include "engine/ui/widgets/Image.h"
#include "engine/ui/widgets/Text.h"
#include "game/modes/CarEnterTrigger.h"
#include "game/modes/DeliveryManager.h"
#include "game/modes/DeliveryPoint.h"
#include "game/modes/DirectionArrow.h"
#include "game/modes/PlayerCarDeliverySetup.h"
#include "game/vehicle/CarController.h"
#include "tests/game/vehicle/DrivingRig.h"

namespace {

using engine::Quat;
using engine::Vec3;

// Builds a small delivery level by hand on top of the driving rig, so each test chooses its own
// sequence length, points and boxes. A test calls Manager and Point, spawns a car, then hands that
// car to InitializeDeliveryFor. After that it only moves the car with Place and lets time run.
// Results are read from the manager's public state, the marker materials and the views.
class DeliveryTest : public vehicletest::DrivingRig {
protected:
    engine::Material* Mat(const char* name) {
        auto m = std::make_unique<engine::Material>(name);
        // The asset store takes ownership here, so the fixture keeps only a plain pointer. Marker
        // checks compare these pointers, so each state needs a material object of its own.
        return static_cast<engine::Material*>(engine::Assets::Add(std::move(m)));
    }

    engine::UIView* View(const char* name) {
        return engine::GameObject::Create(name)->AddComponent<engine::UIView>();
    }

    // Replaces `manager` without destroying the previous one, so a test that calls this twice has
    // to destroy the old object itself.
    void Manager(int sequenceLength) {
        auto* go = engine::GameObject::Create("Delivery");
        manager = go->AddComponent<DeliveryManager>();
        manager->AwatingMat = awaiting;
        manager->ProcessingMat = processing;
        manager->GoodMat = good;
        manager->OutMat = out;
        manager->sequenceLength = sequenceLength;
        manager->deliveryProgressContainer = View("Progress");
        manager->deliveryDoneContainer = View("Done");
        manager->deliveryHUDContainer = View("HUD");
        auto* bar = engine::GameObject::Create("Bar");
        manager->fillImage = bar->AddComponent<engine::Image>();
        manager->stepT = engine::GameObject::Create("Step")->AddComponent<engine::Text>();
    }

    // A spot facing +Z at `at`: one 5 m box, or two 2.5 m boxes one behind the other.
    DeliveryPoint* Point(Vec3 at, int boxes) {
        auto* go = engine::GameObject::Create("Point");
        go->transform()->SetPosition(at);
        auto* dp = go->AddComponent<DeliveryPoint>();
        points.push_back(go);
        dp->MR = go->AddComponent<engine::MeshRenderer>();
        // The boxes share 5 m of length between them. With two, each is 2.5 m long with centres at
        // z = -1.25 and 1.25, meeting at the middle of the spot. With one, it is 5 m long and
        // centred at 0.
        const float length = 5.0f / static_cast<float>(boxes);
        for (int i = 0; i < boxes; ++i) {
            auto* box = engine::GameObject::Create("Box", go->transform());
            box->SetLayer(engine::Layers::NameToLayer("Trigger"));
            box->transform()->SetLocalPosition(
                {0.0f, 1.0f, -2.5f + length * (static_cast<float>(i) + 0.5f)});
            auto* c = box->AddComponent<engine::BoxCollider>();
            c->SetSize({3.0f, 2.0f, length});
            c->SetIsTrigger(true);
            dp->carEnters.emplace_back(box->AddComponent<CarEnterTrigger>());
        }
        return dp;
    }

    // Sets body and transform to the same pose and stops the car, then runs 0.1 s so that trigger
    // entries and exits register. That 0.1 s already counts towards parking, which the timing
    // checks below allow for.
    void Place(Vec3 p, float heading) {
        const Quat q = Quat::Euler(0.0f, heading, 0.0f);
        car->RB()->SetPosition(p);
        car->RB()->SetRotation(q);
        car->RB()->SetVelocity({});
        car->transform()->SetPositionAndRotation(p, q);
        Run(0.1f);
    }

    // Shown, or on its way in (a hide that has begun counts as hidden).
    static bool Visible(const engine::UIView* v) { return v->IsShown() && !v->IsHiding(); }

    engine::Material* Marker(DeliveryPoint* p) { return p->MR->sharedMaterial(); }

    DeliveryManager* manager = nullptr;
    std::vector<engine::GameObject*> points;
    // These initialisers run while the fixture is being constructed, after its base class. Mat
    // reads no fixture member, so their order does not matter.
    engine::Material* awaiting = Mat("Awaiting");
    engine::Material* processing = Mat("Processing");
    engine::Material* good = Mat("Good");
    engine::Material* out = Mat("Out");
};

TEST_F(DeliveryTest, ATwoBoxSpotNeedsTheCarInBothAndLinedUpEitherWayRound) {
    Manager(1);
    DeliveryPoint* point = Point({0.0f, 0.0f, 0.0f}, 2);
    SpawnCar({30.0f, 0.6f, 0.0f});
    Step();
    manager->InitializeDeliveryFor(car);
    EXPECT_EQ(Marker(point), awaiting);
    ASSERT_TRUE(point->gameObject()->activeSelf());

    struct Case {
        const char* what;
        Vec3 at;
        float heading;
        bool parks;
    };
    // The first case puts the car's centre 3.2 m forward, clear of the rear box that ends at z =
    // 0. The angled cases bracket the limit, which lies between 15 and 25 degrees, and 175 shows
    // that facing backwards is accepted.
    const Case cases[] = {
        {"front box only", {0.0f, 0.6f, 3.2f}, 0.0f, false},
        {"both boxes, straight", {0.0f, 0.6f, 0.0f}, 0.0f, true},
        {"both boxes, backwards at 175 degrees", {0.0f, 0.6f, 0.0f}, 175.0f, true},
        {"both boxes, 15 degrees off", {0.0f, 0.6f, 0.0f}, 15.0f, true},
        {"both boxes, 25 degrees off", {0.0f, 0.6f, 0.0f}, 25.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Place({30.0f, 0.6f, 0.0f}, 0.0f);  // out of the spot first, so the check runs again
        Place(c.at, c.heading);
        // A car that is only partly in, or too far askew, must turn the marker to the out
        // material, not leave it on the awaiting one.
        EXPECT_EQ(Marker(point), c.parks ? processing : out);
        EXPECT_EQ(manager->IsParking(), c.parks);
    }
    // The angle is folded so that either direction along the spot counts as straight: 180 - 175
    // gives 5, while 40 is below 90 and stays as it is.
    EXPECT_EQ(DeliveryPoint::ParkingAngle(175.0f), 5.0f);
    EXPECT_EQ(DeliveryPoint::ParkingAngle(40.0f), 40.0f);
}

TEST_F(DeliveryTest, TheBarFillsInThreeSecondsAndALeaverSeesItRedThenStartsAgain) {
    Manager(2);
    DeliveryPoint* a = Point({0.0f, 0.0f, 0.0f}, 1);
    DeliveryPoint* b = Point({40.0f, 0.0f, 0.0f}, 1);
    SpawnCar({-30.0f, 0.6f, 0.0f});
    Step();
    manager->InitializeDeliveryFor(car);
    DeliveryPoint* first = manager->CurrentPoint();
    // The test does not assume which point is served first, so it asks the manager and takes the
    // other one as second.
    DeliveryPoint* second = first == a ? b : a;
    EXPECT_EQ(manager->stepT->text, "0/2");
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_FALSE(second->gameObject()->activeSelf());

    // 40 % in, the car leaves: the bar turns bad-coloured and hides a second later.
    Place(first->transform()->position() + Vec3(0, 0.6f, 0), 0.0f);
    ASSERT_TRUE(manager->IsParking());
    // With the 0.1 s spent in Place this makes 1.2 s of parking, and 1.2 / 3 = 0.4 of the bar.
    Run(1.1f);
    EXPECT_TRUE(Visible(manager->deliveryProgressContainer.Get()));
    EXPECT_NEAR(manager->fillImage->fillAmount, 0.4f, 0.06f);
    Place({-30.0f, 0.6f, 0.0f}, 0.0f);
    EXPECT_FALSE(manager->IsParking());
    EXPECT_EQ(manager->fillImage->color, manager->badColor);
    Run(1.0f);
    EXPECT_FALSE(Visible(manager->deliveryProgressContainer.Get()));

    // Back in: the parking starts from 0 and takes the full three seconds.
    Place(first->transform()->position() + Vec3(0, 0.6f, 0), 180.0f);
    // Place has used 0.1 s, about 0.03 of the bar. Progress kept from the first visit would show
    // at least 0.4 here.
    EXPECT_LT(manager->fillImage->fillAmount, 0.1f);
    const float parked = RunUntil([&] { return manager->currentDeliveryID == 1; }, 5.0f);
    // RunUntil starts counting after Place, so 0.1 s of the three seconds has already gone.
    EXPECT_NEAR(parked, 3.0f - 0.1f, 0.1f);
    EXPECT_EQ(Marker(first), good);
    EXPECT_EQ(manager->stepT->text, "1/2");
    EXPECT_TRUE(second->gameObject()->activeSelf());
    Run(1.1f);
    EXPECT_FALSE(first->gameObject()->activeSelf());  // gone a second after delivery
}

TEST_F(DeliveryTest, ASequenceServesDistinctPointsThenTheDonePanelShows) {
    struct Case {
        int points, sequenceLength, served;
    };
    // The first case has more points than the sequence asks for; in the second the sequence asks
    // for 10 but is cut to the 3 points that exist.
    for (const Case c : {Case{5, 2, 2}, Case{3, 10, 3}}) {
        SCOPED_TRACE(c.points);
        Manager(c.sequenceLength);
        for (int i = 0; i < c.points; ++i)
            Point({40.0f * static_cast<float>(i), 0.0f, 200.0f * c.points}, 1);
        SpawnCar({-30.0f, 0.6f, 200.0f * c.points});
        Step();
        manager->InitializeDeliveryFor(car);
        ASSERT_EQ(static_cast<int>(manager->deliverySequence.size()), c.served);
        // A set drops repeats, so its size equals the served count only if no point came up twice.
        std::set<DeliveryPoint*> served;
        for (int i = 0; i < c.served; ++i) {
            DeliveryPoint* p = manager->CurrentPoint();
            ASSERT_TRUE(p);
            served.insert(p);
            EXPECT_FALSE(Visible(manager->deliveryDoneContainer.Get()));
            Place(p->transform()->position() + Vec3(0, 0.6f, 0), 0.0f);
            // The limit of 4 s leaves a margin over the three seconds of parking. The car is then
            // moved out before the next point is taken.
            RunUntil([&] { return manager->currentDeliveryID > i; }, 4.0f);
            Place({-30.0f, 0.6f, 200.0f * c.points}, 0.0f);
        }
        EXPECT_EQ(static_cast<int>(served.size()), c.served);
        EXPECT_TRUE(manager->deliveryFinished);
        EXPECT_STREQ(manager->State(), "done");
        EXPECT_TRUE(Visible(manager->deliveryDoneContainer.Get()));
        EXPECT_FALSE(Visible(manager->deliveryHUDContainer.Get()));
        // The next round builds its own manager and points, so the old ones must go first.
        // Clearing the list keeps it from holding pointers to destroyed objects, and the Step
        // gives the engine a frame before anything new is made.
        engine::Object::Destroy(manager->gameObject());
        for (engine::GameObject* go : points) engine::Object::Destroy(go);
        points.clear();
        Step();
    }
}

TEST_F(DeliveryTest, ReinitialisingStartsOverOnTheNewCarOnlyAndNoPointsShowNothing) {
    Manager(2);
    SpawnCar({-30.0f, 0.6f, 0.0f});
    // SpawnCar later makes `car` point at the new car, so the first one is remembered here.
    Vexa::CarController* first = car;
    Step();
    manager->InitializeDeliveryFor(first);
    // With no points there is nothing to deliver, and the HUD stays hidden. Points added
    // afterwards are picked up by the next initialisation.
    EXPECT_STREQ(manager->State(), "none");
    EXPECT_FALSE(Visible(manager->deliveryHUDContainer.Get()));

    DeliveryPoint* p = Point({0.0f, 0.0f, 0.0f}, 1);
    Point({40.0f, 0.0f, 0.0f}, 1);
    Point({80.0f, 0.0f, 0.0f}, 1);
    manager->InitializeDeliveryFor(first);
    // Repeating the call for the same car must neither lengthen the sequence nor add a second
    // setup component.
    manager->InitializeDeliveryFor(first);
    EXPECT_EQ(manager->deliverySequence.size(), 2u);
    EXPECT_EQ(first->GetComponents<PlayerCarDeliverySetup>().size(), 1u);

    // The player switches cars while parked in a spot: the old car's count goes with it.
    Place(p->transform()->position() + Vec3(0, 0.6f, 0), 0.0f);
    SpawnCar({-60.0f, 0.6f, 0.0f});
    manager->InitializeDeliveryFor(car);
    Step();
    EXPECT_EQ(first->GetComponent<PlayerCarDeliverySetup>(), nullptr);
    EXPECT_EQ(car->GetComponents<PlayerCarDeliverySetup>().size(), 1u);
    EXPECT_EQ(manager->deliverySequence.size(), 2u);
    EXPECT_EQ(manager->currentDeliveryID, 0);
    // The old car still stands in the spot, yet no box may count it as the player once the new car
    // has taken over.
    for (const auto& t : p->carEnters) EXPECT_FALSE(t->IsPlayerInTrigger());
    // Exits never count below zero.
    p->carEnters[0]->PlayerExit();
    EXPECT_EQ(p->carEnters[0]->playerCollidersIn, 0);
}

TEST_F(DeliveryTest, TheArrowPointsAtTheCurrentPointAndASecondArrowRemovesItself) {
    auto* arrowGo = engine::GameObject::Create("Arrow");
    auto* arrow = arrowGo->AddComponent<DirectionArrow>();
    // A Ref tests false once its object is destroyed, which the check below relies on; a plain
    // pointer could not show that.
    engine::Ref<engine::GameObject> second(engine::GameObject::Create("Arrow 2"));
    second->AddComponent<DirectionArrow>();
    Step();
    EXPECT_EQ(DirectionArrow::Instance.Get(), arrow);
    EXPECT_FALSE(second);

    Manager(1);
    DeliveryPoint* p = Point({0.0f, 0.0f, 50.0f}, 1);
    SpawnCar({-30.0f, 0.6f, 0.0f});
    manager->InitializeDeliveryFor(car);
    // The arrow gets a frame to pick up its target and turn before its direction is read.
    Step();
    EXPECT_EQ(arrow->Target.Get(), p->transform());
    const Vec3 toPoint =
        (p->transform()->position() - arrowGo->transform()->position()).Normalized();
    // Both vectors have unit length, so a dot product above 0.99 means the arrow is within about 8
    // degrees of the point.
    EXPECT_GT(Vec3::Dot(arrowGo->transform()->forward(), toPoint), 0.99f);
}

}  // namespace
