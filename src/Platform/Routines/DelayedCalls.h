#pragma once
// Delayed calls of registered methods by name (Behaviour::Invoke).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Core/Ref.h"

namespace Platform {

class Component;
struct MethodInfo;

class DelayedCalls {
 public:
  // False (and an error in the log) when the component's type has no such
  // method.
  bool Schedule(Component& target, std::string_view method, double delay, double repeat = -1);
  void Cancel(const Component& target, std::optional<std::string_view> method);
  bool IsPending(const Component& target, std::optional<std::string_view> method) const;
  size_t PendingCount() const { return calls_.size(); }

  // Runs every call whose time has come, earliest first.
  void Run(double now);
  void Clear() { calls_.clear(); }

 private:
  struct Call {
    Ref<Component> target;
    const Component* key;
    std::string method;
    const MethodInfo* info;
    double due;
    double repeat;
    uint64_t order;
    bool cancelled = false;
  };
  std::vector<Call> calls_;
  uint64_t nextOrder_ = 0;
};

}  // namespace Platform
