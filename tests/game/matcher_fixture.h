#pragma once
// The play scene "Matcher" as the game builds it, in a headless runtime: frames of 1/60 s, an
// in-memory preference store (values may be stored before the scene opens), the recording audio.

#include <map>
#include <string>
#include <vector>

#include "board/board_manager.h"
#include "board/photo_frame_container.h"
#include "game/matcher_manager.h"
#include "menus/preference_settings.h"
#include "platform/audio/audio_system.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/core/runtime.h"
#include "platform/core/scene_object.h"
#include "platform/device/application.h"
#include "scenes/matcher_scene.h"
#include "scenes/scene_registry.h"

namespace tw::game_test {

class MatcherFixture {
 public:
  MatcherFixture() : backend(rt, {}) { RegisterScenes(rt); }

  // Opens the scene and runs its first frames: the level selection is up.
  void Open() {
    rt.OpenScene(kMatcherSceneName);
    backend.Step(2);
    manager = rt.FindFirst<MatcherManager>();
    prefs = rt.FindFirst<PreferenceSettings>();
  }
  // Sets up `level` as its button does, and runs a frame so the board has started.
  void Level(int level) {
    manager->SetLevel(level);
    manager->menuLevelSelection->ShowMenu(false);
    backend.Step(1);
  }
  BoardManager& Board() { return *manager->CurrentBoard(); }
  std::vector<MatchElementContainer*> Cards() {
    std::vector<MatchElementContainer*> cards;
    for (auto& card : Board().matchElementContainers) cards.push_back(card.get());
    return cards;
  }
  // Opens `cards` and runs a frame, which evaluates a full group.
  void Tap(std::initializer_list<MatchElementContainer*> cards) {
    for (MatchElementContainer* card : cards) card->SubscribeForMatching();
    backend.Step(1);
  }
  // One move that does not match: the first cards of different identities, then the closing
  // delay.
  void Miss() {
    std::vector<MatchElementContainer*> group;
    for (MatchElementContainer* card : Cards()) {
      bool fresh = true;
      for (auto* g : group) fresh = fresh && g->NameID() != card->NameID();
      if (fresh) group.push_back(card);
      if (int(group.size()) == Board().MatchingItemsNeeded()) break;
    }
    for (MatchElementContainer* card : group) card->SubscribeForMatching();
    backend.Step(75);  // the missed group stays face up a little over a second
  }
  // Matches every group of the board, then waits out the completion delay.
  void PlayToTheEnd() {
    std::map<std::string, std::vector<MatchElementContainer*>> groups;
    for (MatchElementContainer* card : Cards()) groups[card->NameID()].push_back(card);
    for (auto& [id, group] : groups) {
      for (MatchElementContainer* card : group) card->SubscribeForMatching();
      backend.Step(1);
    }
    backend.Step(15);
  }
  std::vector<std::string> OneShots() {
    std::vector<std::string> clips;
    for (const AudioPlayRecord& r : AudioSystem::Get(rt).TakeOneShots()) clips.push_back(r.clip);
    return clips;
  }
  float TimeScale() const { return rt.Time().TimeScale(); }
  bool Quitting() { return Application::Get(rt).IsQuitRequested(); }

  Runtime rt;
  HeadlessBackend backend;
  MatcherManager* manager = nullptr;
  PreferenceSettings* prefs = nullptr;
};

}  // namespace tw::game_test
