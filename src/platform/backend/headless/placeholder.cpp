// Headless back-end: see headless_backend.h.
