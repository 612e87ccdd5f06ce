// Puzzle-scene components: drag and drop through the event system (the
// short way upright, each placed picture counted once, the way home,
// pixel-exact starts), the inventory's blocker, and the mechanics: the
// roulette's coasting, the grid, the segmented line, the isometric order and
// the expanding circle. Frames are 1/60 s.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Minigames/AlphaTestDrag.h"
#include "Minigames/ColliderCollisionCounter.h"
#include "Minigames/DragObject.h"
#include "Minigames/InventoryActionOpener.h"
#include "Minigames/IsometryElement.h"
#include "Minigames/IsometryElementChild.h"
#include "Minigames/IsometryOrderer.h"
#include "Minigames/Neurons.h"
#include "Minigames/OnDropToTargetCounter.h"
#include "Minigames/PuzzleAutomation.h"
#include "Minigames/RouletteOutcome.h"
#include "Minigames/RouletteRotator.h"
#include "Minigames/SegmentedLineBuilder2D.h"
#include "Minigames/SquareField.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Random.h"
#include "Platform/Core/RectTransform.h"
#include "Platform/Rendering/SpriteRenderer.h"
#include "Platform/Resources/Resources.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/Image.h"
#include "Support/TempDir.h"

namespace {

using namespace Minigames;
using Platform::GameObject;
using Platform::Vector2;

constexpr float kFrame = 1.0f / 60;

// A 100 x 100 disc of radius 40 (transparent corners) and an opaque square.
constexpr const char* kDisc =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><circle cx="50" cy="50" r="40" fill="#E07A5F"/></svg>)";
constexpr const char* kSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect x="0" y="0" width="100" height="100" fill="#81B29A"/></svg>)";

// Counts the counter's OnFullCunter.
class FullProbe : public Platform::Behaviour {
  PLATFORM_OBJECT(FullProbe, Platform::Behaviour)

 public:
  int full = 0;
  void OnFull() { ++full; }
};

}  // namespace

// The counter's event entry names its method by the string "OnFull", so the method has to be
// registered under exactly that name for the call to reach the probe.
REGISTER_TYPE(FullProbe) { type.Method("OnFull", &FullProbe::OnFull); }

namespace {

// Holds an engine and a scene whose root stays inactive while a test builds and wires its objects.
// Components get their fields after AddComponent, so Start() has to come last: it activates the
// root and runs the first frame with the wiring complete.
class PuzzleTest : public ::testing::Test {
 protected:
  PuzzleTest() {
    // Both sprites have to exist in the temporary content folder before Picture asks for them; it
    // names them without the ".svg" ending.
    content_.WriteResource("Sprites/disc.svg", kDisc);
    content_.WriteResource("Sprites/square.svg", kSquare);
    engine_ = std::make_unique<Platform::Engine>();
    Platform::Resources::Get().SetContentRoot(content_.Root());
    engine_->Scenes().CreateScene("Puzzle");
    root_ = GameObject::Create("Root");
    root_->SetActive(false);
    canvas_ = GameObject::Create("Canvas", root_->transform());
    canvas_->UseRectTransform();
    canvas_->AddComponent<Platform::Canvas>();
  }

  static GameObject* Ui(const std::string& name, GameObject* parent, Vector2 at, Vector2 size = {100, 100}) {
    GameObject* go = GameObject::Create(name, parent->transform());
    // Has to come before the cast below, which is unchecked and relies on the object having a
    // RectTransform.
    go->UseRectTransform();
    auto* rect = static_cast<Platform::RectTransform*>(go->transform());
    rect->SetAnchoredPosition(at);
    rect->SetSizeDelta(size);
    return go;
  }
  // Keeps Ui's default size of 100 x 100, the same as both sprites, so an offset from the
  // picture's centre is also an offset in sprite pixels.
  static GameObject* Picture(const std::string& name, GameObject* parent, Vector2 at, const char* sprite) {
    GameObject* go = Ui(name, parent, at);
    go->AddComponent<Platform::Image>()->SetSprite(std::string("Sprites/") + sprite);
    return go;
  }

