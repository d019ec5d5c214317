/*
 * Tests file lookup, reading, the choice of the writable folder and atomic writing against real
 * files in a temporary folder. writeFile() prepares files without FileUtils, so that the code
 * under test does not prepare its own input. FileUtils is one shared instance, so the fixture and
 * the tests put back the paths, names, environment variables and file operations they change. For
 * failures that a real disk does not give on demand, FailingFileOps takes the place of the
 * system's calls and fails at one chosen step.
 */
#include "engine/platform/FileUtils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/platform/FileOps.h"
#include "tests/engine/TempDir.h"
#include "tests/support/ReadFailure.h"

using cocos2d::Data;
using cocos2d::FileUtils;

namespace {

// Creates the parent folders as needed and replaces an existing file. The stream is a temporary,
// so the file is flushed and closed before the function returns.
void writeFile(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The FileUtils instance outlives each test, so the search paths are saved and put back and the
// writable path is reset; otherwise one test's folders would reach the next. The tests append
// names straight to dir_.path(), which therefore has to end in a slash.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override { saved_ = fu()->getSearchPaths(); }
    void TearDown() override {
        fu()->setSearchPaths(saved_);
        fu()->setWritablePath("");
    }
    static FileUtils* fu() { return FileUtils::getInstance(); }
    enginetest::TempDir dir_;
    std::vector<std::string> saved_;
};

}  // namespace

TEST_F(FileUtilsTest, SearchPathsInOrder) {
    const std::string assets = dir_.path() + "assets";
    const std::string game = dir_.path() + "game";
    writeFile(assets + "/Shaders/a.fsh", "asset");
    writeFile(game + "/Shaders/a.fsh", "game");
    writeFile(game + "/data.bin", "payload");
    // Both folders hold Shaders/a.fsh, so the order given here decides which one is found.
    fu()->setSearchPaths({assets, game});

    EXPECT_EQ(fu()->fullPathForFilename("Shaders/a.fsh"), assets + "/Shaders/a.fsh");
    EXPECT_EQ(fu()->fullPathForFilename("data.bin"), game + "/data.bin");
    EXPECT_EQ(fu()->fullPathForFilename("missing.bin"), "");
    EXPECT_EQ(fu()->fullPathForFilename("Shaders"), "");  // folders are not files
    // An absolute path is taken as it is, without the search paths.
    EXPECT_EQ(fu()->fullPathForFilename(game + "/data.bin"), game + "/data.bin");
    EXPECT_EQ(fu()->fullPathForFilename(game + "/nothing"), "");
    EXPECT_TRUE(fu()->isFileExist("data.bin"));
    EXPECT_FALSE(fu()->isFileExist("nothing"));

    std::string text;
    EXPECT_EQ(fu()->getContents("Shaders/a.fsh", &text), FileUtils::Status::OK);
    EXPECT_EQ(text, "asset");
    Data data = fu()->getDataFromFile("data.bin");
    // Stops the test on a wrong size, as the next line reads 7 bytes from the buffer.
    ASSERT_EQ(data.getSize(), 7);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(data.getBytes()), 7), "payload");
    EXPECT_EQ(fu()->getContents("nothing", &text), FileUtils::Status::NotExists);

    // Puts the folder in front of the others. The same name was found in assets earlier in this
    // test, so the lookup has to follow the new order and not an earlier answer.
    fu()->addSearchPath(game, true);
    EXPECT_EQ(fu()->fullPathForFilename("Shaders/a.fsh"), game + "/Shaders/a.fsh");
}

TEST_F(FileUtilsTest, EmptyFileReadsAsEmpty) {
    writeFile(dir_.path() + "empty", "");
    Data data;
    EXPECT_EQ(fu()->getContents(dir_.path() + "empty", &data), FileUtils::Status::OK);
    // An empty file gives null data together with OK, so only the status tells it from a failed
    // read.
    EXPECT_TRUE(data.isNull());
}

TEST_F(FileUtilsTest, ConcurrentReads) {
    writeFile(dir_.path() + "f.bin", std::string(10000, 'q'));
    // Set before the threads start; they only read from the shared instance.
    fu()->setSearchPaths({dir_.path()});
    std::vector<std::thread> threads;
    // Raised by all the threads, hence atomic. 4 threads with 50 rounds each make 200, and a round
    // counts only if the read, the size and the existence check are all right.
    std::atomic<int> good{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 50; ++i) {
                Data d;
                if (fu()->getContents("f.bin", &d) == FileUtils::Status::OK && d.getSize() == 10000 &&
                    fu()->isFileExist("f.bin")) {
                    ++good;
                }
            }
        });
    }
    // The threads use locals of this test by reference, so they must end before the count is read
    // and the test returns.
    for (auto& t : threads) t.join();
    EXPECT_EQ(good.load(), 200);
}

