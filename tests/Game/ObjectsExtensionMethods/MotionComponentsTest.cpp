// The stand-alone motion components: ObjectMover's tweens there and back,
// TransformReceiver copying another object's movement, and the texture
// scroll of SpriteTextureScroller.
#include <gtest/gtest.h>

#include <cmath>

#include "MotionTestSupport.h"
#include "ObjectsExtensionMethods/ObjectMover.h"
#include "ObjectsExtensionMethods/SpriteTextureScroller.h"
#include "ObjectsExtensionMethods/TransformReceiver.h"
#include "Platform/Core/Transform.h"
#include "Platform/UI/Image.h"

namespace {

using namespace ObjectsExtensionMethods;
using Platform::GameObject;
using Platform::Vector2;
using Platform::Vector3;

class MotionComponentsTest : public MotionTest::RunFixture {};

TEST_F(MotionComponentsTest, ObjectMoverGoesToItsTargetAndBackAfterItsDelay) {
  GameObject* go = Make("Door");
  go->transform()->SetLocalPosition({1, 2, 0});
  auto* mover = go->AddComponent<ObjectMover>();
  mover->targetPosition = {5, 2, 0};
  mover->duration = 0.5f;
  mover->delayToStart = 0.25f;
  // The first frame records the start position. It has to run before any move, or MoveToStart
  // would have no correct place to return to.
  Frames(1);
  EXPECT_EQ(mover->startPosition, (Vector3{1, 2, 0}));

  // The delay does not apply in this direction: the door arrives after the 32 frames of its
  // duration alone.
  mover->MoveToTarget();
  Frames(32);
  EXPECT_EQ(go->transform()->localPosition(), (Vector3{5, 2, 0}));
  // Only the way back waits: 0.25 s is 16 frames without movement, and the 17th frame takes the
  // first step.
  mover->MoveToStart();
  Frames(16);
  EXPECT_EQ(go->transform()->localPosition(), (Vector3{5, 2, 0}));  // still waiting
  Frames(1);
  EXPECT_LT(go->transform()->localPosition().x, 5);
  Frames(32);
  EXPECT_EQ(go->transform()->localPosition(), (Vector3{1, 2, 0}));

  mover->delayToStart = 0;
  mover->MoveToTarget();
  Frames(32);
  mover->MoveToStart();
  Frames(1);
  EXPECT_LT(go->transform()->localPosition().x, 5);  // at once
}

TEST_F(MotionComponentsTest, TransformReceiverCopiesTheChosenAxesAndTheActiveFlag) {
  GameObject* target = Make("Target");
  target->transform()->SetLocalPosition({10, 10, 4});
  GameObject* follower = Make("Follower");
  follower->transform()->SetLocalPosition({0, 0, 2});
  GameObject* holder = Make("Holder");
  // The holder stays inactive while the fields are filled, because the receiver picks its moved
  // transform and the target's starting position when it is activated.
  holder->SetActive(false);
  auto* receiver = holder->AddComponent<TransformReceiver>();
  receiver->targetTransform = target->transform();
  receiver->moveTransform = follower->transform();
  receiver->Y_Receive = false;
  receiver->isActiveReceive = true;
  holder->SetActive(true);
  EXPECT_EQ(receiver->movedTransform.get(), follower->transform());
  EXPECT_EQ(receiver->lastPosition, (Vector3{10, 10, 4}));

  Frames(3);  // a target standing still moves nothing
  EXPECT_EQ(follower->transform()->localPosition(), (Vector3{0, 0, 2}));
  // The target moves by (3, 10, 5). The follower adds only the x part to its own position, 0 + 3,
  // and does not jump to the target's place.
  target->transform()->SetLocalPosition({13, 20, 9});
  Frames(1);
  EXPECT_EQ(follower->transform()->localPosition(), (Vector3{3, 0, 2}));  // no y, never z
  Frames(1);
  EXPECT_EQ(follower->transform()->localPosition(), (Vector3{3, 0, 2}));  // once per move

  // The receiver sits on a separate holder, so it keeps running while the follower is inactive and
  // can switch it on again.
  target->SetActive(false);
  Frames(1);
  EXPECT_FALSE(follower->activeSelf());
  target->SetActive(true);
  Frames(1);
  EXPECT_TRUE(follower->activeSelf());

  // Without moveTransform it moves its own object.
  GameObject* self = Make("Self");
  self->SetActive(false);
  auto* own = self->AddComponent<TransformReceiver>();
  own->targetTransform = target->transform();
  self->SetActive(true);
  // Measured from (13, 20, 9), where the target stood at activation, the move is (1, 1, -9). Both
  // x and y are copied by default, z is not.
  target->transform()->SetLocalPosition({14, 21, 0});
  Frames(1);
  EXPECT_EQ(self->transform()->localPosition(), (Vector3{1, 1, 0}));
}

TEST_F(MotionComponentsTest, TheScrollerMovesTheTextureOffsetAndKeepsItBelowOneTurn) {
  GameObject* go = Make("Sky");
  go->UseRectTransform();
  auto* image = go->AddComponent<Platform::Image>();
  auto* scroller = go->AddComponent<SpriteTextureScroller>();
  scroller->scrollSpeed = {0.25f, -0.5f};
  Frames(1);  // takes its image before the first frame, then steps
  EXPECT_EQ(scroller->rend.get(), image);
  EXPECT_EQ(image->mainTextureOffset(), (Vector2{0.25f / 64, -0.5f / 64}));
  Frames(320);  // five seconds
  const Vector2 offset = image->mainTextureOffset();
  EXPECT_GT(offset.x, -1);
  EXPECT_LT(offset.x, 1);
  // 321 frames have run: 321 x 0.25 / 64 = 1.2539, which leaves 0.2539. Subtracting the floor
  // makes the check independent of the sign the wrapped offset has.
  EXPECT_NEAR(offset.x - std::floor(offset.x), 0.25f + 0.25f / 64, 1e-5f);  // 1.25 turns and a frame
  EXPECT_NEAR(offset.y - std::floor(offset.y), 0.5f - 0.5f / 64, 1e-5f);    // -2.5 turns and a frame
  EXPECT_GT(offset.y, -1);
}

}  // namespace
