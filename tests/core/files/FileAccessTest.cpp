/*
 * Exercises the file layer over a scratch folder: reading through the archive with loose files as
 * the fallback, reading words from a buffer, and writing to the writable folder. A read asks the
 * open archive first and turns to the same path on disk when the archive does not give the member,
 * be it absent or damaged. Writes take plain file names only, and a failed one leaves the old
 * content. Sealed files go through their own pair of calls, and a plain file is refused when read
 * as sealed. The archive and the language index are reached through globals, which the tests set.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/files/FileAccess.h"
#include "core/files/FileBuffer.h"
#include "core/files/OstrelResource.h"
#include "core/save/SealedData.h"
#include "tests/support/ArchiveBuilder.h"
#include "tests/support/FileLayerSandbox.h"

namespace {

class FileAccessTest : public ::testing::Test {
protected:
    void SetUp() override { resourceArchive = &archive; }

    testsupport::FileLayerSandbox sandbox;
    // Refers into sandbox, so sandbox has to stay declared before it: members are built in the
    // order of their declaration.
    testsupport::ScratchFolder& folder = sandbox.folder;
    OstrelResource archive;
};

std::string readText(const std::string& path) {
    size_t size = 777;
    uint8_t* bytes = readFile(path, &size);
    if (!bytes) return "<none:" + std::to_string(size) + ">";
    std::string text(reinterpret_cast<char*>(bytes), size);
    std::free(bytes);
    return text;
}

TEST_F(FileAccessTest, ArchiveFirstThenTheSamePathOnDisk) {
    folder.write("resources.bin", testsupport::buildTestArchive({{"both.txt", "from archive"}, {"only/packed.txt", "packed"},
                                                                 {"empty.txt", ""}}));
    ASSERT_TRUE(archive.open("resources.bin"));
    folder.write("both.txt", "from disk");
    folder.write("only/loose.txt", "loose");
    folder.write("empty-loose.txt", "");
    EXPECT_EQ(readText("both.txt"), "from archive");
    EXPECT_EQ(readText("only/packed.txt"), "packed");
    EXPECT_EQ(readText("only/loose.txt"), "loose");
    EXPECT_EQ(readText("empty.txt"), "");
    EXPECT_EQ(readText("empty-loose.txt"), "");
    EXPECT_EQ(readText("nowhere.txt"), "<none:0>");
    EXPECT_EQ(readTextFile("both.txt"), "from archive");
    EXPECT_EQ(readTextFile("nowhere.txt"), "");
}

TEST_F(FileAccessTest, ADamagedMemberFallsBackToTheLooseFile) {
    // The block declares 9 bytes but inflates to 5. The index is sound, so the archive opens and
    // the fault shows only when the member is read.
    folder.write("resources.bin", testsupport::buildArchiveFromBlocks({{"m.txt", testsupport::sizedBlock("short", 9)}}));
    ASSERT_TRUE(archive.open("resources.bin"));
    folder.write("m.txt", "loose copy");
    EXPECT_EQ(readText("m.txt"), "loose copy");
}

TEST_F(FileAccessTest, FileBufferReadsWordsOnlyWhenWhole) {
    folder.write("seven.bin", std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7});
    FileBuffer seven("seven.bin");
    ASSERT_TRUE(seven.found());
    EXPECT_EQ(seven.size(), 7u);
    EXPECT_EQ(seven.readU32(), 0x04030201u);
    EXPECT_EQ(seven.readU32(), 0u);  // three left: nothing moves
    EXPECT_EQ(seven.remaining(), 3u);
    uint8_t rest[5] = {9, 9, 9, 9, 9};
    // Unlike readU32, this takes what is left: three bytes are copied and counted, and the other
    // two places are set to 0.
    EXPECT_EQ(seven.readBytes(rest, 5), 3u);
    EXPECT_EQ(std::vector<uint8_t>(rest, rest + 5), (std::vector<uint8_t>{5, 6, 7, 0, 0}));

    folder.write("four.bin", std::vector<uint8_t>{0xEF, 0xBE, 0xAD, 0xDE});
    FileBuffer four("four.bin");
    EXPECT_EQ(four.readU32(), 0xDEADBEEFu);
    EXPECT_EQ(four.cursor, four.end);

    FileBuffer missing("missing.bin");
    EXPECT_FALSE(missing.found());
    EXPECT_EQ(missing.size(), 0u);
    EXPECT_EQ(missing.readU32(), 0u);
}

TEST_F(FileAccessTest, WritableFolderAndSealedFiles) {
    EXPECT_EQ(getWritablePath(), folder.path());
    const std::vector<uint8_t> payload = {10, 20, 30, 40, 50, 60};
    EXPECT_FALSE(existsInWritablePath("slot.bin"));
    ASSERT_TRUE(writeSealedFile("slot.bin", payload.data(), payload.size()));
    EXPECT_TRUE(existsInWritablePath("slot.bin"));
    EXPECT_NE(folder.read("slot.bin"), payload);  // stored sealed
    std::vector<uint8_t> back;
    ASSERT_TRUE(readSealedFile("slot.bin", back));
    EXPECT_EQ(back, payload);

    ASSERT_TRUE(writeFileToWritablePath("plain.bin", payload.data(), payload.size()));
    EXPECT_EQ(folder.read("plain.bin"), payload);
    back.clear();
    // A file written without sealing must not pass as a sealed one, even though it exists and can
    // be read.
    EXPECT_FALSE(readSealedFile("plain.bin", back));
    EXPECT_FALSE(readSealedFile("missing.bin", back));
    // A null pointer is accepted when the size is 0, and the result is an empty file.
    ASSERT_TRUE(writeFileToWritablePath("zero.bin", nullptr, 0));
    EXPECT_TRUE(folder.read("zero.bin").empty());

    // Names never leave the writable folder.
    for (const char* name : {"", ".", "..", "../escape.bin", "sub/x.bin", "/tmp/x.bin"}) {
        EXPECT_FALSE(writeFileToWritablePath(name, payload.data(), payload.size())) << name;
        EXPECT_FALSE(existsInWritablePath(name)) << name;
    }
}

TEST_F(FileAccessTest, AFailedWriteReportsFalseAndKeepsTheOldFile) {
    const std::vector<uint8_t> old = {1, 2, 3}, fresh = {4, 5, 6, 7, 8};
    // A folder where the file should be: the write cannot replace it.
    folder.write("taken/inside.bin", old);
    // The target name exists as a folder with a file in it, so no file can take its place.
    EXPECT_FALSE(writeFileToWritablePath("taken", fresh.data(), fresh.size()));
    EXPECT_FALSE(writeSealedFile("taken", fresh.data(), fresh.size()));
    EXPECT_EQ(folder.read("taken/inside.bin"), old);

    // A read-only folder (folder permissions do not bind root).
    if (::geteuid() != 0) {
        ASSERT_TRUE(writeFileToWritablePath("keep.bin", old.data(), old.size()));
        // Mode 0500 allows reading and entering the folder but not adding or replacing names in
        // it. Writing straight into keep.bin would not need that permission, so the expected
        // failure rests on the write making a new name first.
        ASSERT_EQ(::chmod(folder.path().c_str(), 0500), 0);
        EXPECT_FALSE(writeFileToWritablePath("keep.bin", fresh.data(), fresh.size()));
        // These are EXPECT checks so that the permissions are given back even when one fails.
        EXPECT_FALSE(writeSealedFile("keep.bin", fresh.data(), fresh.size()));
        ::chmod(folder.path().c_str(), 0700);
        EXPECT_EQ(folder.read("keep.bin"), old);
    }
}

TEST(FileLocationsTest, LanguageFolders) {
    // The index is a global shared with other tests, so it is put back at the end. Values without
    // a folder of their own, such as 9 and -1, fall back to English.
    const int saved = languageIndex;
    const struct { int language; const char* folder; } rows[] = {
        {0, "Localize/ja/"}, {1, "Localize/en/"}, {5, "Localize/fr/"}, {6, "Localize/zh-Hans/"},
        {7, "Localize/zh-Hant/"}, {8, "Localize/ko/"}, {9, "Localize/en/"}, {-1, "Localize/en/"},
    };
    for (const auto& r : rows) {
        languageIndex = r.language;
        EXPECT_EQ(getLocalizeFolder(), r.folder) << r.language;
    }
    languageIndex = saved;
}

}  // namespace
