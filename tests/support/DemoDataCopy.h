// The demo data for a test, written once per build of the test program and
// copied for every test after the first, or read where it was written.
#pragma once

#include <string>

namespace testsupport {

// Fills folder with a fresh copy of the demo data, as writeDemoData would.
// The first call of a build of the running program writes the data into a
// cache beside the program (complete or not there at all: it is written
// aside and renamed in place); later calls, in this process or another, copy
// it. Without a usable cache it writes the folder directly. False, with
// error set, when the data cannot be written.
bool copyDemoData(const std::string& folder, std::string* error = nullptr);

// A folder of demo data to read from and never to change, for a test that
// only reads it: the running build's cache (written first when no process
// has yet, as above), or without a usable cache `scratch`, written afresh.
// Empty, with error set, when the data cannot be written.
std::string demoDataToRead(const std::string& scratch, std::string* error = nullptr);

}  // namespace testsupport
