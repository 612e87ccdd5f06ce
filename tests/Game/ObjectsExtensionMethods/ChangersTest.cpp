// The changers and TransformExtensionsClass: timing by frames, angle
// distances, reuse of running and derived changers, final messages, the
// values written into transforms, branches and audio sources.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MotionTestSupport.h"
#include "ObjectsExtensionMethods/AudioSourceVolumeChanger.h"
#include "ObjectsExtensionMethods/BezierMover.h"
#include "ObjectsExtensionMethods/BranchExtensionMethods.h"
#include "ObjectsExtensionMethods/BranchNode.h"
#include "ObjectsExtensionMethods/Mover.h"
#include "ObjectsExtensionMethods/OpacityChanger.h"
#include "ObjectsExtensionMethods/Rotator.h"
#include "ObjectsExtensionMethods/Scaler.h"
#include "ObjectsExtensionMethods/TransformExtensionsClass.h"
#include "Platform/Audio/AudioSource.h"
#include "Platform/Automation/Snapshot.h"
#include "Platform/Core/Transform.h"
#include "Platform/Rendering/SpriteRenderer.h"
#include "Platform/Time/Time.h"

namespace {

using namespace ObjectsExtensionMethods;
using MotionTest::ArrivalProbe;
using Platform::GameObject;
using Platform::Vector2;
using Platform::Vector3;
using TX = TransformExtensionsClass;

class ChangersTest : public MotionTest::RunFixture {
 protected:
  // Runs frames until the changer is idle; the number run (at most `limit`).
  int RunUntilIdle(const Changer* changer, int limit = 1000) {
    int n = 0;
    while (changer->enabled() && n < limit) {
      Frames(1);
      ++n;
    }
    return n;
  }
};

TEST_F(ChangersTest, AngleDistancesGoTheAskedWayAndTheRotationEndsExactly) {
  struct Case {
    float to, from;
    bool clockwise;
    float distance;
  };
  const Case cases[] = {
      {350, 10, true, -20}, {10, 350, false, 20}, {350, 10, false, 340}, {10, 350, true, -340}, {90, 0, true, -270},
      {90, 0, false, 90},   {0, 90, true, -90},   {45, 45, true, 0},     {45, 45, false, 0},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(Rotator::GetAngleDistance(c.to, c.from, c.clockwise), c.distance)
        << c.from << " -> " << c.to << (c.clockwise ? " clockwise" : " counter-clockwise");

  GameObject* go = Make("Dial");
  go->transform()->SetLocalRotation(10);
  auto* rotator = static_cast<Rotator*>(TX::RotateTo(go->transform(), 350, 1));
  EXPECT_FLOAT_EQ(rotator->angleDistance, -20);
  Frames(32);
  EXPECT_FLOAT_EQ(go->transform()->localRotation(), 0);  // halfway, through 0
  Frames(31);
  EXPECT_FLOAT_EQ(go->transform()->localRotation(), -9.6875f);
  EXPECT_TRUE(rotator->enabled());
  Frames(1);
  EXPECT_EQ(go->transform()->localRotation(), 350);  // the same orientation, exactly the final angle
  EXPECT_FALSE(rotator->enabled());

  // World space: the parent's turn is taken into account.
  GameObject* parent = Make("Parent");
  parent->transform()->SetLocalRotation(30);
  GameObject* child = Make("Child", parent);
  TX::RotateTo(child->transform(), 90, 0.5f, true, false);
  Frames(32);
  EXPECT_FLOAT_EQ(child->transform()->rotation(), 90);
  EXPECT_FLOAT_EQ(child->transform()->localRotation(), 60);
}

TEST_F(ChangersTest, AOneSecondChangeTakesSixtyFourFramesAndStepsFromTheNextFrameOn) {
  GameObject* go = Make("Box");
  auto* mover = static_cast<Mover*>(TX::MoveTo(go->transform(), 64, 0, 1));
  EXPECT_EQ(go->transform()->localPosition().x, 0);  // nothing moves at the call
  EXPECT_EQ(RunUntilIdle(mover), 64);
  EXPECT_EQ(go->transform()->localPosition(), (Vector3{64, 0, 0}));
  EXPECT_EQ(mover->changingTime, 0);

  // A running mover restarted from another component's Update, which runs
  // before the mover's in the frame: that frame adds no step.
  auto* hook = Make("Hook")->AddComponent<MotionTest::FrameHook>();
  Frames(1);
  TX::MoveTo(go->transform(), 0, 0, 1);  // steps after the hook from now on
  Frames(2);
  EXPECT_EQ(go->transform()->localPosition().x, 62);
  hook->once = [&] { TX::MoveTo(go->transform(), 30, 0, 0.5f); };
  Frames(1);
  EXPECT_EQ(go->transform()->localPosition().x, 62);
  EXPECT_EQ(mover->startValue.x, 62);
  Frames(1);
  EXPECT_EQ(go->transform()->localPosition().x, 61);
  EXPECT_EQ(RunUntilIdle(mover), 31);

  // Time scale counts: half speed takes twice the frames.
  engine_.TimeData().timeScale = 0.5f;
  EXPECT_EQ(RunUntilIdle(TX::MoveTo(go->transform(), 1, 0, 0.25f)), 32);
}

TEST_F(ChangersTest, AChangeWhoseStartIsItsEndFinishesOnItsFirstFrameWithItsMessage) {
  GameObject* receiver = Make("Receiver");
  auto* probe = receiver->AddComponent<ArrivalProbe>();
  GameObject* go = Make("Still");
  go->AddComponent<Platform::SpriteRenderer>();
  std::vector<Changer*> changers = {
      TX::MoveTo(go->transform(), 0, 0, 1),
      TX::ScaleTo(go->transform(), {1, 1}, 1),
      TX::RotateTo(go->transform(), 0, 1),
      TX::ChangeOpacityTo(go, 1, 1),
  };
  for (Changer* c : changers) c->SetFinalMessage(receiver, "OnFinish");
  Frames(1);
  for (Changer* c : changers) EXPECT_FALSE(c->enabled()) << c->GetType().Name();
  EXPECT_EQ(probe->received.size(), changers.size());

  // A Bezier move with a handle leaves its line and so runs its whole time.
  GameObject* curved = Make("Curved");
  Changer* bezier = TX::BezierMoveTo(curved->transform(), 0, 0, 1, {0, 2}, {0, 0});
  Frames(1);
  EXPECT_TRUE(bezier->enabled());
  EXPECT_GT(curved->transform()->localPosition().y, 0);
  EXPECT_EQ(RunUntilIdle(bezier), 63);
  EXPECT_EQ(curved->transform()->localPosition(), (Vector3{0, 0, 0}));
  GameObject* flat = Make("Flat");
  Changer* flatBezier = TX::BezierMoveTo(flat->transform(), 0, 0, 1);
  Frames(1);
  EXPECT_FALSE(flatBezier->enabled());

  // No time at all completes on the first frame too (the chat jumps so).
  Changer* jump = TX::MoveTo(go->transform(), 5, 6, 0);
  Frames(1);
  EXPECT_FALSE(jump->enabled());
  EXPECT_EQ(go->transform()->localPosition(), (Vector3{5, 6, 0}));
}

TEST_F(ChangersTest, ASecondCallWhileRunningRestartsFromHereAndFinishesOnceAtTheLastTarget) {
  GameObject* receiver = Make("Receiver");
  auto* probe = receiver->AddComponent<ArrivalProbe>();
  GameObject* go = Make("Box");
  Changer* first = TX::MoveTo(go->transform(), 10, 0, 1);
  first->SetFinalMessage(receiver, "OnArrivedToTarget", Platform::Ref<Platform::Object>(go));
  int finishes = 0;
  first->Finished().Add([&](Changer* sender) {
    EXPECT_EQ(sender, first);
    EXPECT_FALSE(sender->enabled());  // already idle for the subscribers
    ++finishes;
  });
  Frames(32);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 5);
  Changer* second = TX::MoveTo(go->transform(), 5, 20, 1);
  EXPECT_EQ(second, first);  // the same changer
  EXPECT_EQ(go->GetComponents<Mover>().size(), 1u);
  Frames(32);
  EXPECT_EQ(go->transform()->localPosition(), (Vector3{5, 10, 0}));  // from (5, 0), not from the old start
  EXPECT_EQ(finishes, 0);
  Frames(32);
  EXPECT_EQ(go->transform()->localPosition(), (Vector3{5, 20, 0}));
  EXPECT_EQ(finishes, 1);
  EXPECT_EQ(probe->received, (std::vector<std::string>{"OnArrivedToTarget(Box)"}));

  // A later caller that sets no message still sends the earlier one.
  TX::MoveTo(go->transform(), 0, 0, 0.5f);
  Frames(32);
  EXPECT_EQ(probe->received.size(), 2u);
  EXPECT_EQ(finishes, 2);

  // Stop: idle where it is, no event, no message.
  TX::MoveTo(go->transform(), 8, 0, 1);
  Frames(16);
  first->Stop();
  Frames(64);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 2);
  EXPECT_EQ(finishes, 2);
  EXPECT_EQ(probe->received.size(), 2u);

