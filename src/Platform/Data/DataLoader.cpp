/*
 * Turns JSON into detached GameObject trees in two passes. Build walks the data recursively,
 * creating objects and components and setting fields, while references to other objects are queued
 * in a FileContext because their targets may not exist yet. Once the tree stands, Resolve looks up
 * each queued path and assigns what it finds. Bad entries are reported with their place in the
 * data, and the rest is still built. SceneBuilder and SceneCatalog wrap this for SceneManager, and
 * Instantiate does so for templates.
 */
#include "Platform/Data/DataLoader.h"

#include <fstream>
#include <sstream>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/RectTransform.h"
#include "Platform/Core/Scene.h"
#include "Platform/Core/Transform.h"
#include "Platform/Data/Template.h"
#include "Platform/Reflection/Contexts.h"
#include "Platform/Reflection/TypeInfo.h"
#include "Platform/Resources/Resources.h"

namespace Platform {

namespace {

// Bounds the recursion through templates, which a template naming itself would make endless.
constexpr int kMaxTemplateDepth = 16;

// A reference waiting for Resolve. The path may end in ":Component", and relative paths start at
// `from`. That is a raw pointer into the tree being built, so the tree must outlive the wait.
struct PendingRef {
  std::string path;
  const TypeInfo* type;
  std::function<void(Object*)> assign;
  GameObject* from;
  std::string where;  // "file at /path, Component.field" for errors
};

// Besides the queue it tracks the current place in the data. Build and its helpers update that as
// they go, so a field reader can report an error without knowing where it is.
class FileContext final : public ReadContext {
 public:
  FileContext(std::string source, LoadReport* report) : source_(std::move(source)), report_(report) {}

  void Error(std::string_view message) override { Report(std::string(message)); }

  void DeferReference(std::string path, const TypeInfo& type, std::function<void(Object*)> assign) override {
    // Where() is recorded now, since by the time of Resolve the place has moved on.
    pending_.push_back({std::move(path), &type, std::move(assign), current_, Where()});
  }

  void Report(const std::string& message, const std::string& where = {}) {
    Log::Error("Data error in {0}: {1}", where.empty() ? Where() : where, message);
    // The error is logged in either case; the count needs a caller who passed a report.
    if (report_) report_->errors++;
  }

  // Empty parts are left out, so a full result reads: a.json at /Menu/Play, component Image, field
  // "color".
  std::string Where() const {
    std::string w = source_;
    if (!objectPath_.empty()) w += " at " + objectPath_;
    if (!component_.empty()) w += ", component " + component_;
    if (!field_.empty()) w += ", field \"" + field_ + "\"";
    return w;
  }

  void Resolve(const std::vector<GameObject*>& roots);

