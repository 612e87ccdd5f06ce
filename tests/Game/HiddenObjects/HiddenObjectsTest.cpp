// Hidden-object scenes: the indicator's listing order, line fades and the
// completeness check, stored and resumed progress, pixel-exact taps through
// the event system, and the fly variants' timings and particles. Frames are
// 1/64 s, so times add up exactly.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HiddenObjects/AlphaTest.h"
#include "HiddenObjects/HOAutomation.h"
#include "HiddenObjects/HOFlyAnimation.h"
#include "HiddenObjects/HOIndicator.h"
#include "HiddenObjects/HOIndicatorElement.h"
#include "HiddenObjects/HOObject.h"
#include "Persistence/SaveManager.h"
#include "Platform/Animation/Animator.h"
#include "Platform/Animation/AnimatorController.h"
#include "Platform/Automation/Snapshot.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/RectTransform.h"
#include "Platform/Data/Template.h"
#include "Platform/Prefs/MemoryPreferencesStore.h"
#include "Platform/Prefs/Preferences.h"
#include "Platform/Resources/Resources.h"
#include "Platform/Time/Time.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Platform/UI/Text.h"
#include "Support/TempDir.h"

namespace {

using namespace HiddenObjects;
using Platform::GameObject;
using Platform::Vector2;

// A power of two has an exact binary form, so summing frames gathers no rounding error. Durations
// such as 0.7 s (44.8 frames) still end between two frames, which is why the timing checks allow
// one frame of tolerance.
constexpr float kFrame = 1.0f / 64;

// Records the finish messages of a fly animation, with the game time.
class FlyProbe : public Platform::Behaviour {
  PLATFORM_OBJECT(FlyProbe, Platform::Behaviour)

 public:
  // Stays empty until the first finish message; Finish polls this to know when to stop running
  // frames.
  std::vector<double> finishes;
  void OnFlyFinished() { finishes.push_back(Platform::Time::time()); }
};

}  // namespace

// The probe is never handed to the animation, it just sits on the same object, so the message has
// to find this method by its registered name. Without the registration the list would stay empty
// and Finish would run to its limit.
REGISTER_TYPE(FlyProbe) { type.Method("OnFlyFinished", &FlyProbe::OnFlyFinished); }

namespace {

// A 100 x 100 disc of radius 40 (transparent corners) and a 100 x 100
// opaque square.
constexpr const char* kDisc =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><circle cx="50" cy="50" r="40" fill="#E07A5F"/></svg>)";
constexpr const char* kSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect x="0" y="0" width="100" height="100" fill="#81B29A"/></svg>)";

// One item to place in the scene. The name serves both as the object's name and as its nameID, and
// the sprite is a file name under Sprites/ without its extension.
struct ItemSpec {
  std::string name;
  const char* sprite = "disc";
  // Measured from the centre of the 1080 x 1920 canvas with y growing upward, so {0, 0} is tapped
  // at {540, 960}.
  Vector2 at{};
};

// Builds a small hidden-object scene on generated sprites and can play it over several runs. Build
// makes the scene, Find plays one item through, Leave stores the progress, and NewRun followed by
// Build comes back to it.
class HiddenObjectsTest : public ::testing::Test {
 protected:
  HiddenObjectsTest() {
    content_.WriteResource("Sprites/disc.svg", kDisc);
    content_.WriteResource("Sprites/square.svg", kSquare);
    NewRun();
  }

  // A new engine on the same preferences store: coming back to the scene.
  void NewRun() {
    // The old engine must be gone before the next is constructed. Plain assignment from
    // make_unique would build the new one while the old was still alive.
    engine_.reset();
    engine_ = std::make_unique<Platform::Engine>();
    Platform::Resources::Get().SetContentRoot(content_.Root());
    engine_->Scenes().CreateScene("HO");
    // The record is read from what the last run stored.
    auto store = std::make_unique<Platform::MemoryPreferencesStore>(durable_);
    // Preferences takes ownership in the move below, so the raw pointer is kept for Leave to read
    // from. It is good until the next NewRun installs another store.
    store_ = store.get();
    Platform::Preferences::Use(std::move(store));
  }

