#pragma once
// A component that writes every lifecycle call it gets to a shared journal,
// as "tag.Hook". Used to pin the lifecycle order.
#include <functional>
#include <string>
#include <vector>

#include "Platform/Core/Behaviour.h"

namespace TestSupport {

std::vector<std::string>& Journal();
std::string JournalText();  // "a.Awake a.OnEnable ..."

class Recorder : public Platform::Behaviour {
  PLATFORM_OBJECT(Recorder, Platform::Behaviour)

 public:
  std::string tag = "r";
  std::function<void(Recorder&)> onAwake, onStart, onUpdate, onDisable, onDestroy;

  void Awake() override { Note("Awake", onAwake); }
  void OnEnable() override { Note("OnEnable", nullptr); }
  void Start() override { Note("Start", onStart); }
  void Update() override { Note("Update", onUpdate); }
  void OnDisable() override { Note("OnDisable", onDisable); }
  void OnDestroy() override { Note("OnDestroy", onDestroy); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume", nullptr); }
  void OnApplicationQuit() override { Note("Quit", nullptr); }
  void Ping() { Note("Ping", nullptr); }
  void Say(std::string word) { Journal().push_back(tag + ".Say(" + word + ")"); }

 private:
  void Note(const char* hook, const std::function<void(Recorder&)>& extra) {
    Journal().push_back(tag + "." + hook);
    if (extra) extra(*this);
  }
};

// Adds a recorder with the given tag.
Recorder* AddRecorder(Platform::GameObject* go, const std::string& tag);

}  // namespace TestSupport
