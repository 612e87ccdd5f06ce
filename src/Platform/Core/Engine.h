#pragma once
// The engine of one run: object lifecycle bookkeeping, the frame loop, time,
// routines, delayed calls, scenes and the per-run services. Creating an
// Engine makes it the current one; destroying it ends the run as a kill
// would (no hooks), so a new Engine starts like a new process.
//
// One frame, in this order:
//   worker results, input, Start of new components, Update, routines waiting
//   a frame or for time, delayed calls, tweens, animators, LateUpdate,
//   routines waiting for the end of the frame, render, then the end of the
//   frame: destroys, then scene loads.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "Platform/Core/Event.h"
#include "Platform/Core/Random.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/SceneManager.h"
#include "Platform/Core/Subscription.h"
#include "Platform/Routines/DelayedCalls.h"
#include "Platform/Routines/RoutineScheduler.h"
#include "Platform/Time/Clock.h"
#include "Platform/Time/Time.h"

namespace Platform {

class Component;
class GameObject;
class Object;

// Phases that modules hook into (the others are the engine's own).
enum class FramePhase { WorkerResults, Input, Tweens, Animators, Render, Count };

// A per-run service (tween runner, mixer, event system...). Created on first
// use by Engine::Service<T>() and destroyed with the engine, after the scenes.
class EngineService {
 public:
  virtual ~EngineService() = default;
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Current();
  static Engine* TryCurrent();

  // Runs one frame of `unscaledDelta` real seconds.
  void Step(float unscaledDelta);
  // Runs `frames` frames of `delta` seconds each.
  void Run(int frames, float delta = 1.0f / 60.0f);
  bool InFrame() const { return inFrame_; }

  SceneManager& Scenes() { return scenes_; }
  RoutineScheduler& Routines() { return routines_; }
  DelayedCalls& Delayed() { return delayed_; }
  TimeState& TimeData() { return time_; }
  Clock& WallClock() { return clock_; }
  Random& Rng() { return random_; }

  template <class S>
  S& Service() {
    auto it = services_.find(std::type_index(typeid(S)));
    if (it != services_.end()) return static_cast<S&>(*it->second);
    auto service = std::make_unique<S>();
    S& ref = *service;
    services_.emplace(std::type_index(typeid(S)), std::move(service));
    serviceOrder_.push_back(std::type_index(typeid(S)));
    return ref;
  }
  template <class S>
  S* FindService() {
    auto it = services_.find(std::type_index(typeid(S)));
    return it == services_.end() ? nullptr : static_cast<S*>(it->second.get());
  }

  EventToken AddPhaseHandler(FramePhase phase, std::function<void()> handler);
  void RemovePhaseHandler(FramePhase phase, EventToken token);
  // The handler runs in `phase` of every frame until the subscription is
  // reset or destroyed.
  Subscription SubscribePhase(FramePhase phase, std::function<void()> handler);

  // Thread-safe: runs `task` on the main thread at the start of the next frame.
  void Post(std::function<void()> task);

  // Application pause and resume reach every component of active objects.
  void SetApplicationPaused(bool paused);
  bool IsApplicationPaused() const { return paused_; }
  // Runs after every component has had OnApplicationPause (and so has saved
  // what it saves there): the place for services to settle their files.
  Event<bool> applicationPaused;
  // Normal quit: OnApplicationQuit everywhere, then every scene unloads with
  // its hooks. The run is over afterwards.
  void Quit();
  bool HasQuit() const { return quit_; }

  // Lifecycle bookkeeping (GameObject, Component, Behaviour use these).
  void ScheduleDestroy(Object& object, float delay);
  void DestroyNow(Object& object);
  void ComponentEnabled(Component& component);
  void ComponentDisabled(Component& component);
  void ComponentGone(Component& component);
  void ProcessDestroys();

  // Teardown without hooks is in progress: destructors skip bookkeeping.
  bool TearingDown() const { return tearingDown_; }

 private:
  void RunStart();
  void RunUpdate();
  void RunLateUpdate();
  void RunPhase(FramePhase phase);
  void RemoveSlot(std::vector<Component*>& list, int& slot, int& holes);
  static void Compact(std::vector<Component*>& list, int& holes, int Component::*slot);

  // Phase subscriptions look at the engine only while this exists; first,
  // so that it goes last.
  std::shared_ptr<const char> alive_ = std::make_shared<const char>();
  SceneManager scenes_;
  RoutineScheduler routines_;
  DelayedCalls delayed_;
  TimeState time_;
  Clock clock_;
  Random random_;

  std::vector<Component*> updateList_, lateUpdateList_, startList_;
  int updateHoles_ = 0, lateHoles_ = 0, startHoles_ = 0;

  std::vector<Ref<Object>> destroyQueue_;
  struct DelayedDestroy {
    double due;
    Ref<Object> target;
  };
  std::vector<DelayedDestroy> delayedDestroys_;

  std::vector<std::pair<EventToken, std::function<void()>>> phaseHandlers_[static_cast<int>(FramePhase::Count)];
  EventToken nextPhaseToken_ = 0;

  std::mutex postMutex_;
  std::vector<std::function<void()>> posted_;

  std::unordered_map<std::type_index, std::unique_ptr<EngineService>> services_;
  std::vector<std::type_index> serviceOrder_;

  Engine* previous_ = nullptr;
  bool inFrame_ = false;
  bool paused_ = false;
  bool quit_ = false;
  bool tearingDown_ = false;
};

}  // namespace Platform
