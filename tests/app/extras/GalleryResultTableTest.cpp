/*
 * Covers the gallery's decisions apart from its drawing: what each page result leads to, which
 * message files the scenes read, and how the game state is set up for visiting an ending. The
 * result table is a pure function and is checked row by row, then swept for stray scene results.
 * The visit tests put known names in the message files and compare play variables, party, map and
 * memory after the preparation. They replace the global msgData, so it has to be restored after
 * each test.
 */
#include "app/extras/GalleryResultTable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/extras/GalleryEndingVisit.h"
#include "app/extras/GalleryScene.h"
#include "core/MsgData.h"
#include "core/runtime/MemoryImage.h"
#include "core/tables/StaticTables.h"
#include "shell/GalleryPageParts.h"
#include "tests/support/FileLayerSandbox.h"
#include "tests/support/GameStateParts.h"

namespace {

TEST(GalleryResultTableTest, EveryPageResult) {
    struct Case {
        int kind;
        int result;
        GalleryAction::Type type;
        int target;  // kind shown, or the scene result
        int argument;
    };
    // An arbitrary ending index handed to every call. It comes back as the argument in one row
    // only, where page 4 returns to page 3.
    constexpr int kEnding = 11;
    // Results that lead back to page 0 carry the page 0 result that opened the page. Result 1 on
    // page 0 shows page 5, and leaving page 5 shows page 0 with argument 1. Pages 2 and 5 go back
    // on every result listed for them, while pages 1, 3 and 4 ignore some. Kinds -1 and 6 lie
    // outside the table and give None.
    const Case cases[] = {
        {0, 0, GalleryAction::ShowPage, 1, 0},  {0, 1, GalleryAction::ShowPage, 5, 0},
        {0, 2, GalleryAction::ShowPage, 2, 0},  {0, 3, GalleryAction::ShowPage, 3, 0},
        {0, 4, GalleryAction::Advance, -1, 0},  {0, 5, GalleryAction::None, 0, 0},
        {0, -1, GalleryAction::None, 0, 0},     {1, 0, GalleryAction::Advance, 0, 0},
        {1, 4, GalleryAction::ShowPage, 0, 0},  {1, 3, GalleryAction::None, 0, 0},
        {2, 4, GalleryAction::ShowPage, 0, 2},  {2, 17, GalleryAction::ShowPage, 0, 2},
        {3, 3, GalleryAction::ShowPage, 4, 0},  {3, 4, GalleryAction::ShowPage, 0, 3},
        {3, 0, GalleryAction::None, 0, 0},      {4, 3, GalleryAction::EndingVisit, 1, 0},
        {4, 4, GalleryAction::ShowPage, 3, kEnding}, {4, 0, GalleryAction::None, 0, 0},
        {5, 4, GalleryAction::ShowPage, 0, 1},  {5, 0, GalleryAction::ShowPage, 0, 1},
        {6, 0, GalleryAction::None, 0, 0},      {-1, 4, GalleryAction::None, 0, 0},
    };
    for (const Case& c : cases) {
        const GalleryAction a = galleryResultAction(c.kind, c.result, kEnding);
        const std::string where = "kind " + std::to_string(c.kind) + " result " + std::to_string(c.result);
        EXPECT_EQ(a.type, c.type) << where;
        // target is read as a page kind for ShowPage and as a scene result for Advance and
        // EndingVisit. For None only the type is compared.
        if (c.type == GalleryAction::ShowPage) {
            EXPECT_EQ(a.kind, c.target) << where;
            EXPECT_EQ(a.argument, c.argument) << where;
        } else if (c.type != GalleryAction::None) {
            EXPECT_EQ(a.sceneResult, c.target) << where;
        }
    }
}

TEST(GalleryResultTableTest, TheHostReportsOnlyLeaveMovieAndEnding) {
    // Both ranges run past the valid values, so an unlisted pair cannot slip through with a scene
    // result other than -1, 0 or 1.
    for (int kind = -1; kind <= 6; ++kind) {
        for (int result = -2; result <= 70; ++result) {
            const GalleryAction a = galleryResultAction(kind, result, 0);
            if (a.type == GalleryAction::Advance || a.type == GalleryAction::EndingVisit) {
                EXPECT_TRUE(a.sceneResult == -1 || a.sceneResult == 0 || a.sceneResult == 1);
            }
        }
    }
}

// The message slots the gallery, licence, manual and cloud scenes read.
TEST(GalleryResultTableTest, MessageSlotsNameTheirFiles) {
    // The scenes reach their texts by slot number, so an entry inserted in the middle of the file
    // list would make them read the wrong file. These pairs would show it.
    const std::pair<int, const char*> slots[] = {
        {2, "cloud_save"}, {15, "ex_ending"}, {16, "ex_illust"}, {26, "extra"}, {35, "menu"},
        {55, "opemanual"}, {56, "player"},    {63, "small"},     {65, "start"},
    };
    for (const auto& [slot, name] : slots) {
        EXPECT_EQ(MsgData::fileNameOfSlot(slot), std::string("msg/") + name + ".txt");
    }
}

// Swaps in a message table with eight known player names and provides fresh game state and a
// memory image.
class GalleryEndingVisitTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old pointer is saved before the global is overwritten, and the names file is written
        // before load reads it. TearDown deletes the table made here and puts the old one back.
        savedMsg = msgData;
        files.folder.write(getLocalizeFolderForTest() + "msg/player.txt",
                           "Alpha\nBravo\nCharlie\nDelta\nEcho\nFoxtrot\nGolf\nHotel\n");
        msgData = new MsgData();
        msgData->load();
        image = std::make_unique<MemoryImage>();
    }
    void TearDown() override {
        delete msgData;
        msgData = savedMsg;
    }
    static std::string getLocalizeFolderForTest() { return "Localize/en/"; }

    // The endingTable row whose title line is titleLine.
    static int endingOf(int titleLine) {
        // Lets the tests name an ending by its title line instead of its row, so they do not
        // depend on the row order. A missing line gives -1, which prepareGalleryEndingVisit
        // refuses.
        for (int i = 0; i < kEndingCount; ++i) {
            if (endingTable[i].titleLine == titleLine) return i;
        }
        return -1;
    }

    testsupport::FileLayerSandbox files;
    MsgData* savedMsg = nullptr;
    std::unique_ptr<MemoryImage> image;
    std::unique_ptr<testsupport::GameStateParts> parts = std::make_unique<testsupport::GameStateParts>();
};

