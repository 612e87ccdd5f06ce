#pragma once
// What a field codec can ask of the loader, the serialiser and the cloner.
#include <functional>
#include <string>
#include <string_view>

#include "Platform/Reflection/Json.h"

namespace Platform {

class Object;
class TypeInfo;

class ReadContext {
 public:
  virtual ~ReadContext() = default;
  // Reports a refused value; the context adds the file, object path and field.
  virtual void Error(std::string_view message) = 0;
  // A reference is resolved once the whole file is built. `type` is the
  // wanted type: GameObject, or a component type (the object's component
  // of that type is taken unless the path names one with ":Type").
  virtual void DeferReference(std::string path, const TypeInfo& type, std::function<void(Object*)> assign) = 0;
};

class WriteContext {
 public:
  virtual ~WriteContext() = default;
  // The path that a reference to `target` is written as (null for none).
  virtual Json ReferenceTo(const Object* target) = 0;
};

class CopyContext {
 public:
  virtual ~CopyContext() = default;
  // The copy of `original` when it lies inside the copied subtree, else
  // `original` itself.
  virtual Object* Remap(Object* original) = 0;
};

}  // namespace Platform
