// The shine sweep: its sweeps and their count, speed, curve and waits, the slant, restarts and
// stops, and real time under a frozen time scale.

#include "effects/shine_effect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"
#include "platform/driver/field_json.h"

namespace tw {
namespace {

// 1/64 s frames: exact in binary, so that sweep ends fall on frames without rounding.
constexpr double kFrame = 1.0 / 64;

// Reads one int field the way the driver's inspect does.
class IntReader final : public NullFieldVisitor {
 public:
  explicit IntReader(std::string_view name) : name_(name) {}
  using NullFieldVisitor::Field;
  void Field(std::string_view name, int& value) override {
    if (name == name_) found = value;
  }
  std::optional<int> found;

 private:
  std::string_view name_;
};

struct Sample {
  double realtime;
  float location;
};

// A run of sweeps seen frame by frame: a sweep is a run of frames in which the band moved.
struct Sweeps {
  int count = 0;
  std::vector<double> starts;   // real time of the frame before the band first moved
  std::vector<double> lengths;  // from that frame to the last frame in which it moved
};

Sweeps SweepsOf(const std::vector<Sample>& samples) {
  Sweeps s;
  bool moving = false;
  for (size_t i = 1; i < samples.size(); ++i) {
    const bool moved = samples[i].location != samples[i - 1].location;
    // A sweep right after another starts again at 0.
    const bool restarted = moved && moving && samples[i].location < samples[i - 1].location;
    if (moved && (!moving || restarted)) {
      ++s.count;
      s.starts.push_back(samples[i - 1].realtime);
      s.lengths.push_back(0);
    }
    if (moved) s.lengths.back() = samples[i].realtime - s.starts.back();
    moving = moved;
  }
  return s;
}

class ShineTest : public ::testing::Test {
 protected:
  template <class Configure>
  void Build(Configure configure) {
    rt = std::make_unique<Runtime>();
    material = std::make_shared<Material>("Shine");
    rt->Build([&] {
      SceneObject& o = rt->CreateObject("Logo");
      o.AddComponent<Image>().SetMaterial(material);
      shine = &o.AddComponent<ShineEffect>();
      configure(*shine);
    });
  }
  void Build() {
    Build([](ShineEffect&) {});
  }
  // Runs `seconds` of frames and returns what the material held after each.
  std::vector<Sample> Run(double seconds) {
    std::vector<Sample> out;
    const int frames = int(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) {
      rt->RunFrame(kFrame);
      out.push_back({rt->Time().RealtimeSinceStartup(), Location()});
    }
    return out;
  }
  float Location() const { return Param("_ShineLocation"); }
  float Param(std::string_view name) const {
    if (!material) return NAN;
    return material->GetFloat(Material::PropertyToID(name), NAN);
  }
  bool RoutineRunning() const {
    IntReader reader("shineRoutine");
    shine->Fields(reader);
    return reader.found && *reader.found != 0 && shine->IsRoutineRunning(*reader.found);
  }

