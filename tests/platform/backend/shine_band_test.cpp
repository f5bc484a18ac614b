/*
 * Checks the geometry of the shine drawn over an image, without a renderer. ShineParamsOf reads a
 * material's floats, and ShineBandTriangles turns such parameters into triangles in u, v from 0 to
 * 1 with a strength at each vertex. The tests judge the triangles by total area, bounds and
 * average position, so they do not depend on how the band is split up.
 */
#include "platform/backend/sdl/shine_band.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tw {
namespace {

// Sums half the absolute cross product of each triangle, so winding does not matter but
// overlapping triangles would count twice. Writing the bound as i + 2 < size() also keeps an empty
// list from wrapping below zero.
float Area(const std::vector<ShineVertex>& triangles) {
  float area = 0;
  for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
    const auto &a = triangles[i], &b = triangles[i + 1], &c = triangles[i + 2];
    area += std::fabs((b.u - a.u) * (c.v - a.v) - (c.u - a.u) * (b.v - a.v)) / 2;
  }
  return area;
}

TEST(ShineBand, OnlyAMaterialWithALocationDrawsABand) {
  Material plain;
  EXPECT_FALSE(ShineParamsOf(plain));
  Material shine;
  shine.SetFloat("_ShineLocation", 0.3f);
  shine.SetFloat("_ShineXStep", 5.77f);
  shine.SetFloat("_ShineYStep", 10);
  auto p = ShineParamsOf(shine);
  ASSERT_TRUE(p);
  EXPECT_FLOAT_EQ(p->location, 0.3f);
  EXPECT_FLOAT_EQ(p->xStep, 5.77f);
  EXPECT_FLOAT_EQ(p->width, ShineParams::kDefaultWidth);
  shine.SetFloat("_ShineWidth", 0.1f);
  EXPECT_FLOAT_EQ(ShineParamsOf(shine)->width, 0.1f);
}

TEST(ShineBand, SweepsFromOffTheLeftToOffTheRight) {
  struct Case {
    float xStep, yStep;
  } cases[] = {{0, 1}, {5.77f, 10}, {-5.77f, 10}};
  for (Case c : cases) {
    SCOPED_TRACE(testing::Message() << c.xStep << "/" << c.yStep);
    ShineParams p{0, c.xStep, c.yStep, 0.2f};
    EXPECT_NEAR(Area(ShineBandTriangles(p)), 0, 1e-4);
    p.location = 1;
    EXPECT_NEAR(Area(ShineBandTriangles(p)), 0, 1e-4);
    // Lies left of every possible u, so the first location passes and only the later ones are
    // really compared.
    float lastCentre = -1;
    for (float location : {0.3f, 0.5f, 0.7f}) {
      p.location = location;
      auto band = ShineBandTriangles(p);
      ASSERT_GT(Area(band), 0.01f);
      float sum = 0, weight = 0;
      for (const auto& v : band) {
        EXPECT_GE(v.u, -1e-5f);
        EXPECT_LE(v.u, 1 + 1e-5f);
        EXPECT_GE(v.v, -1e-5f);
        EXPECT_LE(v.v, 1 + 1e-5f);
        EXPECT_GE(v.strength, 0);
        EXPECT_LE(v.strength, 1);
        sum += v.u;
        weight += 1;
      }
      EXPECT_GT(sum / weight, lastCentre) << "the band moves right as the location grows";
      lastCentre = sum / weight;
    }
  }
}

TEST(ShineBand, UprightBandIsBrightestInItsMiddle) {
  auto band = ShineBandTriangles({0.5f, 0, 1, 0.2f});
  ASSERT_FALSE(band.empty());
  for (const auto& v : band) {
    // A width of 0.2 reaches 0.1 to each side: the strength is 1 at u = 0.5, 0.5 at u = 0.45 and 0
    // at u = 0.4.
    EXPECT_NEAR(v.strength, 1 - std::fabs(v.u - 0.5f) / 0.1f, 1e-4);
    EXPECT_GE(v.u, 0.4f - 1e-5f);
    EXPECT_LE(v.u, 0.6f + 1e-5f);
  }
  // The band is 0.2 wide and runs the full height of 1.
  EXPECT_NEAR(Area(band), 0.2f, 1e-4);
}

TEST(ShineBand, PositiveXStepLeansTheBandRightGoingUp) {
  auto band = ShineBandTriangles({0.5f, 5.77f, 10, 0.2f});
  float top = 0, bottom = 0;
  int nTop = 0, nBottom = 0;
  for (const auto& v : band) {
    // v grows downwards, so values near 0 are the top edge and values near 1 the bottom edge.
    if (v.v < 0.01f) top += v.u, ++nTop;
    if (v.v > 0.99f) bottom += v.u, ++nBottom;
  }
  ASSERT_GT(nTop, 0);
  ASSERT_GT(nBottom, 0);
  EXPECT_GT(top / float(nTop), bottom / float(nBottom) + 0.3f);
}

TEST(ShineBand, NoDirectionOrNoWidthDrawsNothing) {
  EXPECT_TRUE(ShineBandTriangles({0.5f, 0, 0, 0.2f}).empty());
  EXPECT_TRUE(ShineBandTriangles({0.5f, 0, 1, 0}).empty());
}

}  // namespace
}  // namespace tw
