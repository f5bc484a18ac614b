#pragma once
// The shine material's band, as geometry: a bright slanted strip across an image, brightest along
// its middle and fading to nothing at its edges.
//
// Parameters, in the image's texture space (u to the right, v up, both 0 ... 1):
//   "_ShineLocation"  0 ... 1: where the band is along its sweep; at 0 it lies just off the
//                     image's left side, at 1 just off its right side
//   "_ShineXStep", "_ShineYStep"  the band's direction: XStep across for every YStep up
//   "_ShineWidth"     the band's width across its direction (kDefaultWidth when not set)

#include <optional>
#include <vector>

#include "platform/render/material.h"

namespace tw {

struct ShineParams {
  float location = 0;
  float xStep = 0;
  float yStep = 1;
  float width = 0.25f;
  static constexpr float kDefaultWidth = 0.25f;
};

// u, v in the image with v down (as drawn), and the band's strength there in 0 ... 1.
struct ShineVertex {
  float u = 0, v = 0, strength = 0;
};

// The band's parameters when the material draws one: it has "_ShineLocation".
std::optional<ShineParams> ShineParamsOf(const Material& material);
// Triangles (three vertices each) that cover the band clipped to the image.
std::vector<ShineVertex> ShineBandTriangles(const ShineParams& params);

}  // namespace tw