  std::unique_ptr<Runtime> rt;
  MaterialPtr material;
  ShineEffect* shine = nullptr;
};

TEST_F(ShineTest, DefaultsSweepForASecondAfterEachOneSecondPauseWithoutEnd) {
  Build();
  std::vector<Sample> samples = Run(0.5);
  EXPECT_EQ(Location(), 0);  // set at start, then still through the first pause
  std::vector<Sample> rest = Run(11.5);
  samples.insert(samples.end(), rest.begin(), rest.end());
  Sweeps s = SweepsOf(samples);
  ASSERT_EQ(s.count, 6);
  for (int i = 0; i < s.count; ++i) {
    SCOPED_TRACE(testing::Message() << "sweep " << i);
    // The zero-length wait takes a frame, each pause a second, each sweep a second.
    EXPECT_NEAR(s.starts[size_t(i)], 1 + 2.0 * i, 3 * kFrame);
    EXPECT_NEAR(s.lengths[size_t(i)], 1, 2 * kFrame);
  }
  EXPECT_TRUE(RoutineRunning());
}

TEST_F(ShineTest, SweepCountsAndTheirEnd) {
  const struct {
    const char* name;
    bool loop;
    int repeats;
    float speed;
    int sweeps;   // in 20 s
    bool endsBy;  // the routine has ended by then
  } cases[] = {
      {"three repeats", false, 3, 1, 3, true},
      {"one repeat", false, 1, 1, 1, true},
      {"no repeat", false, 0, 1, 0, true},
      {"negative repeats", false, -2, 1, 0, true},
      {"looping ignores the repeats", true, 0, 1, 10, false},
      {"speed 0 ends after the delay", true, 3, 0, 0, true},
      {"negative speed as well", false, 3, -1, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Build([&](ShineEffect& e) {
      e.loop = c.loop;
      e.shineRepeats = c.repeats;
      e.shineSpeed = c.speed;
    });
    Sweeps s = SweepsOf(Run(20));
    EXPECT_EQ(s.count, c.sweeps);
    EXPECT_EQ(RoutineRunning(), !c.endsBy);
  }
}

TEST_F(ShineTest, ASweepLastsOneOverTheSpeedAndFollowsTheEasingCurve) {
  for (float speed : {0.5f, 1.0f, 2.0f, 4.0f}) {
    SCOPED_TRACE(testing::Message() << "speed " << speed);
    Build([&](ShineEffect& e) {
      e.shineSpeed = speed;
      e.loop = false;
      e.shineRepeats = 2;
      e.shineWaitTime = 0.5f;
    });
    std::vector<Sample> samples = Run(12);
    Sweeps s = SweepsOf(samples);
    ASSERT_EQ(s.count, 2);
    for (double length : s.lengths) EXPECT_NEAR(length, 1.0 / speed, 2 * kFrame);
    // Eased: slow at both ends, half way at half time, and never quite at 1.
    for (const Sample& x : samples) {
      const double p = (x.realtime - s.starts[0]) * speed;
      if (p <= 0 || p >= 1) continue;
      const double expected = p * p * p * (10 + (p * 6 - 15) * p);
      EXPECT_NEAR(x.location, expected, 1e-4) << "at p = " << p;
    }
    EXPECT_LT(Location(), 1);
    EXPECT_GT(Location(), 0.99f);
  }
}

TEST_F(ShineTest, ASpeedRaisedDuringASweepEndsItSoonerWithoutPassingTheEnd) {
  Build([](ShineEffect& e) {
    e.loop = false;
    e.shineRepeats = 1;
  });
  Run(1.25);  // a quarter into the only sweep
  ASSERT_GT(Location(), 0);
  shine->shineSpeed = 2;
  const std::vector<Sample> samples = Run(2);
  for (const Sample& x : samples) EXPECT_LT(x.location, 1) << "at " << x.realtime;
  // At twice the speed the sweep is over half a second after it began.
  for (const Sample& x : samples) {
    if (x.realtime > 1.5 + 2 * kFrame) {
      EXPECT_EQ(x.location, Location()) << "at " << x.realtime;
    }
  }
  EXPECT_FALSE(RoutineRunning());
}

TEST_F(ShineTest, InspectNamesTheMaterial) {
  Build();
  EXPECT_EQ(FieldsToJson(*shine)["material"], "");  // taken from the image at start
  Run(kFrame);
  const nlohmann::json fields = FieldsToJson(*shine);
  ASSERT_TRUE(fields.contains("material")) << fields.dump();
  EXPECT_EQ(fields["material"], "Shine");
  EXPECT_TRUE(fields.contains("image"));
}

TEST_F(ShineTest, NoPauseMakesTheSweepsFollowEachOther) {
  Build([](ShineEffect& e) { e.shineWaitTime = 0; });
  Sweeps s = SweepsOf(Run(5.5));
  EXPECT_EQ(s.count, 6);  // from the first frames on, then every second
  for (size_t i = 1; i < s.starts.size(); ++i)
    EXPECT_NEAR(s.starts[i] - s.starts[i - 1], 1, 2 * kFrame);
}

TEST_F(ShineTest, TheAngleIsReducedAndSlantsTheBand) {
  const struct {
    float angle, stored, xStep, yStep;
  } cases[] = {
      {30, 30, 5.7735f, 10},    {120, 30, 5.7735f, 10}, {90, 0, 0, 1},          {0, 0, 0, 1},
      {-30, -30, -5.7735f, 10}, {45, 45, 10, 10},       {200, 20, 3.6397f, 10}, {-180, 0, 0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "angle " << c.angle);
    Build([&](ShineEffect& e) { e.shineAngle = c.angle; });
    Run(kFrame);
    EXPECT_FLOAT_EQ(shine->shineAngle, c.stored);
    EXPECT_NEAR(Param("_ShineXStep"), c.xStep, 1e-3f);
    EXPECT_FLOAT_EQ(Param("_ShineYStep"), c.yStep);
  }
}

TEST_F(ShineTest, EveryStartReducesTheAngleAgainAndSendsTheWidth) {
  Build([](ShineEffect& e) { e.shineWidthRatio = 0.3f; });
  Run(kFrame);
  EXPECT_FLOAT_EQ(Param("_ShineWidth"), 0.3f);
  shine->shineAngle = 150;
  shine->shineWidthRatio = 0.2f;
  shine->StartShine(0);
  EXPECT_FLOAT_EQ(shine->shineAngle, 60);
  EXPECT_NEAR(Param("_ShineXStep"), 17.3205f, 1e-3f);
  EXPECT_FLOAT_EQ(Param("_ShineWidth"), 0.2f);
}

TEST_F(ShineTest, StartShineDuringASweepHoldsTheBandThenSweepsAfreshAfterItsDelay) {
  Build();
  Run(1.5);  // half way through the first sweep
  const float held = Location();
  ASSERT_GT(held, 0.2f);
  ASSERT_LT(held, 0.8f);
  shine->StartShine(0.5f);
  std::vector<Sample> samples = Run(4);
  // The delay, then the pause before the sweep.
  for (const Sample& x : samples) {
    if (x.realtime < 1.5 + 0.5 + 1 - kFrame) {
      EXPECT_EQ(x.location, held) << "at " << x.realtime;
    }
  }
  Sweeps s = SweepsOf(samples);
  ASSERT_GE(s.count, 1);
  EXPECT_NEAR(s.starts[0], 3, 3 * kFrame);
  EXPECT_TRUE(RoutineRunning());
}

TEST_F(ShineTest, StopShineLeavesTheBandWhereItIs) {
  Build();
  Run(1.25);
  const float held = Location();
  ASSERT_GT(held, 0);
  shine->StopShine();
  EXPECT_FALSE(RoutineRunning());
  Run(5);
  EXPECT_EQ(Location(), held);
}

TEST_F(ShineTest, AutoStartOffWaitsForStartShine) {
  Build([](ShineEffect& e) { e.autoStart = false; });
  Run(5);
  EXPECT_EQ(Location(), 0);
  EXPECT_FALSE(RoutineRunning());
  shine->StartShine(0);
  EXPECT_EQ(SweepsOf(Run(3)).count, 1);
}

TEST_F(ShineTest, SweepsOnRealTimeWhileTheTimeScaleIsZero) {
  Build();
  const std::vector<Sample> normal = Run(6);
  Build();
  rt->Time().SetTimeScale(0);
  const std::vector<Sample> frozen = Run(6);
  ASSERT_EQ(frozen.size(), normal.size());
  for (size_t i = 0; i < normal.size(); ++i) EXPECT_EQ(frozen[i].location, normal[i].location);
  EXPECT_EQ(SweepsOf(frozen).count, 3);
}

TEST_F(ShineTest, AnImageWithoutAMaterialSweepsWithoutABand) {
  rt = std::make_unique<Runtime>();
  material = nullptr;
  rt->Build([&] {
    SceneObject& o = rt->CreateObject("Logo");
    o.AddComponent<Image>();
    shine = &o.AddComponent<ShineEffect>();
    shine->shineAngle = 120;
  });
  Run(3);
  EXPECT_TRUE(RoutineRunning());
  EXPECT_FLOAT_EQ(shine->shineAngle, 120);  // not reduced: there is nothing to slant
}

}  // namespace
}  // namespace tw