  // A receiver that is gone counts as none: the move still finishes quietly.
  Platform::Destroy(receiver);
  Frames(1);
  TX::MoveTo(go->transform(), 0, 0, 0.25f);
  Frames(16);
  EXPECT_EQ(finishes, 3);
  EXPECT_EQ(log_.Count(Platform::LogLevel::Error), 0) << log_.Dump();
}

TEST_F(ChangersTest, ASubscriberMayLaunchTheSameChangerAgain) {
  GameObject* go = Make("PingPong");
  Changer* mover = TX::MoveTo(go->transform(), 1, 0, 0.25f);
  int legs = 0;
  mover->Finished().Add([&](Changer*) {
    if (++legs < 3) TX::MoveTo(go->transform(), legs % 2 ? 0 : 1, 0, 0.25f);
  });
  Frames(16);
  EXPECT_EQ(legs, 1);
  EXPECT_TRUE(mover->enabled());
  Frames(16);
  EXPECT_EQ(legs, 2);
  EXPECT_EQ(go->transform()->localPosition().x, 0);
  Frames(16);
  EXPECT_EQ(legs, 3);
  EXPECT_FALSE(mover->enabled());
}

TEST_F(ChangersTest, MoveToReusesABezierMoverWithItsLastHandles) {
  GameObject* go = Make("Item");
  Changer* bezier = TX::BezierMoveTo(go->transform(), 4, 0, 1, {0, 8}, {0, 8});
  RunUntilIdle(bezier);
  EXPECT_EQ(go->transform()->localPosition(), (Vector3{4, 0, 0}));

  Changer* again = TX::MoveTo(go->transform(), 0, 0, 1);
  EXPECT_EQ(again, bezier);
  EXPECT_EQ(go->GetComponents<Mover>().size(), 1u);
  auto* curve = static_cast<BezierMover*>(again);
  EXPECT_EQ(curve->xH0, 4);  // the new start plus the kept handle
  EXPECT_EQ(curve->yH0, 8);
  Frames(32);
  // Halfway along the curve: 3/4 of the handles' height.
  EXPECT_FLOAT_EQ(go->transform()->localPosition().y, 6);
  EXPECT_FLOAT_EQ(go->transform()->localPosition().x, 2);
  RunUntilIdle(again);
  EXPECT_EQ(go->transform()->localPosition(), (Vector3{0, 0, 0}));
}

