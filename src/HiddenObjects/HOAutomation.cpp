/*
 * Gives automation scripts a view of a hidden-object scene and a way to tap its items by name.
 * ReceiverAt works out which object a tap would end on, and TapPoint uses it to find a point that
 * reaches a given item. The snapshot field and the tap-item command both take their points from
 * TapPoint, so what the snapshot offers is what the command would tap. Both read the current
 * indicator, its items and their lines at each call.
 */
#include "HiddenObjects/HOAutomation.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "HiddenObjects/AlphaTest.h"
#include "HiddenObjects/HOIndicator.h"
#include "HiddenObjects/HOIndicatorElement.h"
#include "HiddenObjects/HOObject.h"
#include "Platform/Automation/ScriptRunner.h"
#include "Platform/Automation/Snapshot.h"
#include "Platform/Backend/FrameDriver.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/UI/EventSystem.h"
#include "Text/GameStrings.h"

namespace HiddenObjects {

Platform::GameObject* HOAutomation::ReceiverAt(Platform::Vector2 point) {
  auto hits = Platform::EventSystem::Get().RaycastAll(point);
  if (hits.empty()) return nullptr;
  Platform::GameObject* handler =
      Platform::EventSystem::FindHandler<Platform::IPointerClickHandler>(hits.front().gameObject.get());
  if (!handler) return nullptr;
  auto* test = handler->GetComponent<AlphaTestClick>();
  if (!test) return handler;
  // Follows the same choice as AlphaTestClick::OnPointerClick: the object itself on a visible
  // pixel, else the next one that accepts the point. Change the two together, or the points found
  // here will miss.
  if (test->IsAlphaPointAt(point)) return handler;
  return test->GetNextObjectTestAlphaAt(point);
}

std::optional<Platform::Vector2> HOAutomation::TapPoint(HOObject& item) {
  Platform::GameObject* object = item.gameObject();
  if (!object->activeInHierarchy() || !item.Interactable()) return std::nullopt;
  auto* test = object->GetComponent<AlphaTest>();
  auto* rect = dynamic_cast<Platform::RectTransform*>(item.transform());
  const Platform::AlphaMask* mask = test ? test->Mask() : nullptr;
  // Without a mask there is no visible pixel to aim at, so no point is given, although AlphaTest
  // itself would then accept the whole rectangle.
  if (!rect || !mask || mask->width <= 0 || mask->height <= 0) return std::nullopt;
  // Candidates on a 16 x 16 grid of the picture, nearest the centre first.
  struct Candidate {
    int x, y;
    float distance;
  };
  std::vector<Candidate> candidates;
  constexpr int kCells = 16;
  for (int j = 0; j < kCells; ++j)
    for (int i = 0; i < kCells; ++i) {
      // The middle of each cell: on a mask 64 wide, i = 0 gives 2 and i = 15 gives 62. Multiplying
      // before dividing keeps the integer maths exact enough for small pictures; below 16 pixels
      // some are merely tried twice.
      int x = (2 * i + 1) * mask->width / (2 * kCells), y = (2 * j + 1) * mask->height / (2 * kCells);
      if (mask->At(x, y) == 0) continue;
      float dx = static_cast<float>(x) - static_cast<float>(mask->width) / 2;
      float dy = static_cast<float>(y) - static_cast<float>(mask->height) / 2;
      // The squared distance sorts the same way as the distance, so no root is taken.
      candidates.push_back({x, y, dx * dx + dy * dy});
    }
  std::sort(candidates.begin(), candidates.end(),
            [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
  const Platform::Vector2 pivot = rect->pivot();
  for (const Candidate& c : candidates) {
    // Reverses the pivot step of AlphaTest::IsAlphaPointAt and aims at the middle of the pixel:
    // pixel 30 of 100 with a pivot of 0.5 gives local -19.5. The half pixel leaves room for
    // rounding on the way to world space and back.
    Platform::Vector2 local{static_cast<float>(c.x) + 0.5f - pivot.x * static_cast<float>(mask->width),
                            static_cast<float>(c.y) + 0.5f - pivot.y * static_cast<float>(mask->height)};
    Platform::Vector2 point = rect->TransformPoint(local);
    // A visible pixel may still lie under another object, so the first candidate whose tap arrives
    // at this item is taken.
    if (ReceiverAt(point) == object) return point;
  }
  return std::nullopt;
}

namespace {

Platform::Json PointJson(const std::optional<Platform::Vector2>& p) {
  if (!p) return nullptr;
  return Platform::Json::array({std::round(p->x * 10) / 10, std::round(p->y * 10) / 10});
}

Platform::Json Field() {
  // Taken after every autoplay frame: outside a hidden-object scene a
  // lookup would walk every object to find none.
  HOIndicator* indicator = HOIndicator::WokenInstance();
  if (!indicator) return nullptr;
  Platform::Json lines = Platform::Json::array(), found = Platform::Json::array(), left = Platform::Json::array(),
                 flying = Platform::Json::array();
  std::vector<HOObject*> items = indicator->Items();
  for (HOIndicatorElement* line : indicator->Lines()) {
    if (!line->gameObject()->activeSelf()) continue;
    HOObject* item = nullptr;
    // The loop does not stop at a match, so among several active items with this anchor the last
    // one is reported. An item in flight keeps its line but gets a null tap.
    for (HOObject* candidate : items)
      if (candidate->gameObject()->activeSelf() && candidate->FlyingAnchor() == line) item = candidate;
    lines.push_back({{"path", line->gameObject()->Path()},
                     {"nameID", line->NameID()},
                     {"name", Text::GameStrings::GetString(line->NameID())},
                     {"item", item ? Platform::Json(item->gameObject()->Path()) : Platform::Json(nullptr)},
                     {"tap", item && !item->IsFlying() ? PointJson(HOAutomation::TapPoint(*item)) : nullptr}});
  }
  for (HOObject* item : items) {
    // Found means switched off. An active item that is still flying is therefore in both left and
    // flying.
    if (!item->gameObject()->activeSelf())
      found.push_back(item->NameID());
    else
      left.push_back(item->NameID());
    if (item->IsFlying()) flying.push_back(item->NameID());
  }
  Platform::Scene* scene = indicator->gameObject()->scene();
  return {{"scene", scene ? Platform::Json(scene->name()) : Platform::Json(nullptr)},
          {"lines", lines},
          {"found", found},
          {"left", left},
          {"flying", flying}};
}

// Called on the spot during static initialisation, which makes the field and the command available
// without a call from elsewhere.
const bool registered = [] {
  Platform::Snapshot::RegisterField("hiddenObjects", Field);
  Platform::ScriptRunner::RegisterCommand("tap-item", [](std::string_view argument) {
    if (argument.empty()) return Platform::ScriptRunner::Error("tap-item needs the name of a listed item");
    // The argument is only a view, so the name is copied into a string that the returned function
    // captures by value and can use after this call ends.
    std::string wanted(argument);
    return Platform::ScriptRunner::Runs([wanted](Platform::ScriptContext& ctx) {
      HOIndicator* indicator = HOIndicator::Instance();
      if (!indicator) return Platform::CommandResult::Fail("tap-item: no hidden-object scene is loaded");
      std::string listed;
      for (HOObject* item : indicator->Items()) {
        HOIndicatorElement* line = item->FlyingAnchor();
        // Only an item whose line is showing can be tapped, so a script is held to what the list
        // asks for at that moment.
        if (!item->gameObject()->activeInHierarchy() || !line || !line->gameObject()->activeSelf()) continue;
        const std::string shown = Text::GameStrings::GetString(item->NameID());
        // Collects the candidates passed on the way, so that the failure at the end can say which
        // names would have worked.
        listed += " \"" + item->NameID() + "\" (" + shown + ")";
        // Either the NameID or the shown text may match. The first match settles the command: if
        // it has no free point the command fails and later items are not tried.
        if (item->NameID() != wanted && shown != wanted) continue;
        auto point = HOAutomation::TapPoint(*item);
        if (!point) return Platform::CommandResult::Fail("tap-item: every opaque pixel of " + wanted + " is covered");
        Platform::EventSystem::Get().Tap(*point);
        // Lets the game run on after the tap before the command reports success.
        ctx.driver().RunFrames(2);
        return Platform::CommandResult::Ok();
      }
      return Platform::CommandResult::Fail("tap-item: no listed item \"" + wanted + "\"; listed:" + listed);
    });
  });
  return true;
}();

}  // namespace

}  // namespace HiddenObjects
