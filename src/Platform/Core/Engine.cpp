/*
 * Drives the frame from Step, which drains posted tasks, phase handlers, component hooks and
 * queued destroys in a fixed order. An enabled component first waits in the start list, enters the
 * update lists once its Start has run, and leaves a list through the slot index it stores. Entries
 * of the update lists and phase handlers are blanked rather than erased, and the gaps are closed
 * after the walk, so indexes stay valid while hooks run. ScheduleDestroy queues an object for the
 * end of the frame, whereas DestroyNow runs the hooks and frees it at once.
 */
#include "Platform/Core/Engine.h"

#include <algorithm>
#include <cassert>

#include "Platform/Core/GameObject.h"
#include "Platform/Core/Lifecycle.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/Transform.h"

namespace Platform {

namespace {
Engine* currentEngine = nullptr;

template <class F>
void WalkActive(GameObject& go, F& f) {
  // An inactive object ends the walk for its whole subtree.
  if (!go.activeInHierarchy()) return;
  for (size_t i = 0; i < go.Components().size(); ++i) f(*go.Components()[i]);
  for (size_t i = 0; i < go.childCount(); ++i) WalkActive(*go.Children()[i], f);
}
}  // namespace

Engine::Engine() : previous_(currentEngine) { currentEngine = this; }

Engine::~Engine() {
  // A kill: no hooks run. Routines go first (their frames may hold handles),
  // then the objects, then the services.
  tearingDown_ = true;
  routines_.Clear();
  delayed_.Clear();
  scenes_.DropAll();
  updateList_.clear();
  lateUpdateList_.clear();
  startList_.clear();
  // Services go in reverse order of creation, so one that was created later can still reach an
  // earlier one while it is destroyed.
  for (auto it = serviceOrder_.rbegin(); it != serviceOrder_.rend(); ++it) services_.erase(*it);
  // Restored after the clearing above, so code run by it still finds this engine as the current
  // one. Engines nest: the last one created is expected to go first.
  currentEngine = previous_;
}

Engine& Engine::Current() {
  assert(currentEngine && "no engine: create a Platform::Engine first");
  return *currentEngine;
}

Engine* Engine::TryCurrent() { return currentEngine; }

EventToken Engine::AddPhaseHandler(FramePhase phase, std::function<void()> handler) {
  EventToken token = ++nextPhaseToken_;
  phaseHandlers_[static_cast<int>(phase)].push_back({token, std::move(handler)});
  return token;
}

void Engine::RemovePhaseHandler(FramePhase phase, EventToken token) {
  auto& list = phaseHandlers_[static_cast<int>(phase)];
  // Only the function is emptied; RunPhase erases the entry after its loop, so a handler can
  // remove itself or another without shifting the list being walked.
  for (auto& [t, fn] : list)
    if (t == token) fn = nullptr;
}

Subscription Engine::SubscribePhase(FramePhase phase, std::function<void()> handler) {
  EventToken token = AddPhaseHandler(phase, std::move(handler));
  return Subscription(alive_, [this, phase, token] { RemovePhaseHandler(phase, token); });
}

void Engine::RunPhase(FramePhase phase) {
  auto& list = phaseHandlers_[static_cast<int>(phase)];
  // The size is read again on each pass, so a handler added to this phase by another handler
  // already runs in the same frame.
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].second) {
      // Called through a copy, because the handler may remove itself or add others, which would
      // destroy or move the stored function while it runs.
      auto fn = list[i].second;
      fn();
    }
  std::erase_if(list, [](const auto& e) { return !e.second; });
}

void Engine::Post(std::function<void()> task) {
  std::lock_guard<std::mutex> lock(postMutex_);
  posted_.push_back(std::move(task));
}

