#pragma once

// The version the program and its tools print for --version. The build
// passes the project's version (MERIDIAN_VERSION) to the targets that print
// it; a source compiled on its own outside the build (a syntax check) sees
// "unknown" instead of failing.
#ifndef MERIDIAN_VERSION
#define MERIDIAN_VERSION "unknown"
#endif
