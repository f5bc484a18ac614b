// SDL back-end: see sdl_backend.h.