  // The scene: a canvas with the items under Items, then the indicator with
  // `lines` lines (drawn in that order), built inactive and activated at
  // once so that every Awake sees the whole tree.
  HOIndicator* Build(const std::vector<ItemSpec>& items, int lines) {
    // Puts the items on the canvas in the order given. That order is the child order, which
    // decides both what is drawn in front and what is listed first, so tests choose it with care.
    GameObject* root = GameObject::Create("Root");
    root->SetActive(false);
    canvas_ = GameObject::Create("Canvas", root->transform());
    canvas_->UseRectTransform();
    canvas_->AddComponent<Platform::Canvas>();
    // As large as the whole canvas and centred on it, so an item's offset from the anchor is also
    // its offset from the screen centre.
    GameObject* anchor = Ui("Items", canvas_, {}, {1080, 1920});
    for (const ItemSpec& spec : items) {
      GameObject* go = Ui(spec.name, anchor, spec.at, {100, 100});
      go->AddComponent<Platform::Image>()->SetSprite(std::string("Sprites/") + spec.sprite);
      go->AddComponent<AlphaTestClick>();
      go->AddComponent<HOObject>()->nameID = spec.name;
      go->AddComponent<HOFlyCollectedItemAnimation>()->setParentToNull = false;
    }
    GameObject* indicatorObject = Ui("Indicator", canvas_, {0, -800}, {1080, 300});
    // Close leads only out of Shown, so a test that finds the animator in Closed also knows that
    // Open was triggered before it.
    indicatorObject->AddComponent<Platform::Animator>()->SetController(Platform::AnimatorController::Parse(
        R"({"parameters": ["Open", "Close"], "defaultState": "Hidden",
            "states": [{"name": "Hidden"}, {"name": "Shown"}, {"name": "Closed"}],
            "transitions": [{"from": "Hidden", "trigger": "Open", "to": "Shown"},
                            {"from": "Shown", "trigger": "Close", "to": "Closed"}]})",
        "Indicator"));
    // The lines share one position because the tests read their names and active state, not their
    // layout. The indicator sits at y -800, well away from the items.
    for (int i = 0; i < lines; ++i) {
      GameObject* line = Ui("Line" + std::to_string(i + 1), indicatorObject, {0, 0}, {400, 80});
      line->AddComponent<Platform::Text>();
      line->AddComponent<HOIndicatorElement>();
    }
    auto* indicator = indicatorObject->AddComponent<HOIndicator>();
    // Set while the root is still inactive, so the anchor is in place before the indicator wakes
    // on activation.
    indicator->itemAnchor = anchor->transform();
    root->SetActive(true);
    return indicator;
  }

  // Creates a child with a rect transform of the given anchored position and size.
  // UseRectTransform has to come before the cast, which is unchecked and relies on the transform
  // already being a RectTransform.
  static GameObject* Ui(const std::string& name, GameObject* parent, Vector2 at, Vector2 size) {
    GameObject* go = GameObject::Create(name, parent->transform());
    go->UseRectTransform();
    auto* rect = static_cast<Platform::RectTransform*>(go->transform());
    rect->SetAnchoredPosition(at);
    rect->SetSizeDelta(size);
    return go;
  }

  void Frames(int n) { engine_->Run(n, kFrame); }
  // Rounds to the nearest whole frame: 1.1 s is 70.4 and runs 70 frames, 0.4 s is 25.6 and runs
  // 26.
  void Seconds(double s) { Frames(static_cast<int>(s * 64 + 0.5)); }

  // Gives one entry per line in line order. A line that is switched off becomes "-" instead of
  // being dropped, so a test can tell which line was freed and which was refilled.
  static std::vector<std::string> Shown(HOIndicator& indicator) {
    std::vector<std::string> names;
    for (HOIndicatorElement* line : indicator.Lines())
      names.push_back(line->gameObject()->activeSelf() ? line->NameID() : "-");
    return names;
  }
  // Also finds items that were collected and are now inactive, which the resume test relies on.
  // Gives null for an unknown name.
  static HOObject* Item(HOIndicator& indicator, const std::string& name) {
    for (HOObject* item : indicator.Items())
      if (item->NameID() == name) return item;
    return nullptr;
  }
  // A tap through the event system at reference point `p`.
  void TapAt(Vector2 p) {
    // The frame after the tap lets the flight begin, so callers can ask IsFlying straight away.
    Platform::EventSystem::Get().Tap(p);
    Frames(1);
  }
  // Taps the item where the automation says and lets it fly home (1 frame,
  // 0.7 s, 0.3 s fade).
  void Find(HOIndicator& indicator, const std::string& name) {
    // A failed ASSERT in a helper leaves just the helper: the test is marked as failed but its
    // next statements still run.
    HOObject* item = Item(indicator, name);
    ASSERT_NE(item, nullptr) << name;
    auto point = HOAutomation::TapPoint(*item);
    ASSERT_TRUE(point) << name << " has no tappable pixel";
    TapAt(*point);
    ASSERT_TRUE(item->IsFlying()) << name;
    // The flight takes 45 whole frames and the fade 20, so 70 frames are enough for the item to be
    // gone. They do not cover the 0.4 s fade of a line that gets no next item; tests that need it
    // wait longer themselves.
    Seconds(1.1);
    ASSERT_FALSE(item->gameObject()->activeSelf()) << name;
  }
  // Leaves the scene: the indicator is disabled, as an unload does.
  void Leave() {
    // Disabling comes first because it is what makes the indicator write its progress. The record
    // and the durable values read afterwards then hold the state at leaving: record_ is for the
    // checks, durable_ is what NewRun starts from.
    canvas_->SetActive(false);
    record_ = Persistence::SaveManager::SaveData();
    durable_ = store_->DurableValues();
  }

  // Declared before the engine and so destroyed after it, which keeps the sprite files in place
  // for as long as the engine lives.
  TestSupport::ContentDir content_;
  // Empty at first, so the first run starts without stored progress; Leave fills it for the next
  // one.
  std::map<std::string, std::string> durable_;
  Platform::MemoryPreferencesStore* store_ = nullptr;
  Persistence::SaveData record_;
  std::unique_ptr<Platform::Engine> engine_;
  GameObject* canvas_ = nullptr;
  Platform::LogCapture log_;
};