TEST_F(ChangersTest, MovesWriteZeroForZAndScalesOneForZ) {
  GameObject* parent = Make("Parent");
  parent->transform()->SetLocalPosition({100, 50, 3});
  GameObject* go = Make("Deep", parent);
  go->transform()->SetLocalPosition({1, 2, 7});
  go->transform()->SetLocalScale({2, 2, 5});

  TX::MoveTo(go->transform(), 110, 60, 0.5f, true);
  TX::ScaleTo(go->transform(), {3, 4}, 0.5f);
  Frames(32);
  EXPECT_EQ(go->transform()->position(), (Vector3{110, 60, 0}));
  EXPECT_EQ(go->transform()->localScale(), (Vector3{3, 4, 1}));

  // Move: relative to where it stands, locally.
  Changer* move = TX::Move(go->transform(), -5, 5, 0.25f);
  RunUntilIdle(move);
  EXPECT_EQ(go->transform()->localPosition(), (Vector3{5, 15, 0}));
}

TEST_F(ChangersTest, OpacityFadesTheBranchFromTheFirstStepOn) {
  GameObject* figure = Make("Figure");
  auto* body = Make("Body", figure)->AddComponent<Platform::SpriteRenderer>();
  body->SetColor({1, 1, 1, 0.5f});

  Changer* fade = TX::ChangeOpacity(figure, 0.8f, 0, 1);
  EXPECT_FLOAT_EQ(body->color().a, 0.5f);  // nothing written at the call
  Frames(16);
  EXPECT_FLOAT_EQ(BranchExtensionMethods::GetBranchOpacity(figure), 0.6f);
  EXPECT_FLOAT_EQ(body->color().a, 0.3f);
  // ChangeOpacityTo starts from the node's current opacity.
  auto* changer = static_cast<OpacityChanger*>(TX::ChangeOpacityTo(body, 1, 0.5f));
  EXPECT_NE(static_cast<Changer*>(changer), fade);  // the body's own changer
  EXPECT_FLOAT_EQ(changer->startValue, 1);
  TX::ChangeOpacityTo(figure, 1, 0.5f);
  EXPECT_FLOAT_EQ(static_cast<OpacityChanger*>(fade)->startValue, 0.6f);
  Frames(32);
  EXPECT_FLOAT_EQ(body->color().a, 0.5f);
  EXPECT_FALSE(fade->enabled());
}