// The folder under the user's data folder is the one the program names at
// start-up; without a usable name, the executable's own.
TEST_F(FileUtilsTest, WritablePathUnderXdgDataHome) {
    const std::string xdg = dir_.path() + "xdg";
    const char* old = std::getenv("XDG_DATA_HOME");
    // A copy, because setenv may invalidate the pointer that getenv returned.
    std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", xdg.c_str(), 1);
    const std::string executable = program_invocation_short_name;
    // The folder name must be a single plain path component. One with a slash, or "." or "..",
    // would name some other place than a folder directly under the data folder, so the
    // executable's name is used instead.
    const struct {
        const char* name;
        std::string folder;
    } cases[] = {
        {"", executable},       {"somegame", "somegame"}, {"..", executable},
        {"a/b", executable},    {"/abs", executable},     {".", executable},
    };
    for (const auto& c : cases) {
        fu()->setProgramFolderName(c.name);
        const std::string path = fu()->getWritablePath();
        EXPECT_EQ(path, xdg + "/" + c.folder + "/") << c.name;
        EXPECT_TRUE(std::filesystem::is_directory(path)) << c.name;  // created on demand
    }
    fu()->setProgramFolderName("");
    if (old) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else ::unsetenv("XDG_DATA_HOME");

    // A path set outright wins over the one built from the environment. It gets its closing slash,
    // and the missing folders are created, parents included.
    fu()->setWritablePath(dir_.path() + "w/nested");
    EXPECT_EQ(fu()->getWritablePath(), dir_.path() + "w/nested/");
    EXPECT_TRUE(std::filesystem::is_directory(dir_.path() + "w/nested"));
}

// The writable folder follows the XDG rules and, without HOME or
// XDG_DATA_HOME, is none at all (never a shared folder such as /tmp).
TEST_F(FileUtilsTest, WritablePathWithoutHomeIsNone) {
    // had tells a variable that was unset from one set to an empty value; the first must be unset
    // again at the end, the second set.
    struct Variable {
        const char* name;
        std::string saved;
        bool had;
    };
    Variable vars[] = {{"XDG_DATA_HOME", "", false}, {"HOME", "", false}};
    for (Variable& v : vars) {
        const char* old = std::getenv(v.name);
        v.had = old != nullptr;
        if (old) v.saved = old;
    }
    struct Case {
        const char* xdg;   // null: unset
        const char* home;  // null: unset
        std::string expected;
    };
    // The cases below keep pointers into base and xdg, so both strings have to outlive them.
    const std::string base = dir_.path();
    const std::string xdg = base + "xdg";
    fu()->setProgramFolderName("meridian");
    // A relative path counts as unset in either variable: a relative XDG_DATA_HOME falls back to
    // HOME, and with no absolute HOME the result is empty. HOME ends in a slash here, and the
    // result must not double it.
    const Case cases[] = {
        {nullptr, nullptr, ""},
        {"relative/xdg", nullptr, ""},
        {nullptr, "relative-home", ""},
        {nullptr, base.c_str(), base + ".local/share/meridian/"},
        {"relative/xdg", base.c_str(), base + ".local/share/meridian/"},
        {xdg.c_str(), nullptr, xdg + "/meridian/"},
    };
    for (const Case& c : cases) {
        if (c.xdg) ::setenv("XDG_DATA_HOME", c.xdg, 1);
        else ::unsetenv("XDG_DATA_HOME");
        if (c.home) ::setenv("HOME", c.home, 1);
        else ::unsetenv("HOME");
        // Nothing but the environment changes between the rounds, so the path has to be worked out
        // afresh on each call.
        EXPECT_EQ(fu()->getWritablePath(), c.expected) << (c.xdg ? c.xdg : "-") << " " << (c.home ? c.home : "-");
    }
    fu()->setProgramFolderName("");
    for (const Variable& v : vars) {
        if (v.had) ::setenv(v.name, v.saved.c_str(), 1);
        else ::unsetenv(v.name);
    }
}

// What a killed write leaves ("<name>.tmpXXXXXX") goes; everything else stays.
TEST_F(FileUtilsTest, InterruptedWritesAreRemoved) {
    const std::string folder = dir_.path() + "w/";
    // Only ".tmp" followed by exactly six letters or digits at the end counts as a leftover, which
    // fits the first three names. The others have no suffix, five or seven characters, or six with
    // a dash among them.
    for (const char* name : {"save_03.bin.tmpAb12Cd", "common.bin.tmpzzzzzz", "meta.bin.tmp0A1b2C", "save_03.bin",
                             "notes.tmp", "save_04.bin.tmp12345", "save_05.bin.tmp1234567", "a.tmp12-456"}) {
        writeFile(folder + name, "x");
    }
    // The name fits the pattern, but this is a folder, and folders stay.
    std::filesystem::create_directories(folder + "folder.tmpABCDEF");
    EXPECT_EQ(fu()->removeInterruptedWrites(folder), 3);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) left.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no set order.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"a.tmp12-456", "folder.tmpABCDEF", "notes.tmp", "save_03.bin",
                                              "save_04.bin.tmp12345", "save_05.bin.tmp1234567"}));
    EXPECT_EQ(fu()->removeInterruptedWrites(dir_.path() + "missing/"), 0);
}