// Spaced apart, so no item covers another.
std::vector<ItemSpec> Apart(std::initializer_list<const char*> names) {
  // Centres are 150 apart and the sprites 100 wide, which leaves gaps of 50. Five names land at x
  // -400, -250, -100, 50 and 200, all within the canvas.
  std::vector<ItemSpec> items;
  float x = -400;
  for (const char* n : names) {
    items.push_back({n, "disc", {x, 300}});
    x += 150;
  }
  return items;
}

// The waiting items form a stack with the last child on top. From a to e, two lines take e and d,
// and then c, b and a follow, each going to whichever line its predecessor left.
TEST_F(HiddenObjectsTest, ListsFromTheLastItemBackwardsAndRefillsTheLineThatWasFreed) {
  HOIndicator* indicator = Build(Apart({"a", "b", "c", "d", "e"}), 2);
  Frames(1);
  EXPECT_EQ(Shown(*indicator), (std::vector<std::string>{"e", "d"}));
  EXPECT_TRUE(Item(*indicator, "e")->Interactable());
  // Listing is what makes an item tappable, so at the start three of the five items do not react.
  EXPECT_FALSE(Item(*indicator, "a")->Interactable()) << "an item waiting on the stack is not tappable";
  Find(*indicator, "d");
  EXPECT_EQ(Shown(*indicator), (std::vector<std::string>{"e", "c"})) << "the next item takes the freed second line";
  Find(*indicator, "e");
  EXPECT_EQ(Shown(*indicator), (std::vector<std::string>{"b", "c"}));
  Find(*indicator, "b");
  EXPECT_EQ(Shown(*indicator), (std::vector<std::string>{"a", "c"})) << "the first item in child order comes last";
}

