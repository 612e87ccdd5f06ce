// The automation snapshot's "opacity": every object of the loaded scenes
// (kept ones included, active or not) that carries a BranchNode, in
// hierarchy order, with its own and its screen values. Reading it changes
// nothing: a node not yet initialised shows its defaults.
#include "ObjectsExtensionMethods/BranchNode.h"
#include "Platform/Automation/Snapshot.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/SceneManager.h"

namespace ObjectsExtensionMethods {
namespace {

void Collect(const Platform::GameObject& go, Platform::Json& out) {
  if (const BranchNode* node = go.GetComponent<BranchNode>())
    out.push_back({{"path", go.Path()},
                   {"opacity", node->OwnOpacity()},
                   {"screenOpacity", node->ScreenOpacity()},
                   {"visible", node->OwnVisible()},
                   {"screenVisible", node->IsScreenVisible()}});
  for (const auto& child : go.Children()) Collect(*child, out);
}

[[maybe_unused]] const bool opacityRegistered = [] {
  Platform::Snapshot::RegisterField("opacity", [] {
    Platform::Json out = Platform::Json::array();
    for (Platform::Scene* scene : Platform::SceneManager::Get().AllScenes())
      for (const Platform::GameObject* root : scene->GetRootGameObjects()) Collect(*root, out);
    return out;
  });
  return true;
}();

}  // namespace
}  // namespace ObjectsExtensionMethods
