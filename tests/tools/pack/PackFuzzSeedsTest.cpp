// Seeds of meridian-pack's fuzz target (tests/fuzz/tools/PackToolFuzz.cpp)
// that describe a folder tree to pack (tests/fuzz/tools/PackFolderInput.h):
// the input's file 2. The archive seeds (files 0 and 1) are written with
// the core readers' seeds.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/fuzz/tools/PackFolderInput.h"
#include "tests/support/FuzzFileSet.h"
#include "tests/support/FuzzSeeds.h"

namespace packfuzzseeds {

using packfolder::Entry;
using packfolder::EntryKind;
using packfolder::LinkTarget;
using packfolder::Tree;

constexpr size_t kTreeFile = 2;

Entry file(const std::string& name, const std::string& text) {
    Entry entry;
    entry.kind = EntryKind::File;
    entry.name = name;
    entry.bytes.assign(text.begin(), text.end());
    return entry;
}

Entry entryOfKind(EntryKind kind, const std::string& name) {
    Entry entry;
    entry.kind = kind;
    entry.name = name;
    return entry;
}

Entry link(const std::string& name, LinkTarget target, size_t targetEntry = 0) {
    Entry entry = entryOfKind(EntryKind::Link, name);
    entry.target = target;
    entry.targetEntry = targetEntry;
    return entry;
}

fuzzfiles::Bytes treeInput(bool archiveInside, std::vector<Entry> entries) {
    Tree tree;
    tree.archiveInside = archiveInside;
    tree.entries = std::move(entries);
    return fuzzfiles::encode({{kTreeFile, packfolder::encode(tree)}});
}

TEST(PackFuzzSeedsTest, FolderTrees) {
    std::string binary;
    for (int i = 0; i < 300; ++i) binary.push_back(static_cast<char>(i * 37));
    const std::string deep = "d1/d2/d3/d4/d5/d6/d7/d8/d9/d10/d11/d12/d13/d14/d15/d16/bottom.txt";
    fuzzcorpus::expectSeeds("tools", "PackToolFuzz", {
        {"tree_files_and_folders", treeInput(false, {
            file("Game/common/Item.bin", binary),
            file("Game/common/empty.bin", ""),
            file("Localize/en/msg/battle.txt", "a\r\nb"),
            file(deep, "deep"),
            file("top.txt", "top"),
            entryOfKind(EntryKind::Folder, "empty-folder"),
        })},
        // The archive written inside the tree, over a file of its name.
        {"tree_holding_its_archive", treeInput(true, {
            file("resources.bin", "an earlier archive"),
            file("kept.txt", "kept"),
            link("to-archive", LinkTarget::EntryRelative, 0),
        })},
        // Links that stay inside: to files, to a folder, to the top, a
        // dangling one, a loop, and a named pipe beside them.
        {"tree_links_inside", treeInput(false, {
            file("data/one.txt", "one"),
            entryOfKind(EntryKind::Folder, "data/sub"),
            link("data/sub/up-to-one", LinkTarget::EntryRelative, 0),
            link("absolute-one", LinkTarget::EntryAbsolute, 0),
            link("folder-link", LinkTarget::EntryRelative, 1),
            link("top-link", LinkTarget::TreeTop),
            link("dangling", LinkTarget::Missing),
            link("loop", LinkTarget::Itself),
            entryOfKind(EntryKind::Fifo, "pipe"),
            link("to-pipe", LinkTarget::EntryRelative, 8),
        })},
        // Links leading out of the tree: a file, the same by an absolute
        // path, a chain through a link inside, and a folder beside it.
        {"tree_link_climbing_out", treeInput(false, {
            file("in.txt", "in"),
            link("sub/out", LinkTarget::OutsideFileRelative),
        })},
        {"tree_link_absolute_out", treeInput(false, {
            file("in.txt", "in"),
            link("out", LinkTarget::OutsideFileAbsolute),
        })},
        {"tree_link_chain_out", treeInput(false, {
            link("a/out", LinkTarget::OutsideFileRelative),
            link("b/via-a", LinkTarget::EntryRelative, 0),
        })},
        {"tree_link_to_outside_folder", treeInput(false, {
            file("in.txt", "in"),
            link("outside-folder", LinkTarget::OutsideFolder),
        })},
        // A backslash in a name, which extracting refuses.
        {"tree_backslash_name", treeInput(false, {
            file("plain.txt", "plain"),
            file("back\\slash.txt", "back"),
        })},
        // Names that only look like a way out, and other odd ones.
        {"tree_names_beginning_with_dots", treeInput(false, {
            file("..hidden", "two dots"),
            file(".profile", "one dot"),
            file("sub/...", "three dots"),
            file("-dash", "dash"),
            file("line\nbreak", "a line break"),
        })},
        // The longest name a folder holds, at the top and below a folder.
        {"tree_longest_names", treeInput(false, {
            file(std::string(255, 'n'), "longest"),
            file("sub/" + std::string(251, 'm'), "longest below a folder"),
        })},
        // Names the harness never writes: they would leave the tree.
        {"tree_names_left_out", treeInput(false, {
            file("../escape.txt", "x"),
            file("/absolute.txt", "y"),
            file("a/./b.txt", "z"),
            file("a//b.txt", "w"),
            file("kept.txt", "kept"),
        })},
    });
}

}  // namespace packfuzzseeds
