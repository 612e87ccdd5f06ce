/*
 * Plays clips on small object trees and compares the animated properties with values worked out by
 * hand. An animator on the root finds each curve's target by a path relative to itself, with the
 * empty path meaning the root, and writes the value for the current clip time. The second test
 * covers targets that cannot be found: they are reported, and the animation runs on.
 */
#include <gtest/gtest.h>

#include <string>

#include "AnimatorFixture.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/RectTransform.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Image.h"

namespace {

using namespace Platform;

class AnimatorCurves : public AnimatorFixture {};

TEST_F(AnimatorCurves, DriveChildrenByRelativePath) {
  // Keys are written as [time, value] pairs or as objects. A single number for localScale fills
  // the three axes, and constant interpolation holds a value until the next key.
  const char* json = R"({
    "states": [{"name": "Open", "clip": "open"}],
    "clips": {"open": {"duration": 1, "curves": [
      {"path": "Panel", "property": "CanvasGroup.alpha", "keys": [[0, 0], [0.5, 1]]},
      {"path": "Panel/Title", "property": "RectTransform.anchoredPosition.y", "keys": [[0, -100], [1, 0]]},
      {"path": "Panel/Title", "property": "Image.color", "keys": [{"time": 0, "value": "#FF000000"},
                                                                  {"time": 1, "value": [0, 0, 1, 1]}]},
      {"path": "Panel/Badge", "property": "active", "keys": [[0, false], [0.25, true], [0.75, 0]]},
      {"path": "", "property": "Transform.localScale", "interpolation": "constant",
       "keys": [[0, 0.5], [0.5, [1, 2, 1]]]}
    ]}}
  })";
  auto* root = GameObject::Create("Window");
  auto* panel = GameObject::Create("Panel", root->transform());
  auto* group = panel->AddComponent<CanvasGroup>();
  auto* title = GameObject::Create("Title", panel->transform());
  title->UseRectTransform();
  auto* image = title->AddComponent<Image>();
  // The cast is valid because UseRectTransform was called above; the pointer is fetched after that
  // call.
  auto* rect = static_cast<RectTransform*>(title->transform());
  // The x of 7 would reveal a y curve that also writes x. The 3 is overwritten by the animation.
  rect->SetAnchoredPosition({7, 3});
  auto* badge = GameObject::Create("Badge", panel->transform());
  root->AddComponent<Animator>()->SetController(Controller(json));

  engine.Step(kFrame);
  // One frame is 1/60 s of a 0.5 s ramp from 0 to 1: (1/60) / 0.5 = 1/30.
  EXPECT_NEAR(group->alpha(), 1.0f / 30, 1e-4f);
  EXPECT_FALSE(badge->activeSelf());
  EXPECT_EQ(root->transform()->localScale(), Vector3(0.5f, 0.5f, 0.5f));
  engine.Run(14, kFrame);  // 0.25 s
  EXPECT_NEAR(group->alpha(), 0.5f, 1e-4f);
  // A quarter of the way from -100 to 0 is -75. In the same way red has fallen from 1 to 0.75 and
  // blue has risen to 0.25.
  EXPECT_NEAR(rect->anchoredPosition().y, -75, 1e-3f);
  EXPECT_EQ(rect->anchoredPosition().x, 7) << "the other axis is left alone";
  EXPECT_NEAR(image->color().r, 0.75f, 1e-4f);
  EXPECT_NEAR(image->color().b, 0.25f, 1e-4f);
  // The key at 0.25 s already holds on the frame that reaches it.
  EXPECT_TRUE(badge->activeSelf());
  engine.Run(15, kFrame);  // 0.5 s
  EXPECT_EQ(group->alpha(), 1.0f);
  EXPECT_EQ(root->transform()->localScale(), Vector3(1, 2, 1));
  engine.Run(30, kFrame);  // 1 s, the end
  EXPECT_EQ(rect->anchoredPosition(), Vector2(7, 0));
  EXPECT_EQ(image->color(), Color(0, 0, 1, 1));
  // The badge's last key, at 0.75 s, is the number 0, which is read as false.
  EXPECT_FALSE(badge->activeSelf());
}

TEST_F(AnimatorCurves, MissingObjectsAndComponentsAreReportedOnce) {
  const char* json = R"({
    "states": [{"name": "Open", "clip": "open", "loop": true}],
    "clips": {"open": {"duration": 0.5, "curves": [
      {"path": "Nowhere", "property": "CanvasGroup.alpha", "keys": [[0, 0], [0.5, 1]]},
      {"path": "Panel", "property": "CanvasGroup.alpha", "keys": [[0, 0], [0.5, 1]]},
      {"path": "", "property": "Transform.localScale.x", "keys": [[0, 2]]}
    ]}}
  })";
  LogCapture log;
  auto controller = Controller(json, "Animators/Popup");
  for (const char* name : {"A", "B"}) {
    auto* root = GameObject::Create(name);
    GameObject::Create("Panel", root->transform());  // no canvas group
    root->AddComponent<Animator>()->SetController(controller);
  }
  // Two objects share the controller and 1.5 s makes three passes of the clip, yet two errors are
  // expected in total: one for the missing object, one for the missing component.
  engine.Run(90, kFrame);
  EXPECT_EQ(log.Count(LogLevel::Error), 2) << log.Dump();
  EXPECT_TRUE(log.Contains("\"Animators/Popup\", clip \"open\": no object at path \"Nowhere\"")) << log.Dump();
  EXPECT_TRUE(log.Contains("has no CanvasGroup")) << log.Dump();
  // The last curve sets x to 2 on A and B; a fresh object must still start at 1.
  EXPECT_EQ(GameObject::Create("C")->transform()->localScale().x, 1.0f);
}

}  // namespace
