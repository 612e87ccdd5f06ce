#pragma once
// A value put into a named placeholder: nothing, a truth value, a whole
// number, a fraction or a text. Built implicitly from the usual C++ types.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace Text {

class InjectValue {
 public:
  using Storage = std::variant<std::monostate, bool, int64_t, uint64_t, float, double, std::string>;

  InjectValue() = default;
  InjectValue(std::nullptr_t) {}
  InjectValue(bool v) : value_(v) {}
  template <class I>
  requires(std::is_integral_v<I> && !std::is_same_v<I, bool> && !std::is_same_v<I, char>) InjectValue(I v) {
    if constexpr (std::is_signed_v<I>)
      value_ = static_cast<int64_t>(v);
    else
      value_ = static_cast<uint64_t>(v);
  }
  InjectValue(float v) : value_(v) {}
  InjectValue(double v) : value_(v) {}
  InjectValue(const char* v) : value_(v ? std::string(v) : std::string()) {
    if (!v) value_ = std::monostate{};
  }
  InjectValue(std::string v) : value_(std::move(v)) {}
  InjectValue(std::string_view v) : value_(std::string(v)) {}

  const Storage& storage() const { return value_; }
  bool IsNone() const { return std::holds_alternative<std::monostate>(value_); }

 private:
  Storage value_;
};

}  // namespace Text
