/*
 * Turns live objects into JSON by walking the tree depth first and asking each component's
 * reflected fields to write themselves. A SaveContext travels with the walk and turns object
 * pointers into path strings. It needs current_ to be set to the object being written before its
 * fields run, because relative paths start there. WriteObject gives it a root, so references
 * within that subtree become relative, while WriteScene gives none and gets absolute paths
 * throughout.
 */
#include "Platform/Data/Serializer.h"

#include "Platform/Core/GameObject.h"
#include "Platform/Core/RectTransform.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/Transform.h"
#include "Platform/Reflection/Contexts.h"
#include "Platform/Reflection/TypeInfo.h"

namespace Platform {

namespace {

// Counts the object itself, so a root has depth 1 and null has depth 0.
int Depth(const GameObject* g) {
  int d = 0;
  for (; g; g = g->parent()) ++d;
  return d;
}

class SaveContext final : public WriteContext {
 public:
  explicit SaveContext(const GameObject* root) : root_(root) {}

  // A component is written as its object's path plus a colon and the type name, such as
  // "../Panel:Door"; a game object has no suffix. Null becomes JSON null.
  Json ReferenceTo(const Object* target) override {
    if (!target) return nullptr;
    const GameObject* object = dynamic_cast<const GameObject*>(target);
    std::string suffix;
    if (!object) {
      const auto* c = dynamic_cast<const Component*>(target);
      if (!c) return nullptr;
      object = c->gameObject();
      suffix = ":" + c->GetType().Name();
    }
    if (root_ && object->IsChildOf(root_) && current_) return RelativePath(current_, object) + suffix;
    return object->Path() + suffix;
  }

  const GameObject* current_ = nullptr;

 private:
  // Climbs from both ends to the nearest common ancestor, so the two objects must share a root.
  // From A/B to A/C/D the depths are 2 and 3: D is stored and the target side moves up to C, then
  // B and C differ, adding "../" and C, and both sides meet at A. The stored names are read
  // backwards, giving "../C/D".
  static std::string RelativePath(const GameObject* from, const GameObject* to) {
    if (from == to) return ".";
    int df = Depth(from), dt = Depth(to);
    const GameObject* a = from;
    const GameObject* b = to;
    std::vector<std::string> down;
    std::string up;
    while (df > dt) {
      a = a->parent();
      --df;
      up += "../";
    }
    while (dt > df) {
      down.push_back(b->name());
      b = b->parent();
      --dt;
    }
    while (a != b) {
      up += "../";
      down.push_back(b->name());
      a = a->parent();
      b = b->parent();
    }
    std::string path = up;
    for (auto it = down.rbegin(); it != down.rend(); ++it) {
      path += *it;
      path += '/';
    }
    if (!path.empty() && path.back() == '/') path.pop_back();
    return path.empty() ? "." : path;
  }

  const GameObject* root_;
};

// A RectTransform never counts as default, since leaving its entry out would lose the fact that
// the object has one.
bool IsDefaultTransform(const Transform& t) {
  if (dynamic_cast<const RectTransform*>(&t)) return false;
  return t.localPosition() == Vector3{} && t.localRotation() == 0 && t.localScale() == Vector3::One();
}

Json WriteTree(const GameObject& go, SaveContext& ctx) {
  Json o = Json::object();
  o["name"] = go.name();
  if (!go.activeSelf()) o["active"] = false;
  Json components = Json::array();
  for (const auto& c : go.Components()) {
    if (c->IsDestroying()) continue;
    if (c.get() == go.transform() && IsDefaultTransform(*go.transform())) continue;
    ctx.current_ = &go;
    Json entry = Json::object();
    entry["type"] = c->GetType().Name();
    for (const FieldInfo* field : c->GetType().Fields()) entry[field->name] = field->write(*c, ctx);
    components.push_back(std::move(entry));
  }
  if (!components.empty()) o["components"] = std::move(components);
  if (go.childCount() > 0) {
    Json children = Json::array();
    for (const auto& child : go.Children())
      if (!child->IsDestroying()) children.push_back(WriteTree(*child, ctx));
    o["children"] = std::move(children);
  }
  return o;
}

}  // namespace

Json Serializer::WriteObject(const GameObject& root) {
  SaveContext ctx(&root);
  return WriteTree(root, ctx);
}

Json Serializer::WriteScene(const Scene& scene) {
  Json s = Json::object();
  s["name"] = scene.name();
  Json children = Json::array();
  for (GameObject* root : scene.GetRootGameObjects()) {
    SaveContext ctx(nullptr);
    Json tree = WriteTree(*root, ctx);
    children.push_back(std::move(tree));
  }
  s["children"] = std::move(children);
  return s;
}

// Invalid UTF-8 in a name or string is replaced instead of making dump throw, and valid non-ASCII
// text stays unescaped.
std::string Serializer::ToText(const Json& data) {
  return data.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace Platform
