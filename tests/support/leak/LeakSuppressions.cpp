// Compiled into every test program. SDL opens session-bus and X11
// connections when its subsystems start, and those libraries keep buffers
// past their own shutdown, until the process ends. They are no leaks of
// ours: the leak checker is told to ignore the two libraries.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libX11.so\n"; }
