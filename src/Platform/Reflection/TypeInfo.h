#pragma once
// The type registry: one table per object type drives loading, saving,
// cloning, messages, delayed calls, animation events and callback lists.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Platform/Reflection/Argument.h"
#include "Platform/Reflection/Json.h"

namespace Platform {

class Object;
class Component;
class ReadContext;
class WriteContext;
class CopyContext;

struct FieldInfo {
  std::string name;
  // Reads the field from JSON; false when the value was refused (the context
  // has reported why).
  std::function<bool(Object&, const Json&, ReadContext&)> read;
  std::function<Json(const Object&, WriteContext&)> write;
  std::function<void(const Object& source, Object& target, CopyContext&)> copy;
};

struct MethodInfo {
  std::string name;
  int parameterCount = 0;
  std::function<void(Object&, const Argument&)> invoke;
};

class TypeInfo {
 public:
  TypeInfo(std::string name, const TypeInfo* base) : name_(std::move(name)), base_(base) {}

  const std::string& Name() const { return name_; }
  const TypeInfo* Base() const { return base_; }
  bool IsA(const TypeInfo& other) const;
  bool CanCreate() const { return static_cast<bool>(factory_); }
  std::unique_ptr<Component> Create() const;

  // Fields of the bases first, in registration order; excluded names skipped.
  const std::vector<const FieldInfo*>& Fields() const;
  const FieldInfo* FindField(std::string_view name) const;
  const MethodInfo* FindMethod(std::string_view name) const;
  const std::vector<MethodInfo>& OwnMethods() const { return methods_; }

  // Registration (TypeBuilder uses these).
  void SetFactory(std::function<std::unique_ptr<Component>()> f) { factory_ = std::move(f); }
  void AddField(FieldInfo field);
  void AddMethod(MethodInfo method) { methods_.push_back(std::move(method)); }
  void Exclude(std::string name) { excluded_.push_back(std::move(name)); }

 private:
  void BuildCaches() const;

  std::string name_;
  const TypeInfo* base_;
  std::function<std::unique_ptr<Component>()> factory_;
  std::vector<FieldInfo> fields_;
  std::vector<MethodInfo> methods_;
  std::vector<std::string> excluded_;
  mutable bool cached_ = false;
  mutable std::vector<const FieldInfo*> allFields_;
  mutable std::unordered_map<std::string, const MethodInfo*> allMethods_;
};

class TypeRegistry {
 public:
  static void Add(const TypeInfo* type);
  static const TypeInfo* Find(std::string_view name);
  static std::vector<const TypeInfo*> All();
};

}  // namespace Platform