  std::string source_;
  LoadReport* report_;
  std::string objectPath_;
  std::string component_;
  std::string field_;
  GameObject* current_ = nullptr;
  std::vector<PendingRef> pending_;
  int templateDepth_ = 0;
};

// The object a path names, seen from `from`; "/A/B" starts at the file's
// roots.
GameObject* FindByPath(std::string_view path, GameObject* from, const std::vector<GameObject*>& roots) {
  if (!path.empty() && path.front() == '/') {
    path.remove_prefix(1);
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (GameObject* root : roots) {
      if (root->name() == first) {
        if (slash == std::string_view::npos) return root;
        // The first root with the name decides, even if the rest of the path fails below it; a
        // later root of the same name is not tried.
        return root->Find(path.substr(slash + 1));
      }
    }
    return nullptr;
  }
  return from ? from->Find(path) : nullptr;
}

void FileContext::Resolve(const std::vector<GameObject*>& roots) {
  for (PendingRef& ref : pending_) {
    std::string_view path = ref.path;
    std::string componentName;
    // "/Menu/Play:Button" splits into the path "/Menu/Play" and the component "Button". For
    // ":Button" the path is empty and "." is looked up from the holding object.
    if (size_t colon = path.rfind(':'); colon != std::string_view::npos) {
      componentName = std::string(path.substr(colon + 1));
      path = path.substr(0, colon);
    }
    GameObject* target = FindByPath(path.empty() ? "." : path, ref.from, roots);
    if (!target) {
      Report("reference \"" + ref.path + "\" names no object", ref.where);
      continue;
    }
    const TypeInfo& wanted = *ref.type;
    Object* result = nullptr;
    if (!componentName.empty()) {
      const TypeInfo* named = TypeRegistry::Find(componentName);
      if (!named) {
        Report("reference \"" + ref.path + "\": unknown type " + componentName, ref.where);
        continue;
      }
      if (&wanted == &GameObject::StaticType()) {
        Report("reference \"" + ref.path + "\": the field wants an object, not a component", ref.where);
        continue;
      }
      // The named type must be the field's type or derive from it; a field of plain Object takes
      // any component.
      if (!named->IsA(wanted) && &wanted != &Object::StaticType()) {
        Report("reference \"" + ref.path + "\": " + componentName + " is not a " + wanted.Name(), ref.where);
        continue;
      }
      result = target->GetComponent(*named);
      if (!result) {
        Report("reference \"" + ref.path + "\": " + target->Path() + " has no " + componentName, ref.where);
        continue;
      }
    } else if (&wanted == &GameObject::StaticType() || &wanted == &Object::StaticType()) {
      // With no component named, a field of type Object gets the GameObject itself.
      result = target;
    } else {
      // Here the field's own type picks the component, so the path need not name one.
      result = target->GetComponent(wanted);
      if (!result) {
        Report("reference \"" + ref.path + "\": " + target->Path() + " has no " + wanted.Name(), ref.where);
        continue;
      }
    }
    // Reached only on success: after an error, assign is not called and the field keeps the value
    // it had.
    ref.assign(result);
  }
  pending_.clear();
}

void ApplyFields(Component& component, const Json& entry, FileContext& ctx) {
  const TypeInfo& type = component.GetType();
  for (auto it = entry.begin(); it != entry.end(); ++it) {
    if (it.key() == "type") continue;
    // Set before the read, so that errors and deferred references from the reader carry the
    // field's name.
    ctx.field_ = it.key();
    const FieldInfo* field = type.FindField(it.key());
    if (!field) {
      ctx.Error("unknown field of " + type.Name());
      continue;
    }
    field->read(component, it.value(), ctx);
  }
  ctx.field_.clear();
}

std::unique_ptr<GameObject> Build(const Json& data, FileContext& ctx, const std::string& parentPath);

// With patchExisting, set for objects made from a template, an entry changes the component the
// template already gave instead of adding a second one.
void BuildComponents(GameObject& go, const Json& list, FileContext& ctx, bool patchExisting) {
  if (!list.is_array()) {
    ctx.Error("\"components\" must be a list");
    return;
  }
  for (const Json& entry : list) {
    ctx.component_.clear();
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
      ctx.Error("a component needs a \"type\"");
      continue;
    }
    const std::string typeName = entry["type"].get<std::string>();
    ctx.component_ = typeName;
    Component* target = nullptr;
    // The transform is part of the object, so both transform types are fetched, not created
    // through the registry.
    if (typeName == "Transform") {
      target = go.transform();
    } else if (typeName == "RectTransform") {
      go.UseRectTransform();
      // Fetched after the switch, so the fields go to the transform the object has now.
      target = go.transform();
    } else {
      const TypeInfo* type = TypeRegistry::Find(typeName);
      if (!type) {
        ctx.Error("unknown type " + typeName);
        continue;
      }
      if (patchExisting) target = go.GetComponent(*type);
      // Patching needs the exact type. If the lookup yields a component of another type, such as a
      // subclass, a new one is added.
      if (!target || &target->GetType() != type) {
        if (!type->CanCreate()) {
          ctx.Error(typeName + " cannot be created (it is abstract or not a component)");
          continue;
        }
        target = go.AddComponent(type->Create());
      }
    }
    if (target) ApplyFields(*target, entry, ctx);
  }
  ctx.component_.clear();
}

// Null only when data is not a JSON object; a bad name or template is reported and an object is
// still returned. parentPath is empty for a root, so "B" becomes "/B", and below "/A" it becomes
// "/A/B".
std::unique_ptr<GameObject> Build(const Json& data, FileContext& ctx, const std::string& parentPath) {
  if (!data.is_object()) {
    ctx.objectPath_ = parentPath + "/?";
    ctx.Error("an object must be a JSON object");
    return nullptr;
  }
  std::string name = "GameObject";
  if (auto it = data.find("name"); it != data.end()) {
    if (it->is_string())
      name = it->get<std::string>();
    else {
      ctx.objectPath_ = parentPath + "/?";
      ctx.Error("\"name\" must be a string");
    }
  }
  const std::string path = parentPath + "/" + name;

  std::unique_ptr<GameObject> go;
  bool fromTemplate = false;
  if (auto it = data.find("template"); it != data.end()) {
    ctx.objectPath_ = path;
    if (!it->is_string()) {
      ctx.Error("\"template\" must be a resource name");
    } else if (ctx.templateDepth_ >= kMaxTemplateDepth) {
      ctx.Error("templates nested deeper than " + std::to_string(kMaxTemplateDepth) + " (a template uses itself?)");
    } else if (auto tpl = Resources::Get().Load<Template>(it->get<std::string>())) {
      // Counts nesting, not use: it drops again after the build, so any number of templates may
      // stand side by side.
      ctx.templateDepth_++;
      // The template's own references resolve inside its own subtree.
      FileContext inner(ctx.source_ + " (template " + tpl->name + ")", ctx.report_);
      // Handed on because each template gets a context of its own; starting from 0 there would
      // defeat the depth limit.
      inner.templateDepth_ = ctx.templateDepth_;
      go = Build(tpl->data, inner, "");
      // Done before SetName below, while the root still has the template's own name, which
      // absolute paths inside the template start with.
      if (go) inner.Resolve({go.get()});
      ctx.templateDepth_--;
      fromTemplate = go != nullptr;
    } else {
      ctx.Error("template \"" + it->get<std::string>() + "\" could not be loaded");
    }
  }
  // After a failed template a plain object takes its place, so the components and children listed
  // here are still built.
  if (!go) go = GameObject::CreateDetached(name);
  go->SetName(name);
  ctx.objectPath_ = path;
  ctx.current_ = go.get();

  for (auto it = data.begin(); it != data.end(); ++it) {
    const std::string& key = it.key();
    // Restored for each key, since building a child leaves both pointing at that child.
    ctx.objectPath_ = path;
    ctx.current_ = go.get();
    if (key == "name" || key == "template") continue;
    if (key == "active") {
      if (it->is_boolean())
        go->SetActive(it->get<bool>());
      else
        ctx.Error("\"active\" must be true or false");
    } else if (key == "components") {
      BuildComponents(*go, *it, ctx, fromTemplate);
    } else if (key == "children") {
      if (!it->is_array()) {
        ctx.Error("\"children\" must be a list");
        continue;
      }
      // Children are added to those a template brought, never matched with them by name as a
      // patch.
      for (const Json& childData : *it) {
        auto child = Build(childData, ctx, path);
        if (child) GameObject::Attach(std::move(child), go->transform());
      }
    } else {
      ctx.Error("unknown key \"" + key + "\"");
    }
  }
  return go;
}

}  // namespace

