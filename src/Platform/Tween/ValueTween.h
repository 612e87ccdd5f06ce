#pragma once
// A tween of one value reached through a getter and a setter: floats,
// vectors and colours interpolate; other types (text) bring a shape.
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

#include "Platform/Core/Math.h"
#include "Platform/Tween/Tween.h"

namespace Platform {

inline float TweenLerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vector2 TweenLerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
inline Vector3 TweenLerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
inline Color TweenLerp(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

template <class T>
class ValueTween final : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;
  // Value from (start, end, eased progress). At progress 1 it must give the
  // exact final value: that is what a completed tween leaves behind.
  using Shape = std::function<T(const T& start, const T& end, float eased)>;

  ValueTween(Object* target, Getter getter, Setter setter, T endValue, float duration, Shape shape = nullptr)
      : Tween(target, duration),
        getter_(std::move(getter)),
        setter_(std::move(setter)),
        shape_(std::move(shape)),
        end_(std::move(endValue)) {}

  const T& startValue() const { return start_; }
  const T& endValue() const { return end_; }

  void Release() override {
    Tween::Release();
    getter_ = nullptr;
    setter_ = nullptr;
    shape_ = nullptr;
  }

 protected:
  void Startup() override {
    if (getter_) start_ = getter_();
  }
  void Apply(float eased) override {
    if (setter_) setter_(Value(eased));
  }
  void ApplyEnd() override {
    if (setter_) setter_(shape_ ? shape_(start_, end_, 1.0f) : end_);
  }

 private:
  T Value(float eased) const {
    if (shape_) return shape_(start_, end_, eased);
    if constexpr (requires { TweenLerp(start_, end_, eased); })
      return TweenLerp(start_, end_, eased);
    else
      return end_;
  }

  Getter getter_;
  Setter setter_;
  Shape shape_;
  T start_{};
  T end_;
};

}  // namespace Platform
