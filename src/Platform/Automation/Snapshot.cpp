/*
 * Builds one JSON object describing the current engine: the built-in frame, time, clock and scene
 * values first, then whatever the registered functions return at that moment. Fields come from two
 * lists, one kept for the process and one held by the current engine's Snapshot service. They are
 * written in that order, so for a shared name the engine's field wins, and either can overwrite a
 * built-in.
 */
#include "Platform/Automation/Snapshot.h"

#include <algorithm>
#include <exception>

#include "Platform/Core/Log.h"
#include "Platform/Core/Scene.h"
#include "Platform/Time/Clock.h"

namespace Platform {

namespace {
using Fields = std::vector<std::pair<std::string, Snapshot::Field>>;

Fields& ProcessFields() {
  static Fields fields;
  return fields;
}

// A known name keeps its place in the list and gets the new function; a new one goes last.
void Put(Fields& fields, std::string name, Snapshot::Field field) {
  for (auto& [existing, function] : fields) {
    if (existing == name) {
      function = std::move(field);
      return;
    }
  }
  fields.emplace_back(std::move(name), std::move(field));
}

void AddBuiltins(Json& out, Engine& engine) {
  SceneManager& scenes = engine.Scenes();
  out["frame"] = engine.TimeData().frameCount;
  out["time"] = engine.TimeData().time;
  out["clock"] = Clock::FormatIso(engine.WallClock().Now());
  Json names = Json::array();
  for (int i = 0; i < scenes.sceneCount(); ++i) names.push_back(scenes.GetSceneAt(i)->name());
  out["scenes"] = std::move(names);
  // GetActiveScene() would make an empty scene when none is loaded.
  out["activeScene"] = scenes.sceneCount() > 0 ? Json(scenes.GetActiveScene()->name()) : Json(nullptr);
}

// A null `only` means every field. A listed name that nobody registered is simply left out of the
// result.
void AddFields(Json& out, const Fields& fields, const std::vector<std::string>* only) {
  for (const auto& [name, field] : fields) {
    if (only && std::find(only->begin(), only->end(), name) == only->end()) continue;
    // A field that throws becomes null and is logged, so the others still get written.
    try {
      out[name] = field ? field() : Json(nullptr);
    } catch (const std::exception& e) {
      Log::Error("Snapshot field \"{0}\" failed: {1}", name, e.what());
      out[name] = nullptr;
    }
  }
}
}  // namespace

void Snapshot::RegisterField(std::string name, Field field) { Put(ProcessFields(), std::move(name), std::move(field)); }

void Snapshot::AddField(std::string name, Field field) {
  Put(Engine::Current().Service<Snapshot>().fields_, std::move(name), std::move(field));
}

Json Snapshot::Take() { return TakeOnly(nullptr); }

Json Snapshot::Take(const std::vector<std::string>& only) { return TakeOnly(&only); }

Json Snapshot::TakeOnly(const std::vector<std::string>* only) {
  Engine& engine = Engine::Current();
  Json out = Json::object();
  AddBuiltins(out, engine);
  // Copies: a field may add fields while it runs.
  Fields process = ProcessFields();
  AddFields(out, process, only);
  // Copied only after the process fields ran, so an engine field that one of them adds already
  // appears in this snapshot.
  Fields run = engine.Service<Snapshot>().fields_;
  AddFields(out, run, only);
  return out;
}

}  // namespace Platform
