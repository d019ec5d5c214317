/*
 * Packs a folder into one archive, lists an archive's members and extracts them below a folder, as
 * functions that take their output streams and return an exit code. runPackTool reads the options
 * first, since packing and fault reports scramble and descramble with whatever programKeys()
 * returns at that moment, and then hands the operands to one command. Packing gathers every member
 * in memory before it writes anything, while listing and extracting go member by member and carry
 * on past a bad one. An exit code of 0 is success, 1 a failed operation and 2 a wrong command
 * line.
 */
#include "tools/pack/PackCommands.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "core/BuildVersion.h"
#include "core/files/ArchiveWriter.h"
#include "core/files/OstrelResource.h"
#include "core/save/ProgramKeys.h"
#include "engine/platform/FileUtils.h"
#include "tools/common/SamePath.h"

namespace fs = std::filesystem;

namespace {

// The archive header: "ARC1", the archive's length, the index's offset and
// length, each 32-bit little-endian, scrambled like every block.
constexpr size_t kHeaderSize = 16;
// Four characters with no terminating zero, so it is compared with memcmp over sizeof kMagic and
// never as a C string.
constexpr char kMagic[4] = {'A', 'R', 'C', '1'};

// Replaces what bytes held. Binary mode keeps line endings as they are, and an empty file gives an
// empty vector and counts as read.
bool readWholeFile(const fs::path& path, std::vector<uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

// Through the engine's atomic write: a failed write leaves any old file as
// it was.
bool writeWholeFile(const fs::path& target, const std::vector<uint8_t>& bytes) {
    return cocos2d::FileUtils::getInstance()->writeBytes(bytes.data(), bytes.size(), target.string());
}

// Tells a path that is no regular file from a file that will not open as an archive. Only in the
// second case is the file read again by describeArchiveFault, to name the reason. The messages
// show the path as the user typed it, though the absolute one is opened.
bool openArchive(const std::string& archivePath, OstrelResource& archive, std::ostream& err) {
    std::error_code ec;
    const fs::path absolute = fs::absolute(archivePath, ec);
    if (ec || !fs::is_regular_file(absolute, ec)) {
        err << "meridian-pack: cannot read " << archivePath << "\n";
        return false;
    }
    if (!archive.open(absolute.string())) {
        err << "meridian-pack: " << archivePath << " " << describeArchiveFault(absolute.string()) << "\n";
        return false;
    }
    return true;
}

// The member's bytes, or false (after saying so) when its block is damaged.
bool readMember(const OstrelResource& archive, const std::string& name, std::vector<uint8_t>& data, std::ostream& err) {
    size_t size = 0;
    // The buffer belongs to the caller and must be released with std::free, hence the copy into
    // the vector. On a null result data is left as it was.
    uint8_t* bytes = archive.read(name, &size);
    if (!bytes) {
        err << "meridian-pack: member " << name << " is damaged\n";
        return false;
    }
    data.assign(bytes, bytes + size);
    std::free(bytes);
    return true;
}

// A path with every link resolved lies below the folder's (resolved too).
bool liesBelow(const fs::path& resolved, const fs::path& resolvedFolder) {
    // The relative path starts with \"..\" when resolved lies elsewhere: /data/in/a against
    // /data/in gives \"a\", /data/x against it gives \"../x\". It is empty when no relative path
    // can be formed, as when canonical failed and gave an empty path, so an unresolvable link
    // counts as outside.
    const fs::path relative = resolved.lexically_relative(resolvedFolder);
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

// Accepts only relative names with forward slashes whose parts are all real names. Packing and
// extracting share this test, so that a packed member can also be extracted.
bool isSafeMemberName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos) return false;
    size_t start = 0;
    // The bound is <= so that a trailing slash is caught: for \"a/\" the second round starts at 2,
    // the name's size, and finds an empty part. For \"a/b\" the last part sets start to 4, past
    // the size of 3, and the loop ends.
    while (start <= name.size()) {
        size_t slash = name.find('/', start);
        if (slash == std::string::npos) slash = name.size();
        const std::string part = name.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = slash + 1;
    }
    return true;
}

int packFolder(const std::string& folder, const std::string& archivePath, std::ostream& out, std::ostream& err) {
    std::error_code ec;
    const fs::path root = fs::absolute(folder, ec);
    if (ec || !fs::is_directory(root, ec)) {
        err << "meridian-pack: " << folder << " is not a folder\n";
        return 1;
    }
    const fs::path target = fs::absolute(archivePath, ec);
    if (ec || tools::samePath(root, target) || fs::is_directory(target, ec)) {
        err << "meridian-pack: the archive " << archivePath << " is a folder; name a file to write\n";
        return 1;
    }
    // Links are judged against the root with its own links resolved; otherwise a folder reached
    // through a link would seem to hold only outside files.
    const fs::path resolvedRoot = fs::canonical(root, ec);
    std::vector<ArchiveMember> members;
    fs::recursive_directory_iterator it(root, ec), end;
    if (ec) {
        err << "meridian-pack: cannot read " << folder << "\n";
        return 1;
    }
    for (; it != end; it.increment(ec)) {
        if (ec) {
            err << "meridian-pack: cannot read below " << folder << "\n";
            return 1;
        }
        // This follows links, so a link to a file is packed as that file's contents. Folders get
        // no member of their own, so an empty folder leaves no trace in the archive.
        if (!it->is_regular_file(ec)) continue;
        // Compares the files themselves, not their spelling. When the target does not exist yet
        // the call returns false, and the error it may leave in ec is cleared by the next
        // increment.
        if (fs::equivalent(it->path(), target, ec)) continue;  // an earlier archive inside the folder
        ArchiveMember member;
        member.name = it->path().lexically_relative(root).generic_string();
        // Nothing outside the folder is read, and no member is packed that
        // extracting would refuse.
        if (it->is_symlink(ec) && !liesBelow(fs::canonical(it->path(), ec), resolvedRoot)) {
            err << "meridian-pack: " << member.name << " links to a file outside " << folder << "; nothing packed\n";
            return 1;
        }
        // A relative path made by the walk has no empty, \".\" or \"..\" part and no leading
        // slash, so a backslash is the one reason left for the message to give.
        if (!isSafeMemberName(member.name)) {
            err << "meridian-pack: " << member.name << " holds a backslash, which no member name may; nothing packed\n";
            return 1;
        }
        if (!readWholeFile(it->path(), member.data)) {
            err << "meridian-pack: cannot read " << it->path().string() << "\n";
            return 1;
        }
        members.push_back(std::move(member));
    }
    // Taken before the members are moved into buildArchive, since the closing message still needs
    // it.
    const size_t count = members.size();
    std::vector<uint8_t> bytes;
    std::string error;
    // The archive is complete in memory before the target is touched, so a failure here leaves an
    // earlier archive in place.
    if (!buildArchive(std::move(members), programKeys(), bytes, &error)) {
        err << "meridian-pack: " << error << "\n";
        return 1;
    }
    if (!writeWholeFile(target, bytes)) {
        err << "meridian-pack: cannot write " << archivePath << "\n";
        return 1;
    }
    out << "packed " << count << " files into " << archivePath << " (" << bytes.size() << " bytes)\n";
    return 0;
}

// Reads each member in full to learn its size, so listing also finds damaged blocks. A damaged
// member gets a message on err instead of a line on out, and the result becomes 1.
int listArchive(const std::string& archivePath, std::ostream& out, std::ostream& err) {
    OstrelResource archive;
    if (!openArchive(archivePath, archive, err)) return 1;
    int result = 0;
    for (uint32_t i = 0; i < archive.entryCount(); ++i) {
        const std::string name = archive.entryName(i);
        std::vector<uint8_t> data;
        if (!readMember(archive, name, data, err)) {
            result = 1;
            continue;
        }
        out << data.size() << '\t' << name << '\n';
    }
    return result;
}

int extractArchive(const std::string& archivePath, const std::string& folder, std::ostream& out, std::ostream& err) {
    OstrelResource archive;
    if (!openArchive(archivePath, archive, err)) return 1;
    std::error_code ec;
    const fs::path root = fs::absolute(folder, ec);
    // Checked before any folder is created, so that the archive's own path gets a message that
    // says what is wrong.
    if (ec || tools::samePath(root, fs::absolute(archivePath, ec))) {
        err << "meridian-pack: the folder " << folder << " is the archive itself; name another folder\n";
        return 1;
    }
    fs::create_directories(root, ec);
    // The outcome is judged by whether the folder is there, not by ec, so an existing folder is
    // fine.
    if (!fs::is_directory(root, ec)) {
        err << "meridian-pack: cannot create " << folder << "\n";
        return 1;
    }
    int result = 0;
    uint32_t written = 0;
    for (uint32_t i = 0; i < archive.entryCount(); ++i) {
        const std::string name = archive.entryName(i);
        // Must come before the name is joined to root: an absolute name would replace root in the
        // join, and \"..\" parts would climb out of it.
        if (!isSafeMemberName(name)) {
            err << "meridian-pack: skipped member with an unsafe name\n";
            result = 1;
            continue;
        }
        std::vector<uint8_t> data;
        if (!readMember(archive, name, data, err)) {
            result = 1;
            continue;
        }
        const fs::path target = root / fs::path(name);
        // A failure here is not reported by itself; it shows when the write below fails.
        fs::create_directories(target.parent_path(), ec);
        if (!writeWholeFile(target, data)) {
            err << "meridian-pack: cannot write " << target.string() << "\n";
            result = 1;
            continue;
        }
        ++written;
    }
    out << "extracted " << written << " files into " << folder << "\n";
    return result;
}

// Returns the end of a sentence that openArchive starts with the path. The checks run from the
// outside in, each relying on those before it: readable, not empty, right magic, whole header,
// right length.
std::string describeArchiveFault(const std::string& path) {
    std::error_code ec;
    const uintmax_t size = fs::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    if (ec || !in) return "cannot be read";
    if (size == 0) return "is empty";
    uint8_t header[kHeaderSize] = {};
    const size_t got = size < kHeaderSize ? static_cast<size_t>(size) : kHeaderSize;
    in.read(reinterpret_cast<char*>(header), static_cast<std::streamsize>(got));
    if (static_cast<size_t>(in.gcount()) != got) return "cannot be read";
    const ProgramKeys keys = programKeys();
    descrambleArchiveData(header, got, keys.archiveSeed, keys.archiveMultiplier, keys.archiveIncrement);
    // A file shorter than the magic is compared as far as it goes: 2 bytes that descramble to
    // \"AR\" pass here and are then reported as truncated, while other bytes are reported as no
    // archive.
    const size_t magicBytes = got < sizeof kMagic ? got : sizeof kMagic;
    if (std::memcmp(header, kMagic, magicBytes) != 0) return "is not a resource archive (or was packed with other keys)";
    if (got < kHeaderSize) {
        return "is truncated: " + std::to_string(size) + " bytes, shorter than the archive header";
    }
    const uint32_t declared = readArchiveU32(header, 4, false);
    // With 4096 bytes on disk and 5000 in the header the text reads \"is truncated: 4096 of the
    // 5000 bytes its header gives\".
    if (declared > size) {
        return "is truncated: " + std::to_string(size) + " of the " + std::to_string(declared) +
               " bytes its header gives";
    }
    if (declared < size) {
        return "is " + std::to_string(size) + " bytes long but its header gives " + std::to_string(declared) +
               " (something was added at its end)";
    }
    // Reached by elimination: magic and length are right, yet the caller could not open the
    // archive.
    return "has a damaged index";
}

namespace {

constexpr int kExitUsage = 2;

void printUsage(std::ostream& to) {
    to << "usage: meridian-pack [--keys FILE] pack DIR ARCHIVE\n"
          "       meridian-pack [--keys FILE] list ARCHIVE\n"
          "       meridian-pack [--keys FILE] extract ARCHIVE DIR\n"
          "       meridian-pack --help | --version\n"
          "  pack DIR ARCHIVE     write every file below DIR into the archive ARCHIVE\n"
          "  list ARCHIVE         print each member's size and name\n"
          "  extract ARCHIVE DIR  write every member below DIR\n"
          "  --keys FILE          keystream constants other than the built-in ones\n"
          "  --help               show this text\n"
          "  --version            show the version\n";
}

int usageError(const std::string& message, std::ostream& err) {
    err << "meridian-pack: " << message << " (try --help)\n";
    return kExitUsage;
}

// A command's name with the number of operands it takes.
struct PackCommand {
    const char* name;
    size_t operands;
    const char* operandNames;
};
// runPackTool checks the operand count against this table before it indexes the operands, so the
// counts must match what each command's call uses.
constexpr PackCommand kCommands[] = {
    {"pack", 2, "DIR ARCHIVE"},
    {"list", 1, "ARCHIVE"},
    {"extract", 2, "ARCHIVE DIR"},
};

// Keys a --keys file puts in force hold for one command line: the keys in
// force before it are back when it ends, so a caller that runs the tool
// twice in one process gets the second run's keys only.
class KeysOfOneRun {
public:
    KeysOfOneRun() : saved_(programKeys()) {}
    ~KeysOfOneRun() { setProgramKeys(saved_); }
    KeysOfOneRun(const KeysOfOneRun&) = delete;
    KeysOfOneRun& operator=(const KeysOfOneRun&) = delete;

private:
    ProgramKeys saved_;
};

}  // namespace

int runPackTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // Must stand before the option loop, because --keys changes the program's keys. Its destructor
    // puts the old ones back on every return below.
    const KeysOfOneRun keys;
    size_t at = 0;
    // Options count only before the command; an argument after it is an operand even if it starts
    // with a dash. An empty argument ends the loop too and is then refused as an unknown command.
    while (at < args.size() && !args[at].empty() && args[at][0] == '-') {
        const std::string& option = args[at];
        if (option == "--help" || option == "-h") {
            printUsage(out);
            return 0;
        }
        if (option == "--version") {
            out << "meridian-pack " << MERIDIAN_VERSION << "\n";
            return 0;
        }
        if (option != "--keys") return usageError("unknown option '" + option + "'", err);
        if (at + 1 >= args.size()) return usageError("--keys needs a file", err);
        std::string error;
        if (!loadProgramKeysFile(args[at + 1], &error)) {
            err << "meridian-pack: " << error << "\n";
            return 1;
        }
        // Steps over the option and its file name.
        at += 2;
    }
    if (at >= args.size()) return usageError("no command given", err);
    const std::string& word = args[at];
    const std::vector<std::string> operands(args.begin() + static_cast<std::ptrdiff_t>(at) + 1, args.end());
    for (const PackCommand& command : kCommands) {
        if (word != command.name) continue;
        if (operands.size() != command.operands) {
            return usageError(word + " takes " + command.operandNames, err);
        }
        if (word == "pack") return packFolder(operands[0], operands[1], out, err);
        if (word == "list") return listArchive(operands[0], out, err);
        // Whatever is neither pack nor list lands here, so a new row in kCommands needs its own
        // branch above this line.
        return extractArchive(operands[0], operands[1], out, err);
    }
    return usageError("unknown command '" + word + "'", err);
}