void Engine::Step(float unscaledDelta) {
  if (quit_) return;
  inFrame_ = true;
  time_.frameCount++;
  time_.unscaledDeltaTime = unscaledDelta;
  // Only the scaled pair follows timeScale: with a step of 0.02 and a scale of 0.5, time advances
  // by 0.01 and unscaledTime by 0.02.
  time_.deltaTime = unscaledDelta * time_.timeScale;
  time_.unscaledTime += unscaledDelta;
  time_.time += time_.deltaTime;
  clock_.Tick(unscaledDelta);

  std::vector<std::function<void()>> posted;
  {
    std::lock_guard<std::mutex> lock(postMutex_);
    // The tasks are taken under the lock but run outside it, so a task may call Post without
    // deadlocking; what it posts runs in the next frame.
    posted.swap(posted_);
  }
  for (auto& task : posted) task();
  RunPhase(FramePhase::WorkerResults);
  RunPhase(FramePhase::Input);
  RunStart();
  RunUpdate();
  routines_.RunTimed();
  delayed_.Run(time_.time);
  RunPhase(FramePhase::Tweens);
  RunPhase(FramePhase::Animators);
  RunLateUpdate();
  routines_.RunEndOfFrame();
  RunPhase(FramePhase::Render);

  // End of the frame: delayed destroys whose time has come, destroys, loads.
  for (size_t i = 0; i < delayedDestroys_.size();) {
    if (delayedDestroys_[i].due <= time_.time) {
      // Copied out before the erase invalidates the entry. The index stays put afterwards, since
      // the next entry has moved into this place.
      Ref<Object> target = delayedDestroys_[i].target;
      delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<std::ptrdiff_t>(i));
      if (Object* o = target.get()) ScheduleDestroy(*o, 0);
    } else {
      ++i;
    }
  }
  ProcessDestroys();
  scenes_.ProcessPendingLoads();
  // A second pass, for destroys queued while the loads were processed.
  ProcessDestroys();
  inFrame_ = false;
}

void Engine::Run(int frames, float delta) {
  for (int i = 0; i < frames && !quit_; ++i) Step(delta);
}

void Engine::RemoveSlot(std::vector<Component*>& list, int& slot, int& holes) {
  if (slot < 0) return;
  // Blanked, not erased: the other components keep their slot numbers, and a loop over the list
  // simply skips the null.
  list[static_cast<size_t>(slot)] = nullptr;
  slot = -1;
  ++holes;
}

void Engine::Compact(std::vector<Component*>& list, int& holes, int Component::*slot) {
  if (holes == 0) return;
  size_t out = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    if (!list[i]) continue;
    list[out] = list[i];
    // A component that moves must learn its new index. For A, null, B the third entry moves to
    // index 1, B's slot becomes 1 and the list shrinks to two.
    list[out]->*slot = static_cast<int>(out);
    ++out;
  }
  list.resize(out);
  holes = 0;
}

void Engine::ComponentEnabled(Component& c) {
  // A component that has not started only joins the start list; RunStart calls back here after
  // Start to place it in the update lists. The slot checks make repeated calls harmless.
  if (!c.started_) {
    if (c.startSlot_ < 0) {
      c.startSlot_ = static_cast<int>(startList_.size());
      startList_.push_back(&c);
    }
    return;
  }
  if (!c.noUpdate_ && c.updateSlot_ < 0) {
    c.updateSlot_ = static_cast<int>(updateList_.size());
    updateList_.push_back(&c);
  }
  if (!c.noLateUpdate_ && c.lateUpdateSlot_ < 0) {
    c.lateUpdateSlot_ = static_cast<int>(lateUpdateList_.size());
    lateUpdateList_.push_back(&c);
  }
}

void Engine::ComponentDisabled(Component& c) {
  RemoveSlot(startList_, c.startSlot_, startHoles_);
  RemoveSlot(updateList_, c.updateSlot_, updateHoles_);
  RemoveSlot(lateUpdateList_, c.lateUpdateSlot_, lateHoles_);
}

void Engine::ComponentGone(Component& c) {
  if (tearingDown_) return;
  ComponentDisabled(c);
  if (c.routineCount_ > 0) routines_.StopAll(c);
}

void Engine::RunStart() {
  if (startList_.empty()) return;
  std::vector<Component*> starting;
  // The list is taken whole, so a component enabled for the first time during these Starts lands
  // in the fresh list and starts in the next frame.
  starting.swap(startList_);
  startHoles_ = 0;
  for (Component* c : starting)
    if (c) c->startSlot_ = -1;
  for (Component*& c : starting) {
    if (!c) continue;
    // A component disabled and enabled again by an earlier Start is both here and in the new list;
    // the started_ test keeps its Start from running twice.
    Component* component = c;
    // A component disabled by an earlier Start waits for its next enable.
    if (!component->enabledActive_ || component->started_) continue;
    // Set before the call, so a component that disables and enables itself inside Start goes to
    // the update lists and not back to the start list.
    component->started_ = true;
    Ref<Component> alive(component);
    component->Start();
    if (alive && component->enabledActive_) ComponentEnabled(*component);
  }
}

