// Deep copies of live subtrees with reference remapping.
#include <unordered_map>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/RectTransform.h"
#include "Platform/Core/Transform.h"
#include "Platform/Data/DataLoader.h"
#include "Platform/Reflection/Contexts.h"
#include "Platform/Reflection/TypeInfo.h"

namespace Platform {

namespace {

// Pairs originals with their copies for one clone. CloneStructure fills both containers over the
// whole subtree first; field copying then walks components and resolves references through map.
class CloneContext final : public CopyContext {
 public:
  // A miss means the object was not copied, so the reference keeps pointing at the original.
  Object* Remap(Object* original) override {
    if (!original) return nullptr;
    auto it = map.find(original);
    return it == map.end() ? original : it->second;
  }
  std::unordered_map<const Object*, Object*> map;
  std::vector<std::pair<const Component*, Component*>> components;
};

// Builds objects and components without field values, recursing into children while the result is
// still detached. Objects and components being destroyed are left out, and so never enter the map.
std::unique_ptr<GameObject> CloneStructure(const GameObject& source, CloneContext& ctx) {
  auto copy = GameObject::CreateDetached(source.name());
  if (dynamic_cast<const RectTransform*>(source.transform())) copy->UseRectTransform();
  copy->SetActive(source.activeSelf());
  ctx.map[&source] = copy.get();
  ctx.map[source.transform()] = copy->transform();
  ctx.components.push_back({source.transform(), copy->transform()});
  // Slot 0 is skipped because the new object already has its transform, paired just above; adding
  // another would duplicate it.
  for (size_t i = 1; i < source.Components().size(); ++i) {
    const Component& c = *source.Components()[i];
    if (c.IsDestroying()) continue;
    auto made = c.GetType().Create();
    if (!made) {
      Log::Error("Instantiate {0}: {1} cannot be copied", source.Path(), c.GetType().Name());
      continue;
    }
    Component* added = copy->AddComponent(std::move(made));
    ctx.map[&c] = added;
    ctx.components.push_back({&c, added});
  }
  for (const auto& child : source.Children()) {
    if (child->IsDestroying()) continue;
    GameObject::Attach(CloneStructure(*child, ctx), copy->transform());
  }
  return copy;
}

}  // namespace

GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
  CloneContext ctx;
  auto copy = CloneStructure(original, ctx);
  // This must wait until the map is complete: a field of the first object may refer to a component
  // on its last child.
  for (auto& [source, target] : ctx.components)
    for (const FieldInfo* field : source->GetType().Fields()) field->copy(*source, *target, ctx);
  GameObject* placed = GameObject::Attach(std::move(copy), parent);
  if (worldPositionStays) {
    // The copy's local values are the original's; give it the original's
    // world placement under its new parent.
    Transform* t = placed->transform();
    t->SetPosition(original.transform()->position());
    t->SetRotation(original.transform()->rotation());
  }
  return placed;
}

Component* InstantiateComponent(const Component& original, Transform* parent, bool worldPositionStays) {
  CloneContext ctx;
  GameObject* source = original.gameObject();
  auto copy = CloneStructure(*source, ctx);
  for (auto& [s, t] : ctx.components)
    for (const FieldInfo* field : s->GetType().Fields()) field->copy(*s, *t, ctx);
  Component* result = static_cast<Component*>(ctx.map[&original]);
  // Attach and the placement below work on the live copy, so the result is held through a Ref,
  // which yields null if the component is destroyed meanwhile.
  Ref<Component> alive(result);
  GameObject* placed = GameObject::Attach(std::move(copy), parent);
  if (worldPositionStays) {
    placed->transform()->SetPosition(source->transform()->position());
    placed->transform()->SetRotation(source->transform()->rotation());
  }
  return alive.get();
}

}  // namespace Platform
