// A small folder tree described in bytes, for the pack tool's harness
// (tests/fuzz/tools/PackToolFuzz.cpp) and its seed generator. The bytes are
// one options byte, then entries, each a kind byte, a name length byte, the
// name (a "/"-separated path below the tree's top), and what the kind needs:
//
//   file    a 16-bit little-endian length, then the file's bytes
//   folder  nothing (an empty folder)
//   link    one byte: where the symbolic link leads (the low three bits, a
//           LinkTarget) and which earlier entry it names (the rest, taken
//           modulo the entries before it)
//   fifo    nothing (a named pipe, which no reader may wait on)
//
// Whatever ends early is cut short there. Header-only: the harness and the
// seed generator share it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace packfolder {

using Bytes = std::vector<uint8_t>;

enum class EntryKind : uint8_t { File, Folder, Link, Fifo };
constexpr uint8_t kEntryKinds = 4;

// Where a link leads. The outside file and folder lie beside the tree, in
// the harness's own scratch folder.
enum class LinkTarget : uint8_t {
    EntryRelative,        // an earlier entry, by a relative path
    EntryAbsolute,        // an earlier entry, by its absolute path
    OutsideFileRelative,  // the file beside the tree, climbing out with ".."
    OutsideFileAbsolute,  // the same file by its absolute path
    OutsideFolder,        // the folder beside the tree
    Missing,              // a name nothing has (a dangling link)
    Itself,               // the link itself (a loop)
    TreeTop,              // the tree's own top folder
};
constexpr uint8_t kLinkTargets = 8;
constexpr uint8_t kLinkTargetBits = 3;

// The options byte: bit 0 puts the archive inside the tree, as a file named
// kArchiveInTree at its top, instead of beside it.
constexpr uint8_t kArchiveInsideTree = 1;
constexpr const char* kArchiveInTree = "resources.bin";

// Entries an input holds at most: more add nothing a small tree lacks.
constexpr size_t kMostEntries = 64;

struct Entry {
    EntryKind kind = EntryKind::File;
    std::string name;
    Bytes bytes;  // a file's bytes
    LinkTarget target = LinkTarget::Missing;
    size_t targetEntry = 0;  // an index below this entry's own
};

struct Tree {
    bool archiveInside = false;
    std::vector<Entry> entries;
};

inline Tree decode(const Bytes& in) {
    Tree tree;
    if (in.empty()) return tree;
    tree.archiveInside = (in[0] & kArchiveInsideTree) != 0;
    size_t at = 1;
    while (at + 2 <= in.size() && tree.entries.size() < kMostEntries) {
        Entry entry;
        entry.kind = static_cast<EntryKind>(in[at] % kEntryKinds);
        const size_t nameLength = in[at + 1];
        at += 2;
        const size_t nameTaken = nameLength < in.size() - at ? nameLength : in.size() - at;
        entry.name.assign(in.begin() + static_cast<std::ptrdiff_t>(at),
                          in.begin() + static_cast<std::ptrdiff_t>(at + nameTaken));
        at += nameTaken;
        if (entry.kind == EntryKind::File && at + 2 <= in.size()) {
            const size_t length = in[at] | static_cast<size_t>(in[at + 1]) << 8;
            at += 2;
            const size_t taken = length < in.size() - at ? length : in.size() - at;
            entry.bytes.assign(in.begin() + static_cast<std::ptrdiff_t>(at),
                               in.begin() + static_cast<std::ptrdiff_t>(at + taken));
            at += taken;
        } else if (entry.kind == EntryKind::File) {
            at = in.size();
        } else if (entry.kind == EntryKind::Link) {
            const uint8_t link = at < in.size() ? in[at] : 0;
            at = at < in.size() ? at + 1 : at;
            entry.target = static_cast<LinkTarget>(link % kLinkTargets);
            const size_t before = tree.entries.size();
            entry.targetEntry = before == 0 ? 0 : (link >> kLinkTargetBits) % before;
        }
        tree.entries.push_back(std::move(entry));
    }
    return tree;
}

// The bytes decode turns into this tree (names of at most 255 bytes, files
// of at most 65535, links to one of the 32 entries before them).
inline Bytes encode(const Tree& tree) {
    Bytes out{static_cast<uint8_t>(tree.archiveInside ? kArchiveInsideTree : 0)};
    for (const Entry& entry : tree.entries) {
        out.push_back(static_cast<uint8_t>(entry.kind));
        const size_t nameLength = entry.name.size() < 0xFF ? entry.name.size() : 0xFF;
        out.push_back(static_cast<uint8_t>(nameLength));
        out.insert(out.end(), entry.name.begin(), entry.name.begin() + static_cast<std::ptrdiff_t>(nameLength));
        if (entry.kind == EntryKind::File) {
            const size_t length = entry.bytes.size() < 0xFFFF ? entry.bytes.size() : 0xFFFF;
            out.push_back(static_cast<uint8_t>(length & 0xFF));
            out.push_back(static_cast<uint8_t>(length >> 8));
            out.insert(out.end(), entry.bytes.begin(), entry.bytes.begin() + static_cast<std::ptrdiff_t>(length));
        } else if (entry.kind == EntryKind::Link) {
            out.push_back(static_cast<uint8_t>(static_cast<uint8_t>(entry.target) |
                                               (entry.targetEntry << kLinkTargetBits)));
        }
    }
    return out;
}

}  // namespace packfolder
