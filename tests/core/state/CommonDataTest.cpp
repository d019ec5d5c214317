/*
 * Checks the state object that the game's parts share, from its constructor through setup to its
 * guarded lookups. Construction sets defaults that depend on the language, and setup then attaches
 * the memory image and reads tables from files, which the tests put into a sandbox folder
 * beforehand. The language index, the memory image and the message store are globals, so a test
 * has to set them before the call that reads them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/MsgData.h"
#include "core/files/ColorFile.h"
#include "core/files/FileAccess.h"
#include "core/files/OstrelResource.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/CommonData.h"
#include "tests/support/FileLayerSandbox.h"

namespace {

using Bytes = std::vector<uint8_t>;

class CommonDataTest : public ::testing::Test {
protected:
    std::unique_ptr<CommonData> make() {
        return std::make_unique<CommonData>(nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    testsupport::FileLayerSandbox sandbox;
    // Refers to a member of sandbox and so is declared after it.
    testsupport::ScratchFolder& folder = sandbox.folder;
};

TEST_F(CommonDataTest, ConstructionDefaults) {
    languageIndex = 0;
    auto c = make();
    EXPECT_EQ(c->japaneseFlag, 1);
    EXPECT_EQ(c->characters[6].v[71], -1);
    EXPECT_EQ(c->commonRecord[15], 9);
    EXPECT_EQ(c->eventBitWordCount, 16);
    EXPECT_EQ(c->settingACopy, 2);
    EXPECT_EQ(c->configData.settingA, 2);
    EXPECT_EQ(c->configData.mouseBindings[0], 1);
    EXPECT_EQ(c->configData.mouseBindings[1], 2);
    EXPECT_EQ(c->configData.keyBindings[0], 0);
    EXPECT_EQ(c->techList[115][2], -1);
    EXPECT_EQ(c->keyboardEnabled, 1);
    EXPECT_EQ(c->bgmVolume, 100);
    EXPECT_EQ(c->seVolume, 100);
    EXPECT_EQ(c->tablesLoaded, 0);
    EXPECT_EQ(c->paletteBanks[2][1279], cocos2d::Color4B(0, 0, 0, 0));
    // The flag is decided during construction, so the language must be set before make() is
    // called.
    languageIndex = 1;
    EXPECT_EQ(make()->japaneseFlag, 0);
}

TEST_F(CommonDataTest, SetupLoadsTheTablesOnce) {
    // This file is longer than the part checked and the next one is short: 100 bytes fill sinTable
    // up to index 99 and the rest stays 0.
    folder.write("Game/common/RandomTable.dat", Bytes(300, 7));
    folder.write("Game/common/sinTable.dat", Bytes(100, 9));
    folder.write("Game/common/SlotAddress.bin", Bytes{1, 2, 3});
    folder.write("Game/common/WeaponColorNumTable.dat", Bytes{4, 5});
    // Colours are 16-bit words, low byte first, with five bits per channel and red lowest: 0x7FFF
    // becomes white, 0x001F pure red.
    folder.write("Game/common/WeaponColor.bin", Bytes{0xFF, 0x7F, 0x1F, 0x00, 0x01});
    // Row data starts after the first four bytes, so row 0 begins with 1 and its entry 4 is the
    // final 5.
    folder.write("Game/common/WeaponDataTable.dat", Bytes{1, 0, 0, 0, 1, 2, 3, 4, 5});
    // Must come before setup, which takes over the global image pointer.
    createMemoryImage();
    auto c = make();
    c->demoActive = 1;
    c->saveCodecMark = 4;
    c->setup();
    EXPECT_EQ(c->image, memoryImage);
    EXPECT_EQ(c->tablesLoaded, 1);
    EXPECT_EQ(c->demoActive, 0);
    EXPECT_EQ(c->saveCodecMark, 0);
    EXPECT_EQ(c->titleReturnCode, -1);
    EXPECT_EQ(c->titleWord2, -1);
    EXPECT_EQ(c->randomTable[255], 7);
    EXPECT_EQ(c->sinTable[99], 9);
    EXPECT_EQ(c->sinTable[100], 0);
    EXPECT_EQ(c->slotAddressBytes, (Bytes{1, 2, 3}));
    // No file was written for this table. A missing file leaves it empty and setup carries on.
    EXPECT_TRUE(c->intervalAddressBytes.empty());
    EXPECT_EQ(c->weaponColorNumbers, (Bytes{4, 5}));
    ASSERT_EQ(c->colorTables[1].size(), 2u);  // the odd byte is not a colour
    EXPECT_EQ(c->colorTables[1][0], cocos2d::Color4B(255, 255, 255, 255));
    EXPECT_EQ(c->colorTables[1][1], cocos2d::Color4B(255, 0, 0, 255));
    EXPECT_TRUE(c->colorTables[0].empty());
    EXPECT_EQ(c->itemTables.weaponData.row(0)[4], 5);

    // A second setup clears the same words but does not reload.
    folder.write("Game/common/RandomTable.dat", Bytes(300, 1));
    c->titleReturnCode = 3;
    c->demoActive = 1;
    c->setup();
    EXPECT_EQ(c->randomTable[0], 7);
    // Only the first setup writes -1 here; a later one leaves the code alone but still clears
    // demoActive.
    EXPECT_EQ(c->titleReturnCode, 3);
    EXPECT_EQ(c->demoActive, 0);
}

TEST_F(CommonDataTest, FlagEntriesStayInsideTheBlock) {
    auto c = make();
    c->flagEntry(61) = 0x08;
    EXPECT_EQ(c->commonBlock[61], 0x08);
    // Writes outside the block go nowhere that counts, and a later read outside it still gives 0.
    c->flagEntry(80) = 5;
    c->flagEntry(-1) = 5;
    EXPECT_EQ(c->flagEntry(80), 0);
    EXPECT_EQ(c->flagEntry(255), 0);
}

TEST_F(CommonDataTest, TechniqueMessagesPutInNamesOnce) {
    languageIndex = 1;
    folder.write("Localize/en/msg/tec_mes.txt",
                 std::string("<NAME_VDL> and <NAME_VDL><S1>meet <NAME_AYL>\n<NAME_ROB>,<NAME_FRO>\n"));
    MsgData store;
    store.load();
    // The store is local to this test, so the global pointer has to be set back before it goes out
    // of scope.
    MsgData* saved = msgData;
    msgData = &store;
    auto c = make();
    // The tags use fixed name indices: VDL 0, ROB 3, FRO 4 and AYL 5. Each tag is replaced only at
    // its first occurrence, so the second <NAME_VDL> stays, and <S1> becomes one space.
    c->names.names[0] = "Ori";
    c->names.names[3] = "Bex";
    c->names.names[4] = "Tam";
    c->names.names[5] = "Pel";
    EXPECT_EQ(c->getTecMesText(0), "Ori and <NAME_VDL> meet Pel");
    EXPECT_EQ(c->getTecMesText(1), "Bex,Tam");
    EXPECT_EQ(c->getTecMesText(2), "");
    msgData = saved;
}

}  // namespace
