// The staff roll's file splitting, line kinds and clear bookkeeping; the
// clear-result save's rules and its dialog chain driven by a script; the
// opening credits' line positions and page limit.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/MsgData.h"
#include "core/files/FileAccess.h"
#include "core/state/CommonData.h"
#include "core/state/GameWork.h"
#include "core/save/SaveData.h"
#include "core/tables/StaticTables.h"
#include "engine/events/EventDispatcher.h"
#include "event/ending/ClearResultRules.h"
#include "event/ending/OpeningCreditTables.h"
#include "event/ending/SaveEndingResultScene.h"
#include "event/ending/SceneSpecialEventOpStaffRoll.h"
#include "event/ending/StaffRollRules.h"
#include "event/ending/StaffRollScene.h"
#include "tests/ui/MenuFixture.h"
#include "ui/input/PadButton.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/InputGlyph.h"
#include "ui/widgets/UiHelpers.h"
#include "tests/support/FileLayerSandbox.h"
#include "tests/ui/EngineScene.h"

namespace {

// Passes the byte count along with the pointer, so the splitter works from a length and an empty
// string is a valid input.
std::vector<std::string> split(const std::string& text) {
    return staffroll::splitLines(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

TEST(StaffRollText, LinesEndAtAnyBreakAndTheLastUnbrokenLineIsDropped) {
    // Expected by the first four cases, which differ only in their breaks. ">C" is missing because
    // no break follows it, and "" is the blank line between two breaks; CR LF therefore has to
    // count as one break, or further blank lines would appear.
    const std::vector<std::string> rows = {"A", "", "=B"};
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"CR LF", "A\r\n\r\n=B\r\n>C", rows},
        {"LF", "A\n\n=B\n>C", rows},
        {"CR", "A\r\r=B\r>C", rows},
        {"mark", "\xEF\xBB\xBF" "A\r\n\r\n=B\r\n>C", rows},
        {"all broken", "A\n>\n", {"A", ">"}},
        {"no break", "only", {}},
        {"empty", "", {}},
        {"mark only", "\xEF\xBB\xBF", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(split(c.text), c.lines) << c.name;
    // A null buffer must yield no lines even when the length claims five bytes; the pointer has to
    // be tested before anything is read.
    EXPECT_TRUE(staffroll::splitLines(nullptr, 5).empty());
}

TEST(StaffRollText, LineKinds) {
    struct Case {
        const char* line;
        const char* text;
        float anchorX;
        float x;
        int red;
    };
    // The first character selects the style and is stripped once only, so "==X" keeps its second
    // "=". The x values follow the anchor across a column 192 wide: 272 + 192 * 0.5 = 368 and 272
    // + 192 * 1 = 464. All of them are exact in a float, which is why plain equality works below.
    for (const Case c : {Case{"A", "A", 0.0f, 272.0f, 30}, Case{"=B", "B", 0.5f, 368.0f, 30},
                         Case{">C", "C", 1.0f, 464.0f, 255}, Case{">", "", 1.0f, 464.0f, 255},
                         Case{"==X", "=X", 0.5f, 368.0f, 30}}) {
        const staffroll::LineStyle s = staffroll::styleLine(c.line);
        EXPECT_EQ(s.text, c.text) << c.line;
        EXPECT_EQ(s.anchorX, c.anchorX) << c.line;
        EXPECT_EQ(s.x, c.x) << c.line;
        EXPECT_EQ(s.colour.r, c.red) << c.line;
    }
}

// Points the global gameWork at a fixture-owned GameWork for the length of one test. The old
// pointer is taken in the initialiser list, before the body overwrites it, and is put back in the
// destructor body, before the member it pointed to is destroyed.
class StaffRollClearTest : public ::testing::Test {
protected:
    StaffRollClearTest() : savedWork(gameWork) {
        gameWork = &work;
        // The common data reaches the play data through this pointer, so it has to be wired up by
        // hand before any rule that follows it is called.
        work.commonData.playData = &work.playData;
    }
    ~StaffRollClearTest() override { gameWork = savedWork; }
    // Fills the whole party order with 128, a value that is neither 0 nor 6, so character 6 is
    // present only when asked for. It goes in the fifth place, so a lookup that checked only the
    // front of the party would miss it.
    void party(bool withSix) {
        for (int32_t& m : work.playData.partyOrder) m = 128;
        work.playData.partyOrder[0] = 0;
        if (withSix) work.playData.partyOrder[4] = 6;
    }
    testsupport::FileLayerSandbox sandbox;
    GameWork work;
    GameWork* savedWork;
};

TEST_F(StaffRollClearTest, TheEndingSetsTheBitOfItsTableRow) {
    struct Case {
        int ending;
        int variable109;
        bool six;
        int line;
    };
    for (const Case c : {Case{1, 78, true, 39}, Case{1, 78, false, 40}, Case{1, 0, true, 41}, Case{1, 0, false, 42},
                         Case{2, 78, true, 43}, Case{2, 5, false, 46}, Case{3, 0, true, 28}, Case{7, 78, true, 32},
                         Case{13, 78, false, 38}, Case{0, 78, true, -1}, Case{14, 78, true, -1}}) {
        EXPECT_EQ(staffroll::endingTitleLine(c.ending, c.variable109, c.six), c.line) << c.ending;
        // Cleared for each case because finishClear adds to this mask; a bit left by an earlier
        // ending would break the exact comparison below.
        work.commonData.configData.endingsReached = 0;
        work.commonData.commonBlock[66] = c.ending;
        // Five earlier clears keep finishClear off its first-clear branch, which would return 0
        // and alter the map and the ending byte.
        work.commonData.names.clearCount() = 5;
        work.playData.vars[109] = c.variable109;
        party(c.six);
        EXPECT_EQ(staffroll::finishClear(work.commonData, work.playData), 1);
        const EndingEntry* entry = c.line >= 0 ? findEndingByTitleLine(c.line) : nullptr;
        // An ending without a title line has no table row, so the mask must stay 0 while
        // finishClear still counts the clear and returns 1.
        const uint32_t expected = entry != nullptr ? 1u << entry->index : 0u;
        EXPECT_EQ(work.commonData.configData.endingsReached, expected) << "ending " << c.ending;
    }
    // The rows the table maps: ending 1 rows 0-3, 2 rows 4-7, 3-13 rows e + 5.
    work.commonData.configData.endingsReached = 0;
    // Checks against a literal bit, 7 + 5 = 12, so that a wrong index in the table cannot cancel
    // itself out as it could in the loop, where the expected value comes from the same table.
    work.commonData.commonBlock[66] = 7;
    staffroll::finishClear(work.commonData, work.playData);
    EXPECT_EQ(work.commonData.configData.endingsReached, 1u << 12);
}

TEST_F(StaffRollClearTest, FirstClearGoesBackToTheFieldExceptForEndingThirteen) {
    struct Case {
        int ending;
        int clearsBefore;
        int result;
        int clearsAfter;
    };
    // Result 0 means back to the field and needs both a count of 0 beforehand and an ending other
    // than 13. Ending 0 follows the ordinary first-clear path. The count stops at 99, so the case
    // with 99 clears stays at 99.
    for (const Case c : {Case{1, 0, 0, 1}, Case{2, 0, 0, 1}, Case{13, 0, 1, 1}, Case{1, 1, 1, 2}, Case{5, 99, 1, 99},
                         Case{0, 0, 0, 1}}) {
        work.commonData.commonBlock[66] = c.ending;
        work.commonData.names.clearCount() = c.clearsBefore;
        // The first-clear branch writes both this variable and the map, so they are reset each
        // time; otherwise the check that the map is still 3 would see the previous case's 0x1F0.
        work.playData.vars[506] = 0;
        work.playData.mapId = 3;
        EXPECT_EQ(staffroll::finishClear(work.commonData, work.playData), c.result) << c.ending;
        EXPECT_EQ(work.commonData.names.clearCount(), c.clearsAfter);
        if (c.result == 0) {
            EXPECT_EQ(work.playData.mapId, 0x1F0);
            EXPECT_EQ(work.playData.vars[506] & 1, 1);
            // The result dialogs read this bit later: a stored 0x83 brings up the first-clear
            // notice and is then reduced to 3.
            EXPECT_EQ(work.commonData.commonBlock[66] & 0x80, 0x80);
        } else {
            EXPECT_EQ(work.playData.mapId, 3);
        }
    }
}

// Clear-result rules on an in-memory slot store with a failing-write switch.
class ClearResultTest : public StaffRollClearTest {
protected:
    // Builds the load and save callbacks over the slots map, with 0 for success and 1 for failure.
    // Loading an absent slot fails and leaves the output untouched. Both lambdas capture this, so
    // the store must not outlive the fixture, and failWrites is read at the time of each write.
    clearresult::SlotStore store() {
        return {[this](int slot, SaveData& out) {
                    auto it = slots.find(slot);
                    if (it == slots.end()) return 1;
                    out = *it->second;
                    return 0;
                },
                [this](int slot, const SaveData& in) {
                    if (failWrites) return 1;
                    // Each write installs a new SaveData object, so a pointer taken before the
                    // write still shows the old contents; tests have to look the slot up again.
                    slots[slot] = std::make_shared<SaveData>(in);
                    return 0;
                }};
    }
    std::map<int, std::shared_ptr<SaveData>> slots;
    bool failWrites = false;
};

TEST_F(ClearResultTest, SlotTestIsUnsignedAndCountsRiseOnlyOnAWrite) {
    for (const int slot : {0, 7, 19}) EXPECT_TRUE(clearresult::writesStraightIntoSlot(slot));
    // Only 0 to 19 are direct slots. -1 must fall outside along with 20 and 255, which a signed
    // "less than 20" test alone would get wrong.
    for (const int slot : {20, -1, 255}) EXPECT_FALSE(clearresult::writesStraightIntoSlot(slot));
    // Ending 0 is presented as 1, and the 0x80 flag is removed before use, so 0x85 gives 5.
    EXPECT_EQ(clearresult::endingNumber(0), 1);
    EXPECT_EQ(clearresult::endingNumber(0x85), 5);

    slots[7] = std::make_shared<SaveData>();
    work.commonData.names.clearCount() = 3;
    work.commonData.names.clearSaveCount = 4;
    work.commonData.commonRecord[43] = 0;
    failWrites = true;
    EXPECT_FALSE(clearresult::writeClearToSlot(work.commonData, 7, 5, store()));
    // The failure is repeated to show that nothing accumulates: a count raised before the write
    // and never restored would be 6 by now instead of 4.
    EXPECT_FALSE(clearresult::writeClearToSlot(work.commonData, 7, 5, store()));
    EXPECT_EQ(work.commonData.names.clearSaveCount, 4) << "failed writes leave the count alone";
    failWrites = false;
    ASSERT_TRUE(clearresult::writeClearToSlot(work.commonData, 7, 5, store()));
    EXPECT_EQ(work.commonData.names.clearSaveCount, 5);
    EXPECT_EQ(slots[7]->names.clearSaveCount, 5);
    EXPECT_EQ(slots[7]->names.clearCount(), 3);
    // The slot holds variable 507 at (507 + 512) % 1024 = 1019, while the running play data uses
    // index 507 itself. The 0x45 is not built from the ending number: ending 5 here and ending 4
    // in the dialog tests give the same bits. Masking lets other bits of the variable differ.
    EXPECT_EQ(slots[7]->vars[(507 + 512) % 1024] & 0x45, 0x45);
    EXPECT_FALSE(clearresult::writeClearToSlot(work.commonData, 8, 5, store())) << "a missing slot is not written";

    // At 99 the write still succeeds, but the count no longer rises.
    work.commonData.names.clearSaveCount = 99;
    ASSERT_TRUE(clearresult::writeClearToSlot(work.commonData, 7, 5, store()));
    EXPECT_EQ(work.commonData.names.clearSaveCount, 99);
}

TEST_F(ClearResultTest, ClearItemOfEndingThirteen) {
    struct Case {
        const char* name;
        int inInventory;  // count of item 96 in slot 2
        int weapon;
        int freeSlots;    // empty slots among the searched ones
        bool notice;
        bool added;
    };
    // Having the item in the inventory or equipped as a weapon suppresses both the notice and the
    // addition. With no room the notice still appears although nothing is added, so the notice
    // must not be taken as proof that the item was stored.
    for (const Case c : {Case{"absent", 0, 1, 5, true, true}, Case{"held", 1, 1, 5, false, false},
                         Case{"equipped", 0, 96, 5, false, false}, Case{"no room", 0, 1, 0, true, false}}) {
        for (int i = 0; i < 347; ++i) {
            // Only the first 111 entries are searched. With freeSlots 5, entries 0 to 105 are used
            // and 106 to 110 are free; with 0, entries 0 to 110 are used and those from 111 on are
            // empty, yet the item must not land there.
            const int used = i < 111 - c.freeSlots ? 1 : 0;
            work.commonData.inventory[i] = {used, used, 0};
        }
        if (c.inInventory > 0) work.commonData.inventory[2] = {96, c.inInventory, 0};
        work.commonData.characters[0].weapon() = c.weapon;
        EXPECT_EQ(clearresult::needsItemNotice(work.commonData, 13), c.notice) << c.name;
        EXPECT_FALSE(clearresult::needsItemNotice(work.commonData, 12)) << c.name;

        // The slot starts with the same inventory and weapon as the running game, so the outcome
        // does not depend on which of the two copies a rule consults.
        auto saved = std::make_shared<SaveData>();
        for (int i = 0; i < 347; ++i) saved->inventory[i] = work.commonData.inventory[i];
        saved->characters[0].weapon() = c.weapon;
        slots[3] = saved;
        // Bit 0 of this record is set when the item is added. Without the reset, the bit from the
        // first case would carry over into the cases that expect 0.
        work.commonData.commonRecord[43] = 0;
        ASSERT_TRUE(clearresult::writeClearToSlot(work.commonData, 3, 13, store())) << c.name;
        int found = 0;
        // Counts matches rather than stopping at the first, so a second copy given to a player who
        // already holds one shows up as 2. The equipped case expects 0, since the weapon is not an
        // inventory entry.
        for (int i = 0; i < 111; ++i) found += slots[3]->inventory[i].id == 96 ? 1 : 0;
        EXPECT_EQ(found, c.added || c.inInventory > 0 ? 1 : 0) << c.name;
        EXPECT_EQ(work.commonData.commonRecord[43] & 1, c.added ? 1 : 0) << c.name;
        EXPECT_EQ(slots[3]->commonRecord[43], work.commonData.commonRecord[43]) << "the flag record is copied";
    }
}

TEST(ClearResultText, ResultLine) {
    // The ending number is padded to two digits but the clear count is not. A backslash separates
    // the title from the second part; the title tests search for it to find where the title stops.
    EXPECT_EQ(clearresult::resultText("End ", 1, "Title", "Clears", 2, "times"), "End 01 Title\\Clears 2 times");
}

// The dialog chain with scripted answers.
class ScriptedResultScene : public SaveEndingResultScene {
public:
    // Continues at once instead of waiting for a button, so the chain runs inside startPrompts
    // until it needs an answer it does not have or reaches a timed step.
    void showNotice(const std::string& text, std::function<void()> next) override {
        log.push_back("notice");
        notices.push_back(text);
        next();
    }
    void askYesNo(const std::string&, std::function<void(int)> next) override {
        log.push_back("ask");
        if (answers.empty()) return;  // the script ends here
        // The answer, 0 for yes and 1 for no, is removed before next runs, because next can ask
        // the following question from inside this call and must find the following answer at the
        // front.
        const int a = answers.front();
        answers.pop_front();
        next(a);
    }
    // Records the outcome instead of acting on it: 0 when the save screen is wanted, 1 when the
    // chain goes on to the title.
    void report(int result) override { results.push_back(result); }
    bool writeClear() override {
        log.push_back("write");
        return writeSucceeds;
    }
    std::deque<int> answers;
    std::vector<std::string> log;
    std::vector<std::string> notices;
    std::vector<int> results;
    bool writeSucceeds = true;
};

// Hosts a scripted chain in a running scene. The defaults, 2 clears and ending 4 without the 0x80
// flag, produce neither the first-clear notice nor the item notice, leaving just the result notice
// before the first question.
class ClearResultChainTest : public uitest::EngineScene {
protected:
    void SetUp() override {
        EngineScene::SetUp();
        savedWork = gameWork;
        gameWork = &work;
        work.commonData.playData = &work.playData;
        work.commonData.names.clearCount() = 2;
        work.commonData.commonBlock[66] = 4;
        chain = new ScriptedResultScene();
        chain->autorelease();
        scene->addChild(chain);
        // The chain is made with plain new and its init is not called here, so the container has
        // to be supplied by the fixture.
        chain->container = cocos2d::Node::create();
        chain->addChild(chain->container);
    }
    void TearDown() override {
        gameWork = savedWork;
        EngineScene::TearDown();
    }
    GameWork work;
    GameWork* savedWork = nullptr;
    ScriptedResultScene* chain = nullptr;
};

TEST_F(ClearResultChainTest, SlotSevenIsWrittenWithoutTheSaveScreen) {
    work.commonData.currentSlot = 7;
    // A direct slot takes two yes answers before it writes; the save-screen route in the next test
    // needs only one.
    chain->answers = {0, 0};
    chain->startPrompts();
    EXPECT_EQ(chain->log, (std::vector<std::string>{"notice", "ask", "ask", "write"}));
    EXPECT_TRUE(chain->results.empty()) << "the saving messages run before the title";
    // The title is reported only after timed messages, so frames have to pass before the result
    // appears.
    frame(90);
    EXPECT_EQ(chain->results, std::vector<int>{1});
}

TEST_F(ClearResultChainTest, OtherSlotsPushTheSaveScreenAndResumeOnItsEvent) {
    for (const int slot : {20, -1}) {
        chain->log.clear();
        chain->results.clear();
        // Cleared so that an outcome received in the previous round cannot decide this one.
        chain->saveLoadResult = 0;
        work.commonData.currentSlot = slot;
        chain->answers = {0};
        chain->startPrompts();
        EXPECT_EQ(chain->results, std::vector<int>{0}) << slot;
        EXPECT_EQ(work.playData.vars[507], 0x45) << "the game became the clear result";

        // Left without saving: the question again.
        int value = 0;
        // The event carries a pointer to an int. Dispatch is synchronous, so the address of a
        // local is valid for as long as a listener runs.
        director()->getEventDispatcher()->dispatchCustomEvent("saveLoadEvent", &value);
        chain->answers = {1, 0};
        // Stands in for the save screen being popped. The event has to arrive first, because the
        // resumed chain picks its next step from the result delivered by it: 0 asks again,
        // non-zero goes to the title.
        chain->onEnter();
        EXPECT_EQ(chain->results, (std::vector<int>{0, 1})) << "no, then yes to skipping: the title";
    }
    // Saved: straight to the title with the return code set.
    work.commonData.currentSlot = 20;
    chain->results.clear();
    chain->answers = {0};
    chain->startPrompts();
    int saved = 0x100;  // read as a whole int: a value with a zero low byte still means saved
    director()->getEventDispatcher()->dispatchCustomEvent("saveLoadEvent", &saved);
    chain->onEnter();
    frame(2);
    EXPECT_EQ(chain->results, (std::vector<int>{0, 1}));
    EXPECT_EQ(work.commonData.titleReturnCode, 3);
}

TEST_F(ClearResultChainTest, FailedWriteAndDecliningComeBackToTheQuestion) {
    work.commonData.currentSlot = 7;
    chain->writeSucceeds = false;
    // Two yes answers reach the write, which fails and shows a notice. The question returns, is
    // declined, and so is the offer to skip, which leads back to the question once more. With four
    // answers used up, the fifth question ends the script.
    chain->answers = {0, 0, 1, 1};
    chain->startPrompts();
    EXPECT_EQ(chain->log,
              (std::vector<std::string>{"notice", "ask", "ask", "write", "notice", "ask", "ask", "ask"}));
    EXPECT_TRUE(chain->results.empty());
}

TEST_F(ClearResultChainTest, FirstClearAndItemNotices) {
    // No answers are queued in this test, so each run stops at its first question and the log
    // holds just the notices before it.
    work.commonData.names.clearCount() = 1;
    work.commonData.commonBlock[66] = 0x83;
    chain->startPrompts();
    EXPECT_EQ(chain->log, (std::vector<std::string>{"notice", "notice", "ask"})) << "first clear, then the result";
    // The first-clear flag is used up when shown. The next run still has a clear count of 1 but no
    // flag, and the first-clear notice does not appear.
    EXPECT_EQ(work.commonData.commonBlock[66], 3);

    chain->log.clear();
    work.commonData.commonBlock[66] = 13;
    chain->startPrompts();
    EXPECT_EQ(chain->log, (std::vector<std::string>{"notice", "notice", "ask"})) << "result, then the item";
    EXPECT_EQ(chain->endingNumber, 13);

    chain->log.clear();
    work.commonData.commonBlock[66] = 0;
    work.commonData.names.clearCount() = 4;
    chain->startPrompts();
    EXPECT_EQ(chain->endingNumber, 1) << "ending 0 shows as ending 01";
}

// The ending titles: line n of the title file reads "Title n".
class ClearResultTitleTest : public ClearResultChainTest {
protected:
    void SetUp() override {
        ClearResultChainTest::SetUp();
        std::string titles;
        // Fifty rows cover the title lines looked up below, the highest being 42 + 2 = 44, and
        // each title carries its own row number, so a wrong lookup is readable in the failure
        // message.
        for (int n = 0; n < 50; ++n) titles += std::to_string(n) + ",Title " + std::to_string(n) + "\n";
        // The file must exist before the store loads, and the global is switched only once loading
        // is done.
        sandbox.folder.write(getLocalizeFolder() + MsgData::fileNameOfSlot(15), titles);
        savedStore = msgData;
        store.load();
        msgData = &store;
    }
    void TearDown() override {
        msgData = savedStore;
        ClearResultChainTest::TearDown();
    }
    testsupport::FileLayerSandbox sandbox;
    MsgData store;
    MsgData* savedStore = nullptr;
};

TEST_F(ClearResultTitleTest, TheResultNamesTheEndingAsTheStaffRollRecordedIt) {
    // Endings 1 and 2 are named by the variant reached (play variable 109
    // other than 78: + 2; character 6 not in the party: + 1); the others by
    // their own line.
    struct Case {
        int ending;
        int variable109;
        bool character6;
        const char* title;
    };
    for (const Case c : {Case{1, 78, true, "Title 39"}, Case{1, 5, false, "Title 42"}, Case{2, 78, false, "Title 44"},
                         Case{5, 5, false, "Title 30"}, Case{13, 78, true, "Title 38"}}) {
        chain->notices.clear();
        work.commonData.commonBlock[66] = c.ending;
        work.playData.vars[109] = c.variable109;
        for (int32_t& member : work.playData.partyOrder) member = 1;
        if (c.character6) work.playData.partyOrder[4] = 6;
        chain->startPrompts();
        ASSERT_FALSE(chain->notices.empty());
        // The result notice comes first because the flag for a first clear is not set; for ending
        // 13 the item notice follows it.
        const std::string& result = chain->notices.front();
        // Searching for the title together with the backslash requires the title to end there, so
        // a longer one with the same beginning does not match.
        EXPECT_NE(result.find(std::string(c.title) + "\\"), std::string::npos) << c.ending << ": " << result;
    }
}

// Keeps the reported results in a list so that a test can tell whether and how often the roll
// ended.
class RecordingStaffRoll : public StaffRollScene {
public:
    void report(int result) override { results.push_back(result); }
    std::vector<int> results;
};

class StaffRollSceneTest : public menutest::MenuTest {
protected:
    void SetUp() override {
        MenuTest::SetUp();
        savedWork = gameWork;
        gameWork = &work;
        work.commonData.playData = &work.playData;
        // With three earlier clears the roll ends with result 1; a count of 0 would take the
        // first-clear path and report 0.
        work.commonData.names.clearCount() = 3;
        work.commonData.commonBlock[66] = 5;
    }
    void TearDown() override {
        gameWork = savedWork;
        MenuTest::TearDown();
    }
    testsupport::FileLayerSandbox sandbox;
    GameWork work;
    GameWork* savedWork = nullptr;
};

TEST_F(StaffRollSceneTest, DecideSkipsOnlyAfterTheLabelHasFadedIn) {
    auto* roll = new RecordingStaffRoll();
    ASSERT_TRUE(roll->init());
    roll->autorelease();
    scene->addChild(roll);
    frame(60);
    press(PadButton::kDecide);
    // Released so that the later press is a new one and not a button still held from the first
    // attempt.
    release(PadButton::kDecide);
    EXPECT_TRUE(roll->results.empty()) << "decide in the first 5 s does nothing";
    // 60 + 250 = 310 frames in all, just past the 300 that make up 5 seconds at 60 frames per
    // second.
    frame(4 * 60 + 10);
    press(PadButton::kDecide);
    EXPECT_EQ(roll->results, std::vector<int>{1}) << "a later decide ends the roll with the clear recorded";
    EXPECT_EQ(work.commonData.names.clearCount(), 4);
    EXPECT_EQ(work.commonData.configData.endingsReached, 1u << 10);
}

// The skip's sign under the roll's skip button, or null.
InputGlyph* skipSign(StaffRollScene* roll) {
    InputGlyph* sign = nullptr;
    // The button may not exist yet, and the walk below needs a root node.
    if (roll->skipButton == nullptr) return nullptr;
    forEachNodeRecursive(roll->skipButton, [&sign](cocos2d::Node* node) {
        if (auto* glyph = dynamic_cast<InputGlyph*>(node)) sign = glyph;
    });
    return sign;
}

// The skip names the button that skips: the key's cap for a keyboard
// player, the pad's glyph otherwise; it fades in with the word.
TEST_F(StaffRollSceneTest, TheSkipSignNamesTheDecideButtonOfThePlayersHand) {
    for (const bool keyboard : {true, false}) {
        SCOPED_TRACE(keyboard ? "keyboard" : "pad");
        // Set before init, so the roll is built with the right input device already in place.
        pad.keyboard = keyboard;
        auto* roll = new RecordingStaffRoll();
        ASSERT_TRUE(roll->init());
        roll->autorelease();
        scene->addChild(roll);
        frame();
        InputGlyph* sign = skipSign(roll);
        ASSERT_NE(sign, nullptr) << "the skip names no button";
        EXPECT_EQ(sign->showsKeyCap(), keyboard);
        // The pad's glyph needs the menu's sprite sheet, which this sandbox
        // lacks; the key cap is drawn without it.
        if (keyboard) {
            ASSERT_NE(sign->sign(), nullptr);
            // The displayed opacity includes what is inherited from parent nodes, so this also
            // holds when the fade is applied to the button rather than to the sign.
            EXPECT_EQ(sign->sign()->getDisplayedOpacity(), 0) << "shown before the skip";
            frame(5 * 60 + 10);
            EXPECT_EQ(sign->sign()->getDisplayedOpacity(), 255) << "not shown with the skip";
        }
        // Takes the roll out of the scene so that the next round runs with its own roll alone.
        roll->removeFromParent();
    }
}

// Supplies the GameWork whose creditPage the credits scene reads and advances, and restores the
// global afterwards.
class OpeningCreditsTest : public uitest::EngineScene {
protected:
    void SetUp() override {
        EngineScene::SetUp();
        savedWork = gameWork;
        gameWork = &work;
    }
    void TearDown() override {
        gameWork = savedWork;
        EngineScene::TearDown();
    }
    GameWork work;
    GameWork* savedWork = nullptr;
};

TEST_F(OpeningCreditsTest, PageThreeLabelsAndThePageLimit) {
    const cocos2d::Vec2 expected[3] = {{159.375f, 195.0f}, {181.875f, 178.33f}, {181.875f, 155.0f}};
    work.commonData.creditPage = 3;
    cocos2d::Node* node = cocos2d::Node::create();
    SceneSpecialEventOpStaffRoll* credits = SceneSpecialEventOpStaffRoll::create();
    ASSERT_NE(credits, nullptr);
    EXPECT_EQ(work.commonData.creditPage, 4) << "the page index moves on at every opening";
    credits->buildCreditPage(node);  // page 4 now: its four lines
    EXPECT_EQ(node->getChildrenCount(), 4u);
    // The page is read from the shared index when the lines are built, so the same scene object
    // can be sent back to page 3.
    work.commonData.creditPage = 3;
    cocos2d::Node* pageThree = cocos2d::Node::create();
    credits->buildCreditPage(pageThree);
    ASSERT_EQ(pageThree->getChildrenCount(), 3u);
    for (int i = 0; i < 3; ++i) {
        const cocos2d::Vec2 at = pageThree->getChildren().at(static_cast<size_t>(i))->getPosition();
        // A tolerance is used because 178.33 is a rounded position.
        EXPECT_NEAR(at.x, expected[i].x, 0.01f) << i;
        EXPECT_NEAR(at.y, expected[i].y, 0.01f) << i;
    }
    for (int page = 0; page < openingcredits::kPages; ++page) {
        for (int k = 0; k < openingcredits::kLineCounts[page]; ++k) {
            // Holds each credit line to 19 bytes; size() counts bytes, so a multi-byte character
            // uses up more than one.
            EXPECT_LE(std::string(openingcredits::kLineTexts[page][k]).size(), 19u);
        }
    }

    // A sixth opening shows nothing and the index stays put.
    work.commonData.creditPage = 5;
    SceneSpecialEventOpStaffRoll* sixth = SceneSpecialEventOpStaffRoll::create();
    ASSERT_NE(sixth, nullptr);
    EXPECT_EQ(work.commonData.creditPage, 5);
    cocos2d::Node* none = cocos2d::Node::create();
    sixth->buildCreditPage(none);
    EXPECT_EQ(none->getChildrenCount(), 0u);
}

}  // namespace