// With two items for four lines the stack is empty from the start. A find then has nothing to put
// in its line, so the line fades out instead of being refilled.
TEST_F(HiddenObjectsTest, ExtraLinesAreOffAndTheLastFindFadesItsLineBeforeClose) {
  HOIndicator* indicator = Build(Apart({"a", "b"}), 4);
  Frames(1);
  EXPECT_EQ(Shown(*indicator), (std::vector<std::string>{"b", "a", "-", "-"}));
  Find(*indicator, "b");
  // Its line fades (0.4 s) as the stack is empty; the other is still listed.
  Seconds(0.5);
  EXPECT_EQ(Shown(*indicator), (std::vector<std::string>{"-", "a", "-", "-"}));
  EXPECT_TRUE(indicator->animator()->IsInState("Shown")) << "opened at the start";

  HOObject* last = Item(*indicator, "a");
  TapAt(*HOAutomation::TapPoint(*last));
  // Ends between two events. The item is gone after about 65 frames, while its line needs some 26
  // more to fade, so at frame 71 the line is still active and the indicator not yet closed. The
  // 0.4 s wait further down covers the rest.
  Seconds(1.1);  // arrived and gone; its line fades now
  ASSERT_FALSE(last->gameObject()->activeSelf());
  EXPECT_TRUE(indicator->Lines()[1]->gameObject()->activeSelf());
  EXPECT_TRUE(indicator->animator()->IsInState("Shown")) << "Close waits for the last line's fade";
  Seconds(0.4);
  EXPECT_FALSE(indicator->Lines()[1]->gameObject()->activeSelf());
  EXPECT_TRUE(indicator->animator()->IsInState("Closed"));

  Leave();
  EXPECT_TRUE(record_.hoNameObjecs.empty()) << "a finished scene leaves nothing to resume";
}

// Plays two of five items, leaves, and returns with the same five built again. The saved names
// alone decide which of them are still in play.
TEST_F(HiddenObjectsTest, LeavingMidSceneStoresWhatIsLeftAndComingBackListsItAsAtAFreshStart) {
  HOIndicator* indicator = Build(Apart({"a", "b", "c", "d", "e"}), 2);
  Frames(1);
  Find(*indicator, "d");
  Find(*indicator, "e");
  ASSERT_EQ(Shown(*indicator), (std::vector<std::string>{"b", "c"}));
  Leave();
  // Lines first (child order), then the stack from its top down.
  EXPECT_EQ(record_.hoNameObjecs, (std::vector<std::string>{"b", "c", "a"}));

  NewRun();
  // The new run's store was filled from the durable values alone, so equality here shows that the
  // names went through storage.
  EXPECT_EQ(Persistence::SaveManager::SaveData().hoNameObjecs, record_.hoNameObjecs)
      << "the record was stored, not only changed in memory";
  indicator = Build(Apart({"a", "b", "c", "d", "e"}), 2);
  Frames(1);
  EXPECT_FALSE(Item(*indicator, "d")->gameObject()->activeSelf()) << "found before";
  EXPECT_FALSE(Item(*indicator, "e")->gameObject()->activeSelf());
  // What remains is a, b, c in child order, and the last child again goes first: c on line one, b
  // on line two, a waiting. Following the saved order b, c, a would have given a different list.
  EXPECT_EQ(Shown(*indicator), (std::vector<std::string>{"c", "b"})) << "listed in child order, not the saved order";
}

TEST_F(HiddenObjectsTest, AnItemInFlightWhenTheSceneIsLeftIsStillToBeFound) {
  HOIndicator* indicator = Build(Apart({"a", "b", "c"}), 2);
  Frames(1);
  // Runs a single frame of a flight that takes 0.7 s, so c is still in the air when the scene is
  // left. It keeps its line until it arrives, hence its place at the head of the saved names.
  TapAt(*HOAutomation::TapPoint(*Item(*indicator, "c")));
  Leave();
  EXPECT_EQ(record_.hoNameObjecs, (std::vector<std::string>{"c", "b", "a"}));
}

