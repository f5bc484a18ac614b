/*
 * Gives board tests a small playable board without opening a scene, and records how it reacts. The
 * constructor seeds the generator and installs the recording audio before it builds, then keeps
 * pointers to the parts BuildBoard returns. Tests drive the board with Tap and Frame, and read
 * back event counters, sounds, particle copies and card order. Tap and both order lists use
 * positions in cards, so a shuffle shows up as a permutation of those numbers.
 */
#pragma once
// A board built by the board templates' own builder, with test sprites, clips and particle
// templates. Frames are run with chosen deltas; the random generator is seeded.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/board_manager.h"
#include "board/photo_frame_container.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/recording_audio_system.h"
#include "platform/core/rect_transform.h"
#include "platform/core/runtime.h"
#include "platform/input/install_ui.h"
#include "platform/particles/particle_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "scenes/board_template_builder.h"

namespace tw::board_test {

// Each call makes a new object, so two sprites of one name are different pointers. Compare names,
// or keep the pointer as closed does.
inline SpritePtr TestSprite(const std::string& name) {
  return std::make_shared<const Sprite>(Sprite{name, ""});
}
inline AudioClipPtr TestClip(const std::string& name) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->samples.assign(441, 0.0f);
  return clip;
}

struct BoardOptions {
  // Equal ids form a group, so the default is two pairs. Keep each id's count in step with needed.
  std::vector<std::string> ids{"A", "A", "B", "B"};
  int needed = 2;
  float trialLimit = 5;
  float shufflePeriod = 60;
  bool audioSource = true;
  bool hideOnMatched = false;
  unsigned seed = 7;
  // Lays the board out: a canvas on the board object and a grid on the container group.
  bool laidOut = false;
  float shufflingMessage = 0;  // seconds a shuffle shows its message
};

class BoardFixture {
 public:
  explicit BoardFixture(BoardOptions options = {}) {
    rt.Rng().Seed(options.seed);
    // The cast is unchecked and holds because the system just installed is a RecordingAudioSystem.
    // The fixture keeps only a plain pointer to it.
    audio = &static_cast<RecordingAudioSystem&>(
        AudioSystem::Install(rt, std::make_unique<RecordingAudioSystem>(rt.Time())));
    closed = TestSprite("back");
    if (options.laidOut) InstallUi(rt);
    rt.Build([&] {
      SceneObject& boardObject = rt.CreateObject("Board");
      if (options.laidOut) boardObject.AddComponent<Canvas>();
      BoardDescription d;
      d.columns = 2;
      d.groupSize = options.needed;
      for (const std::string& id : options.ids)
        d.cards.push_back({id, TestSprite("face " + id), TestSprite("matched " + id)});
      d.back = closed;
      d.hideOnMatched = options.hideOnMatched;
      d.trialLimit = options.trialLimit;
      d.shufflePeriod = options.shufflePeriod;
      d.shufflingMessageSeconds = options.shufflingMessage;
      d.cellSize = {100, 125};
      // The last place is the music, left null here and filled below only when audioSource is set.
      d.sounds = {TestClip("Tap"),     TestClip("Match"),    TestClip("NoMatch"),
                  TestClip("Shuffle"), TestClip("CloseAll"), nullptr};
      if (options.audioSource) d.sounds.music = TestClip("Music");
      d.cues = {Effect("TapEffect"), Effect("MatchEffect"), Effect("NoMatchEffect"),
                Effect("ShuffleEffect"), Effect("CloseAllEffect")};
      BuiltBoard built = BuildBoard(boardObject, d);
      board = built.board;
      group = built.cardGroup;
      label = built.instructions;
      cards = built.cards;
      // The listeners capture this, so the fixture must stay where it was constructed. The
      // counters are never reset here; compare differences when a test has several phases.
      board->MoveIncreased.AddListener([this] { ++moveEvents; });
      board->MoveMatched.AddListener([this] { ++matchedEvents; });
      board->MoveNotMatched.AddListener([this] { ++notMatchedEvents; });
      board->BoardCompleted.AddListener([this] { ++completedEvents; });
    });
  }

  void Frame(double dt = 1.0 / 60) { rt.RunFrame(dt); }
  void Frames(int n, double dt = 1.0 / 60) {
    for (int i = 0; i < n; ++i) rt.RunFrame(dt);
  }
  // Calls the card directly, without going through pointer input, so it works on a board that is
  // not laid out. An index past the end throws.
  void Tap(size_t i) { cards.at(i)->SubscribeForMatching(); }

  // One-shot clip names since the last call.
  std::vector<std::string> OneShots() {
    std::vector<std::string> names;
    for (const AudioPlayRecord& r : audio->TakeOneShots()) names.push_back(r.clip);
    return names;
  }
  // Particle cue copies made so far, by template name (copies keep the template's name).
  int Copies(const std::string& name) const {
    int n = 0;
    for (auto& child : board->Object().Children())
      if (child->Name() == name && child->GetComponent<ParticleSystem>()) ++n;
    return n;
  }
  // Ignores names, so comparing it with Copies reveals a cue made from an unexpected template.
  int AllCopies() const {
    int n = 0;
    for (auto& child : board->Object().Children())
      if (child->GetComponent<ParticleSystem>()) ++n;
    return n;
  }
  // The board's card list as indices into `cards`.
  std::vector<int> ListOrder() const {
    std::vector<int> order;
    for (auto& ref : board->matchElementContainers)
      order.push_back(int(std::find(cards.begin(), cards.end(), ref.get()) - cards.begin()));
    return order;
  }
  // The container group's children as indices into `cards`.
  std::vector<int> ChildOrder() const {
    std::vector<int> order;
    for (auto& child : group->Children())
      if (auto* card = child->GetComponent<PhotoFrameContainer>())
        order.push_back(int(std::find(cards.begin(), cards.end(), card) - cards.begin()));
    return order;
  }
  // Returns a reference, so copy the text before running frames if the old wording is needed
  // later.
  const std::string& Instruction() const { return label->text(); }

  // Declared first and so destroyed last, after the members below that point to objects built in
  // it.
  Runtime rt;
  RecordingAudioSystem* audio = nullptr;
  BoardManager* board = nullptr;
  SceneObject* group = nullptr;
  Text* label = nullptr;
  SpritePtr closed;
  std::vector<PhotoFrameContainer*> cards;
  int moveEvents = 0;
  int matchedEvents = 0;
  int notMatchedEvents = 0;
  int completedEvents = 0;

 private:
  ParticleSystem* Effect(const std::string& name) {
    return &rt.CreateTemplate(name).AddComponent<ParticleSystem>();
  }
};

}  // namespace tw::board_test
