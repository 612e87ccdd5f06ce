/*
 * Holds the per-type tables and the name-to-type registry. Lookups work on a merged view of a type
 * and its bases, built at the first request and kept from then on. Registration must be complete
 * before that request: the view is not rebuilt, and it points into the vectors that AddField and
 * AddMethod grow.
 */
#include "Platform/Reflection/TypeInfo.h"

#include <algorithm>
#include <map>

#include "Platform/Core/Component.h"
#include "Platform/Core/Log.h"

namespace Platform {

bool TypeInfo::IsA(const TypeInfo& other) const {
  for (const TypeInfo* t = this; t; t = t->base_)
    if (t == &other) return true;
  return false;
}

std::unique_ptr<Component> TypeInfo::Create() const {
  if (!factory_) return nullptr;
  return factory_();
}

void TypeInfo::BuildCaches() const {
  if (cached_) return;
  std::vector<const TypeInfo*> chain;
  for (const TypeInfo* t = this; t; t = t->base_) chain.push_back(t);
  std::reverse(chain.begin(), chain.end());
  // Exclusions are gathered from this type up through its bases, so a derived type can hide a base
  // field without changing the base's own list. Methods are not affected.
  auto excluded = [this](const std::string& name) {
    for (const TypeInfo* t = this; t; t = t->base_)
      if (std::find(t->excluded_.begin(), t->excluded_.end(), name) != t->excluded_.end()) return true;
    return false;
  };
  for (const TypeInfo* t : chain) {
    for (const FieldInfo& f : t->fields_) {
      if (excluded(f.name)) continue;
      // A derived registration of the same name replaces the base one.
      auto same =
          std::find_if(allFields_.begin(), allFields_.end(), [&](const FieldInfo* g) { return g->name == f.name; });
      // The replacement takes over the base field's slot: with base fields a, b and a derived a,
      // the order is still a, b, with a now the derived one.
      if (same != allFields_.end())
        *same = &f;
      else
        allFields_.push_back(&f);
    }
    for (const MethodInfo& m : t->methods_) allMethods_[m.name] = &m;
  }
  cached_ = true;
}

const std::vector<const FieldInfo*>& TypeInfo::Fields() const {
  BuildCaches();
  return allFields_;
}

const FieldInfo* TypeInfo::FindField(std::string_view name) const {
  for (const FieldInfo* f : Fields())
    if (f->name == name) return f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
  BuildCaches();
  auto it = allMethods_.find(std::string(name));
  return it == allMethods_.end() ? nullptr : it->second;
}

void TypeInfo::AddField(FieldInfo field) {
  // "type" names the component in data files; a field of that name could
  // never be set from one.
  if (field.name == "type") {
    Log::Error("Type {0}: a field cannot be called \"type\"; give it another data name", name_);
    return;
  }
  fields_.push_back(std::move(field));
}

namespace {
// A function-local map exists as soon as the first static initialiser registers a type. The
// transparent comparator lets Find search by string_view without building a string.
std::map<std::string, const TypeInfo*, std::less<>>& Types() {
  static std::map<std::string, const TypeInfo*, std::less<>> types;
  return types;
}
}  // namespace

void TypeRegistry::Add(const TypeInfo* type) {
  // emplace keeps the first entry, so a second type of the same name is reported and cannot be
  // found by name.
  auto [it, inserted] = Types().emplace(type->Name(), type);
  if (!inserted && it->second != type) Log::Error("Type {0} is registered twice", type->Name());
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  auto it = Types().find(name);
  return it == Types().end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> all;
  for (auto& [name, type] : Types()) all.push_back(type);
  return all;
}

}  // namespace Platform
