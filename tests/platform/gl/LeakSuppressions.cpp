// SDL opens a session-bus connection when any of its subsystems starts, and
// the bus library keeps a read buffer past its own shutdown. That buffer is
// no leak of ours: the leak checker is told to ignore the bus library.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
