#pragma once
// The effects the scenes place on their images: the shine across the game's emblem (start-up
// screen, play scene header and level selection) and, in the play scene, the rim of light that
// pulses around the next command once a board is done, the counters' warnings and what a new
// board clears. Each helper makes or wires one thing and returns it; the builders call them.

#include "platform/core/assets.h"

namespace tw {

class BoardManager;
class Button;
class Image;
class ImageFlashController;
class MatcherManager;
class Runtime;
class SceneObject;
class ShineEffect;

// The game's emblem, the card back's medallion on its own.
SpritePtr EmblemSprite(Runtime& runtime);

// A band of light sweeps across `image` now and then, on real time: the image gets a material of
// its own for the band, then the sweep with its default pace (one sweep a second, a second apart).
ShineEffect& Shine(Image& image);

// The emblem on `object`, shining. Takes no presses.
ShineEffect& ShiningEmblem(SceneObject& object);

// A rim of light around `command`, at rest invisible; its flash pulses it, paused until resumed.
ImageFlashController& NextCommandFlash(Button& command);

// The board copies of `boardTemplate` resume `flash` when they are completed.
void FlashWhenCompleted(BoardManager& boardTemplate, ImageFlashController& flash);

// The counters' warnings: the time left for an attempt flashes red in its last two seconds, the
// moves once they pass the threshold the controller sets; the elapsed time and the time to the
// next shuffle never flash.
void CounterWarnings(MatcherManager& manager);

// A button that sets up the next board also stops the flash (and puts its image back at rest) and
// lets the counters warn again: the controller pauses them when a board is completed.
void ClearsForNextBoard(Button& button, ImageFlashController& flash, MatcherManager& manager);

}  // namespace tw