  // The puzzle: a counter over a board of targets, a tray of pictures and the
  // drag layer, all under the canvas.
  void BuildBoard() {
    puzzle_ = Ui("Puzzle", canvas_, {}, {1080, 1920});
    counter_ = puzzle_->AddComponent<OnDropToTargetCounter>();
    probe_ = puzzle_->AddComponent<FullProbe>();
    // Wires the counter's event to the probe, so a test can tell how often the board was reported
    // full, not just that it was.
    counter_->OnFullCunter.entries.push_back({Platform::Ref<Platform::Object>(probe_), "OnFull", {}});
    // Board and tray lie 800 units apart in height, so a piece and a target given the same local
    // position still need a real drag between them.
    board_ = Ui("Board", puzzle_, {0, 400}, {1080, 400});
    tray_ = Ui("Tray", puzzle_, {0, -400}, {1080, 400});
    layer_ = Ui("DragLayer", puzzle_, {}, {1080, 1920});
  }
  // Builds a picture in the tray that belongs on the given target. With alpha set it gets the
  // plain DragObjectBase plus AlphaTestDrag, which makes the pixel under the pointer matter;
  // otherwise it gets DragObject. The drag layer serves as the anchor while it is being dragged.
  DragObjectBase* Piece(const std::string& name, Vector2 at, GameObject* target, float angle = 0,
                        const char* sprite = "square", bool alpha = false) {
    GameObject* go = Picture(name, tray_, at, sprite);
    go->transform()->SetLocalRotation(angle);
    DragObjectBase* piece = alpha ? go->AddComponent<DragObjectBase>() : go->AddComponent<DragObject>();
    if (alpha) go->AddComponent<AlphaTestDrag>();
    piece->draggingAnchor = layer_->transform();
    piece->targetObject = target;
    return piece;
  }
  GameObject* Target(const std::string& name, Vector2 at) {
    GameObject* go = Picture(name, board_, at, "square");
    // Starts faint so that the change to full opacity on placement can be checked.
    go->GetComponent<Platform::Image>()->SetColor({1, 1, 1, 0.2f});
    return go;
  }

  void Start() {
    root_->SetActive(true);
    Frames(1);
  }
  void Frames(int n) { engine_->Run(n, kFrame); }
  // The tests pass this position straight to the event system, so world units and pointer units
  // have to agree on this canvas.
  static Vector2 Centre(const GameObject* go) {
    const Platform::Vector3 p = go->transform()->position();
    return {p.x, p.y};
  }
  // Down, ten moves, up: one event a frame.
  void Drag(Vector2 from, Vector2 to) {
    Platform::EventSystem& events = Platform::EventSystem::Get();
    events.PointerDown(from);
    Frames(1);
    for (int i = 1; i <= 10; ++i) {
      events.PointerMove(Vector2::Lerp(from, to, static_cast<float>(i) / 10));
      Frames(1);
    }
    // One frame runs after the release, so whatever a drop sets in motion has already advanced by
    // 1/60 s when Drag returns. Count it when working out how far an animation has come.
    events.PointerUp(to);
    Frames(1);
  }
  static float Angle(const GameObject* go) {
    // fmod keeps the sign of its input, so a negative remainder is moved up by a full turn: -90
    // becomes 270.
    float a = std::fmod(go->transform()->localRotation(), 360.0f);
    return a < 0 ? a + 360 : a;
  }

