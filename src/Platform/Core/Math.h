/*
 * Does componentwise float arithmetic on 2D and 3D vectors, RGBA colours and rectangles, plus a
 * few scalar helpers. The types are plain values: apart from the compound assignments, which
 * change the left operand, operations return a new value and share no state. A Vector2 turns into
 * a Vector3 by itself, while the way back has to be asked for. The Lerp functions take t as given,
 * and == compares floats exactly, so computed results are better compared with
 * Mathf::Approximately.
 */
#pragma once
// Small value types shared by every module.
#include <cmath>
#include <iterator>

namespace Platform {

struct Vector2 {
  float x = 0, y = 0;
  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  Vector2& operator+=(Vector2 o) {
    x += o.x;
    y += o.y;
    return *this;
  }
  Vector2& operator-=(Vector2 o) {
    x -= o.x;
    y -= o.y;
    return *this;
  }
  constexpr bool operator==(const Vector2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
  static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  // t is not clamped: from x = 2 to x = 4, t = 1.5 gives 5. Pass t through Mathf::Clamp01 where
  // overshoot is unwanted.
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
  static float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
};

struct Vector3 {
  float x = 0, y = 0, z = 0;
  constexpr Vector3() = default;
  constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  // Lets a Vector2 be passed where a Vector3 is expected, with z = 0. The conversion back is
  // explicit because it drops z.
  constexpr Vector3(Vector2 v) : x(v.x), y(v.y), z(0) {}  // NOLINT: implicit like the engine's own
  constexpr explicit operator Vector2() const { return {x, y}; }
  constexpr Vector2 xy() const { return {x, y}; }
  constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  Vector3& operator+=(Vector3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  constexpr bool operator==(const Vector3&) const = default;
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  static constexpr Vector3 One() { return {1, 1, 1}; }
  static constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
};

// Colour with float channels 0..1.
struct Color {
  // The defaults are opaque white, which leaves the other colour unchanged in operator*.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  static Color Lerp(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
  }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  // Its colour channels are black, so a Lerp towards it darkens as well as fades; WithAlpha(0)
  // keeps the colour.
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

// A negative width or height is kept as given, and max() then lies below min().
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;  // x, y: the minimum corner
  constexpr Vector2 min() const { return {x, y}; }
  constexpr Vector2 max() const { return {x + width, y + height}; }
  constexpr Vector2 size() const { return {width, height}; }
  constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
  // All four edges count as inside, so a point on the border shared by two adjacent rectangles is
  // in both.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  constexpr bool Overlaps(const Rect& o) const {
    // Touching counts: x 0..10 and x 10..15 overlap, since 10 <= 10, if their y ranges meet too.
    return x <= o.x + o.width && o.x <= x + width && y <= o.y + o.height && o.y <= y + height;
  }
  // The smallest rectangle holding the points.
  template <class Points>
  static constexpr Rect Bounds(const Points& points) {
    // Needs at least one point, as the first is read before the loop. (3,1) and (1,4) give {1, 1,
    // 2, 3}.
    auto it = std::begin(points);
    float x0 = it->x, x1 = it->x, y0 = it->y, y1 = it->y;
    for (const auto& p : points) {
      x0 = p.x < x0 ? p.x : x0;
      x1 = p.x > x1 ? p.x : x1;
      y0 = p.y < y0 ? p.y : y0;
      y1 = p.y > y1 ? p.y : y1;
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
  constexpr bool operator==(const Rect&) const = default;
};

namespace Mathf {
constexpr float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
// Expects lo <= hi. A NaN fails both comparisons and comes back unchanged.
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
constexpr float Deg2Rad = 3.14159265358979323846f / 180.0f;
constexpr float Rad2Deg = 180.0f / 3.14159265358979323846f;
inline bool Approximately(float a, float b) {
  // The tolerance is absolute up to magnitude 1 and relative above it: about 0.00001 near 0, about
  // 0.01 near 1000.
  return std::fabs(a - b) <= 1e-5f * std::fmax(1.0f, std::fmax(std::fabs(a), std::fabs(b)));
}
}  // namespace Mathf

}  // namespace Platform
