#pragma once
// The play scene's landscape layout: the board on the left, the title, counters and commands in a
// column on the right, the house banner's strip along the bottom; and the menus re-shaped to the
// wider, lower screen. The portrait layout is the one the scene's builder makes: every portrait
// record is taken from an object's placement as built.

namespace tw {

class Runtime;
class SceneObject;

// Called once by the play scene's builder, after everything it names is built.
void OrientMatcherScene(Runtime& runtime, SceneObject& canvas);

}  // namespace tw
