#pragma once

#include <ostream>
#include <string>
#include <vector>

// The three commands of meridian-pack; each returns the process exit code
// (0 done, 1 failed) and writes its messages to the given streams.
// packFolder packs every file below the folder, a symbolic link to a file
// inside it as that file, and reads nothing outside it: a link to a file
// outside, or a file name with a backslash (which extractArchive refuses),
// fails the command before anything is written. Links to folders are not
// followed.
int packFolder(const std::string& folder, const std::string& archivePath, std::ostream& out, std::ostream& err);
int listArchive(const std::string& archivePath, std::ostream& out, std::ostream& err);
int extractArchive(const std::string& archivePath, const std::string& folder, std::ostream& out, std::ostream& err);

// A member name that stays inside the folder it is extracted to: relative,
// "/"-separated, without empty, "." or ".." parts.
bool isSafeMemberName(const std::string& name);

// The whole command line without the program name: --help and --version,
// the --keys option, then one command. Exit code 2 for a command line that
// is not understood (saying which word), else that of the command. Keys
// read with --keys hold for this call only.
int runPackTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

// Why the file at path does not open as an archive, in a few words: it is
// shorter than its header says ("is truncated ..."), longer ("has ... bytes
// after its end"), not an archive at all, or damaged inside.
std::string describeArchiveFault(const std::string& path);
