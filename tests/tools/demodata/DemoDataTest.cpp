/*
 * Writes the demo data into scratch folders and reads it back through the game's own readers: the
 * missing-data check, the message splitter, the bank and configuration parsers and the image
 * decoder. The tests that need the data each write a full set into a folder of their own, so none
 * depends on what another left behind. The remaining tests cover the PNG encoder, the report for a
 * folder that cannot be made and the way a data folder's path is chosen.
 */
#include "tools/demodata/DemoData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "app/ClockMode.h"
#include "app/GameDataFolder.h"
#include "core/MsgData.h"
#include "engine/renderer/Image.h"
#include "sound/engine/formats/AudioBinaryFile.h"
#include "sound/engine/formats/ConfigFile.h"
#include "sound/engine/formats/SabFile.h"
#include "sound/game/SoundFile.h"
#include "tests/support/ScratchFolder.h"
#include "tools/demodata/sound/DemoSoundBank.h"
#include "ui/menu/MenuSound.h"

namespace {

TEST(DemoDataTest, WritesAStartableDataFolder) {
    testsupport::ScratchFolder folder;
    // An empty folder must be reported by its path. The same call after the writing must give an
    // empty string, which stands for nothing missing.
    EXPECT_NE(describeMissingGameData(folder.path()).find(folder.path()), std::string::npos);
    std::string error;
    ASSERT_TRUE(writeDemoData(folder.path(), &error)) << error;
    EXPECT_EQ(describeMissingGameData(folder.path()), "");

    namespace fs = std::filesystem;
    // A sample from several groups of the data. The names are joined straight onto path(), which
    // therefore has to end in a slash.
    for (const char* file : {"Shaders/example_Simple.vsh", "Shaders/ShaderDrawPalettedTexture.fsh",
                             "Game/common/RandomTable.dat", "Extension/menu_win.png", "Localize/en/png/button.png",
                             "Localize/ja/msg/battle.txt", "Achievement/AchievementData.bin"}) {
        EXPECT_TRUE(fs::is_regular_file(folder.path() + file)) << file;
    }
    const std::vector<uint8_t> battle = folder.read("Localize/en/msg/battle.txt");
    // Every message file is there; what no group fills holds no made-up line,
    // and the battle file holds the results' lines.
    const auto lines = MsgData::splitLines(std::string(battle.begin(), battle.end()));
    for (const std::string& line : lines) {
        EXPECT_EQ(line.find("Demo "), std::string::npos) << line;
    }
    // Asserted, not just expected, because the next line reads index 37, which needs at least 38
    // lines.
    ASSERT_GT(lines.size(), 37u);
    EXPECT_NE(lines[37].find("Gained <NUMBER> experience."), std::string::npos) << lines[37];
}

// The sample frame i of a mono 16-bit material.
int sampleAt(const TAVO::Sd::RecordView& data, size_t i) { return data.I16(2 * i); }

// The effect the field's item opcode plays when a script gives an item.
constexpr int kFieldItemEffect = 4;

TEST(DemoDataTest, SoundBanksAnswerTheNumbersTheGamePlays) {
    testsupport::ScratchFolder folder;
    std::string error;
    ASSERT_TRUE(writeDemoData(folder.path(), &error)) << error;

    // Both chunks are checked because the configuration must hold the sound categories and the
    // effect bus side by side.
    std::vector<uint8_t> config = folder.read("Sound/vona.config");
    const TAVO::Sd::ConfigFile::File file(config.data(), config.size());
    EXPECT_TRUE(file.IsValid());
    EXPECT_FALSE(file.GetCategoryChunk().IsNull());
    EXPECT_FALSE(file.GetBusChunk().IsNull());

    struct Case {
        const char* what;
        std::string path;
        bool looping;
    };
    // menuSoundEffect turns a menu sound kind into a bank number and bankPath turns that number
    // into a file. Every row must lead to a different bank, since the count after the loop relies
    // on it.
    const Case cases[] = {
        {"cursor, decide and cancel", SoundFile::bankPath(menuSoundEffect(0), SoundFile::kEffect), false},
        {"refusal buzzer", SoundFile::bankPath(menuSoundEffect(3), SoundFile::kEffect), false},
        {"shop purchase", SoundFile::bankPath(menuSoundEffect(4), SoundFile::kEffect), false},
        {"hit points given back from the menu", SoundFile::bankPath(menuSoundEffect(6), SoundFile::kEffect), false},
        {"technique points given back from the menu", SoundFile::bankPath(menuSoundEffect(7), SoundFile::kEffect),
         false},
        {"item got in the field", SoundFile::bankPath(kFieldItemEffect, SoundFile::kEffect), false},
        {"title piece", SoundFile::bankPath(ClockMode::kTitleMusic, SoundFile::kMusic), true},
        {"the race's bump", SoundFile::bankPath(demosound::kRaceBumpSound, SoundFile::kEffect), false},
    };
    // Collects the number stored inside each bank. Two files carrying the same number would fall
    // together here: the eight cases would leave seven entries and fail the comparison after the
    // loop.
    std::set<int> bankNumbers;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = folder.read(c.path);
        const TAVO::Sd::SabFile bank(bytes.data(), bytes.size());
        ASSERT_TRUE(bank.IsWellFormed("sabf"));
        bankNumbers.insert(bank.GetBankNumber());
        // The game plays sound 0 of each bank.
        EXPECT_FALSE(bank.GetSoundChunk().Get(0).IsNull());
        const auto material = bank.GetMaterialChunk().GetMaterial(0);
        ASSERT_FALSE(material.IsNull());
        // Checked before the samples are read, because the code below takes the data as plain
        // 16-bit values.
        EXPECT_EQ(material.GetCodec(), 1);
        EXPECT_EQ(material.IsLooping(), c.looping);
        const TAVO::Sd::RecordView data = material.GetData();
        ASSERT_FALSE(data.IsNull());
        // The size is in bytes and a mono 16-bit frame takes two, so 8820 bytes would be 4410
        // frames.
        const size_t frames = material.GetDataSize() / 2;
        int peak = 0;
        for (size_t i = 0; i < frames; ++i) peak = std::max(peak, std::abs(sampleAt(data, i)));
        // The peak must pass about a quarter of the 16-bit range, so a silent or barely audible
        // bank fails.
        EXPECT_GT(peak, 8000);
        // Starting and ending at rest: no click at the start, and a loop
        // whose end joins its start.
        EXPECT_LT(std::abs(sampleAt(data, 0)), 100);
        EXPECT_LT(std::abs(sampleAt(data, frames - 1)), 100);
        if (c.looping) {
            // The loop end is the index of the last frame, not the frame count: 4410 frames end at
            // 4409.
            EXPECT_EQ(material.GetLoopEnd(), frames - 1);
        }
    }
    EXPECT_EQ(bankNumbers.size(), std::size(cases));

