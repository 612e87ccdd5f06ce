/*
 * Describes the puzzles of a scene for the snapshot and finds screen points where a drag can
 * really begin and end. GrabPoint and DropPoint try a grid of points over a picture or its target
 * and ask the event system what lies there, so a covered spot is passed over. PuzzleField gathers
 * these points with the state of the inventory, wheel and circle, and is registered as a snapshot
 * field at program start. Everything is read afresh on each call; nothing is kept between
 * snapshots.
 */
#include "Minigames/PuzzleAutomation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "HiddenObjects/AlphaTest.h"
#include "Minigames/InventoryActionOpener.h"
#include "Minigames/Neurons.h"
#include "Minigames/OnDropToTargetCounter.h"
#include "Minigames/RouletteOutcome.h"
#include "Minigames/RouletteRotator.h"
#include "Platform/Automation/Snapshot.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/RectTransform.h"
#include "Platform/Core/Transform.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/EventSystem.h"

namespace Minigames {

namespace {

// Points of the rectangle on a 16 x 16 grid, nearest the centre first; with
// a mask only its opaque ones.
std::vector<Platform::Vector2> Candidates(Platform::RectTransform& rect, const Platform::AlphaMask* mask) {
  struct Candidate {
    Platform::Vector2 local;
    float distance;
  };
  std::vector<Candidate> out;
  const Platform::Vector2 size = rect.sizeDelta();
  const Platform::Vector2 pivot = rect.pivot();
  constexpr int kCells = 16;
  for (int j = 0; j < kCells; ++j)
    for (int i = 0; i < kCells; ++i) {
      // Takes the middle of each cell: the first lies at 1/32 and the last at 31/32 of the side.
      // No point falls on the edge, and the mask index below stays under the mask's width and
      // height.
      const float fx = (2.0f * static_cast<float>(i) + 1) / (2 * kCells);
      const float fy = (2.0f * static_cast<float>(j) + 1) / (2 * kCells);
      if (mask && mask->width > 0 && mask->height > 0 &&
          mask->At(static_cast<int>(fx * static_cast<float>(mask->width)),
                   static_cast<int>(fy * static_cast<float>(mask->height))) == 0)
        continue;
      // Local coordinates start at the pivot. With a pivot of 0.5 and a width of 100, the first
      // column lies at -46.875.
      Platform::Vector2 local{(fx - pivot.x) * size.x, (fy - pivot.y) * size.y};
      // The distance is squared and measured in shares of the sides, which is enough for sorting.
      // The four middle cells tie, and std::sort leaves their order open.
      out.push_back({local, (fx - 0.5f) * (fx - 0.5f) + (fy - 0.5f) * (fy - 0.5f)});
    }
  std::sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
  std::vector<Platform::Vector2> points;
  for (const Candidate& c : out) points.push_back(rect.TransformPoint(c.local));
  return points;
}

// Null for an object without an alpha test, which makes Candidates use the whole grid.
const Platform::AlphaMask* MaskOf(Platform::GameObject* object) {
  auto* test = object->GetComponent<HiddenObjects::AlphaTest>();
  return test ? test->Mask() : nullptr;
}

// An object counts as below itself, so a hit on the root is matched as well as one on its
// children.
bool Below(const Platform::GameObject* object, const Platform::GameObject* root) {
  for (const Platform::GameObject* g = object; g; g = g->parent())
    if (g == root) return true;
  return false;
}

// An angle in [0, 360), as a local z angle reads.
float Normalised(float angle) {
  // fmod keeps the sign, so -90 stays -90 and then becomes 270. Angles from 359.95 up turn into 0,
  // as rounding to one decimal would otherwise report 360.
  angle = std::fmod(angle, 360.0f);
  if (angle < 0) angle += 360.0f;
  return angle >= 359.95f ? 0.0f : angle;
}

Platform::Json Point(const std::optional<Platform::Vector2>& p) {
  if (!p) return nullptr;
  return Platform::Json::array({std::round(p->x * 10) / 10, std::round(p->y * 10) / 10});
}

// The buttons whose click list calls `method` on `target`.
Platform::Json ButtonsCalling(const Platform::Component* target, const char* method) {
  Platform::Json paths = Platform::Json::array();
  // An entry may be aimed at the component or at its game object, and both count. A button with
  // two matching entries is listed twice.
  for (Platform::Button* button : Platform::FindObjectsOfType<Platform::Button>(false))
    for (const auto& entry : button->onClick.entries)
      if (entry.method == method && (entry.target.get() == target || entry.target.get() == target->gameObject()))
        paths.push_back(button->gameObject()->Path());
  return paths;
}

}  // namespace

// No point is given for a picture that is inactive, placed, already being dragged, or whose image
// takes no raycasts, since a drag could not start on it.
std::optional<Platform::Vector2> PuzzleAutomation::GrabPoint(DragObjectBase& piece) {
  Platform::GameObject* object = piece.gameObject();
  Platform::Image* image = piece.image.get();
  auto* rect = dynamic_cast<Platform::RectTransform*>(piece.transform());
  if (!rect || !object->activeInHierarchy() || piece.IsPlaced() || piece.IsDragging() || !image ||
      !image->raycastTarget())
    return std::nullopt;
  for (const Platform::Vector2& point : Candidates(*rect, MaskOf(object))) {
    auto hits = Platform::EventSystem::Get().RaycastAll(point);
    if (hits.empty()) continue;
    // Only the front hit matters, because that is where a press would land. If its drag handler is
    // another object, the picture is covered here and the next point outwards is tried.
    if (Platform::EventSystem::FindHandler<Platform::IDragHandler>(hits.front().gameObject.get()) == object)
      return point;
  }
  return std::nullopt;
}

std::optional<Platform::Vector2> PuzzleAutomation::DropPoint(DragObjectBase& piece) {
  Platform::GameObject* target = piece.targetObject.get();
  auto* rect = target ? dynamic_cast<Platform::RectTransform*>(target->transform()) : nullptr;
  if (!rect || !target->activeInHierarchy()) return std::nullopt;
  for (const Platform::Vector2& point : Candidates(*rect, MaskOf(target))) {
    // Goes through the hits from front to back. The first one that is not part of the picture
    // decides: the target itself makes the point good, and anything else covers it, so the search
    // moves on to the next point.
    for (const Platform::RaycastResult& hit : Platform::EventSystem::Get().RaycastAll(point)) {
      Platform::GameObject* object = hit.gameObject.get();
      // The lifted picture takes no raycasts.
      if (!object || Below(object, piece.gameObject())) continue;
      if (object == target) return point;
      break;
    }
  }
  return std::nullopt;
}

namespace {

Platform::Json PuzzleField() {
  std::vector<DragObjectBase*> pieces = Platform::FindObjectsOfType<DragObjectBase>(true);
  std::vector<InventoryActionOpener*> openers = Platform::FindObjectsOfType<InventoryActionOpener>(true);
  std::vector<RouletteRotator*> wheels = Platform::FindObjectsOfType<RouletteRotator>(true);
  std::vector<Neurons*> circles = Platform::FindObjectsOfType<Neurons>(true);
  // A drop counter alone does not make a puzzle; the field stays null unless one of these four
  // kinds exists.
  if (pieces.empty() && openers.empty() && wheels.empty() && circles.empty()) return nullptr;
  Platform::Json out = Platform::Json::object();
  Platform::Scene* scene = nullptr;
  Platform::Json list = Platform::Json::array();
  int placed = 0;
  for (DragObjectBase* piece : pieces) {
    if (!scene) scene = piece->gameObject()->scene();
    Platform::GameObject* target = piece->targetObject.get();
    if (piece->IsPlaced()) ++placed;
    // An unplaced picture can cost up to 256 raycasts for each of its two points when no spot is
    // free. Placed ones skip the drop search here, and GrabPoint turns them away by itself.
    list.push_back(
        {{"path", piece->gameObject()->Path()},
         {"target", target ? Platform::Json(target->Path()) : Platform::Json(nullptr)},
         {"placed", piece->IsPlaced()},
         {"dragging", piece->IsDragging()},
         {"angle", std::round(Normalised(piece->transform()->localRotation()) * 10) / 10},
         {"grab", Point(PuzzleAutomation::GrabPoint(*piece))},
         {"drop", piece->IsPlaced() ? Platform::Json(nullptr) : Point(PuzzleAutomation::DropPoint(*piece))}});
  }
  out["pieces"] = list;
  out["placed"] = placed;
  if (auto* counter = Platform::FindObjectOfType<OnDropToTargetCounter>(true))
    out["counter"] = counter->dragObjectCount;
  else
    out["counter"] = nullptr;
  if (!openers.empty()) {
    // Only the first opener found is described, and likewise the first wheel and the first circle
    // below.
    InventoryActionOpener* opener = openers.front();
    if (!scene) scene = opener->gameObject()->scene();
    // Indexed by the state's number, so the names must follow the order of the State enum, and a
    // new state needs its name here.
    static constexpr const char* states[] = {"closed", "opening", "open", "closing"};
    Platform::Button* blocker = opener->Blocker.get();
    out["inventory"] = {{"state", states[static_cast<int>(opener->state())]},
                        {"open", opener->state() == InventoryActionOpener::State::Open},
                        {"openers", ButtonsCalling(opener, "OnOpen")},
                        {"blocker", blocker && opener->state() == InventoryActionOpener::State::Open
                                        ? Platform::Json(blocker->gameObject()->Path())
                                        : Platform::Json(nullptr)}};
  } else {
    out["inventory"] = nullptr;
  }
  if (!wheels.empty()) {
    RouletteRotator* wheel = wheels.front();
    if (!scene) scene = wheel->gameObject()->scene();
    // Wraps the angle into one turn, so -30 reads as 330.
    float angle = std::fmod(wheel->transform()->localRotation(), 360.0f);
    if (angle < 0) angle += 360.0f;
    Platform::Json roulette = {{"path", wheel->gameObject()->Path()},
                               {"angle", std::round(angle * 10) / 10},
                               {"speed", std::round(wheel->jump * 1000) / 1000},
                               {"topSpeed", wheel->speed},
                               {"spinning", wheel->isProccesing},
                               {"coasting", wheel->isFinisProccesing},
                               {"result", nullptr},
                               {"button", nullptr}};
    // The outcome sits on the wheel or above it. A negative Result leaves the entry null, and of
    // several spin buttons the first is reported.
    if (auto* outcome = wheel->GetComponentInParent<RouletteOutcome>()) {
      if (outcome->Result() >= 0) roulette["result"] = outcome->Result();
      Platform::Json buttons = ButtonsCalling(outcome, "OnSpinButton");
      if (!buttons.empty()) roulette["button"] = buttons.front();
    }
    out["roulette"] = roulette;
  } else {
    out["roulette"] = nullptr;
  }
  if (!circles.empty()) {
    Neurons* neurons = circles.front();
    Platform::Transform* circle = neurons->magnityder.get();
    // One axis is enough, as the coroutine changes all three by the same step. Three decimals keep
    // single steps of 0.01 visible.
    out["neurons"] = {{"scale", circle ? std::round(circle->localScale().x * 1000) / 1000 : 0.0},
                      {"growing", neurons->IsGrowing()},
                      {"finished", neurons->IsFinished()}};
  } else {
    out["neurons"] = nullptr;
  }
  out["scene"] = scene ? Platform::Json(scene->name()) : Platform::Json(nullptr);
  return out;
}

const bool registered = [] {
  Platform::Snapshot::RegisterField("puzzle", PuzzleField);
  return true;
}();

}  // namespace

}  // namespace Minigames
