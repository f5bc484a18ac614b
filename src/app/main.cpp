#include <cstdio>

int main() {
  std::puts("tarnwell: the game's scenes are not built yet");
  return 0;
}