  TestSupport::ContentDir content_;
  std::unique_ptr<Platform::Engine> engine_;
  GameObject* root_ = nullptr;
  GameObject* canvas_ = nullptr;
  GameObject* puzzle_ = nullptr;
  GameObject* board_ = nullptr;
  GameObject* tray_ = nullptr;
  GameObject* layer_ = nullptr;
  OnDropToTargetCounter* counter_ = nullptr;
  FullProbe* probe_ = nullptr;
};

// The angle is taken modulo 360: above 0 and up to 180 it turns clockwise, beyond that the other
// way. So 450 acts as 90 and -90 as 270. The tie at 180 goes clockwise, and an upright picture at
// 0 or 360 reports false.
TEST(DragObjectBaseRule, TurnsUprightTheShortWay) {
  struct Case {
    float angle;
    bool clockwise;
  };
  for (const Case& c : {Case{90, true}, Case{180, true}, Case{181, false}, Case{270, false}, Case{0, false},
                        Case{360, false}, Case{-90, false}, Case{450, true}})
    EXPECT_EQ(DragObjectBase::TurnsClockwise(c.angle), c.clockwise) << c.angle;
}

TEST_F(PuzzleTest, APictureDroppedOnItsTargetSettlesUprightAndIsCountedOnce) {
  BuildBoard();
  GameObject* t1 = Target("T1", {-300, 0});
  GameObject* t2 = Target("T2", {0, 0});
  GameObject* t3 = Target("T3", {300, 0});
  // The starting angles cover both directions of the turn: 270 has to go up to 360 and 90 down to
  // 0, while the third picture is upright from the start.
  DragObjectBase* a = Piece("A", {-300, 0}, t1, 270);
  DragObjectBase* b = Piece("B", {0, 0}, t2, 90);
  DragObjectBase* c = Piece("C", {300, 0}, t3);
  Start();
  EXPECT_EQ(counter_->dragObjectCount, 3);

  Drag(Centre(a->gameObject()), Centre(t1));
  EXPECT_TRUE(a->IsPlaced());
  EXPECT_EQ(a->transform()->parent(), t1->transform());
  Frames(12);  // halfway: 270 turns on toward 360, not back through 180
  EXPECT_GT(Angle(a->gameObject()), 300);
  Frames(20);
  // The finished angle may read just under 360 or just over 0. Adding 1 before the modulo brings
  // both close to 1, so one tolerance covers them.
  EXPECT_NEAR(std::fmod(Angle(a->gameObject()) + 1, 360.0f), 1, 0.5);
  EXPECT_NEAR(a->transform()->localPosition().x, 0, 0.5);
  EXPECT_EQ(t1->GetComponent<Platform::Image>()->color().a, 1);

  // A placed picture does not take another drag: it is not counted twice.
  const Vector2 placedAt = Centre(a->gameObject());
  Drag(placedAt, Centre(t2));
  EXPECT_EQ(a->transform()->parent(), t1->transform());
  // Still 2 after the second drag: only the first drop lowered the count from 3.
  EXPECT_EQ(counter_->dragObjectCount, 2);

  Drag(Centre(b->gameObject()), Centre(t2));
  Frames(12);
  EXPECT_LT(Angle(b->gameObject()), 90);  // 90 turns clockwise, straight down to 0
  EXPECT_GT(Angle(b->gameObject()), 0);
  EXPECT_EQ(probe_->full, 0);
  Drag(Centre(c->gameObject()), Centre(t3));
  EXPECT_EQ(counter_->dragObjectCount, 0);
  EXPECT_EQ(probe_->full, 1);
  // The exit is only scheduled at this point; the test ends without waiting for it to run.
  EXPECT_TRUE(counter_->IsInvoking("OnExitScene"));
}

TEST_F(PuzzleTest, APictureDroppedElsewhereSlidesHomeAndIsDraggableOnlyOnArrival) {
  BuildBoard();
  GameObject* t1 = Target("T1", {-300, 0});
  DragObjectBase* a = Piece("A", {200, 0}, t1);
  Start();
  const Vector2 home = Centre(a->gameObject());
  Drag(home, {540, 1700});
  EXPECT_FALSE(a->IsPlaced());
  // The picture belongs to the tray again as soon as it is released, while it is still on its way
  // there.
  EXPECT_EQ(a->transform()->parent(), tray_->transform());
  // During the slide the image ignores the pointer, which keeps a second drag from starting
  // halfway, and GrabPoint gives no point for the same reason.
  EXPECT_FALSE(a->image->raycastTarget());
  EXPECT_FALSE(PuzzleAutomation::GrabPoint(*a));
  Frames(12);
  EXPECT_FALSE(a->image->raycastTarget());
  // With the frame inside Drag this makes 1 + 12 + 14 = 27 frames, or 0.45 s, just past the 0.4 s
  // slide. The check before it came at 13 frames, about 0.22 s.
  Frames(14);  // 0.4 s in all
  EXPECT_TRUE(a->image->raycastTarget());
  EXPECT_NEAR(Centre(a->gameObject()).x, home.x, 0.5);
  EXPECT_NEAR(Centre(a->gameObject()).y, home.y, 0.5);
  // An assertion that stops the test, because the optional is dereferenced below.
  ASSERT_TRUE(PuzzleAutomation::GrabPoint(*a));
  auto drop = PuzzleAutomation::DropPoint(*a);
  ASSERT_TRUE(drop);
  Drag(*PuzzleAutomation::GrabPoint(*a), *drop);
  EXPECT_TRUE(a->IsPlaced());
}

TEST_F(PuzzleTest, ADragFromATransparentPixelGoesToTheDraggablePictureBelowOrIsCancelled) {
  BuildBoard();
  GameObject* t1 = Target("T1", {-300, 0});
  // Below, a draggable square; in front, a disc whose corner overlaps it.
  DragObjectBase* under = Piece("Under", {-60, -60}, t1, 0, "square", true);
  // Created after the square, so it lies in front and is the first to get the pointer.
  DragObjectBase* disc = Piece("Disc", {0, 0}, t1, 0, "disc", true);
  // Alone, a disc with nothing at all below its corner.
  DragObjectBase* alone = Piece("Alone", {400, 0}, t1, 0, "disc", true);
  // A disc over a plain (not draggable) picture.
  Picture("Plain", tray_, {-400, 0}, "square");
  DragObjectBase* overPlain = Piece("OverPlain", {-400, 0}, t1, 0, "disc", true);
  Start();
  // Inside the 100 x 100 picture, which reaches 50 from its centre, but about 65 from the centre
  // and so outside the circle. For the front disc the point is also 14 units right of and above
  // the centre of the square below, where that one is opaque.
  const Vector2 corner{-46, -46};  // transparent for a disc of radius 40

  const Vector2 away{100, 1800};
  // Drag returns one frame after the release, when a lifted picture has barely begun its way home,
  // so a distance above 1 shows that it was really taken.
  auto moved = [](const GameObject* go, Vector2 from) { return Vector2::Distance(Centre(go), from) > 1; };
  const Vector2 discAt = Centre(disc->gameObject());
  const Vector2 underAt = Centre(under->gameObject());
  Drag(discAt + corner, away);
  EXPECT_FALSE(moved(disc->gameObject(), discAt));
  EXPECT_TRUE(moved(under->gameObject(), underAt));  // it was lifted and is sliding home

  // Both have to stay put for different reasons: one has nothing under its corner, the other a
  // picture that has no drag component.
  for (DragObjectBase* piece : {alone, overPlain}) {
    const Vector2 at = Centre(piece->gameObject());
    Drag(at + corner, away);
    EXPECT_FALSE(moved(piece->gameObject(), at)) << piece->gameObject()->name();
    EXPECT_EQ(piece->transform()->parent(), tray_->transform()) << piece->gameObject()->name();
    EXPECT_FALSE(piece->IsDragging());
  }
  // From an opaque pixel the disc itself is dragged.
  Drag(discAt, away);
  EXPECT_TRUE(moved(disc->gameObject(), discAt));
}

TEST_F(PuzzleTest, TheInventoryClosesOnTheBlockerOnlyOnceItIsOpen) {
  GameObject* blockerObject = Ui("Blocker", canvas_, {}, {1080, 1920});
  blockerObject->AddComponent<Platform::Image>();
  auto* blocker = blockerObject->AddComponent<Platform::Button>();
  blockerObject->SetActive(false);
  GameObject* spot = Ui("Spot", canvas_, {-300, -600});
  GameObject* inventory = Ui("Inventory", canvas_, {}, {800, 300});
  inventory->SetActive(false);
  GameObject* place = Ui("Place", canvas_, {0, 200}, {800, 300});
  auto* opener = place->AddComponent<InventoryActionOpener>();
  // The inventory travels between the object passed to OnOpen and the opener's own place, growing
  // from startScale to 1 on the way; closing takes it back to where it came from.
  opener->inventory = inventory->transform();
  opener->Blocker = blocker;
  opener->startScale = {0.2f, 0.2f, 1};
  Start();

  opener->OnOpen(spot);
  EXPECT_TRUE(inventory->activeSelf());
  EXPECT_TRUE(blockerObject->activeSelf());
  EXPECT_NEAR(inventory->transform()->localScale().x, 0.2f, 1e-4);
  Frames(3);
  blocker->onClick.Invoke();  // still opening: nothing
  EXPECT_EQ(opener->state(), InventoryActionOpener::State::Opening);
  // 15 frames, or 0.25 s, after OnOpen the move is over, and from here on a click on the blocker
  // counts.
  Frames(12);
  EXPECT_EQ(opener->state(), InventoryActionOpener::State::Open);
  EXPECT_NEAR(Centre(inventory).y, Centre(place).y, 0.5);  // the opener's own place
  EXPECT_NEAR(inventory->transform()->localScale().x, 1, 1e-3);
  blocker->onClick.Invoke();
  EXPECT_EQ(opener->state(), InventoryActionOpener::State::Closing);
  Frames(14);
  EXPECT_EQ(opener->state(), InventoryActionOpener::State::Closed);
  EXPECT_FALSE(inventory->activeSelf());
  EXPECT_FALSE(blockerObject->activeSelf());
  EXPECT_NEAR(Centre(inventory).x, Centre(spot).x, 0.5);
  // Invoke calls the listeners directly, although the blocker is inactive by now, so a listener
  // left behind would show up as a change of state.
  blocker->onClick.Invoke();  // the listener went with the close
  EXPECT_EQ(opener->state(), InventoryActionOpener::State::Closed);
}

TEST_F(PuzzleTest, TheRouletteCoastsForTheRangeItsDrawAllowsAndReportsItsAngle) {
  GameObject* wheelObject = Ui("Wheel", canvas_, {});
  auto* wheel = wheelObject->AddComponent<RouletteRotator>();
  // The outcome sits on the canvas and the wheel is its child, so the wheel's report has to travel
  // up the hierarchy to arrive here.
  auto* outcome = canvas_->AddComponent<RouletteOutcome>();
  outcome->rotator = wheel;
  outcome->exitDelay = 1000;  // stays in the scene
  Start();
  for (uint64_t seed : {1u, 2u, 3u, 7u, 42u}) {
    Platform::Random::Get().Seed(seed);
    // Speed and running flag are set by hand in place of a spin-up, so each coast starts from the
    // same 10 and differs only in the draw made for its seed.
    wheel->jump = 10;
    wheel->isProccesing = true;
    wheel->StopRotator();
    EXPECT_GE(wheel->randomFinish, 0.025f) << seed;
    EXPECT_LE(wheel->randomFinish, 0.075f) << seed;
    int frames = 0;
    // The cap ends the loop if the wheel never stops; the upper bound below then fails instead of
    // the test hanging.
    while (wheel->isFinisProccesing && frames < 1000) {
      Frames(1);
      ++frames;
    }
    // The bounds fit a speed of 10 that loses randomFinish each frame: 10 / 0.075 is 133.3, so at
    // least 134 frames, and 10 / 0.025 is 400, plus the two closing frames.
    EXPECT_GE(frames, 134) << seed;
    EXPECT_LE(frames, 402) << seed;  // the last two frames stop and report
  }
  EXPECT_GE(outcome->Result(), 0);  // the first stop was reported upwards
}

// With 8 sectors of 45 degrees the angle goes to the nearest sector centre, counted modulo a full
// turn. 22 is under half a sector and stays 0; -200 equals 160, and 160 / 45 = 3.56 gives sector
// 4.
TEST(RouletteOutcomeRule, TheSectorUnderThePointer) {
  struct Case {
    float angle;
    int sector;
  };
  // The wheel turns clockwise (negative angles); sector 1 lies one sector
  // clockwise from the top, so a turn of 45 degrees clockwise brings sector 7.
  for (const Case& c :
       {Case{0, 0}, Case{22, 0}, Case{-22, 0}, Case{315, 7}, Case{-45, 7}, Case{45, 1}, Case{180, 4}, Case{-200, 4}})
    EXPECT_EQ(RouletteOutcome::SectorAt(c.angle, 8), c.sector) << c.angle;
}

TEST_F(PuzzleTest, TheFieldNamesItsCellsAndLinksTheirNeighbours) {
  GameObject* fieldObject = GameObject::Create("Field", root_->transform());
  GameObject* cellObject = GameObject::Create("Cell", root_->transform());
  // The template stays inactive, as it only serves as the pattern for the field's own cells.
  cellObject->SetActive(false);
  auto* templateCell = cellObject->AddComponent<SquareCell>();
  auto* field = fieldObject->AddComponent<SquareField>();
  field->squreCell = templateCell;
  Start();
  ASSERT_EQ(field->cells.size(), 10u);
  EXPECT_EQ(field->cells[0][0]->gameObject()->name(), "cell_00");
  EXPECT_EQ(field->cells[9][9]->gameObject()->name(), "cell_99");
  EXPECT_EQ(field->cells[3][7]->gameObject()->name(), "cell_37");
  SquareCell* c = field->cells[3][7].get();
  EXPECT_EQ(c->upNeighbour.get(), field->cells[4][7].get());
  EXPECT_EQ(c->downNeighbour.get(), field->cells[2][7].get());
  EXPECT_EQ(c->leftNeighbour.get(), field->cells[3][6].get());
  EXPECT_EQ(c->rightNeighbour.get(), field->cells[3][8].get());
  EXPECT_TRUE(c->HasNeighbourCell(field->cells[4][7].get()));
  // One row up and one column over is a diagonal, which does not count as a neighbour.
  EXPECT_FALSE(c->HasNeighbourCell(field->cells[4][8].get()));
  SquareCell* corner = field->cells[0][0].get();
  // Cells on the edge have empty links; the field does not wrap around.
  EXPECT_FALSE(corner->downNeighbour);
  EXPECT_FALSE(corner->leftNeighbour);
  EXPECT_EQ(corner->Field(), field);
  // Rows count upward by rowDelta, relative to the field.
  EXPECT_NEAR(field->cells[4][7]->transform()->localPosition().y, 0.4f, 1e-5);
  EXPECT_NEAR(field->cells[4][7]->transform()->localPosition().x, 0.7f, 1e-5);

  // Past ten rows the names collide, as the rule makes them.
  field->rows = 12;
  field->columns = 11;
  field->Create();
  EXPECT_EQ(field->cells[1][10]->gameObject()->name(), "cell_110");
  EXPECT_EQ(field->cells[11][0]->gameObject()->name(), "cell_110");
}

// Angles are in degrees, counterclockwise from the x axis and brought to positive values, so (1,
// -1) gives 315 and not -45. Two equal points have no direction and give 0.
TEST_F(PuzzleTest, TheLineTurnsAndStretchesEachSegmentToTheNextPoint) {
  struct Case {
    Vector2 delta;
    float angle;
  };
  for (const Case& c :
       {Case{{1, 0}, 0}, Case{{0, 1}, 90}, Case{{-1, 0}, 180}, Case{{0, -1}, 270}, Case{{1, -1}, 315}, Case{{0, 0}, 0}})
    EXPECT_NEAR(SegmentedLineBuilder2D::DirectionAngle(c.delta), c.angle, 1e-3) << c.delta.x << "," << c.delta.y;

  GameObject* lineObject = GameObject::Create("Line", root_->transform());
  GameObject* segment = GameObject::Create("Segment", lineObject->transform());
  segment->AddComponent<Platform::SpriteRenderer>();
  segment->SetActive(false);
  auto* line = lineObject->AddComponent<SegmentedLineBuilder2D>();
  line->lineSegment = segment;
  Start();
  line->SetVertexCount(3);
  line->SetPosition(0, {0, 0});
  line->SetPosition(1, {3, 4});
  line->SetPosition(2, {3, 0});
  line->SetCurrentColor({1, 0, 0, 1});
  line->UpdateLine();
  // There is one segment per point, not per gap. From (0, 0) to (3, 4) the length is 5 at 53.13
  // degrees, from there to (3, 0) it is 4 straight down, and the last point has no successor, so
  // its segment shrinks to 0.
  ASSERT_EQ(line->lineSegments.size(), 3u);
  Platform::Transform* s0 = line->lineSegments[0]->transform();
  Platform::Transform* s1 = line->lineSegments[1]->transform();
  Platform::Transform* s2 = line->lineSegments[2]->transform();
  EXPECT_NEAR(s0->localScale().x, 5, 1e-4);
  EXPECT_NEAR(s0->rotation(), 53.1301f, 1e-3);
  EXPECT_NEAR(s1->localScale().x, 4, 1e-4);
  EXPECT_NEAR(s1->rotation(), 270, 1e-3);
  EXPECT_TRUE(line->lineSegments[2]->activeSelf());  // the last one, of length 0
  EXPECT_NEAR(s2->localScale().x, 0, 1e-6);
  EXPECT_EQ(line->lineSegments[1]->GetComponent<Platform::SpriteRenderer>()->color().g, 0);

  // With fewer points the surplus segment is only switched off and stays in the list, so the
  // list's size does not tell how many segments are in use.
  line->SetVertexCount(2);
  line->UpdateLine();
  EXPECT_EQ(line->lineSegments.size(), 3u);  // nothing is removed
  EXPECT_FALSE(line->lineSegments[2]->activeSelf());
}

// Elements are sorted by height, highest first, and numbered from baseOrder: y of 5, 0 and -3
// gives 10, 11 and 12. A part adds its own offset to its parent's number, so the hat gets 11 + 2 =
// 13.
TEST_F(PuzzleTest, IsometricElementsLowerOnScreenDrawInFrontAndTheirPartsFollow) {
  GameObject* scene = GameObject::Create("Iso", root_->transform());
  auto* orderer = scene->AddComponent<IsometryOrderer>();
  orderer->baseOrder = 10;
  std::vector<GameObject*> elements;
  for (float y : {0.0f, 5.0f, -3.0f}) {
    GameObject* go = GameObject::Create("E" + std::to_string(elements.size()), scene->transform());
    go->transform()->SetLocalPosition({0, y, 0});
    go->AddComponent<Platform::SpriteRenderer>();
    go->AddComponent<IsometryElement>();
    elements.push_back(go);
  }
  GameObject* hat = GameObject::Create("Hat", elements[0]->transform());
  hat->AddComponent<Platform::SpriteRenderer>();
  hat->AddComponent<IsometryElementChild>()->additionalOrder = 2;
  Start();
  Frames(1);
  auto order = [&](int i) { return elements[static_cast<size_t>(i)]->GetComponent<IsometryElement>()->Order(); };
  EXPECT_EQ(order(1), 10);  // highest: drawn first
  EXPECT_EQ(order(0), 11);
  EXPECT_EQ(order(2), 12);
  EXPECT_EQ(hat->GetComponent<Platform::SpriteRenderer>()->sortingOrder(), 13);
  // Moving the element to the bottom renumbers the others too. A single frame has to carry the new
  // order through to the hat as well, or it would be drawn with its old number.
  elements[0]->transform()->SetLocalPosition({0, -10, 0});
  Frames(1);
  EXPECT_EQ(order(0), 12);
  EXPECT_EQ(hat->GetComponent<Platform::SpriteRenderer>()->sortingOrder(), 14);
}

TEST_F(PuzzleTest, TheCircleGrowsPerFrameForItsTimeThenShrinksAndATapRestartsIt) {
  GameObject* circle = GameObject::Create("Circle", root_->transform());
  auto* neurons = root_->AddComponent<Neurons>();
  neurons->magnityder = circle->transform();
  Start();
  EXPECT_EQ(circle->transform()->localScale().x, 0);
  neurons->OnClickButton();
  Frames(30);
  // Growth is 0.02 a frame, so 30 frames give 0.6; the tolerance allows for one frame more or
  // less.
  EXPECT_NEAR(circle->transform()->localScale().x, 0.6f, 0.021f);
  Frames(30);  // shrinking by 0.01 a frame
  const float shrinking = circle->transform()->localScale().x;
  EXPECT_LT(shrinking, 0.35f);
  EXPECT_GT(shrinking, 0.25f);
  neurons->OnClickButton();  // growth again from the current size
  Frames(10);
  EXPECT_GT(circle->transform()->localScale().x, shrinking);
  // Ample time: growing on from about 0.3 for the full 30 frames ends near 0.9, and shrinking by
  // 0.01 takes some 90 more. The size then rests at exactly 0 and does not turn negative.
  Frames(200);
  EXPECT_EQ(circle->transform()->localScale().x, 0);
  EXPECT_FALSE(neurons->IsGrowing());
}

}  // namespace
