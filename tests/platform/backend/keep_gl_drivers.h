#pragma once
// SDL loads the system's EGL and GL driver when a window's renderer starts and unloads them when
// the video subsystem stops. Leaks inside them are then reported against no module at all, which
// no suppression can name; kept loaded, they are named and scripts/lsan-suppressions.txt covers
// them.

#include <dlfcn.h>

namespace tw::test {

inline void KeepGlDriversLoaded() {
  for (const char* lib : {"libEGL.so.1", "libEGL_mesa.so.0", "libGL.so.1", "libGLX.so.0",
                          "libGLdispatch.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
    dlopen(lib, RTLD_NOW | RTLD_NODELETE);  // absent on another system: nothing to keep
}

}  // namespace tw::test
