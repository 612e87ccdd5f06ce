// The automation snapshot's "changers": every changer on an object of the
// loaded scenes (kept ones included, active or not), in hierarchy and
// component order, with its kind, whether it runs, its value and its final
// value (numbers for rotations, opacities and volumes; [x, y] for moves and
// scales).
#include "ObjectsExtensionMethods/FloatValueChanger.h"
#include "ObjectsExtensionMethods/Mover.h"
#include "ObjectsExtensionMethods/Rotator.h"
#include "ObjectsExtensionMethods/Scaler.h"
#include "Platform/Automation/Snapshot.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/SceneManager.h"

namespace ObjectsExtensionMethods {
namespace {

Platform::Json Pair(Platform::Vector2 v) { return Platform::Json::array({v.x, v.y}); }

void Collect(const Platform::GameObject& go, Platform::Json& out) {
  for (const Changer* changer : go.GetComponents<Changer>()) {
    Platform::Json value = nullptr, final = nullptr;
    if (const auto* m = dynamic_cast<const Mover*>(changer)) {
      value = Pair(m->Value);
      final = Pair(m->finalValue);
    } else if (const auto* s = dynamic_cast<const Scaler*>(changer)) {
      value = Pair(s->Value);
      final = Pair(s->finalValue);
    } else if (const auto* r = dynamic_cast<const Rotator*>(changer)) {
      value = r->Value;
      final = r->finalValue;
    } else if (const auto* f = dynamic_cast<const FloatValueChanger*>(changer)) {
      value = f->Value;
      final = f->finalValue;
    }
    out.push_back({{"path", go.Path()},
                   {"kind", changer->GetType().Name()},
                   {"running", changer->enabled()},
                   {"value", value},
                   {"final", final}});
  }
  for (const auto& child : go.Children()) Collect(*child, out);
}

[[maybe_unused]] const bool changersRegistered = [] {
  Platform::Snapshot::RegisterField("changers", [] {
    Platform::Json out = Platform::Json::array();
    for (Platform::Scene* scene : Platform::SceneManager::Get().AllScenes())
      for (const Platform::GameObject* root : scene->GetRootGameObjects()) Collect(*root, out);
    return out;
  });
  return true;
}();

}  // namespace
}  // namespace ObjectsExtensionMethods
