// The program of a layering check: it is only linked, never run. Linking every object of one
// library with nothing but what that library may use is the check.
int main() {
  return 0;
}