TEST_F(FileUtilsTest, InjectedReadFailure) {
    const std::string path = dir_.path() + "kept.bin";
    writeFile(path, "bytes");
    // Makes only the read fail while the file stays on disk, so that ReadFailed can be told from
    // NotExists.
    testsupport::failReadsOf(path);
    std::string text;
    EXPECT_EQ(fu()->getContents(path, &text), FileUtils::Status::ReadFailed);
    EXPECT_TRUE(fu()->isFileExist(path));
    testsupport::failReadsOf("");
    EXPECT_EQ(fu()->getContents(path, &text), FileUtils::Status::OK);
    EXPECT_EQ(text, "bytes");
}

TEST_F(FileUtilsTest, AtomicWriteReplacesAndLeavesNoTemporaries) {
    const std::string path = dir_.path() + "save.dat";
    writeFile(path, "old contents");
    Data data;
    const unsigned char bytes[] = {'n', 'e', 'w'};
    data.copy(bytes, 3);
    ASSERT_TRUE(fu()->writeDataToFile(data, path));
    EXPECT_EQ(fu()->getStringFromFile(path), "new");
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(dir_.path())) {
        (void)e;
        ++entries;
    }
    // Only save.dat may be there: a temporary left beside it would count as a second entry.
    EXPECT_EQ(entries, 1);

    // A folder that does not exist: failure, nothing written.
    EXPECT_FALSE(fu()->writeDataToFile(data, dir_.path() + "no/such/folder/x"));
    // A read-only folder: failure, the old file untouched.
    const std::string ro = dir_.path() + "ro";
    // Filled before the folder loses its write permission. The permission comes back further down,
    // so that the folder can be cleared away.
    writeFile(ro + "/keep.dat", "keep");
    ::chmod(ro.c_str(), 0500);
    // Permission bits do not hold root back, so the check is left out when the tests run as root.
    if (::access((ro + "/probe").c_str(), F_OK) != 0 && ::geteuid() != 0) {
        EXPECT_FALSE(fu()->writeDataToFile(data, ro + "/keep.dat"));
        // Mode 0500 still allows reading and entering the folder, so the old file can be read.
        EXPECT_EQ(fu()->getStringFromFile(ro + "/keep.dat"), "keep");
    }
    ::chmod(ro.c_str(), 0700);

    EXPECT_TRUE(fu()->removeFile(path));
    EXPECT_FALSE(fu()->isFileExist(path));
    // The file is already gone, and removing a missing file counts as a failure.
    EXPECT_FALSE(fu()->removeFile(path));
}

// Names up to the longest a folder holds are written, the longest too: the
// temporary's name is cut to fit, and no temporary is left.
TEST_F(FileUtilsTest, AtomicWriteUnderTheLongestNames) {
    // The suffix of a temporary, ".tmp" and six characters, takes 10. With a NAME_MAX of 255, a
    // name of 245 just leaves room for it, and 246 is the first that has to be cut.
    for (const size_t length : {size_t{10}, size_t{245}, size_t{246}, size_t{NAME_MAX}}) {
        const std::string name(length, 'n');
        ASSERT_TRUE(fu()->writeStringToFile("long", dir_.path() + name)) << length;
        EXPECT_EQ(fu()->getStringFromFile(dir_.path() + name), "long") << length;
        // The second write replaces an existing file, where the first created one.
        EXPECT_TRUE(fu()->writeStringToFile("longer", dir_.path() + name)) << length << ": written again";
        EXPECT_EQ(fu()->getStringFromFile(dir_.path() + name), "longer") << length;
        std::vector<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
            left.push_back(entry.path().filename().string());
        }
        EXPECT_EQ(left, std::vector<std::string>{name}) << length;
        // The next round expects its own file to be the only entry.
        std::filesystem::remove(dir_.path() + name);
    }
    EXPECT_FALSE(fu()->writeStringToFile("too long", dir_.path() + std::string(NAME_MAX + 1, 'n')));
}

