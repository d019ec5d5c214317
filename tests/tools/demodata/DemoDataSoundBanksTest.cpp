// Every sound the demo can make the game ask for has its bank in the demo
// data. The requests come from where the game finds them (DemoSoundRequests.h):
// the numbers its own code plays, the tune box's tracks, the field maps'
// music and the sound opcodes of their event scripts, the world's scripts,
// and the battle's action sequences, the events they start and its message
// sounds, all read from the written data; each names a bank file that is
// there and reads as a bank. The music a scene plays is a tune of the
// demo's own, never an air of the tune box (which would mean the box's list
// of own tunes lacks it). The data is read, never played: the check costs
// about the same however many files the data holds.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "sound/engine/formats/AudioBinaryFile.h"
#include "tests/support/DemoDataCopy.h"
#include "tests/support/ScratchFolder.h"
#include "tests/tools/demodata/DemoSoundRequests.h"
#include "tools/demodata/battle/DemoBattleSequences.h"
#include "tools/demodata/field/DemoFord.h"
#include "tools/demodata/field/DemoLanternRow.h"
#include "tools/demodata/sound/DemoSoundBank.h"
#include "tools/demodata/world/DemoWorldIsland.h"
#include "ui/menu/MenuSound.h"

namespace demosoundbankstest {

using demosoundrequests::SoundRequest;
using demosoundrequests::SoundSet;
using demosoundrequests::Source;

constexpr size_t kMagicBytes = 4;
constexpr const char* kBankMagics[] = {"sabf", "mabf"};  // a sound bank, a music bank
constexpr const char* kTuneBoxAirName = "tune box air";

// The sources, read once from a demo folder written for the suite.
class DemoDataSoundBanksTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        demo = new testsupport::ScratchFolder;
        std::string error;
        if (!testsupport::copyDemoData(demo->path(), &error)) {
            std::fprintf(stderr, "the demo data could not be written: %s\n", error.c_str());
            return;
        }
        demo->useAsSearchPath(false);
        using namespace demosoundrequests;
        sources = new std::vector<Source>{menuSounds(),
                                          sceneSounds(),
                                          tuneBoxTracks(),
                                          fieldSounds(demo->path()),
                                          worldSounds(demo->path()),
                                          battleSounds()};
    }
    static void TearDownTestSuite() {
        delete sources;
        sources = nullptr;
        delete demo;
        demo = nullptr;
    }
    void SetUp() override { ASSERT_NE(sources, nullptr); }

    static const Source& source(const std::string& name) {
        for (const Source& s : *sources) {
            if (s.name == name) return s;
        }
        ADD_FAILURE() << "no source " << name;
        static const Source none;
        return none;
    }

    // The bank at path, or empty when the file is missing or is no bank.
    static std::vector<uint8_t> bankAt(const std::string& path) {
        std::vector<uint8_t> bytes = demo->read(path);
        if (bytes.size() < kMagicBytes) return {};
        const TAVO::Sd::AudioBinaryFile bank(bytes.data(), bytes.size());
        for (const char* magic : kBankMagics) {
            if (bank.IsWellFormed(magic)) return bytes;
        }
        return {};
    }

    static testsupport::ScratchFolder* demo;
    static std::vector<Source>* sources;
};

testsupport::ScratchFolder* DemoDataSoundBanksTest::demo = nullptr;
std::vector<Source>* DemoDataSoundBanksTest::sources = nullptr;

TEST_F(DemoDataSoundBanksTest, EverySoundASourceAsksForHasItsBank) {
    std::ostringstream missing;
    std::ostringstream faults;
    for (const Source& s : *sources) {
        EXPECT_FALSE(s.requests.empty()) << s.name << " asks for nothing: its walk read nothing";
        std::set<std::string> paths;
        for (const SoundRequest& r : s.requests) {
            const std::string path = demosoundrequests::bankPathOf(r);
            if (!path.empty()) paths.insert(path);
        }
        for (const std::string& path : paths) {
            if (bankAt(path).empty()) missing << "  " << s.name << ": " << path << "\n";
        }
        for (const std::string& fault : s.faults) faults << "  " << s.name << ": " << fault << "\n";
    }
    EXPECT_EQ(missing.str(), "") << "sounds the demo asks for without a bank";
    EXPECT_EQ(faults.str(), "") << "tables the walks could not read";
}

// The walks find the sounds the demo's data is known to name, so that a
// walk that read nothing cannot pass the check above unseen.
TEST_F(DemoDataSoundBanksTest, EachWalkFindsTheSoundsItsDataNames) {
    const struct {
        const char* source;
        SoundSet set;
        int number;
        const char* what;
    } cases[] = {
        {"the menus' sound kinds", SoundSet::kEffect, menuSoundEffect(menusound::kHeal), "a tonic drunk from the menu"},
        {"the field maps' music and event scripts", SoundSet::kMusic, demosound::kCottageMusic, "Wick Cottage's music"},
        {"the field maps' music and event scripts", SoundSet::kMusic, demofield::kLanternRowMusic, "Lantern Row's music"},
        {"the field maps' music and event scripts", SoundSet::kMusic, demoford::kFordMusic, "Cinder Ford's music"},
        {"the field maps' music and event scripts", SoundSet::kEffect, demoford::kBellEffect, "the ford's bell"},
        {"the field maps' music and event scripts", SoundSet::kEffect, demosound::kFieldItemSound,
         "the cottage chest's tonic"},
        {"the world's event scripts", SoundSet::kMusic, demoworld::kWorldMusic, "the island road's music"},
        {"the battle's actions, events and messages", SoundSet::kBattleEffect, demobattle::kBlowSound, "Pell's blow"},
        {"the battle's actions, events and messages", SoundSet::kBattleEffect, demobattle::kSparkRingSound,
         "Spark Ring"},
        {"the battle's actions, events and messages", SoundSet::kBattleEffect, demobattle::kTonicSound,
         "a tonic drunk in a fight"},
        {"the battle's actions, events and messages", SoundSet::kBattleEffect, demobattle::kBiteSound,
         "the mite's bite"},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(source(c.source).asks(c.set, c.number)) << c.source << " misses " << c.what;
    }
}

TEST_F(DemoDataSoundBanksTest, EveryTuneAScenePlaysIsTheDemosOwn) {
    for (const char* name : {"the scenes' own sounds", "the field maps' music and event scripts",
                             "the world's event scripts"}) {
        for (const SoundRequest& r : source(name).requests) {
            if (r.set != SoundSet::kMusic) continue;
            const std::string path = demosoundrequests::bankPathOf(r);
            if (path.empty()) continue;
            std::vector<uint8_t> bytes = bankAt(path);
            if (bytes.empty()) continue;  // the check above names it
            const TAVO::Sd::AudioBinaryFile bank(bytes.data(), bytes.size());
            const std::string title = bank.GetName() != nullptr ? bank.GetName() : "";
            EXPECT_NE(title, kTuneBoxAirName) << name << " plays " << path << ", an air of the tune box";
        }
    }
}

}  // namespace demosoundbankstest
