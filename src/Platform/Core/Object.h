#pragma once
// Base of everything that lives in the object tree (game objects and
// components). Handles to objects are weak: see Ref.h.
#include <cstdint>
#include <memory>
#include <string>

namespace Platform {

class Object;
class TypeInfo;

// Shared by an object and every Ref to it; cleared when the object dies, so
// a Ref reads null from then on.
struct ObjectHandle {
  Object* target = nullptr;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  static const TypeInfo& StaticType();
  virtual const TypeInfo& GetType() const = 0;
  virtual const std::string& name() const = 0;

  uint64_t GetInstanceID() const { return id_; }
  const std::shared_ptr<ObjectHandle>& Handle() const { return handle_; }
  // Destroy() was called: the object goes at the end of the frame.
  bool IsDestroying() const { return destroying_; }

 protected:
  friend class Engine;
  friend class Lifecycle;
  void MarkDestroying() { destroying_ = true; }

 private:
  std::shared_ptr<ObjectHandle> handle_;
  uint64_t id_;
  bool destroying_ = false;
};

// Removes the object (a game object with its subtree, or one component) at
// the end of the frame, or `delay` seconds of scaled time later.
void Destroy(Object* object, float delay = 0);
// Removes at once, running the disable and destroy hooks now. For tools and
// tests; game code uses Destroy.
void DestroyImmediate(Object* object);
// Keeps the object's root across single scene loads.
void DontDestroyOnLoad(Object* object);

}  // namespace Platform
