/*
 * Gives objects their identity and weak handle, and forwards destroy and keep requests to the
 * engine and scene manager, ignoring null.
 */
#include "Platform/Core/Object.h"

#include <atomic>

#include "Platform/Core/Engine.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Log.h"
#include "Platform/Reflection/TypeInfo.h"

namespace Platform {

namespace {
std::atomic<uint64_t> nextId{1};
}

Object::Object() : handle_(std::make_shared<ObjectHandle>()), id_(nextId++) { handle_->target = this; }

// Runs after the derived destructors, so references still resolve while those execute.
Object::~Object() { handle_->target = nullptr; }

const TypeInfo& Object::StaticType() {
  static const TypeInfo* info = [] {
    // Never freed, so the registered pointer stays valid until the process ends.
    auto* t = new TypeInfo("Object", nullptr);
    TypeRegistry::Add(t);
    return t;
  }();
  return *info;
}

void Destroy(Object* object, float delay) {
  if (!object) return;
  Engine::Current().ScheduleDestroy(*object, delay);
}

void DestroyImmediate(Object* object) {
  if (!object) return;
  Engine::Current().DestroyNow(*object);
}

void DontDestroyOnLoad(Object* object) {
  if (!object) return;
  GameObject* go = dynamic_cast<GameObject*>(object);
  if (!go) {
    if (auto* c = dynamic_cast<Component*>(object)) go = c->gameObject();
  }
  if (!go) return;
  // Keeping applies to whole trees, so a child or component stands for its root.
  SceneManager::Get().KeepAcrossLoads(*go->root());
}

}  // namespace Platform
