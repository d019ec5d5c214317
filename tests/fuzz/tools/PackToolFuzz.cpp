// meridian-pack on any bytes, both ways. An archive file and a keys file
// come from the input (tests/support/FuzzFileSet.h): the archive is
// described, listed and extracted, and listed again under the keys file, as
// the tool's command lines do. A third file of the input describes a small
// folder tree (tests/fuzz/tools/PackFolderInput.h: files, empty folders,
// symbolic links, named pipes): the harness writes it in a scratch folder
// of its own, packs it, lists the archive and extracts it again. Every
// command ends with an exit code of 0 or 1; extracting writes nothing
// outside its folder; packing reads nothing outside the tree (a link
// leading out of it is refused, and so is a name extracting would refuse)
// and, when it packs, the listing and the extracted files are the tree's
// files byte for byte.
#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "core/save/ProgramKeys.h"
#include "tests/fuzz/tools/PackFolderInput.h"
#include "tests/support/FuzzFileSet.h"
#include "tools/pack/PackCommands.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> kToolFiles = {"input/resources.bin", "input/keys.txt", "input/tree"};
enum : size_t { kArchiveFile, kKeysFile, kTreeFile };

// The pack round trip's places inside the harness's folder: the tree packed,
// a file and a folder beside it that links in the tree may lead to, the
// archive when it is not inside the tree, and the extracted copy.
constexpr const char* kPackPlace = "pack";
constexpr const char* kTreeFolder = "tree";
constexpr const char* kOutsideFolder = "outside";
constexpr const char* kOutsideFile = "secret";
constexpr const char* kOutsideBytes = "bytes no pack of the tree may hold";
constexpr const char* kArchiveBeside = "archive.bin";
constexpr const char* kExtractFolder = "extracted";
constexpr const char* kMissingName = "nothing-here";

void expectDone(int code) {
    if (code != 0 && code != 1) std::abort();
}

// Every file under root, made relative to it, stays below it.
void expectInside(const fs::path& root) {
    std::error_code error;
    const fs::path base = fs::weakly_canonical(root, error);
    for (auto it = fs::recursive_directory_iterator(root, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
        const fs::path relative = fs::weakly_canonical(it->path(), error).lexically_relative(base);
        if (relative.empty() || *relative.begin() == "..") std::abort();  // a name may begin with ".."
    }
}

std::vector<uint8_t> readAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The input's archive and keys, as the tool's readers meet them.
void readArchive(const fs::path& root) {
    const std::string archive = (root / kToolFiles[kArchiveFile]).string();
    const std::string keys = (root / kToolFiles[kKeysFile]).string();
    const fs::path extracted = root / "extracted";
    std::error_code ignored;
    fs::remove_all(extracted, ignored);
    std::ostringstream out;
    std::ostringstream err;
    describeArchiveFault(archive);
    expectDone(runPackTool({"list", archive}, out, err));
    expectDone(runPackTool({"extract", archive, extracted.string()}, out, err));
    expectInside(extracted);
    expectDone(runPackTool({"--keys", keys, "list", archive}, out, err));
    setProgramKeys(ProgramKeys::defaults());
    fs::remove_all(extracted, ignored);
}

// A name the harness writes: relative, without empty, "." or ".." parts
// and without a NUL byte, so that it stays inside the tree.
bool isPlainName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.back() == '/' || name.find("//") != std::string::npos ||
        name.find('\0') != std::string::npos) {
        return false;
    }
    for (const fs::path& part : fs::path(name)) {
        if (part == "." || part == "..") return false;
    }
    return true;
}

// "../" once for every folder above a name inside the tree: from the
// name's folder back to the tree's top.
std::string upToTop(const std::string& name) {
    std::string up;
    for (const char c : name) {
        if (c == '/') up += "../";
    }
    return up;
}

// What the link entry's symbolic link holds. Every target lies in the
// harness's folder: a link never leads past it, whatever the input.
std::string linkText(const packfolder::Tree& tree, const packfolder::Entry& link, const fs::path& place) {
    using packfolder::LinkTarget;
    const std::string up = upToTop(link.name);
    const bool namesEntry = link.targetEntry < tree.entries.size() && isPlainName(tree.entries[link.targetEntry].name);
    const std::string entry = namesEntry ? tree.entries[link.targetEntry].name : kMissingName;
    switch (link.target) {
        case LinkTarget::EntryRelative: return up + entry;
        case LinkTarget::EntryAbsolute: return (place / kTreeFolder / entry).string();
        case LinkTarget::OutsideFileRelative: return up + "../" + kOutsideFolder + "/" + kOutsideFile;
        case LinkTarget::OutsideFileAbsolute: return (place / kOutsideFolder / kOutsideFile).string();
        case LinkTarget::OutsideFolder: return up + "../" + kOutsideFolder;
        case LinkTarget::Missing: return up + kMissingName;
        case LinkTarget::Itself: return fs::path(link.name).filename().string();
        case LinkTarget::TreeTop: return up.empty() ? "." : up;
    }
    return kMissingName;
}

