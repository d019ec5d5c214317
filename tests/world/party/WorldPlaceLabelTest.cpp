// The place label: the text of a place with its name tags (only the first
// occurrence of each is replaced), an empty text beyond the file's lines,
// and the label hidden for place 0 and placed lower for place 76.
#include <gtest/gtest.h>

#include <string>

#include "core/MsgData.h"
#include "core/files/FileAccess.h"
#include "tests/support/FileLayerSandbox.h"
#include "tests/world/WorldTestWork.h"
#include "world/party/WorldLocation.h"

namespace {

constexpr uint32_t kPltPlaceNumber = 0x2FB58;

// Keeps the arguments of the latest setPlaceLabel call, so a test can read back what
// updatePlaceLabel asked the map to show.
class PltLabelMap : public worldtest::FakeWorldMap {
public:
    void setPlaceLabel(bool on, float drop, const std::string& label) override {
        ++calls;
        shown = on;
        dropBelowTop = drop;
        text = label;
    }
    int calls = 0;
    // Starts true so that the check for place 0 can fail: it passes once a call has handed over
    // false.
    bool shown = true;
    float dropBelowTop = 0.0f;
    std::string text;
};

// languageIndex and msgData live outside the fixture, so SetUp saves both and TearDown puts them
// back. Without that, msgData would go on pointing at a destroyed store after the test.
class WorldPlaceLabelTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedLanguage = languageIndex;
        languageIndex = 1;
        std::string lines;
        for (int i = 0; i < 80; ++i) lines += std::to_string(i) + ",Place " + std::to_string(i) + "\n";
        lines += "80,<NAME_VDL> meets <NAME_VDL>\n";
        lines += "81,<NAME_LUC>, <NAME_MAG> and <NAME_AYL>\n";
        lines += "82,Hall of <NAME_MAG>, no comma cut\n";
        files.folder.write("Localize/en/msg/w_map.txt", lines);
        store.load();
        savedStore = msgData;
        msgData = &store;
        CommonData& common = t.work->commonData;
        common.names.names[0] = "Orin";
        common.names.names[2] = "Tesk";
        common.names.names[5] = "Ilsa";
        common.names.names[6] = "Brisk";
        t.world->worldMap = &map;
    }
    void TearDown() override {
        msgData = savedStore;
        languageIndex = savedLanguage;
    }

    testsupport::FileLayerSandbox files;
    MsgData store;
    MsgData* savedStore = nullptr;
    int savedLanguage = 0;
    worldtest::WorldTestWork t;
    PltLabelMap map;
};

TEST_F(WorldPlaceLabelTest, NameTagsAreReplacedAtTheirFirstOccurrenceOnly) {
    const struct {
        int place;
        const char* text;
    } cases[] = {
        {12, "Place 12"},
        {80, "Orin meets <NAME_VDL>"},
        {81, "Tesk, Brisk and Ilsa"},
        {82, "Hall of Brisk, no comma cut"},
        {500, ""},  // beyond the file's lines
    };
    for (const auto& c : cases) EXPECT_EQ(worldplace::placeNameText(*t.world, c.place), c.text) << c.place;
}

TEST_F(WorldPlaceLabelTest, HiddenForNoPlaceAndLowerForPlaceSeventySix) {
    t.image->write8(kPltPlaceNumber, 0);
    worldplace::updatePlaceLabel(*t.world);
    EXPECT_EQ(map.calls, 1);
    EXPECT_FALSE(map.shown);

    t.image->write8(kPltPlaceNumber, 81);
    worldplace::updatePlaceLabel(*t.world);
    EXPECT_TRUE(map.shown);
    EXPECT_FLOAT_EQ(map.dropBelowTop, 141.0f);
    EXPECT_EQ(map.text, "Tesk, Brisk and Ilsa");

    // Place 76 sits 93 lower than place 81 did: 234 against 141.
    t.image->write8(kPltPlaceNumber, 76);
    worldplace::updatePlaceLabel(*t.world);
    EXPECT_FLOAT_EQ(map.dropBelowTop, 234.0f);
    EXPECT_EQ(map.text, "Place 76");
}

}  // namespace
