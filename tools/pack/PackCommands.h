#pragma once

#include <ostream>
#include <string>

// The three commands of meridian-pack; each returns the process exit code
// (0 done, 1 failed) and writes its messages to the given streams.
int packFolder(const std::string& folder, const std::string& archivePath, std::ostream& out, std::ostream& err);
int listArchive(const std::string& archivePath, std::ostream& out, std::ostream& err);
int extractArchive(const std::string& archivePath, const std::string& folder, std::ostream& out, std::ostream& err);

// A member name that stays inside the folder it is extracted to: relative,
// "/"-separated, without empty, "." or ".." parts.
bool isSafeMemberName(const std::string& name);