// Writes the tree's entries below top. An entry whose name is not plain,
// or whose folder is not a plain folder of the tree (a file or a link
// stands there), is left out: nothing is written through a link.
void writeTree(const packfolder::Tree& tree, const fs::path& place, const fs::path& top) {
    using packfolder::EntryKind;
    std::error_code ec;
    for (const packfolder::Entry& entry : tree.entries) {
        if (!isPlainName(entry.name)) continue;
        const fs::path path = top / entry.name;
        bool plainFolders = true;
        fs::path folder = top;
        for (const fs::path& part : fs::path(entry.name).parent_path()) {
            folder /= part;
            const fs::file_status status = fs::symlink_status(folder, ec);
            if (fs::exists(status) && !fs::is_directory(status)) plainFolders = false;
        }
        if (!plainFolders || fs::exists(fs::symlink_status(path, ec))) continue;
        fs::create_directories(path.parent_path(), ec);
        switch (entry.kind) {
            case EntryKind::File: {
                std::ofstream out(path, std::ios::binary);
                out.write(reinterpret_cast<const char*>(entry.bytes.data()),
                          static_cast<std::streamsize>(entry.bytes.size()));
                break;
            }
            case EntryKind::Folder: fs::create_directory(path, ec); break;
            case EntryKind::Link: fs::create_symlink(linkText(tree, entry, place), path, ec); break;
            case EntryKind::Fifo: ::mkfifo(path.c_str(), S_IRUSR | S_IWUSR); break;
        }
    }
}

// What packing the tree must give, found on the disk apart from the tool:
// every file below the top (a link counts as the file it leads to) but the
// archive itself, by its name in the tree. A link to a file outside the
// tree, or a name with a backslash (which extracting refuses), must make
// the pack refuse.
struct PackExpected {
    bool refused = false;
    std::map<std::string, std::vector<uint8_t>> members;  // ordered as the archive's index
};

PackExpected expectedPack(const fs::path& top, const fs::path& archive) {
    PackExpected expected;
    std::error_code ec;
    if (fs::is_directory(archive, ec)) {
        expected.refused = true;
        return expected;
    }
    const std::string realTop = fs::canonical(top, ec).string() + "/";
    for (auto it = fs::recursive_directory_iterator(top, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        const bool isLink = fs::is_symlink(it->symlink_status(ec));
        const fs::path source = isLink ? fs::canonical(it->path(), ec) : it->path();
        if (ec || !fs::is_regular_file(source, ec)) {
            ec.clear();
            continue;
        }
        if (fs::equivalent(source, archive, ec)) continue;
        ec.clear();
        const std::string name = it->path().lexically_relative(top).generic_string();
        if (isLink && source.string().rfind(realTop, 0) != 0) expected.refused = true;
        if (name.find('\\') != std::string::npos) expected.refused = true;
        expected.members[name] = readAll(source);
    }
    return expected;
}

// The tool's listing of members: size, a tab, the name.
std::string listing(const PackExpected& expected) {
    std::string text;
    for (const auto& [name, bytes] : expected.members) text += std::to_string(bytes.size()) + "\t" + name + "\n";
    return text;
}

// The extracted folder holds the members and nothing else.
void expectExtracted(const fs::path& folder, const PackExpected& expected) {
    size_t files = 0;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (fs::is_directory(it->symlink_status(ec))) continue;
        const auto member = expected.members.find(it->path().lexically_relative(folder).generic_string());
        if (member == expected.members.end() || !fs::is_regular_file(it->symlink_status(ec))) std::abort();
        if (readAll(it->path()) != member->second) std::abort();
        ++files;
    }
    if (ec || files != expected.members.size()) std::abort();
}

void packTree(const fs::path& root, const packfolder::Tree& tree) {
    const fs::path place = fs::weakly_canonical(root) / kPackPlace;
    const fs::path top = place / kTreeFolder;
    const fs::path outside = place / kOutsideFolder;
    const fs::path extracted = place / kExtractFolder;
    const fs::path archive = tree.archiveInside ? top / packfolder::kArchiveInTree : place / kArchiveBeside;
    std::error_code ec;
    fs::remove_all(place, ec);
    fs::create_directories(top, ec);
    fs::create_directories(outside, ec);
    {
        std::ofstream secret(outside / kOutsideFile, std::ios::binary);
        secret << kOutsideBytes;
    }
    writeTree(tree, place, top);
    const bool archiveWasThere = fs::exists(fs::symlink_status(archive, ec));
    const PackExpected expected = expectedPack(top, archive);

    std::ostringstream out;
    std::ostringstream err;
    const int packed = runPackTool({"pack", top.string(), archive.string()}, out, err);
    expectDone(packed);
    // The folder beside the tree is as it was.
    size_t outsideEntries = 0;
    for (auto it = fs::directory_iterator(outside, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        ++outsideEntries;
    }
    const std::string secret(kOutsideBytes);
    if (outsideEntries != 1 || readAll(outside / kOutsideFile) != std::vector<uint8_t>(secret.begin(), secret.end())) {
        std::abort();
    }
    if (expected.refused) {
        // Refused, saying why, and nothing written.
        if (packed != 1 || err.str().empty()) std::abort();
        if (!archiveWasThere && fs::exists(fs::symlink_status(archive, ec))) std::abort();
        return;
    }
    if (packed != 0) std::abort();

    std::ostringstream list;
    if (runPackTool({"list", archive.string()}, list, err) != 0 || list.str() != listing(expected)) std::abort();
    std::ostringstream said;
    if (runPackTool({"extract", archive.string(), extracted.string()}, said, err) != 0) std::abort();
    expectInside(extracted);
    expectExtracted(extracted, expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static fuzzfiles::SearchFolder folder("packtool-fuzz");
    std::map<size_t, fuzzfiles::Bytes> files = fuzzfiles::decode(data, size, kToolFiles.size());
    const auto treeFile = files.find(kTreeFile);
    const bool hasTree = treeFile != files.end();
    const packfolder::Tree tree = hasTree ? packfolder::decode(treeFile->second) : packfolder::Tree{};
    if (hasTree) files.erase(treeFile);
    folder.write(kToolFiles, files);
    readArchive(folder.path());
    if (hasTree) packTree(folder.path(), tree);
    return 0;
}