TEST_F(GalleryEndingVisitTest, EndingThirteenVisitsItsOwnMap) {
    PlayData& play = parts->play;
    // The state is made dirty first, so the zeros expected below prove a reset and not just
    // untouched defaults.
    play.vars[5] = 77;
    play.partyOrder[5] = 3;
    play.entryX = 40;
    // Fills 32 bytes from 0x2E0F0 to 0x2E10F. The visit clears the first 16, up to 0x2E0FF, so the
    // byte at 0x2E100 must still read 0xAA.
    image->fill(0x2E0F0, 0xAA, 0x20);
    const int ending = endingOf(38);
    ASSERT_GE(ending, 0);
    ASSERT_TRUE(prepareGalleryEndingVisit(parts->common, image.get(), ending));
    EXPECT_EQ(play.mapId, 593);
    EXPECT_EQ(play.vars[0], 212);
    EXPECT_EQ(play.vars[5], 0) << "a new game clears the play variables";
    const int party[9] = {0, 1, 2, 128, 128, 128, 128, 128, 128};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(play.partyOrder[i], party[i]) << i;
    EXPECT_EQ(play.entryX, 0);
    EXPECT_EQ(play.entryY, 0);
    for (uint32_t a = 0x2E0F0; a < 0x2E100; ++a) EXPECT_EQ(image->read8(a), 0u);
    EXPECT_EQ(image->read8(0x2E100), 0xAAu) << "only sixteen bytes are cleared";
    EXPECT_EQ(parts->common.names.names[0], "Alpha");
    EXPECT_EQ(parts->common.names.names[7], "Hotel");
    // Ten names are made from eight lines: entries 8 and 9 repeat the first two, Alpha and Bravo.
    EXPECT_EQ(parts->common.names.names[8], "Alpha") << "languages other than Japanese keep the name";
    EXPECT_EQ(parts->common.names.names[9], "Bravo");
}