// Appends to roots, which takes ownership. Problems inside the scene do not stop it: a root that
// cannot be built is left out and the others stay.
void DataLoader::BuildScene(const Json& scene, const std::string& source,
                            std::vector<std::unique_ptr<GameObject>>& roots, LoadReport* report) {
  FileContext ctx(source, report);
  if (!scene.is_object()) {
    ctx.Report("a scene file must be a JSON object");
    return;
  }
  for (auto it = scene.begin(); it != scene.end(); ++it) {
    if (it.key() == "name") continue;
    if (it.key() != "children") ctx.Report("unknown key \"" + it.key() + "\"");
  }
  // Plain pointers to this file's roots, kept because ownership moves to the caller's list, which
  // may hold other objects too.
  std::vector<GameObject*> built;
  if (auto it = scene.find("children"); it != scene.end()) {
    if (!it->is_array()) {
      ctx.Report("\"children\" must be a list");
    } else {
      for (const Json& rootData : *it) {
        auto root = Build(rootData, ctx, "");
        if (!root) continue;
        built.push_back(root.get());
        roots.push_back(std::move(root));
      }
    }
  }
  ctx.objectPath_.clear();
  ctx.component_.clear();
  // Runs after the last root is built, so the first root may refer to an object in the last.
  ctx.Resolve(built);
}

