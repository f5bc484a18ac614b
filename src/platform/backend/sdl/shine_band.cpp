/*
 * Turns a material's shine settings into a triangle list over the unit square, each vertex
 * carrying a strength that is 1 along the band's centre line and falls to 0 at its edges.
 * ShineParamsOf reads the settings; ShineBandTriangles places the band, clips the square to each
 * half of it and cuts the pieces into triangles.
 */
#include "platform/backend/sdl/shine_band.h"

#include <algorithm>
#include <cmath>

namespace tw {

namespace {

struct Point {
  float u, v;
};

// Keeps the part of `polygon` where dot(p, n) * sign >= limit * sign (Sutherland-Hodgman).
std::vector<Point> ClipHalfPlane(const std::vector<Point>& polygon, Point n, float limit,
                                 float sign) {
  std::vector<Point> out;
  auto inside = [&](Point p) { return (p.u * n.u + p.v * n.v - limit) * sign >= 0; };
  for (size_t i = 0; i < polygon.size(); ++i) {
    Point a = polygon[i], b = polygon[(i + 1) % polygon.size()];
    bool ia = inside(a), ib = inside(b);
    if (ia) out.push_back(a);
    if (ia != ib) {
      float da = a.u * n.u + a.v * n.v - limit, db = b.u * n.u + b.v * n.v - limit;
      // The ends lie on different sides of the limit, so da and db differ and the division is
      // never by zero.
      float t = da / (da - db);
      out.push_back({a.u + (b.u - a.u) * t, a.v + (b.v - a.v) * t});
    }
  }
  return out;
}

}  // namespace

std::optional<ShineParams> ShineParamsOf(const Material& material) {
  static const int location = Material::PropertyToID("_ShineLocation");
  static const int xStep = Material::PropertyToID("_ShineXStep");
  static const int yStep = Material::PropertyToID("_ShineYStep");
  static const int width = Material::PropertyToID("_ShineWidth");
  // The location alone decides whether there is a shine; the other settings have fallbacks.
  if (!material.HasFloat(location)) return std::nullopt;
  ShineParams p;
  p.location = material.GetFloat(location);
  p.xStep = material.GetFloat(xStep, 0);
  p.yStep = material.GetFloat(yStep, 1);
  p.width = material.GetFloat(width, ShineParams::kDefaultWidth);
  return p;
}

std::vector<ShineVertex> ShineBandTriangles(const ShineParams& p) {
  std::vector<ShineVertex> out;
  // Direction of the band with v down, and the unit normal it sweeps along (pointing right).
  float du = p.xStep, dv = -p.yStep;
  float length = std::hypot(du, dv);
  // Both are divisors below; the negated test also turns away a NaN width.
  if (length < 1e-6f || !(p.width > 0)) return out;
  Point n{-dv / length, du / length};
  // Opposite steps give the same band, so it sweeps rightwards either way, or down when it lies
  // level.
  if (n.u < 0 || (n.u == 0 && n.v < 0)) n = {-n.u, -n.v};

  const std::vector<Point> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  float lo = 1e9f, hi = -1e9f;
  for (Point c : square) {
    float d = c.u * n.u + c.v * n.v;
    lo = std::min(lo, d);
    hi = std::max(hi, d);
  }
  float half = p.width / 2;
  float location = std::clamp(p.location, 0.0f, 1.0f);
  // Locations 0 and 1 put the band just outside the square: with n = (1, 0) and width 0.2 the
  // centre runs from -0.1 to 1.1.
  float centre = (lo - half) + (hi - lo + 2 * half) * location;

  // Two halves, each with a strength that is linear across it, so per-vertex strength is exact.
  for (int side = 0; side < 2; ++side) {
    float from = side == 0 ? centre - half : centre;
    float to = side == 0 ? centre : centre + half;
    std::vector<Point> piece = ClipHalfPlane(square, n, from, 1);
    piece = ClipHalfPlane(piece, n, to, -1);
    if (piece.size() < 3) continue;
    auto strength = [&](Point q) {
      float d = q.u * n.u + q.v * n.v;
      float s = side == 0 ? (d - from) / half : (to - d) / half;
      return std::clamp(s, 0.0f, 1.0f);
    };
    // A fan from the first corner suffices because a clipped square stays convex.
    for (size_t i = 1; i + 1 < piece.size(); ++i) {
      for (Point q : {piece[0], piece[i], piece[i + 1]}) out.push_back({q.u, q.v, strength(q)});
    }
  }
  return out;
}

}  // namespace tw