TEST_F(HiddenObjectsTest, ATapOnATransparentCornerCountsForTheListedItemBelow) {
  // "top" (a disc, drawn later, in front) overlaps "under" (a square) with
  // its transparent corner; both are listed.
  HOIndicator* indicator = Build({{"under", "square", {0, 0}}, {"top", "disc", {60, 60}}}, 2);
  Frames(1);
  HOObject* top = Item(*indicator, "top");
  HOObject* under = Item(*indicator, "under");
  // The top disc's bottom-left corner, inside the square.
  const Vector2 centre{540, 960};
  // The point is (15, 15) from the centre. The square reaches to 50, so it is inside; the disc's
  // centre at (60, 60) is about 64 away, beyond its radius of 40, yet the point lies within the
  // disc's 100 x 100 rectangle.
  const Vector2 corner = centre + Vector2{60 - 45, 60 - 45};
  // Makes sure the disc's rectangle really is the front hit. Otherwise the tap would reach the
  // square directly and the test would show nothing about passing it on.
  ASSERT_EQ(Platform::EventSystem::Get().RaycastAll(corner).front().gameObject.get(), top->gameObject());
  TapAt(corner);
  EXPECT_TRUE(under->IsFlying());
  EXPECT_FALSE(top->IsFlying());
  // On the disc's own pixels the tap is the disc's.
  TapAt(centre + Vector2{60, 60});
  EXPECT_TRUE(top->IsFlying());
}

TEST_F(HiddenObjectsTest, AnUnlistedItemLetsTheTapThroughToTheItemBelow) {
  // One line: "b" is listed, "a" waits; "a" is then drawn over "b".
  HOIndicator* indicator = Build({{"a", "square", {0, 0}}, {"b", "square", {0, 0}}}, 1);
  Frames(1);
  ASSERT_EQ(Shown(*indicator), (std::vector<std::string>{"b"}));
  // Must follow the first frame, because child order also decides the listing and b has to be
  // listed first. Without the move b would be in front anyway and the tap would not have to pass
  // through a.
  Item(*indicator, "a")->transform()->SetAsLastSibling();
  TapAt({540, 960});
  EXPECT_TRUE(Item(*indicator, "b")->IsFlying());
  EXPECT_FALSE(Item(*indicator, "a")->IsFlying());
}

// With one line and b on top of a in the stack, a second arrival of c would use up b and bring a
// onto the line. Seeing b there, with a still waiting, rules that out.
TEST_F(HiddenObjectsTest, ASecondTapDuringTheFlightStartsNoSecondFlight) {
  HOIndicator* indicator = Build(Apart({"a", "b", "c"}), 1);
  Frames(1);
  HOObject* c = Item(*indicator, "c");
  // Worked out once before the first tap, as the automation offers no point for an item that is
  // already flying.
  const Vector2 p = *HOAutomation::TapPoint(*c);
  TapAt(p);
  TapAt(p);
  Seconds(1.2);
  EXPECT_EQ(Shown(*indicator), (std::vector<std::string>{"b"})) << "the line got one next item, not two";
  EXPECT_TRUE(Item(*indicator, "a")->gameObject()->activeSelf());
  EXPECT_FALSE(Item(*indicator, "a")->Interactable());
}

// Three items on two lines: c is found and a takes its line, then b is tapped and is still in the
// air when the snapshot is taken.
TEST_F(HiddenObjectsTest, TheSnapshotListsLinesFoundItemsAndWhatIsFlying) {
  HOIndicator* indicator = Build(Apart({"a", "b", "c"}), 2);
  Frames(1);
  Find(*indicator, "c");
  TapAt(*HOAutomation::TapPoint(*Item(*indicator, "b")));
  Platform::Json snapshot = Platform::Snapshot::Take();
  const Platform::Json& ho = snapshot["hiddenObjects"];
  EXPECT_EQ(ho["found"], Platform::Json::array({"c"}));
  EXPECT_EQ(ho["flying"], Platform::Json::array({"b"}));
  // An item in flight is counted as left as well as flying, and moves to found only when it has
  // arrived. The names follow child order, while the lines below keep line order.
  EXPECT_EQ(ho["left"], Platform::Json::array({"a", "b"}));
  ASSERT_EQ(ho["lines"].size(), 2u);
  EXPECT_EQ(ho["lines"][0]["nameID"], "a");
  EXPECT_EQ(ho["lines"][0]["item"], "/Root/Canvas/Items/a");
  EXPECT_TRUE(ho["lines"][0]["tap"].is_array());
  EXPECT_TRUE(ho["lines"][1]["tap"].is_null()) << "an item in flight is not offered for a tap";
}

