/*
 * Does the geometry for point queries and overlap tests, and ties a collider's enabled state to
 * the physics world. Contains and Overlaps pick a routine by the kinds of the shapes: centre
 * distances for circles, containment and nearest edge points for a circle against a quad,
 * separating axes for two quads. Shapes that merely touch count as overlapping. Enabling puts the
 * collider on the world's list, disabling takes it off.
 */
#include "Platform/Physics2D/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "Platform/Physics2D/Physics2DWorld.h"

namespace Platform {

REGISTER_TYPE(Collider2D) {
  type.Property(
          "isTrigger", [](const Collider2D& c) { return c.isTrigger; }, [](Collider2D& c, bool v) { c.isTrigger = v; })
      .Property(
          "offset", [](const Collider2D& c) { return c.offset; }, [](Collider2D& c, Vector2 v) { c.offset = v; });
}

namespace {

float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

Vector2 ClosestOnSegment(Vector2 p, Vector2 a, Vector2 b) {
  Vector2 ab = b - a;
  float len2 = Dot(ab, ab);
  // t runs from 0 at a to 1 at b and is clamped, so a point beyond an end maps to that end. A
  // zero-length segment yields a instead of a division by zero.
  float t = len2 > 0 ? std::clamp(Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return a + ab * t;
}

bool QuadContains(const Vector2 (&q)[4], Vector2 p) {
  // Inside (or on the edge) when p lies on the same side of every edge; the
  // corners may wind either way (negative scale mirrors them).
  bool anyPositive = false, anyNegative = false;
  for (int i = 0; i < 4; ++i) {
    // Positive when p lies left of the edge, zero on its line. For the square (0,0), (1,0), (1,1),
    // (0,1) and p (2, 0.5) the values are 0.5, -1, 0.5 and 2: mixed signs, so p is outside.
    float c = Cross(q[(i + 1) % 4] - q[i], p - q[i]);
    anyPositive = anyPositive || c > 0;
    anyNegative = anyNegative || c < 0;
  }
  if (anyPositive && anyNegative) return false;
  if (anyPositive || anyNegative) return true;
  // A box of zero area: only its segment counts.
  for (int i = 0; i < 4; ++i)
    if (Vector2::Distance(ClosestOnSegment(p, q[i], q[(i + 1) % 4]), p) <= 1e-6f) return true;
  return false;
}

bool CircleQuad(Vector2 center, float radius, const Vector2 (&q)[4]) {
  // A centre deep inside can be farther than radius from the edges, so containment is tested
  // first.
  if (QuadContains(q, center)) return true;
  for (int i = 0; i < 4; ++i)
    if (Vector2::Distance(ClosestOnSegment(center, q[i], q[(i + 1) % 4]), center) <= radius) return true;
  return false;
}

// Separating axes: the edge normals of both quads.
bool QuadQuad(const Vector2 (&a)[4], const Vector2 (&b)[4]) {
  auto separated = [](const Vector2(&edges)[4], const Vector2(&p)[4], const Vector2(&q)[4]) {
    for (int i = 0; i < 4; ++i) {
      Vector2 e = edges[(i + 1) % 4] - edges[i];
      // The normal is not scaled to unit length: both projections stretch alike, so comparing them
      // still works.
      Vector2 axis{-e.y, e.x};
      if (axis.x == 0 && axis.y == 0) continue;
      float pMin = Dot(p[0], axis), pMax = pMin, qMin = Dot(q[0], axis), qMax = qMin;
      for (int k = 1; k < 4; ++k) {
        pMin = std::min(pMin, Dot(p[k], axis));
        pMax = std::max(pMax, Dot(p[k], axis));
        qMin = std::min(qMin, Dot(q[k], axis));
        qMax = std::max(qMax, Dot(q[k], axis));
      }
      if (pMax < qMin || qMax < pMin) return true;
    }
    return false;
  };
  // The world axes too, for boxes of zero size whose edges give no normal.
  static const Vector2 unitSquare[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  return !separated(a, a, b) && !separated(b, a, b) && !separated(unitSquare, a, b);
}

}  // namespace

bool WorldShape2D::Contains(Vector2 point) const {
  if (kind == Kind::Circle) return Vector2::Distance(point, center) <= radius;
  return QuadContains(corners, point);
}

bool WorldShape2D::Overlaps(const WorldShape2D& other) const {
  if (kind == Kind::Circle && other.kind == Kind::Circle)
    return Vector2::Distance(center, other.center) <= radius + other.radius;
  if (kind == Kind::Circle) return CircleQuad(center, radius, other.corners);
  if (other.kind == Kind::Circle) return CircleQuad(other.center, other.radius, corners);
  return QuadQuad(corners, other.corners);
}

void Collider2D::OnEnable() { Physics2DWorld::Get().Add(*this); }

void Collider2D::OnDisable() {
  if (Physics2DWorld* world = Engine::Current().FindService<Physics2DWorld>()) world->Remove(*this);
}

}  // namespace Platform