void Engine::RunUpdate() {
  // The count is fixed up front: components added during the loop get their first Update in the
  // next frame. Those added by RunStart are already in.
  const size_t count = updateList_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = updateList_[i];
    if (!c) continue;
    c->Update();
    // noUpdate_ may have been set during the call; the component then gives up its slot.
    if (c->noUpdate_ && c->updateSlot_ >= 0) RemoveSlot(updateList_, c->updateSlot_, updateHoles_);
  }
  Compact(updateList_, updateHoles_, &Component::updateSlot_);
}

void Engine::RunLateUpdate() {
  const size_t count = lateUpdateList_.size();
  for (size_t i = 0; i < count; ++i) {
    Component* c = lateUpdateList_[i];
    if (!c) continue;
    c->LateUpdate();
    if (c->noLateUpdate_ && c->lateUpdateSlot_ >= 0) RemoveSlot(lateUpdateList_, c->lateUpdateSlot_, lateHoles_);
  }
  Compact(lateUpdateList_, lateHoles_, &Component::lateUpdateSlot_);
}

void Engine::ScheduleDestroy(Object& object, float delay) {
  if (object.IsDestroying()) return;
  if (delay > 0) {
    // The object is not marked yet, so it counts as alive until the delay, measured in scaled
    // time, has passed. If it goes earlier, the Ref comes back empty.
    delayedDestroys_.push_back({time_.time + delay, Ref<Object>(&object)});
    return;
  }
  if (dynamic_cast<Transform*>(&object)) {
    Log::Error("Destroy: the transform of {0} cannot be destroyed; destroy the object instead", object.name());
    return;
  }
  object.MarkDestroying();
  destroyQueue_.push_back(Ref<Object>(&object));
}

void Engine::DestroyNow(Object& object) {
  if (auto* go = dynamic_cast<GameObject*>(&object)) {
    Ref<GameObject> alive(go);
    if (go->activeInHierarchy()) Lifecycle::Deactivate(*go);
    // The hooks run user code that may destroy this very object, so the handle is tested after
    // each round of them.
    if (!alive) return;
    Lifecycle::DestroyHooks(*go);
    if (!alive) return;
    std::unique_ptr<GameObject> owned = go->DetachSelf();
    owned.reset();
    return;
  }
  auto* c = dynamic_cast<Component*>(&object);
  if (!c) return;
  if (dynamic_cast<Transform*>(c)) {
    Log::Error("Destroy: the transform of {0} cannot be destroyed; destroy the object instead", c->name());
    return;
  }
  Ref<Component> alive(c);
  Lifecycle::DisableComponent(*c);
  if (!alive) return;
  if (c->routineCount_ > 0) routines_.StopAll(*c);
  // Only a component that has awoken gets OnDestroy here.
  if (c->awoken_ && !c->destroyed_) {
    c->destroyed_ = true;
    c->OnDestroy();
  }
  c->destroyed_ = true;
  if (!alive) return;
  GameObject* go = c->gameObject();
  auto& list = go->components_;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == c) {
      // Ownership is moved out and the entry erased before the component is freed, so its
      // destructor runs with the list already in order.
      std::unique_ptr<Component> owned = std::move(*it);
      list.erase(it);
      owned.reset();
      return;
    }
  }
}

void Engine::ProcessDestroys() {
  while (!destroyQueue_.empty()) {
    std::vector<Ref<Object>> batch;
    // Destroys queued by the hooks of this batch collect in the emptied queue and are handled by
    // the next turn of the outer loop.
    batch.swap(destroyQueue_);
    for (auto& r : batch)
      if (Object* o = r.get()) DestroyNow(*o);
  }
}

void Engine::SetApplicationPaused(bool paused) {
  // Set before the hooks, so they already read the new state.
  paused_ = paused;
  auto call = [paused](Component& c) {
    if (c.isActiveAndEnabled()) c.OnApplicationPause(paused);
  };
  for (Scene* scene : scenes_.AllScenes())
    for (GameObject* root : scene->GetRootGameObjects()) WalkActive(*root, call);
  applicationPaused.Invoke(paused);
}

void Engine::Quit() {
  if (quit_) return;
  auto call = [](Component& c) {
    if (c.isActiveAndEnabled()) c.OnApplicationQuit();
  };
  for (Scene* scene : scenes_.AllScenes())
    for (GameObject* root : scene->GetRootGameObjects()) WalkActive(*root, call);
  scenes_.UnloadAll();
  // Step does nothing after quitting, so destroys still queued have to be carried out here.
  ProcessDestroys();
  quit_ = true;
}

}  // namespace Platform
