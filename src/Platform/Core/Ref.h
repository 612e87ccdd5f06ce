#pragma once
// Ref<T>: a weak handle to an object. It reads null once the target has been
// destroyed ("a destroyed object counts as absent"). Everything deferred
// (routines, delayed calls, tweens, callback lists) holds Refs, never raw
// pointers.
//
// Two Refs are equal when they name the same object, and they stay so (and
// hash the same) after it has gone: a Ref kept in a set or map is still
// found. Whether the object is there is `ref == nullptr`, or `!ref`.
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

#include "Platform/Core/Object.h"

namespace Platform {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}                                            // NOLINT
  Ref(T* target) : handle_(target ? target->Handle() : nullptr) {}  // NOLINT
  template <class U>
  requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : handle_(other.handle_) {}  // NOLINT

  T* get() const {
    if (!handle_ || !handle_->target) return nullptr;
    return static_cast<T*>(handle_->target);
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  // True when the handle once pointed at something that has since gone.
  bool IsDangling() const { return handle_ && !handle_->target; }
  void Reset() { handle_.reset(); }

  template <class U>
  bool operator==(const Ref<U>& other) const {
    return handle_ == other.handle_;
  }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const T* other) const { return get() == other; }

  // A Ref<T> from a pointer of a base type, null when it is not a T.
  template <class U>
  static Ref<T> Cast(U* source) {
    return Ref<T>(dynamic_cast<T*>(source));
  }

 private:
  template <class U>
  friend class Ref;
  friend struct std::hash<Ref<T>>;

  std::shared_ptr<ObjectHandle> handle_;
};

}  // namespace Platform

template <class T>
struct std::hash<Platform::Ref<T>> {
  size_t operator()(const Platform::Ref<T>& r) const noexcept { return std::hash<const void*>()(r.handle_.get()); }
};