TEST_F(ChangersTest, AVolumeFadeDrivesOnlyItsOwnSource) {
  GameObject* go = Make("Speaker");
  auto* music = go->AddComponent<Platform::AudioSource>();
  auto* voice = go->AddComponent<Platform::AudioSource>();
  music->SetVolume(0.9f);
  voice->SetVolume(0.6f);
  Changer* voiceFade = TX::ChangeVolumeTo(voice, 0.2f, 1);
  Frames(16);

  Changer* musicFade = TX::ChangeVolumeTo(music, 0, 1);
  EXPECT_NE(musicFade, voiceFade);
  EXPECT_EQ(go->GetComponents<AudioSourceVolumeChanger>().size(), 2u);
  Frames(32);
  EXPECT_FLOAT_EQ(music->volume(), 0.45f);
  EXPECT_FLOAT_EQ(voice->volume(), 0.3f);
  EXPECT_TRUE(voiceFade->enabled());  // its own time, untouched by the other fade
  Frames(16);
  EXPECT_FLOAT_EQ(voice->volume(), 0.2f);
  EXPECT_FALSE(voiceFade->enabled());
  Frames(16);
  EXPECT_EQ(music->volume(), 0);

  // ChangeVolume starts from the given volume at once.
  EXPECT_EQ(TX::ChangeVolume(voice, 1, 0, 1), voiceFade);
  EXPECT_EQ(voice->volume(), 1);
}

TEST_F(ChangersTest, TheSnapshotListsEachChangerWithItsState) {
  GameObject* go = Make("Box");
  TX::MoveTo(go->transform(), 8, 0, 1);
  TX::ChangeOpacity(go, 1, 0, 0.25f);
  Frames(32);
  const Platform::Json changers = Platform::Snapshot::Take()["changers"];
  ASSERT_EQ(changers.size(), 2u);
  EXPECT_EQ(changers[0]["path"], "/Box");
  EXPECT_EQ(changers[0]["kind"], "Mover");
  EXPECT_EQ(changers[0]["running"], true);
  EXPECT_EQ(changers[0]["value"], Platform::Json::array({4.0, 0.0}));
  EXPECT_EQ(changers[0]["final"], Platform::Json::array({8.0, 0.0}));
  EXPECT_EQ(changers[1]["kind"], "OpacityChanger");
  EXPECT_EQ(changers[1]["running"], false);
  EXPECT_EQ(changers[1]["value"], 0.0);
}

}  // namespace