    // The bump starts on every frame the boats touch: a knock, gone within a
    // tenth of a second.
    std::vector<uint8_t> bump = folder.read(SoundFile::bankPath(demosound::kRaceBumpSound, SoundFile::kEffect));
    const TAVO::Sd::SabFile bumpBank(bump.data(), bump.size());
    ASSERT_TRUE(bumpBank.IsWellFormed("sabf"));
    // The material's bytes are halved into frames and held against a tenth of the sample rate; at
    // a rate of 44100, for example, that allows 4410 frames.
    EXPECT_LE(bumpBank.GetMaterialChunk().GetMaterial(0).GetDataSize() / 2, size_t{demosound::kSampleRate / 10});
}

// The engine names a bank in its lines as "<name> bank ..." ("title bank
// destroy. 2 sounds force stop"): every sound and music bank of the demo
// data is named for what it holds, and no name says "bank" again.
TEST(DemoDataTest, EveryBankIsNamedForWhatItHolds) {
    testsupport::ScratchFolder folder;
    std::string error;
    ASSERT_TRUE(writeDemoData(folder.path(), &error)) << error;
    // Remembers which kinds of bank the walk met. The comparison at the end needs both, so a walk
    // that finds no banks cannot pass.
    std::set<std::string> magics;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.path())) {
        if (!entry.is_regular_file()) continue;
        const std::string file = std::filesystem::relative(entry.path(), folder.path()).string();
        std::vector<uint8_t> bytes = folder.read(file);
        constexpr size_t kMagicSize = 4;
        // A shorter file cannot hold the magic, and building the string from it would read past
        // its end.
        if (bytes.size() < kMagicSize) continue;
        const std::string magic(bytes.begin(), bytes.begin() + kMagicSize);
        // Banks are told by their first four bytes, so the check does not depend on file names or
        // folders.
        if (magic != "sabf" && magic != "mabf") continue;
        magics.insert(magic);
        const TAVO::Sd::AudioBinaryFile bank(bytes.data(), bytes.size());
        ASSERT_TRUE(bank.IsWellFormed(magic.c_str())) << file;
        // Must come before the name is made into a std::string, which may not be built from a null
        // pointer.
        ASSERT_NE(bank.GetName(), nullptr) << file;
        const std::string name = bank.GetName();
        EXPECT_FALSE(name.empty()) << file;
        // A bank named "title bank" would show up in the engine's lines as "title bank bank
        // destroy".
        EXPECT_EQ(name.find("bank"), std::string::npos) << file << " is named \"" << name << "\"";
    }
    EXPECT_EQ(magics, (std::set<std::string>{"mabf", "sabf"}));
}

TEST(DemoDataTest, PicturesDecode) {
    std::vector<uint8_t> rgba(3 * 2 * 4);
    // The 24 bytes run 0, 10, 20 up to 230, so each value is different and fits in a byte.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 10);
    const std::vector<uint8_t> png = encodeRgbaPng(3, 2, rgba);
    cocos2d::Image image;
    ASSERT_TRUE(image.initWithImageData(png.data(), static_cast<ssize_t>(png.size())));
    ASSERT_EQ(image.getWidth(), 3);
    ASSERT_EQ(image.getHeight(), 2);
    // Byte 22 is the blue of the last pixel, column 2 of row 1, with the value 220. That pixel's
    // alpha is 230, so colours multiplied by alpha on the way would come back as about 198 and
    // fail.
    EXPECT_EQ(image.getData()[5 * 4 + 2], rgba[5 * 4 + 2]);
}

TEST(DemoDataTest, UnwritableFolderIsReported) {
    testsupport::ScratchFolder folder;
    // A plain file stands where a folder is needed, so nothing can be created below it, whatever
    // rights the user running the test has.
    folder.write("blocker", std::string("a file, not a folder"));
    std::string error;
    EXPECT_FALSE(writeDemoData(folder.path() + "blocker/inside", &error));
    EXPECT_NE(error.find("blocker"), std::string::npos);
}

// A folder that is given wins over the program's path, which may then be null, and gets a closing
// slash only if it lacks one. With neither given, the result still ends in a slash, so file names
// can be appended directly.
TEST(GameDataFolderTest, FolderChoice) {
    EXPECT_EQ(resolveGameDataFolder("/data/x", "/bin/meridian"), "/data/x/");
    EXPECT_EQ(resolveGameDataFolder("/data/x/", nullptr), "/data/x/");
    const std::string own = resolveGameDataFolder("", nullptr);
    EXPECT_EQ(own.back(), '/');
    EXPECT_NE(describeMissingGameData("/no/such/folder/").find("/no/such/folder/"), std::string::npos);
}

}  // namespace
