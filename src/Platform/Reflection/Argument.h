#pragma once
// The optional argument of a message, delayed call, animation event or
// callback-list entry.
#include <string>
#include <type_traits>
#include <variant>

#include "Platform/Core/Object.h"
#include "Platform/Core/Ref.h"

namespace Platform {

using Argument = std::variant<std::monostate, bool, int, float, std::string, Ref<Object>>;

std::string ArgumentToString(const Argument& argument);

// Converts an argument to a method's parameter type. Numbers convert between
// int and float; an absent argument gives the type's default value.
template <class T>
T ArgumentAs(const Argument& a) {
  using D = std::decay_t<T>;
  if constexpr (std::is_same_v<D, bool>) {
    if (auto* b = std::get_if<bool>(&a)) return *b;
    if (auto* i = std::get_if<int>(&a)) return *i != 0;
    if (auto* f = std::get_if<float>(&a)) return *f != 0;
    return false;
  } else if constexpr (std::is_integral_v<D> || std::is_enum_v<D>) {
    if (auto* i = std::get_if<int>(&a)) return static_cast<D>(*i);
    if (auto* f = std::get_if<float>(&a)) return static_cast<D>(static_cast<int>(*f));
    if (auto* b = std::get_if<bool>(&a)) return static_cast<D>(*b ? 1 : 0);
    return D{};
  } else if constexpr (std::is_floating_point_v<D>) {
    if (auto* f = std::get_if<float>(&a)) return static_cast<D>(*f);
    if (auto* i = std::get_if<int>(&a)) return static_cast<D>(*i);
    return D{};
  } else if constexpr (std::is_same_v<D, std::string>) {
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    return std::string();
  } else if constexpr (std::is_pointer_v<D>) {
    using P = std::remove_const_t<std::remove_pointer_t<D>>;
    if (auto* r = std::get_if<Ref<Object>>(&a)) return dynamic_cast<P*>(r->get());
    return nullptr;
  } else {
    static_assert(sizeof(D) == 0, "unsupported parameter type for an invocable method");
  }
}

}  // namespace Platform
