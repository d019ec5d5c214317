// Every sound bank of the demo data through the game's own sound loader on
// the real engine, in this process: each bank whole loads into a bank slot
// as the game asks for it; the same bank cut short (the first half of the
// file, as a download broken off) takes no slot, plays nothing and is named
// in the log as a bank that does not load, and the next bank loads as if
// nothing had happened. The whole program's walks over a damaged bank of
// each kind are display tests (DamagedSoundBankGLTest); this one reaches
// every bank the demo data has, however many it holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "sound/game/BankSlot.h"
#include "sound/game/SoundController.h"
#include "sound/game/SoundFile.h"
#include "tests/sound/CursorSoundSupport.h"
#include "tests/sound/GameSoundRig.h"
#include "tests/support/DamagedFile.h"
#include "tests/support/DemoDataCopy.h"
#include "tests/support/FreshLogOnce.h"
#include "tests/support/LogLines.h"
#include "tests/support/ScratchFolder.h"

namespace demobankscutshort {

namespace fs = std::filesystem;

// The engine's configuration and the banks' folders under the data folder.
const char* const kSoundConfig = "Sound/vona.config";
const char* const kSoundFolder = "Sound";
const char* const kBankEnding = ".sab";
// Effect file numbers from here on are the battle set's (SoundFile::bankPath).
constexpr int kBattleEffectFileBase = 256;
// The port channels a music and an effect play on.
constexpr int kMusicChannel = 0;
constexpr int kEffectChannel = 1;
// Output periods (256 samples at 48 kHz) rendered in a 1/60 s frame.
constexpr int kPeriodsPerFrame = 3;
// Frames a stopped bank is given to leave its slot (the engine's destroy
// callback comes in its next passes).
constexpr int kReleaseFrames = 30;

// A bank file of the data folder and what the game asks for to load it.
struct DemoBank {
    std::string path;  // under the data folder
    int number = 0;
    int kind = SoundFile::kMusic;
};

// The music or effect a bank file's name stands for; false when no number
// names it (SoundFile::bankPath would not give that path).
bool bankOfPath(const std::string& path, DemoBank& bank) {
    unsigned value = 0;
    char rest = 0;
    const std::string name = fs::path(path).filename().string();
    if (std::sscanf(name.c_str(), "BGM_%X.sa%c", &value, &rest) == 2) {
        bank = {path, static_cast<int>(value), SoundFile::kMusic};
    } else if (std::sscanf(name.c_str(), "SE_%X.sa%c", &value, &rest) == 2) {
        const bool battle = static_cast<int>(value) >= kBattleEffectFileBase;
        bank = {path, static_cast<int>(value) - (battle ? kBattleEffectFileBase : 0),
                battle ? SoundFile::kBattleEffect : SoundFile::kEffect};
    } else {
        return false;
    }
    return SoundFile::bankPath(bank.number, bank.kind) == path;
}

// The bank files under the data folder's Sound/ (paths under the folder),
// sorted.
std::vector<std::string> bankFiles(const std::string& data) {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(data + kSoundFolder, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (it->is_regular_file() && it->path().extension() == kBankEnding) {
            files.push_back(fs::relative(it->path(), data).string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Copies the file under the data folder to the same place under folder.
bool copyFileInto(const std::string& data, const std::string& path, const testsupport::ScratchFolder& folder) {
    std::error_code ec;
    const fs::path to = folder.path() + path;
    fs::create_directories(to.parent_path(), ec);
    return fs::copy_file(data + path, to, fs::copy_options::overwrite_existing, ec) && !ec;
}

// Whether a bank slot holds a bank loaded from the file.
bool slotHolds(const SoundFile& file) {
    std::lock_guard<std::mutex> lock(bankSlotMutex);
    return std::any_of(std::begin(bankSlots), std::end(bankSlots),
                       [&file](const BankSlot& slot) { return slot.copy != nullptr && slot.key == file.key(); });
}

class DemoDataBanksCutShortTest : public ::testing::Test {
protected:
    // Asks the game's loader for the bank as it stands in the rig's folder,
    // plays it for a frame and lets it go; whether it took a slot, and the
    // log of it all.
    bool offer(const DemoBank& bank, std::string& log) {
        testing::internal::CaptureStderr();
        SoundFile* file = SoundFile::create(bank.number, bank.kind);
        const int channel = bank.kind == SoundFile::kMusic ? kMusicChannel : kEffectChannel;
        rig.controller().play(file, channel);
        frame();
        const bool loaded = slotHolds(*file);
        rig.controller().stopChannelTasks(channel);
        rig.controller().removeTasksOfFile(file);
        for (int i = 0; i < kReleaseFrames && slotHolds(*file); ++i) frame();
        const bool released = !slotHolds(*file);
        delete file;
        log = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(released) << "the stopped bank kept its slot";
        return loaded;
    }
    void frame() { cursortest::stepGameFrame(rig.factory, kPeriodsPerFrame); }

    soundrig::GameSoundRig rig;
};

TEST_F(DemoDataBanksCutShortTest, EachBankLoadsWholeAndCutShortIsNamedAndPlaysNothing) {
    testsupport::ScratchFolder scratch;
    std::string error;
    const std::string data = testsupport::demoDataToRead(scratch.path(), &error);
    ASSERT_FALSE(data.empty()) << error;
    const std::vector<std::string> files = bankFiles(data);
    ASSERT_FALSE(files.empty()) << "no bank under " << data << kSoundFolder;

    const testsupport::ScratchFolder& folder = rig.sandbox.folder;
    ASSERT_TRUE(copyFileInto(data, kSoundConfig, folder)) << kSoundConfig;
    testsupport::freshLogOnce();
    rig.start();
    ASSERT_TRUE(soundEngineReady);

    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        DemoBank bank;
        if (!bankOfPath(path, bank)) {
            ADD_FAILURE() << "a bank file the game never asks for";
            continue;
        }
        ASSERT_TRUE(copyFileInto(data, path, folder));
        std::string log;
        EXPECT_TRUE(offer(bank, log)) << "the whole bank does not load\n" << log;
        EXPECT_EQ(log.find(path), std::string::npos) << log;

        ASSERT_TRUE(testsupport::damageFile(folder.path(), path, testsupport::Damage::kCutShort, &error)) << error;
        EXPECT_FALSE(offer(bank, log)) << "the bank cut short took a slot";
        const std::string named = "sound: bank " + path + " does not load; it plays nothing";
        const std::vector<std::string> lines = testsupport::logLines(log);
        EXPECT_EQ(std::count(lines.begin(), lines.end(), named), 1) << log;
        fs::remove(folder.path() + path);
    }
    rig.stop();
}

}  // namespace demobankscutshort