// The field asks for the indicator only while one is awake (it is taken
// after every autoplay frame, mostly outside hidden-object scenes).
TEST_F(HiddenObjectsTest, TheSnapshotFieldFollowsTheIndicatorAsItWakesAndGoes) {
  EXPECT_TRUE(Platform::Snapshot::Take()["hiddenObjects"].is_null());
  HOIndicator* indicator = Build(Apart({"a"}), 1);
  Frames(1);
  EXPECT_EQ(HOIndicator::WokenInstance(), indicator);
  EXPECT_FALSE(Platform::Snapshot::Take()["hiddenObjects"].is_null());
  // Destroys at once, so the field can be checked without running a frame in between.
  Platform::DestroyImmediate(indicator->gameObject());
  EXPECT_EQ(HOIndicator::WokenInstance(), nullptr);
  EXPECT_TRUE(Platform::Snapshot::Take()["hiddenObjects"].is_null());
}

// --- fly animations -------------------------------------------------------

class FlyTest : public HiddenObjectsTest {
 protected:
  // Builds an active canvas with a target and one item that carries the probe and the variant
  // under test. The item is handed back through the reference, and the caller sets the variant's
  // fields before sending PlayFlyAnimation. Each call replaces canvas_, target_ and probe_.
  template <class T>
  T* Flyer(GameObject*& item) {
    canvas_ = GameObject::Create("Canvas");
    canvas_->UseRectTransform();
    canvas_->AddComponent<Platform::Canvas>();
    target_ = Ui("Target", canvas_, {300, -600}, {100, 100});
    item = Ui("Item", canvas_, {-200, 200}, {100, 100});
    probe_ = item->AddComponent<FlyProbe>();
    return item->AddComponent<T>();
  }
  // Runs frame by frame until the probe hears the finish and returns the game time of the first
  // message. The limit of 400 frames is 6.25 s; past it the result is -1, which fails a comparison
  // with an expected duration instead of hanging the test.
  double Finish(int limit = 400) {
    for (int i = 0; i < limit && probe_->finishes.empty(); ++i) Frames(1);
    return probe_->finishes.empty() ? -1 : probe_->finishes.front();
  }
  GameObject* target_ = nullptr;
  FlyProbe* probe_ = nullptr;
};

TEST_F(FlyTest, EachVariantFinishesAfterItsPreparationFlightAndFade) {
  const double start = Platform::Time::time();
  GameObject* item = nullptr;
  auto* classic = Flyer<HOFlyClassicHOHPAnimation>(item);
  // Without the fade the finish falls together with the arrival, so the sum below has just three
  // parts: 1/64 + 1.0 + 0.7 s.
  classic->disappearTime = 0;
  item->SendMessage("PlayFlyAnimation", Platform::Ref<Platform::Object>(target_->transform()));
  // One frame, two pulses (1 s), the flight (0.7 s); no fade.
  EXPECT_NEAR(Finish() - start, kFrame + 1.0 + 0.7, kFrame);
  EXPECT_NEAR(item->transform()->position().x, target_->transform()->position().x, 1e-3);
  EXPECT_NEAR(item->transform()->localScale().x, 0.3f, 1e-4);
}

TEST_F(FlyTest, TheCollectedVariantWithZeroDeltasFliesStraightAndFades) {
  GameObject* item = nullptr;
  auto* collected = Flyer<HOFlyCollectedItemAnimation>(item);
  collected->setParentToNull = false;
  const Platform::Vector3 from = item->transform()->position(), to = target_->transform()->position();
  const double start = Platform::Time::time();
  item->SendMessage("PlayFlyAnimation", Platform::Ref<Platform::Object>(target_->transform()));
  // One frame of preparation and 20 of flight, 0.3125 s of 0.7 s, so the item is caught well
  // between its two ends, where a curve would show.
  Frames(1 + 20);
  // On the line from start to target.
  Platform::Vector3 p = item->transform()->position();
  // The cross product is zero on the line and otherwise equals the distance from it times the
  // length of the path. The path is (500, -800), about 943 long, so dividing by 1000 gives roughly
  // the distance in canvas units.
  const float cross = (p.x - from.x) * (to.y - from.y) - (p.y - from.y) * (to.x - from.x);
  EXPECT_NEAR(cross / 1000, 0, 0.5f) << "off the straight line at (" << p.x << ", " << p.y << ")";
  // The 21 frames already run are included, since both times are absolute game times.
  EXPECT_NEAR(Finish() - start, kFrame + 0.7 + 0.3, kFrame);
}

