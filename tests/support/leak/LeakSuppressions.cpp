// Compiled into every test program: how the leak checker at exit is set up.
//
// SDL opens session-bus and X11 connections when its subsystems start, and
// those libraries keep buffers past their own shutdown, until the process
// ends. They are no leaks of ours: the leak checker is told to ignore the
// two libraries.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\nleak:libX11.so\n"; }

// The leak checker of this toolchain notes each thread-local block a loaded
// library gets from the loader (the GL driver's libraries, in the display
// tests), and guesses the block's bounds from a header the loader of older C
// libraries put in front of it: whenever the block happens to start 16 bytes
// past a page, it takes the allocator's own chunk header for that header and
// scans a range starting at a small number. Its tracer then dies with
// "Tracer caught signal 11: addr=0x..." at exit, after every test passed,
// now and then, as the heap happens to lie. With the hook off the blocks
// are still found: the thread's block table is reached from its control
// block like any other heap memory.
extern "C" const char* __asan_default_options();
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