TEST_F(GalleryEndingVisitTest, VisitRowsSetTheirVariablesAndParty) {
    struct Case {
        int titleLine;
        int story;
        int var;
        int value;
        int party[4];
    };
    const Case cases[] = {
        {29, 40, 85, 132, {0, 1, 128, 128}}, {34, 135, -1, 0, {0, 4, 2, 128}}, {35, 144, 320, 3, {0, 1, 2, 128}},
        {41, 215, 109, 128, {0, 1, 2, 6}},   {46, 215, 109, 128, {1, 2, 3, 128}},
    };
    for (const Case& c : cases) {
        // New state for every row, so a variable or party member set by one visit cannot make the
        // next row pass.
        auto fresh = std::make_unique<testsupport::GameStateParts>();
        ASSERT_TRUE(prepareGalleryEndingVisit(fresh->common, image.get(), endingOf(c.titleLine))) << c.titleLine;
        EXPECT_EQ(fresh->play.vars[0], c.story) << c.titleLine;
        if (c.var >= 0) {
            EXPECT_EQ(fresh->play.vars[c.var], c.value) << c.titleLine;
        }
        for (int i = 0; i < 4; ++i) EXPECT_EQ(fresh->play.partyOrder[i], c.party[i]) << c.titleLine << " slot " << i;
        EXPECT_EQ(fresh->play.mapId, 82) << c.titleLine;
    }
    EXPECT_EQ(parts->play.vars[84], 0);
}

TEST_F(GalleryEndingVisitTest, AnEndingWithoutVisitStopsAfterTheNewGame) {
    EXPECT_EQ(findGalleryEndingVisit(27), nullptr);
    EXPECT_EQ(findGalleryEndingVisit(47), nullptr);
    parts->play.vars[0] = 99;
    // A refused ending still starts a new game first: vars[0] drops from 99 to 0 and the party
    // place reads 128. A caller that gets false must therefore not expect its old state to be
    // intact.
    EXPECT_FALSE(prepareGalleryEndingVisit(parts->common, image.get(), -1));
    EXPECT_FALSE(prepareGalleryEndingVisit(parts->common, image.get(), kEndingCount));
    EXPECT_EQ(parts->play.vars[0], 0);
    EXPECT_EQ(parts->play.mapId, 82);
    EXPECT_EQ(parts->play.partyOrder[0], 128);
}

TEST_F(GalleryEndingVisitTest, EveryEndingOfTheTableHasAVisit) {
    for (int i = 0; i < kEndingCount; ++i) {
        // Guards the link between two tables: an ending added to endingTable without a visit row
        // would fail here with its index.
        EXPECT_NE(findGalleryEndingVisit(endingTable[i].titleLine), nullptr) << i;
    }
}

TEST_F(GalleryEndingVisitTest, EndingTitlesComeFromTheEndingTexts) {
    std::string text;
    // Each line is a number, a comma and a title, and only the part after the comma is returned.
    // The argument of getEndingTitle is a table row, whose titleLine then selects the text line.
    for (int line = 0; line < 50; ++line) text += std::to_string(line) + ",Ending title " + std::to_string(line) + "\n";
    files.folder.write("Localize/en/msg/ex_ending.txt", text);
    // Loaded again because SetUp read the messages before this file existed.
    msgData->load();
    EXPECT_EQ(getEndingTitle(endingOf(38)), "Ending title 38");
    EXPECT_EQ(getEndingTitle(-1), "");
    EXPECT_EQ(getEndingTitle(kEndingCount), "");
}

}  // namespace