// A written file gets the mode any new file gets: 0644 less the umask.
TEST_F(FileUtilsTest, AtomicWriteHonoursTheUmask) {
    struct Case {
        mode_t umask;
        std::filesystem::perms mode;
    };
    using P = std::filesystem::perms;
    // The bits of the umask are taken out of 0644: 022 leaves 0644, 077 leaves 0600 and 026 leaves
    // 0640.
    const Case cases[] = {
        {022, P::owner_read | P::owner_write | P::group_read | P::others_read},
        {077, P::owner_read | P::owner_write},
        {026, P::owner_read | P::owner_write | P::group_read},
    };
    const std::string path = dir_.path() + "moded.dat";
    const unsigned char bytes[] = {'m'};
    for (const Case& c : cases) {
        // The umask belongs to the whole process. It is put back before the assertion, which would
        // leave the test at once on a failure.
        const mode_t saved = ::umask(c.umask);
        const bool written = fu()->writeBytes(bytes, sizeof bytes, path);
        ::umask(saved);
        ASSERT_TRUE(written) << std::oct << c.umask;
        EXPECT_EQ(std::filesystem::status(path).permissions(), c.mode) << std::oct << c.umask;
    }
}

namespace {

// The system's calls, with one of them failing as a full disk or an I/O
// error makes it fail.
class FailingFileOps final : public cocos2d::FileOps {
public:
    // Write fails on the first call, SecondWrite only after part of the data has been written. The
    // other steps fail once all the data is in the temporary.
    enum class Step { Write, SecondWrite, Sync, Close, Rename };
    explicit FailingFileOps(Step failing) : failing_(failing) {}

    int openRead(const std::string& path) override { return sys().openRead(path); }
    ssize_t read(int fd, void* bytes, size_t size) override { return sys().read(fd, bytes, size); }
    int createExclusive(const std::string& path, mode_t mode) override {
        return sys().createExclusive(path, mode);
    }
    // For SecondWrite the first call writes only half, so the caller has to come back for the rest
    // and then meets the error. With the 16 bytes used below, 8 reach the temporary before the
    // failure.
    ssize_t write(int fd, const void* bytes, size_t size) override {
        ++writes_;
        if (failing_ == Step::Write) return fail(ENOSPC);
        if (failing_ == Step::SecondWrite) {
            if (writes_ > 1) return fail(ENOSPC);
            return sys().write(fd, bytes, size / 2);  // a short write first
        }
        return sys().write(fd, bytes, size);
    }
    int sync(int fd) override { return failing_ == Step::Sync ? fail(EIO) : sys().sync(fd); }
    int close(int fd) override {
        // Really closes the descriptor before reporting a failure, so that the test does not leak
        // it.
        const int closed = sys().close(fd);
        return failing_ == Step::Close ? fail(EIO) : closed;
    }
    int rename(const std::string& from, const std::string& to) override {
        // The failing rename never reaches the system, so the target keeps its old contents.
        return failing_ == Step::Rename ? fail(EXDEV) : sys().rename(from, to);
    }
    // Passed on in every case, as removing the temporary after a failure depends on it.
    int unlink(const std::string& path) override { return sys().unlink(path); }
    void syncFolder(const std::string& folder) override { sys().syncFolder(folder); }

private:
    static cocos2d::FileOps& sys() { return cocos2d::systemFileOps(); }
    // Fails the way a system call does, with -1 and the reason in errno.
    static int fail(int error) {
        errno = error;
        return -1;
    }
    Step failing_;
    int writes_ = 0;
};

}  // namespace

// Whichever step of a write fails, the write says so, the old file stays as
// it was and no temporary file is left.
TEST_F(FileUtilsTest, AFailingStepLeavesTheOldFileAndNoTemporary) {
    using Step = FailingFileOps::Step;
    const std::string path = dir_.path() + "save.dat";
    const std::string bytes = "the new contents";
    for (const Step step : {Step::Write, Step::SecondWrite, Step::Sync, Step::Close, Step::Rename}) {
        SCOPED_TRACE(static_cast<int>(step));
        // Each round starts again from the old contents, so that the check below does not rest on
        // the round before.
        writeFile(path, "old contents");
        FailingFileOps ops(step);
        fu()->setFileOps(&ops);
        testing::internal::CaptureStderr();
        const bool written =
            fu()->writeBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), path);
        const std::string log = testing::internal::GetCapturedStderr();
        // ops ends with this round, so the pointer to it must be taken back first. It also lets
        // the check below read the file through the system's own calls.
        fu()->setFileOps(nullptr);
        EXPECT_FALSE(written);
        EXPECT_NE(log.find("cannot write " + path), std::string::npos) << log;
        EXPECT_EQ(fu()->getStringFromFile(path), "old contents");
        int entries = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
            (void)entry;
            ++entries;
        }
        EXPECT_EQ(entries, 1);
    }
    // The system's own calls again.
    ASSERT_TRUE(fu()->writeBytes(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), path));
    EXPECT_EQ(fu()->getStringFromFile(path), bytes);
}
