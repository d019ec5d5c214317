// SDL's event start-up under a display (the suite runs under Xvfb) keeps a
// D-Bus buffer for the life of the process.

extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
