// The meridian-pack tool: its commands run in the test process as the
// program's main runs them; TheProgramItself starts the built program for
// what only a process shows (exit code, which stream says what, the umask
// it inherits).
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/files/ArchiveWriter.h"
#include "core/save/ProgramKeys.h"
#include "tests/support/InProcessTool.h"
#include "tests/support/ProgramCases.h"
#include "tests/support/ScratchFolder.h"
#include "tools/pack/PackCommands.h"

namespace fs = std::filesystem;

namespace {

// Relative to the working directory, so it is found only when the tests start in a folder that
// lies beside tools; from elsewhere TheProgramItself skips itself.
const fs::path kTool = fs::path("..") / "tools" / "pack" / "meridian-pack";

using ToolRun = testsupport::ToolBodyRun;

// Runs the command in this process, so it sees this process's umask and working directory. Normal
// output and error messages are both looked for in the result's output.
ToolRun runTool(const std::string& args) { return testsupport::runToolBody(runPackTool, args); }

// Sets the process's umask for one scope.
class UmaskScope {
public:
    // umask() can only be read by setting it, so one call both installs the new mask and hands
    // back the old one to keep.
    explicit UmaskScope(mode_t mask) : saved_(::umask(mask)) {}
    ~UmaskScope() { ::umask(saved_); }
    // A copy would restore the saved mask a second time, perhaps in the middle of another scope.
    UmaskScope(const UmaskScope&) = delete;
    UmaskScope& operator=(const UmaskScope&) = delete;

private:
    mode_t saved_;
};

class PackToolTest : public ::testing::Test {
protected:
    // Made anew for each test. Its path() ends with a separator, so names are appended to it
    // directly.
    testsupport::ScratchFolder folder;
};

TEST_F(PackToolTest, PackListExtractRoundTripsEveryFileByteForByte) {
    std::vector<uint8_t> binary(5000);
    // The shifted term keeps the bytes from repeating every 256: byte 0 is 0, while byte 256 is
    // 256 * 131 + 2, which leaves 2. A block stored at the wrong offset would therefore show.
    for (size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<uint8_t>(i * 131 + (i >> 7));
    const std::vector<std::pair<std::string, std::vector<uint8_t>>> files = {
        {"src/Game/common/Item.bin", binary},
        {"src/Game/common/empty.bin", {}},
        {"src/Localize/en/msg/battle.txt", {'a', '\r', '\n', 'b'}},
        {"src/Localize/en/deep/er/still/x.txt", {'x'}},
        {"src/top.txt", {}},
        {"src/B.txt", {'B'}},
        {"src/a.txt", {'a'}},
        {"src/" + std::string(NAME_MAX, 'L'), {'L'}},  // the longest name a folder holds
    };
    for (const auto& [name, bytes] : files) folder.write(name, bytes);
    // Holds no file, so it adds nothing to the count of 8 below nor to the listing.
    fs::create_directories(folder.path() + "src/empty-folder");

    const std::string archive = folder.path() + "resources.bin";
    ToolRun run = runTool("pack " + folder.path() + "src " + archive);
    ASSERT_EQ(run.status, 0) << run.output;
    // rfind from position 0 matches only at the start, so whatever follows the count in the
    // message is left free.
    EXPECT_EQ(run.output.rfind("packed 8 files", 0), 0u) << run.output;

    run = runTool("list " + archive);
    ASSERT_EQ(run.status, 0) << run.output;
    // Each line is a size, a tab and the path below the packed folder. The order is by byte value,
    // not by alphabet or by the order of writing: capitals come before small letters, and the long
    // name of L's comes before Localize because 'L' is less than 'o'.
    EXPECT_EQ(run.output, "1\tB.txt\n5000\tGame/common/Item.bin\n0\tGame/common/empty.bin\n1\t" + std::string(NAME_MAX, 'L') +
                              "\n1\tLocalize/en/deep/er/still/x.txt\n4\tLocalize/en/msg/battle.txt\n1\ta.txt\n0\ttop.txt\n");

    run = runTool("extract " + archive + " " + folder.path() + "out");
    ASSERT_EQ(run.status, 0) << run.output;
    for (const auto& [name, bytes] : files) {
        // Drops the four characters of "src/", as archive names are relative to the packed folder:
        // src/top.txt comes back as out/top.txt.
        const std::string extracted = "out/" + name.substr(4);
        EXPECT_TRUE(fs::is_regular_file(folder.path() + extracted)) << extracted;
        EXPECT_EQ(folder.read(extracted), bytes) << extracted;
    }

    // Packing again over the old archive inside the folder leaves it out.
    run = runTool("pack " + folder.path() + " " + archive);
    ASSERT_EQ(run.status, 0) << run.output;
    run = runTool("list " + archive);
    EXPECT_EQ(run.output.find("resources.bin"), std::string::npos) << run.output;
}

TEST_F(PackToolTest, KeysFileAndBadInput) {
    folder.write("src/f.txt", std::string("text"));
    // One "name = value" pair a line, the values in eight hexadecimal digits, all unlike the
    // built-in ones, as the failing list below shows.
    folder.write("keys.txt", std::string("archive_seed = 01234567\narchive_multiplier = 000343FD\narchive_increment = 00269EC3\n"));
    const std::string archive = folder.path() + "other.bin";
    ASSERT_EQ(runTool("--keys " + folder.path() + "keys.txt pack " + folder.path() + "src " + archive).status, 0);
    EXPECT_EQ(runTool("list " + archive).status, 1);  // not readable with the built-in constants
    // The same archive opens once the keys it was packed with are given, so the refusal before
    // came from the keys and not from the file.
    ToolRun run = runTool("--keys " + folder.path() + "keys.txt list " + archive);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "4\tf.txt\n");

    folder.write("badkeys.txt", std::string("archive_seed = nothex!\n"));
    run = runTool("--keys " + folder.path() + "badkeys.txt list " + archive);
    EXPECT_EQ(run.status, 1);
    // The message points to the faulty line by its number, which lets a user find it without the
    // text being shown.
    EXPECT_NE(run.output.find("line 1"), std::string::npos);
    EXPECT_EQ(run.output.find("nothex"), std::string::npos);  // key text is never echoed

    folder.write("junk.bin", std::string("not an archive at all"));
    EXPECT_EQ(runTool("list " + folder.path() + "junk.bin").status, 1);
    EXPECT_EQ(runTool("list " + folder.path() + "missing.bin").status, 1);
    EXPECT_EQ(runTool("pack " + folder.path() + "nofolder " + archive).status, 1);
    // Status 2 stands for a command line that makes no sense, status 1 for a proper command that
    // failed on its files, as in the three calls above.
    EXPECT_EQ(runTool("frobnicate").status, 2);
    EXPECT_EQ(runTool("").status, 2);
}

TEST_F(PackToolTest, ExtractNeverWritesOutsideTheTargetFolder) {
    std::vector<uint8_t> bytes;
    // Built directly, since no folder on disk could hold files with such names for the pack
    // command to find.
    ASSERT_TRUE(buildArchive({{"../escape.txt", {'x'}}, {"/abs.txt", {'y'}}, {"a/./b.txt", {'z'}}, {"ok/fine.txt", {'k'}}},
                             programKeys(), bytes));
    folder.write("evil.bin", bytes);
    const ToolRun run = runTool("extract " + folder.path() + "evil.bin " + folder.path() + "out");
    // The run counts as failed although ok/fine.txt is written: a refused name does not hold back
    // the good entries, but it must show in the exit status.
    EXPECT_EQ(run.status, 1);
    // Where out/../escape.txt would land: beside the out folder, in the scratch folder itself.
    EXPECT_FALSE(fs::exists(folder.path() + "escape.txt"));
    EXPECT_FALSE(fs::exists("/abs.txt"));
    // This name would stay inside the target once its "." is resolved, yet it is refused as well.
    EXPECT_FALSE(fs::exists(folder.path() + "out/a/b.txt"));
    EXPECT_EQ(folder.read("out/ok/fine.txt"), std::vector<uint8_t>{'k'});
}

// Links inside the folder are packed as the files they lead to; a link to
// a file outside it, directly, by an absolute path or through a link to a
// folder, or a name that extracting would refuse, fails the pack before
// anything is written, saying which file.
TEST_F(PackToolTest, PackReadsNothingOutsideItsFolder) {
    // Lies beside src, and beside the case folders made further down, whose links all aim at this
    // one file.
    folder.write("outside.txt", std::string("not for the archive"));
    folder.write("src/data/one.txt", std::string("one"));
    fs::create_symlink("data/one.txt", folder.path() + "src/one-link");
    fs::create_directories(folder.path() + "src/links");
    // A link's relative target is read from the folder holding the link, so from src/links this
    // leads to src/data/one.txt.
    fs::create_symlink("../data/one.txt", folder.path() + "src/links/one");
    fs::create_symlink(folder.path() + "src/data", folder.path() + "src/links/folder");  // not followed
    fs::create_symlink("..", folder.path() + "src/links/outside-folder");                // nor this one
    fs::create_symlink("nothing-here", folder.path() + "src/links/dangling");
    const std::string archive = folder.path() + "a.bin";
    ToolRun run = runTool("pack " + folder.path() + "src " + archive);
    ASSERT_EQ(run.status, 0) << run.output;
    // The sizes are those of the files led to (3 for "one"), not of the links' own text. The
    // folder links and the dangling one are left out without failing the pack.
    EXPECT_EQ(runTool("list " + archive).output, "3\tdata/one.txt\n3\tlinks/one\n3\tone-link\n");
    // The cases below use the same archive path and check that it does not exist, which means
    // something only if this one is gone.
    fs::remove(archive);

    const struct {
        const char* what;
        std::string name;    // below the packed folder
        std::string target;  // empty: a file
        const char* says;
    } cases[] = {
        {"a link climbing out", "links/out", "../../outside.txt", "links/out links to a file outside"},
        {"an absolute link", "out", folder.path() + "outside.txt", "out links to a file outside"},
        {"a link through a link to a folder", "via", "up/outside.txt", "via links to a file outside"},
        {"a backslash", "back\\slash.txt", "", "back\\slash.txt holds a backslash"},
    };
    int index = 0;
    for (const auto& c : cases) {
        // Each case gets a tree of its own (case0, case1 and so on), because one bad link left
        // from an earlier case would fail every later pack.
        const std::string below = "case" + std::to_string(index++);
        const fs::path src = folder.path() + below;
        folder.write(below + "/data/one.txt", std::string("one"));
        // Leads from the case's folder to the scratch folder. It is there in all cases and does no
        // harm by itself, as links to folders are not followed; only "via" goes through it,
        // reaching up/outside.txt and so the file outside.
        fs::create_symlink("..", src / "up");
        // Needed for links/out, as making a link does not create its parent folder; for the other
        // names the folder is already there.
        fs::create_directories((src / c.name).parent_path());
        if (c.target.empty()) {
            folder.write(below + "/" + c.name, std::string("x"));
        } else {
            fs::create_symlink(c.target, src / c.name);
        }
        run = runTool("pack " + src.string() + " " + archive);
        EXPECT_EQ(run.status, 1) << c.what << ": " << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.what << ": " << run.output;
        EXPECT_FALSE(fs::exists(archive)) << c.what;
    }
}

TEST_F(PackToolTest, CommandLineWordsAndRefusals) {
    folder.write("src/f.txt", std::string("text"));
    const std::string src = folder.path() + "src";
    const std::string archive = folder.path() + "a.bin";
    ASSERT_EQ(runTool("pack " + src + " " + archive).status, 0);
    struct Case {
        std::string args;
        int status;
        const char* says;
    };
    // Status 0 goes with help and version, 2 with a faulty command line and 1 with refused paths.
    // The refusals of an output that is the input are tried with a second spelling too, such as
    // src/../src/ for src, so comparing the path texts alone would not pass.
    const Case cases[] = {
        {"--help", 0, "usage: meridian-pack"},
        {"-h", 0, "extract ARCHIVE DIR"},
        {"--version", 0, "meridian-pack 0."},
        {"frobnicate " + archive, 2, "unknown command 'frobnicate'"},
        {"--frob list " + archive, 2, "unknown option '--frob'"},
        {"list", 2, "list takes ARCHIVE"},
        {"pack " + src, 2, "pack takes DIR ARCHIVE"},
        {"--keys", 2, "--keys needs a file"},
        {"", 2, "no command"},
        // An output that is the input is refused.
        {"pack " + src + " " + src, 1, "is a folder"},
        {"pack " + src + " " + src + "/../src/", 1, "is a folder"},
        {"extract " + archive + " " + archive, 1, "is the archive itself"},
        {"extract " + archive + " " + folder.path() + "./a.bin", 1, "is the archive itself"},
    };
    for (const Case& c : cases) {
        const ToolRun run = runTool(c.args);
        EXPECT_EQ(run.status, c.status) << c.args << ": " << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.args << ": " << run.output;
    }
    // All cases shared this folder and archive, so a refused command that had still overwritten
    // its input would show here.
    EXPECT_TRUE(fs::is_directory(src));
    EXPECT_EQ(folder.read("src/f.txt"), (std::vector<uint8_t>{'t', 'e', 'x', 't'}));
    EXPECT_EQ(runTool("list " + archive).output, "4\tf.txt\n");
}

TEST_F(PackToolTest, WrittenFilesHaveTheUsualModeLessTheUmask) {
    folder.write("src/f.txt", std::string("text"));
    const std::string archive = folder.path() + "a.bin";
    // The expected mode is 0666 with the mask's bits taken away: 022 gives 0644, 027 gives 0640
    // and 077 gives 0600.
    const struct {
        mode_t umask;
        fs::perms mode;
    } cases[] = {
        {022, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read},
        {027, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read},
        {077, fs::perms::owner_read | fs::perms::owner_write},
    };
    for (const auto& c : cases) {
        // Must live through both commands, since each creates its file under the current mask; the
        // old mask returns at the end of each round.
        const UmaskScope umask(c.umask);
        ASSERT_EQ(runTool("pack " + folder.path() + "src " + archive).status, 0);
        // From the second round on the archive and the extracted file already exist with the wider
        // mode of the round before, so this also shows that overwriting does not keep an old
        // file's mode.
        EXPECT_EQ(fs::status(archive).permissions(), c.mode) << std::oct << c.umask;
        ASSERT_EQ(runTool("extract " + archive + " " + folder.path() + "out").status, 0);
        EXPECT_EQ(fs::status(folder.path() + "out/f.txt").permissions(), c.mode) << std::oct << c.umask;
    }
}

TEST_F(PackToolTest, SaysWhyAnArchiveDoesNotOpen) {
    folder.write("src/f.txt", std::string(3000, 'x'));
    const std::string archive = folder.path() + "a.bin";
    ASSERT_EQ(runTool("pack " + folder.path() + "src " + archive).status, 0);
    const std::vector<uint8_t> whole = folder.read("a.bin");
    // Makes sure the cuts and the changed byte below fall inside the archive.
    ASSERT_GT(whole.size(), 40u);
    std::vector<uint8_t> longer = whole;
    longer.push_back(0);
    std::vector<uint8_t> damagedIndex = whole;
    // Flipping all bits is sure to change the byte whatever it was. The second last byte belongs
    // to the index, as the expected message shows, and the length stays right, so the damage
    // cannot pass for a truncation.
    damagedIndex[whole.size() - 2] ^= 0xFF;
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* says;
    } cases[] = {
        {"cut in the middle", std::vector<uint8_t>(whole.begin(), whole.begin() + whole.size() / 2), "is truncated"},
        {"cut in the header", std::vector<uint8_t>(whole.begin(), whole.begin() + 10), "is truncated"},
        {"lengthened", longer, "added at its end"},
        {"damaged index", damagedIndex, "damaged index"},
        {"empty", {}, "is empty"},
        {"not an archive", std::vector<uint8_t>(64, 'j'), "is not a resource archive"},
    };
    for (const auto& c : cases) {
        // Every round replaces the same file, so the message can differ only through the bytes.
        folder.write("case.bin", c.bytes);
        const ToolRun run = runTool("list " + folder.path() + "case.bin");
        EXPECT_EQ(run.status, 1) << c.what;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.what << ": " << run.output;
    }
}

// The built program: its words go to the streams they belong on, its exit
// code is the command's, and it writes with the umask it was started with.
TEST_F(PackToolTest, TheProgramItself) {
    if (!fs::exists(kTool)) GTEST_SKIP() << "meridian-pack is not built";
    folder.write("src/f.txt", std::string("text"));
    const std::string archive = folder.path() + "a.bin";
    // The umask is set in the shell command that starts the program, so this test's own process
    // keeps its mask. Each case gives the arguments, the exit code, then the words for standard
    // output and those for standard error.
    testsupport::expectProgramCases("umask 077; " + kTool.string(), {
        {"pack " + folder.path() + "src " + archive, 0, "packed 1 file", ""},
        {"list " + archive, 0, "4\tf.txt\n", ""},
        {"--version", 0, "meridian-pack 0.", ""},
        {"frobnicate", 2, "", "unknown command 'frobnicate'"},
        {"list " + folder.path() + "missing.bin", 1, "", "missing.bin"},
    });
    // Mode 0600 is 0666 less the 077 set for the child alone, so the mask was inherited.
    EXPECT_EQ(fs::status(archive).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
