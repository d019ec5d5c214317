/*
 * Builds archives in memory, intact or with chosen damage, and checks what the reader gives for
 * each name. Opening checks the header and index as a whole and refuses the archive on any fault
 * tried here. Damage to a single member shows up only when that member is read, and its neighbours
 * stay readable. A member is found by its exact name, descrambled from its own offset and inflated
 * to the length declared in front of its data. Further tests cover reading from several threads,
 * the names the writer refuses, and the inflating step alone.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/files/ArchiveWriter.h"
#include "core/files/FileAccess.h"
#include "core/files/OstrelResource.h"
#include "tests/support/ArchiveBuilder.h"
#include "tests/support/ScratchFolder.h"

using testsupport::ArchiveDamage;
using testsupport::buildArchiveFromBlocks;
using testsupport::buildTestArchive;
using testsupport::sizedBlock;

namespace {

// The member's text, or "<none>" when the archive does not give it.
std::string readMember(const OstrelResource& archive, const std::string& path) {
    // The odd start value lets the helper notice a change: a failed archive read must leave the
    // size alone, unlike readFile, which sets it to 0. The returned bytes belong to the caller and
    // are freed here.
    size_t size = 12345;
    uint8_t* bytes = archive.read(path, &size);
    if (!bytes) return size == 12345 ? "<none>" : "<size changed>";
    std::string text(reinterpret_cast<const char*>(bytes), size);
    std::free(bytes);
    return text;
}

class OstrelResourceTest : public ::testing::Test {
protected:
    // The archive is opened by its bare name, which is looked up in the scratch folder only after
    // this call.
    void SetUp() override { folder.useAsSearchPath(); }

    // Opens the archive bytes written as "resources.bin".
    bool openArchive(const std::vector<uint8_t>& bytes) {
        // Tests call this several times on the same reader, so each opening also has to replace
        // what the previous one left, even when it fails.
        folder.write("resources.bin", bytes);
        return archive.open("resources.bin");
    }

    testsupport::ScratchFolder folder;
    OstrelResource archive;
};

TEST_F(OstrelResourceTest, LookupsMatchWholeNamesByteWiseAndCaseSensitively) {
    ASSERT_TRUE(openArchive(buildTestArchive({
        {"A", "first"}, {"AB", "second"}, {"a", "lower"}, {"Game/common/Item.bin", std::string("\0\1\2", 3)},
        {"Localize/en/msg/battle.txt", "line"}, {"empty.txt", ""}, {"\xC3\xA9t\xC3\xA9", "high bytes"},
    })));
    EXPECT_EQ(archive.entryCount(), 7u);
    const struct { const char* path; const char* want; } lookups[] = {
        {"A", "first"}, {"AB", "second"}, {"a", "lower"}, {"Ab", "<none>"}, {"ABC", "<none>"},
        {"", "<none>"}, {"Game/common/Item.BIN", "<none>"}, {"Game/common", "<none>"},
        {"Localize/en/msg/battle.txt", "line"}, {"empty.txt", ""}, {"\xC3\xA9t\xC3\xA9", "high bytes"},
    };
    for (const auto& l : lookups) EXPECT_EQ(readMember(archive, l.path), l.want) << '"' << l.path << '"';
    EXPECT_EQ(readMember(archive, "Game/common/Item.bin"), std::string("\0\1\2", 3));
    // The length is given so that the NUL becomes part of the name. A lookup that stopped at the
    // NUL would find "A" and return "first".
    EXPECT_EQ(readMember(archive, std::string("A\0B", 3)), "<none>");

    ArchiveEntry entry;
    ASSERT_TRUE(archive.find("AB", entry));
    EXPECT_EQ(entry.archivePath, "resources.bin");
    EXPECT_GE(entry.dataOffset, 16u);
    // A stored block begins with its 4-byte declared length, so even an empty member takes at
    // least that much.
    EXPECT_GE(entry.storedSize, 4u);
}

TEST_F(OstrelResourceTest, AProperPrefixOfANameFindsNothing) {
    ASSERT_TRUE(openArchive(buildTestArchive({{"AB", "x"}, {"ABC", "y"}})));
    // "A" is the beginning of both names but not a member itself, so a comparison that ends with
    // the shorter text would wrongly find one.
    EXPECT_EQ(readMember(archive, "A"), "<none>");
    EXPECT_EQ(readMember(archive, "AB"), "x");
    EXPECT_EQ(readMember(archive, "ABC"), "y");
}

TEST_F(OstrelResourceTest, BadHeadersDisableTheWholeArchive) {
    const auto blocks = std::vector<std::pair<std::string, std::vector<uint8_t>>>{{"x", sizedBlock("member")}};
    // A good archive is opened first, so the failures below also prove that its members are gone
    // after a refused opening.
    ASSERT_TRUE(openArchive(buildArchiveFromBlocks(blocks)));
    EXPECT_EQ(readMember(archive, "x"), "member");

    const struct { const char* name; int32_t delta; } sizes[] = {{"size field one more", 1}, {"size field one less", -1}};
    for (const auto& s : sizes) {
        ArchiveDamage damage;
        // The size field must match exactly: one too many is refused just like one too few.
        damage.sizeFieldDelta = s.delta;
        EXPECT_FALSE(openArchive(buildArchiveFromBlocks(blocks, damage))) << s.name;
        EXPECT_FALSE(archive.isOpen());
        EXPECT_EQ(readMember(archive, "x"), "<none>");
    }
    auto wrongMagic = buildArchiveFromBlocks(blocks);
    wrongMagic[0] ^= 1;
    EXPECT_FALSE(openArchive(wrongMagic));
    EXPECT_FALSE(openArchive({1, 2, 3}));
    EXPECT_FALSE(openArchive({}));
    EXPECT_FALSE(archive.open("missing.bin"));
    EXPECT_EQ(readMember(archive, "x"), "<none>");
}

TEST_F(OstrelResourceTest, DamagedIndexesAreRejected) {
    const auto blocks = std::vector<std::pair<std::string, std::vector<uint8_t>>>{
        {"a", sizedBlock("1")}, {"b", sizedBlock("2")}};
    // Entries take 12 bytes each. A count of 0x40000000 makes 12 * 2^30, which is 3 * 2^32 and
    // wraps to 0 in 32 bits, so a bounds check done in that width would let it through. With two
    // entries the names start after 24 bytes, which makes a name offset of 4 point into the
    // entries.
    const struct { const char* name; ArchiveDamage damage; } cases[] = {
        {"entry count past the index", {.entryCount = 1000}},
        {"entry count wraps 12 N", {.entryCount = 0x40000000}},
        {"name offset past the index", {.firstNameOffset = 100000}},
        {"name offset inside the entries", {.firstNameOffset = 4}},
        {"last name without NUL", {.dropLastNul = true}},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(openArchive(buildArchiveFromBlocks(blocks, c.damage))) << c.name;
        EXPECT_EQ(readMember(archive, "a"), "<none>") << c.name;
    }
    // A smaller count only hides the last entries.
    ASSERT_TRUE(openArchive(buildArchiveFromBlocks(blocks, {.entryCount = 1})));
    EXPECT_EQ(readMember(archive, "a"), "1");
    EXPECT_EQ(readMember(archive, "b"), "<none>");
}

TEST_F(OstrelResourceTest, DamagedMembersReadAsAbsent) {
    // Index and names are sound in all these cases, so the opening succeeds. The length has to
    // agree in both directions: five characters declared as 6 or as 4 are refused. The last block
    // declares 5, the right number of letters, but they are not a zlib stream.
    const struct { const char* name; std::vector<uint8_t> block; ArchiveDamage damage; } cases[] = {
        {"inflates short of its declared length", sizedBlock("12345", 6), {}},
        {"inflates past its declared length", sizedBlock("12345", 4), {}},
        {"declares an enormous length", sizedBlock("12345", 0xFFFFFFF0), {}},
        {"stored length past the file", sizedBlock("12345"), {.firstStoredSize = 0x7FFFFFFF}},
        {"stored length too short for a size", sizedBlock("12345"), {.firstStoredSize = 3}},
        {"block offset past the file", sizedBlock("12345"), {.firstDataOffset = 0xFFFFFF00}},
        {"not zlib", {0, 0, 0, 5, 'h', 'e', 'l', 'l', 'o'}, {}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(openArchive(buildArchiveFromBlocks({{"bad", c.block}, {"good", sizedBlock("fine")}}, c.damage))) << c.name;
        EXPECT_EQ(readMember(archive, "bad"), "<none>") << c.name;
        EXPECT_EQ(readMember(archive, "good"), "fine") << c.name;
    }
}

TEST_F(OstrelResourceTest, EachBlockDescramblesOnItsOwnFromItsOffset) {
    const uint8_t plain[6] = {1, 2, 3, 4, 5, 6};
    uint8_t whole[6], tail[3];
    std::copy(plain, plain + 6, whole);
    std::copy(plain + 3, plain + 6, tail);
    // The keystream is the generator stepped from seed + offset; a stream
    // started 3 bytes later is a different stream, not the tail of the first.
    const uint32_t state = descrambleArchiveData(whole, 6, 100, 0x0019660D, 0x3C6EF35F);
    // The tail begins 3 bytes later, so its start value is 103 instead of 100.
    descrambleArchiveData(tail, 3, 103, 0x0019660D, 0x3C6EF35F);
    EXPECT_NE(std::vector<uint8_t>(whole + 3, whole + 6), std::vector<uint8_t>(tail, tail + 3));
    // The same call with the same start value restores the plain bytes, so one function serves to
    // scramble and to descramble.
    descrambleArchiveData(whole, 6, 100, 0x0019660D, 0x3C6EF35F);
    EXPECT_EQ(std::vector<uint8_t>(whole, whole + 6), std::vector<uint8_t>(plain, plain + 6));
    uint32_t expected = 100;
    // The generator makes one step per byte, in 32-bit arithmetic that wraps around. Six bytes
    // from 100 therefore return the state after six steps.
    for (int i = 0; i < 6; ++i) expected = expected * 0x0019660D + 0x3C6EF35F;
    EXPECT_EQ(state, expected);

    // Members are read alone, in any order, without the blocks before them.
    ASSERT_TRUE(openArchive(buildTestArchive({{"one", std::string(3000, 'x')}, {"two", "second"}, {"three", "third"}})));
    // Reading backwards would fail if a block depended on the state left by the one before it.
    EXPECT_EQ(readMember(archive, "three"), "third");
    EXPECT_EQ(readMember(archive, "two"), "second");
    EXPECT_EQ(readMember(archive, "one"), std::string(3000, 'x'));
}

// The archive stays open for the reader's life: members read from several
// threads at once come out whole, and a file replaced on disk after the
// opening does not change what the reader gives.
TEST_F(OstrelResourceTest, MembersReadFromSeveralThreadsAtOnceComeOutWhole) {
    std::vector<std::pair<std::string, std::string>> members;
    // Every member has its own letter and length, so bytes or sizes mixed up between threads
    // cannot compare equal.
    for (int m = 0; m < 8; ++m) members.emplace_back("m" + std::to_string(m), std::string(4096 + 97 * m, static_cast<char>('a' + m)));
    ASSERT_TRUE(openArchive(buildTestArchive(members)));
    // One counter per thread: each thread writes only its own element, and the vector is not
    // resized while they run. The totals are read after all threads have joined.
    std::vector<int> wrong(4, 0);
    std::vector<std::thread> readers;
    for (size_t t = 0; t < wrong.size(); ++t) {
        // The index t is captured by value because the loop changes it while the threads run.
        readers.emplace_back([&, t] {
            for (int pass = 0; pass < 50; ++pass) {
                for (const auto& [name, text] : members) {
                    if (readMember(archive, name) != text) ++wrong[t];
                }
            }
        });
    }
    for (std::thread& reader : readers) reader.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 0));

    // The file name is appended directly, so path() has to end with a separator. With the name
    // gone from disk, the member can come only from what the reader already holds open.
    std::filesystem::remove(folder.path() + "resources.bin");
    EXPECT_EQ(readMember(archive, "m3"), members[3].second);
}

TEST(ArchiveWriterTest, RefusesNamesTheReaderCannotFind) {
    std::vector<uint8_t> out;
    std::string error;
    EXPECT_FALSE(buildArchive({{"a", {}}, {"a", {1}}}, ProgramKeys::defaults(), out, &error));
    EXPECT_EQ(error, "member name given twice: a");
    EXPECT_FALSE(buildArchive({{"", {}}}, ProgramKeys::defaults(), out, &error));
    // Names in the index end at a NUL, so one with a NUL inside could not be found again under its
    // full name. An archive with no members at all is allowed.
    EXPECT_FALSE(buildArchive({{std::string("a\0b", 3), {}}}, ProgramKeys::defaults(), out, &error));
    EXPECT_TRUE(buildArchive({}, ProgramKeys::defaults(), out, &error));
}

TEST(InflateSizedTest, DeclaredLengthIsReportedEitherWay) {
    // The start value 99 makes it visible that the size is written even on failure: 0 when there
    // is no data, 10 when the block declares 10 but holds 3. Success is told by the pointer, not
    // by the size.
    size_t size = 99;
    EXPECT_EQ(inflateSized(nullptr, 0, &size), nullptr);
    EXPECT_EQ(size, 0u);
    const auto shortBlock = sizedBlock("abc", 10);
    EXPECT_EQ(inflateSized(shortBlock.data(), shortBlock.size(), &size), nullptr);
    EXPECT_EQ(size, 10u);
    const auto good = sizedBlock("abc");
    uint8_t* bytes = inflateSized(good.data(), good.size(), &size);
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(bytes), size), "abc");
    std::free(bytes);
    const uint8_t be[4] = {0x12, 0x34, 0x56, 0x78};
    // The last argument chooses the byte order: true takes the first byte as the highest, false as
    // the lowest.
    EXPECT_EQ(readArchiveU32(be, 0, true), 0x12345678u);
    EXPECT_EQ(readArchiveU32(be, 0, false), 0x78563412u);
}

}  // namespace
