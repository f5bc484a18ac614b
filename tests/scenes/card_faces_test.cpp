// The faces of each board template are told apart by colour as well as by shape: no two faces of
// one board share a colour family. A family is a range of hue (and, for pink, brown, teal and the
// greys, of lightness) of a face's main fill, read from its sprite file as the player sees it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <string>

#include "board/board_manager.h"
#include "board/photo_frame_container.h"
#include "game/matcher_manager.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/io/files.h"
#include "scenes/matcher_scene.h"
#include "scenes/scene_registry.h"

namespace tw {
namespace {

struct Hsl {
  float hue = 0;  // degrees
  float saturation = 0, lightness = 0;
};

Hsl ToHsl(const std::string& hex) {
  const float r = float(std::stoi(hex.substr(1, 2), nullptr, 16)) / 255;
  const float g = float(std::stoi(hex.substr(3, 2), nullptr, 16)) / 255;
  const float b = float(std::stoi(hex.substr(5, 2), nullptr, 16)) / 255;
  const float high = std::max({r, g, b}), low = std::min({r, g, b}), chroma = high - low;
  Hsl c;
  c.lightness = (high + low) / 2;
  if (chroma <= 0) return c;
  c.saturation = chroma / (1 - std::abs(2 * c.lightness - 1));
  float h = high == r   ? std::fmod((g - b) / chroma + 6, 6.0f)
            : high == g ? (b - r) / chroma + 2
                        : (r - g) / chroma + 4;
  c.hue = h * 60;
  return c;
}

// The first row that holds names the family. Hue ranges wrap past 360.
struct Family {
  const char* name;
  float hueFrom, hueTo;
  float lightFrom, lightTo;
  bool neutral = false;  // for the greys: hue is not used
};
constexpr Family kFamilies[] = {
    {"black", 0, 360, 0, 0.25f, true},     {"grey", 0, 360, 0.25f, 0.85f, true},
    {"white", 0, 360, 0.85f, 1.01f, true}, {"pink", 290, 375, 0.65f, 1.01f},
    {"brown", 15, 50, 0, 0.35f},           {"red", 340, 375, 0, 1.01f},
    {"orange", 15, 40, 0, 1.01f},          {"yellow", 40, 68, 0, 1.01f},
    {"lime", 68, 100, 0, 1.01f},           {"green", 100, 165, 0, 1.01f},
    {"teal", 165, 215, 0, 0.45f},          {"light blue", 165, 215, 0.45f, 1.01f},
    {"blue", 215, 255, 0, 1.01f},          {"violet", 255, 290, 0, 1.01f},
    {"magenta", 290, 340, 0, 1.01f},
};

std::string FamilyOf(const std::string& hex) {
  const Hsl c = ToHsl(hex);
  const bool neutral = c.saturation < 0.15f;
  for (const Family& f : kFamilies) {
    if (f.neutral != neutral || c.lightness < f.lightFrom || c.lightness >= f.lightTo) continue;
    if (f.neutral) return f.name;
    for (float h : {c.hue, c.hue + 360})
      if (h >= f.hueFrom && h < f.hueTo) return f.name;
  }
  return "none";
}

// The main fill of a card face: the first opaque fill over the card's cream ground (the tinted
// panel behind the shape and unfilled outlines do not count).
std::optional<std::string> MainFill(const std::string& svg) {
  static const std::regex element(R"(<(rect|circle|ellipse|polygon|path)\b[^>]*>)");
  static const std::regex fill(R"re(\bfill="(#[0-9A-Fa-f]{6})")re");
  for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element);
       it != std::sregex_iterator(); ++it) {
    const std::string tag = it->str();
    std::smatch m;
    if (!std::regex_search(tag, m, fill) || tag.find("fill-opacity") != std::string::npos) continue;
    std::string colour = m[1];
    std::transform(colour.begin(), colour.end(), colour.begin(), ::toupper);
    if (colour != "#FBF7EE") return colour;
  }
  return std::nullopt;
}

std::string SpriteFile(const SpritePtr& sprite) {
  return PathCombine(TARNWELL_SOURCE_DATA_DIR, "sprites/" + sprite->name + ".svg");
}

TEST(CardFaceColours, TheFamiliesTellApartWhatPlayersConfusedAndNothingElse) {
  struct Case {
    const char *a, *b;
    bool same;
  };
  const Case cases[] = {
      {"#277DA1", "#2A9D8F", true},   // a cerulean square and a teal hexagon
      {"#FF9F1C", "#F3722C", true},   // two oranges
      {"#43AA8B", "#2D6A4F", true},   // a sea green and a dark green
      {"#4CC9F0", "#277DA1", false},  // light blue against a dark cerulean
      {"#E0283A", "#F77FB0", false},  // red and pink
      {"#F7801A", "#7A3E14", false},  // orange and brown
      {"#FFD60A", "#F7801A", false},  // yellow and orange
      {"#262626", "#A3A3A3", false},  // black and grey
  };
  for (const Case& c : cases)
    EXPECT_EQ(FamilyOf(c.a) == FamilyOf(c.b), c.same)
        << c.a << " is " << FamilyOf(c.a) << ", " << c.b << " is " << FamilyOf(c.b);
}

TEST(CardFaceColours, NoTwoFacesOfOneBoardShareAColourFamily) {
  Runtime rt;
  HeadlessBackend backend{rt, {}};
  RegisterScenes(rt);
  rt.OpenScene(kMatcherSceneName);
  backend.Step(1);
  MatcherManager* manager = rt.FindFirst<MatcherManager>();
  ASSERT_NE(manager, nullptr);
  for (BoardManager* board :
       {manager->board_5x4_2pc_Template.get(), manager->board_6x5_2pc_Template.get(),
        manager->board_6x5_3pc_Template.get()}) {
    ASSERT_NE(board, nullptr);
    SCOPED_TRACE(board->Object().Name());
    std::map<std::string, std::string> faceOfFamily;
    std::set<std::string> faces;
    for (const Ref<MatchElementContainer>& card : board->matchElementContainers) {
      auto* photo = dynamic_cast<PhotoFrameContainer*>(card.get());
      ASSERT_NE(photo, nullptr);
      if (!faces.insert(photo->NameID()).second) continue;
      const auto normal = ReadAllText(SpriteFile(photo->normalImage));
      const auto matched = ReadAllText(SpriteFile(photo->matchedImage));
      ASSERT_TRUE(normal && matched) << SpriteFile(photo->normalImage);
      const auto fill = MainFill(*normal);
      ASSERT_TRUE(fill) << photo->NameID();
      EXPECT_EQ(MainFill(*matched), fill) << photo->NameID() << ": matched in another colour";
      const std::string family = FamilyOf(*fill);
      EXPECT_NE(family, "none") << photo->NameID() << " " << *fill;
      auto [it, fresh] = faceOfFamily.emplace(family, photo->NameID());
      EXPECT_TRUE(fresh) << photo->NameID() << " (" << *fill << ") and " << it->second
                         << " are both " << family;
    }
    EXPECT_EQ(faces.size(),
              board->matchElementContainers.size() / size_t(board->MatchingItemsNeeded()));
  }
}

}  // namespace
}  // namespace tw
