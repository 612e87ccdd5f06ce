#pragma once
// The scene's registry of named objects, keyed by object name (exact match).
// A second object with a taken name is refused; the first keeps the name.
#include <map>
#include <string>
#include <vector>

#include "GameLogic/NamedObject.h"
#include "Platform/Core/GameObject.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/SingletonMono.h"

namespace GameLogic {

class NamedObjectRegistry : public Platform::SingletonMono<NamedObjectRegistry> {
  PLATFORM_OBJECT(NamedObjectRegistry, Platform::SingletonMono<NamedObjectRegistry>)

 public:
  // Returns the object, or null (with an error) when another object holds
  // its name.
  NamedObject* Add(NamedObject* cObject);
  // Removes the object's entry. An entry held by another object of the same
  // name stays: destroying a refused duplicate must not unregister the
  // object that owns the name.
  void Remove(NamedObject* cObject);
  NamedObject* Get(const std::string& id) const;
  template <class T>
  T* Get(const std::string& id) const {
    NamedObject* named = Get(id);
    return named ? named->gameObject()->GetComponent<T>() : nullptr;
  }
  std::vector<NamedObject*> GetAll() const;

 protected:
  // Takes in the named objects of the loaded scenes that woke before it (an
  // earlier object of the same scene file).
  void Awake() override;

 private:
  std::map<std::string, Platform::Ref<NamedObject>, std::less<>> namedObjects;
};

}  // namespace GameLogic