std::unique_ptr<GameObject> DataLoader::BuildObject(const Json& object, const std::string& source, LoadReport* report) {
  FileContext ctx(source, report);
  auto root = Build(object, ctx, "");
  // This object is the only root, so an absolute path must start with its name.
  if (root) ctx.Resolve({root.get()});
  return root;
}

// False means the file could not be opened or parsed, and roots is then untouched. Wrong content
// in well-formed JSON still gives true; it shows only in the log and the report.
bool DataLoader::LoadSceneFile(const std::filesystem::path& file, std::vector<std::unique_ptr<GameObject>>& roots,
                               LoadReport* report) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::ostringstream text;
  text << in.rdbuf();
  Json data;
  if (!ParseJsonText(text.str(), file.string(), data)) {
    if (report) report->errors++;
    return false;
  }
  BuildScene(data, file.filename().string(), roots, report);
  return true;
}

// "Level1" gives Scenes/Level1.scene.json under the content root. The name is not checked here;
// the builder and the catalog do that first.
std::filesystem::path DataLoader::SceneFile(const std::string& name) {
  return Resources::Get().ContentRoot() / "Scenes" / (name + ".scene.json");
}

namespace {
// A plain name whose file is inside the content folder; `why` otherwise.
bool IsLoadableSceneName(const std::string& name, std::string& why) {
  // Resource names may pass IsValidName with a slash in them, which leaves why empty; scene names
  // may not have one.
  if (!Resources::IsValidName(name, &why) || name.find('/') != std::string::npos) {
    if (why.empty()) why = "scene names are plain names";
    return false;
  }
  const std::filesystem::path file = DataLoader::SceneFile(name);
  std::error_code ec;
  // Only an existing file is tested for its location. A name without a file passes, and the
  // callers deal with its absence in their own way.
  if (std::filesystem::is_regular_file(file, ec) && !Resources::IsInside(Resources::Get().ContentRoot(), file, &why))
    return false;
  return true;
}
}  // namespace

SceneManager::SceneBuilder DataLoader::SceneBuilder() {
  return [](const std::string& name, std::vector<std::unique_ptr<GameObject>>& roots) {
    std::string why;
    if (!IsLoadableSceneName(name, why)) {
      Log::Error("Scene name \"{0}\" refused: {1}", name, why);
      return false;
    }
    // No report is passed, so errors in the data are logged but do not make the load fail.
    return LoadSceneFile(SceneFile(name), roots);
  };
}

// Applies the builder's name check, then looks for the file without opening it. True therefore
// says the file exists, not that it parses.
SceneManager::SceneCatalog DataLoader::SceneCatalog() {
  return [](const std::string& name, std::string* why) {
    std::string reason;
    if (!IsLoadableSceneName(name, reason)) {
      if (why) *why = "refused: " + reason;
      return false;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(SceneFile(name), ec)) {
      if (why) *why = "there is no " + SceneFile(name).string();
      return false;
    }
    return true;
  };
}

GameObject* Instantiate(const Template& source, Transform* parent) {
  auto root = DataLoader::BuildObject(source.data, source.name + ".prefab.json");
  if (!root) return nullptr;
  // References are resolved while the tree is still detached, so it is complete when it joins its
  // parent.
  return GameObject::Attach(std::move(root), parent);
}

// Null when the template cannot be loaded or its data is not a JSON object.
GameObject* Instantiate(const std::string& templateName, Transform* parent) {
  auto tpl = Resources::Get().Load<Template>(templateName);
  if (!tpl) return nullptr;
  return Instantiate(*tpl, parent);
}

}  // namespace Platform