TEST_F(FlyTest, TheTargetVariantWithoutPulsesFliesAfterOneFrameToItsOwnTarget) {
  GameObject* item = nullptr;
  auto* toTarget = Flyer<HOFlyToTargetAnimation>(item);
  toTarget->flyUp3Times = false;
  toTarget->flyTarget = target_->transform();
  const double start = Platform::Time::time();
  // A decoy at a different place from flyTarget. The message names this one, so ending under
  // target_ shows that the variant's own field wins.
  GameObject* elsewhere = Ui("Elsewhere", canvas_, {0, 0}, {10, 10});
  item->SendMessage("PlayFlyAnimation", Platform::Ref<Platform::Object>(elsewhere->transform()));
  EXPECT_NEAR(Finish() - start, kFrame + 0.7, kFrame);
  EXPECT_EQ(item->transform()->parent(), target_->transform());
  EXPECT_NEAR(item->transform()->position().y, target_->transform()->position().y, 1e-3);
}

TEST_F(FlyTest, ParticlesComeAfterTheirDelayAndNeverForAShortFlight) {
  // The template is built in memory and handed over ready-made, so no content file is needed for
  // it.
  auto sparkle = std::make_shared<Platform::Template>();
  sparkle->name = "Sparkle";
  sparkle->data = Platform::Json::parse(R"({"name": "Sparkle"})");
  for (bool longFlight : {true, false}) {
    GameObject* item = nullptr;
    auto* fly = Flyer<HOFlyCollectedItemAnimation>(item);
    fly->setParentToNull = false;
    // The two rounds lie on either side of the 1 s emission delay: 1.2 s in total reaches it, 0.7
    // s does not.
    fly->fadeoutTime = longFlight ? 0.5f : 0;  // 0.7 s + 0.5 s, or 0.7 s only
    // The particles before the item, as on the scenes' items, so the item's
    // deactivation comes after they have been told.
    auto* particles = item->AddComponent<HOObjectParticles>();
    particles->particlesPrefab = Platform::AssetRef<Platform::Template>("Sparkle", sparkle);
    auto* object = item->AddComponent<HOObject>();
    (void)object;
    item->SendMessage("PlayFlyAnimation", Platform::Ref<Platform::Object>(target_->transform()));
    Finish();
    Frames(1);
    GameObject* copy = nullptr;
    // The copy is looked for among the scene's root objects, not under the item, which is inactive
    // by now.
    for (GameObject* root : engine_->Scenes().GetActiveScene()->GetRootGameObjects())
      if (root->name() == "Sparkle") copy = root;
    if (longFlight) {
      ASSERT_NE(copy, nullptr) << "the copy outlives the item";
      // Waits out the delay after the finish. It also leaves the scene without a copy, so the
      // short round cannot mistake this one for its own.
      Seconds(1.1);
      bool gone = true;
      for (GameObject* root : engine_->Scenes().GetActiveScene()->GetRootGameObjects())
        gone = gone && root->name() != "Sparkle";
      EXPECT_TRUE(gone) << "destroyed destroyDelay after the finish";
    } else {
      EXPECT_EQ(copy, nullptr) << "a 0.7 s flight ends before the 1 s emission delay";
      EXPECT_EQ(particles->InstantiatedPrefab.get(), nullptr);
    }
    // Clears the first round's objects, with a frame for the destruction to happen, before Flyer
    // builds the second canvas.
    Platform::Destroy(canvas_);
    Frames(1);
  }
}

}  // namespace
