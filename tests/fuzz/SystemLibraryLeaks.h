// Leaks inside system libraries that no call of their interface frees: some
// failed opens of an Ogg stream leave 4 bytes inside the Vorbis decoder
// (libvorbisidec), the font configuration keeps the configuration it
// parsed at its first use (libfontconfig), and the session bus keeps the
// buffers of the connection SDL's audio opens (libdbus, as in the test
// programs). They are not ours to fix, so the
// leak checker passes over leaks allocated in those libraries, and nothing
// else. A harness whose reader reaches them includes this header once: in
// the fuzz build it is a program of its own and names the suppressions
// here; the replay program, which renames every harness's entry point,
// names them once for all its harnesses (tests/fuzz/ReplayMain.cpp).
#pragma once

namespace fuzzleaks {

inline constexpr const char* kSystemLibraryLeaks = "leak:libvorbisidec.so\nleak:libfontconfig.so\nleak:libdbus-1.so\n";

}  // namespace fuzzleaks

#ifndef LLVMFuzzerTestOneInput
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return fuzzleaks::kSystemLibraryLeaks; }
#endif
