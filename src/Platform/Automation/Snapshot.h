#pragma once
// The state snapshot that `dump` writes: one JSON object built from named
// fields. Built-in fields come first (frame, time, clock, scenes,
// activeScene), then the fields registered for every run, then the fields
// added by the current run. docs/automation.md lists what each field means;
// it is a contract, so a field keeps its name and meaning once published.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Core/Engine.h"
#include "Platform/Reflection/Json.h"

namespace Platform {

class Snapshot : public EngineService {
 public:
  using Field = std::function<Json()>;

  // A field for every run: modules register theirs once, usually from a
  // static initialiser. The function reads the current engine when called.
  static void RegisterField(std::string name, Field field);
  // A field of the current run only; it goes with the engine (a restart
  // starts without it). A name given again replaces the earlier field.
  static void AddField(std::string name, Field field);

  // The snapshot of the current engine. A field whose function fails is
  // written as null, with an error naming it.
  static Json Take();
  // The built-in fields and only the named ones of the others, for a caller
  // that reads a few fields after every frame: a field costs nothing unless
  // it is asked for (some walk every object or parse the stored record).
  static Json Take(const std::vector<std::string>& only);

 private:
  static Json TakeOnly(const std::vector<std::string>* only);

  std::vector<std::pair<std::string, Field>> fields_;
};

}  // namespace Platform
