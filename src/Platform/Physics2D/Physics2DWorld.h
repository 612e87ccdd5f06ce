#pragma once
// The run's trigger bookkeeping. Once a frame, in the tweens phase (after
// Update, routines and delayed calls; before animators and LateUpdate), it
// tests every pair of enabled colliders on active objects. When a pair in
// which at least one side is a trigger starts to overlap, both objects get
// the message "OnTriggerEnter2D" with the other collider as argument; when it
// stops, "OnTriggerExit2D". A collider that is disabled, deactivated or
// destroyed sends the exit to the other side at once. Two colliders of the
// same object never pair.
//
// Receivers register methods of those names taking a Collider2D*.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "Platform/Core/Engine.h"
#include "Platform/Core/Math.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/Subscription.h"

namespace Platform {

class Collider2D;

class Physics2DWorld : public EngineService {
 public:
  static constexpr const char* kEnterMessage = "OnTriggerEnter2D";
  static constexpr const char* kExitMessage = "OnTriggerExit2D";

  Physics2DWorld();
  static Physics2DWorld& Get() { return Engine::Current().Service<Physics2DWorld>(); }

  // The enabled colliders of active objects whose shape holds the point
  // (edges included), in the order they were enabled. Shapes are taken from
  // the transforms as they are now.
  std::vector<Collider2D*> OverlapPoint(Vector2 point) const;
  // Pairs that currently overlap (as of the last check).
  size_t ContactCount() const { return contacts_.size(); }
  // Runs the overlap check now; the frame does it by itself.
  void Simulate();

 private:
  friend class Collider2D;
  void Add(Collider2D& collider);
  void Remove(Collider2D& collider);

  struct Contact {
    Ref<Collider2D> a, b;
    bool aEntered = false, bEntered = false;  // got the enter message
  };
  using Key = std::pair<uint64_t, uint64_t>;  // instance ids, smaller first
  static void Send(Collider2D* to, const char* message, Collider2D* other);

  Engine* engine_;
  Subscription phase_;
  std::vector<Ref<Collider2D>> colliders_;
  std::map<Key, Contact> contacts_;
};

}  // namespace Platform
