// Keeps the library non-empty before its scenes exist.
