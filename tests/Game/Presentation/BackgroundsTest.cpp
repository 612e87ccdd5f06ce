/*
 * Checks how the story's backgrounds are shown, recorded, slid and restored. SetBackground()
 * switches one named child object on and the previous one off and writes the name to the save
 * record, which also brings the two tint layers back. The fixture counts active children to prove
 * that no second background is up. The restart test saves through one screen, destroys it and
 * builds another from the stored values, so it covers both what is carried over and what is left
 * behind.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Game/Presentation/StoryScreenFixture.h"
#include "Persistence/SaveManager.h"
#include "Platform/Core/Log.h"
#include "Presentation/ActionBgFadeShow.h"
#include "Presentation/ActionBgFlashbackShow.h"
#include "Presentation/ActionMoveBackground.h"

using Platform::GameObject;
using Presentation::BackgroundsManeger;

namespace {

// The screenplay generator's background IDs: the story needs an object for each.
const std::vector<std::string> kStoryBackgrounds = {
    "director_office", "corridor_university", "lecture_hall",   "schoolyard3", "schoolyard2", "schoolyard1", "library",
    "street",          "cafe_darwins",        "chloe_room",     "secret_room", "hut_by_lake", "hut_inside",  "forest1",
    "private_house",   "hall_house",          "bedroom_parents"};

struct BackgroundsTest : StoryUi::StoryScreenFixture {
  Persistence::SaveData& Record() { return Persistence::SaveManager::SaveData(); }
  int ActiveBackgrounds() const {
    int active = 0;
    // Child() gives null for an unknown name, so this relies on the template having an object for
    // each ID; the first test asserts that before it counts. The tint layers are not in the list
    // and don't count.
    for (const std::string& id : kStoryBackgrounds) active += Child(id)->activeSelf() ? 1 : 0;
    return active;
  }
  GameObject* Child(const std::string& id) const {
    for (const auto& child : backgrounds->gameObject()->Children())
      if (child->name() == id) return child.get();
    return nullptr;
  }
};

}  // namespace

TEST_F(BackgroundsTest, TheTemplateHasEveryStoryBackgroundAndShowsTheRecordsDefault) {
  for (const std::string& id : kStoryBackgrounds) {
    GameObject* child = Child(id);
    ASSERT_NE(child, nullptr) << id;
    auto* image = child->GetComponent<Platform::Image>();
    ASSERT_NE(image, nullptr) << id;
    EXPECT_TRUE(image->sprite()) << id << ": the sprite did not load";
    EXPECT_FALSE(image->raycastTarget()) << id;
  }
  EXPECT_EQ(Shown(), "private_house");
  EXPECT_EQ(ActiveBackgrounds(), 1);
  EXPECT_EQ(Snap("background"), "private_house");
  // A fresh record has no tint: both layers are off.
  EXPECT_FALSE(backgrounds->Fade()->gameObject()->activeSelf());
  EXPECT_FALSE(backgrounds->Flashback()->gameObject()->activeSelf());
}

TEST_F(BackgroundsTest, ChangingShowsExactlyOneAndTheSameNameChangesNothingAtAll) {
  backgrounds->SetBackground("library");
  EXPECT_EQ(Shown(), "library");
  EXPECT_TRUE(Child("library")->activeSelf());
  EXPECT_FALSE(Child("private_house")->activeSelf());
  EXPECT_EQ(ActiveBackgrounds(), 1);
  EXPECT_EQ(Record().currentBackground, "library");

  // Already shown: not even the record is written.
  Record().currentBackground = "elsewhere";
  // A call that took the normal path would write "library" back, so the planted value survives
  // only if SetBackground() leaves the record alone.
  backgrounds->SetBackground("library");
  EXPECT_EQ(Record().currentBackground, "elsewhere");
  EXPECT_TRUE(Child("library")->activeSelf());
}

TEST_F(BackgroundsTest, AnIdWithoutAnObjectIsLoggedByNameAndLeavesNoBackgroundShown) {
  Platform::LogCapture log;
  // The old background goes off and the new ID is recorded even though nothing can be shown for
  // it.
  backgrounds->SetBackground("moon_base");
  EXPECT_TRUE(log.Contains("moon_base", Platform::LogLevel::Error)) << log.Dump();
  EXPECT_EQ(ActiveBackgrounds(), 0);
  EXPECT_EQ(Record().currentBackground, "moon_base");
  EXPECT_TRUE(Snap("background").is_null());
  // The tint layers are no backgrounds, whatever they are called.
  backgrounds->SetBackground("Flashback");
  EXPECT_FALSE(backgrounds->Flashback()->gameObject()->activeSelf());

  backgrounds->SetBackground("street");
  EXPECT_EQ(Shown(), "street");
  EXPECT_EQ(ActiveBackgrounds(), 1);
}

TEST_F(BackgroundsTest, TheSlideStartsAfterItsDelayWhileTheStoryGoesOnAndIsCancelledWithItsObject) {
  backgrounds->SetBackground("street");
  Platform::Transform* street = Child("street")->transform();
  auto* step = GameObject::Create("Slide")->AddComponent<Presentation::ActionMoveBackground>();
  step->x = -300;
  step->time = 1;
  step->delay = 0.5f;
  step->Execute();
  EXPECT_FALSE(step->IsExecuting());
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(street->localPosition().x, 0);
  Seconds(0.5f);
  // One second in, the slide is halfway: 0.5 s of delay and 0.5 s of its 1 s. The wide bounds only
  // ask that it is under way, whatever its easing.
  EXPECT_LT(street->localPosition().x, -10);
  EXPECT_GT(street->localPosition().x, -290);
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(street->localPosition().x, -300);

  step->x = 200;
  step->Execute();
  // Switched off while the delay still runs. Two seconds are longer than the 1.5 s of delay and
  // slide together, so a slide that was not cancelled would have reached 200.
  step->gameObject()->SetActive(false);
  Seconds(2);
  EXPECT_FLOAT_EQ(street->localPosition().x, -300);
}

// A restart is a new process: a new engine that reads what was stored.
TEST(BackgroundsRestartTest, TheBackgroundAndBothTintsComeBackButTheSlideDoesNot) {
  std::map<std::string, std::string> stored;
  {
    StoryUi::StoryScreen run;
    run.backgrounds->SetBackground("hut_inside");
    auto* dim = GameObject::Create("Dim")->AddComponent<Presentation::ActionBgFadeShow>();
    dim->finishAlpha = 0.6f;
    dim->time = 0.5f;
    dim->Execute();
    auto* flashback = GameObject::Create("Flashback")->AddComponent<Presentation::ActionBgFlashbackShow>();
    flashback->time = 0;
    flashback->Execute();
    // The slide takes 0.2 s and is over well before the save, so the 0 expected after the restart
    // shows that the position isn't restored.
    run.backgrounds->MoveBackground(-250, 0.2f);
    run.Seconds(1);
    ASSERT_TRUE(Persistence::SaveManager::Save());
    // Copied out before the block ends, because the first screen is destroyed there. The cast
    // relies on the current store being the in-memory one.
    stored = static_cast<Platform::MemoryPreferencesStore&>(Platform::Preferences::Store()).DurableValues();
  }
  StoryUi::StoryScreen run(std::make_unique<Platform::MemoryPreferencesStore>(stored));
  EXPECT_EQ(run.Shown(), "hut_inside");
  EXPECT_EQ(Platform::Snapshot::Take()["background"], "hut_inside");
  Presentation::FadeController* dim = run.backgrounds->Fade();
  EXPECT_TRUE(dim->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(dim->image()->alpha(), 0.6f);
  Presentation::FadeController* flashback = run.backgrounds->Flashback();
  EXPECT_TRUE(flashback->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(flashback->image()->alpha(), 1);
  EXPECT_FLOAT_EQ(run.backgrounds->currentBackground->localPosition().x, 0);
}
