// Keeps the library non-empty before its subsystems exist.
