// A running tech page on a small game: characters 0, 1 and 2 in front and 4
// in the first reserve slot; character 1 has learned two healing techs (one
// member, the whole party) and its next tech is listed; a double tech of
// characters 0 and 1 and one of 1 and 4 (the reserve member).
#pragma once

#include "core/state/TechListEntry.h"
#include "tests/menu/ItemPageFixture.h"

namespace techpagetest {

constexpr uint8_t kNo = TechListEntry::kNone;
constexpr int kHealOne = 9;     // character 1, one member, MP 5
constexpr int kHealAll = 10;    // character 1, the whole party, MP 6
constexpr int kNextTech = 11;   // character 1's next tech
constexpr int kDoubleA = 57;    // characters 0 and 1, not usable outside battle
constexpr int kDoubleB = 58;    // characters 1 and 4
// The caster's status value 3 and the techs' power: every heal is 5 x 10.
constexpr int kCasterStatus = 5;
constexpr int kHealPower = 10;

class TechPageTest : public itempagetest::ItemPageTest {
protected:
    void SetUp() override {
        ItemPageTest::SetUp();
        for (const char* name : {"tech", "tec_mes"}) writeNumberedMessages(name, name, 120);
        writeNumberedMessages("menu", "menu", 200);
        loadMessages();
        for (int p = 1; p <= 3; ++p) {
            pagertest::addFrame("menu/WazaNinzuu" + std::to_string(p), 40, 20);
            pagertest::addFrame("menu/WazaNinzuuUnselected" + std::to_string(p), 40, 20);
        }
        pagertest::addFrame("menu/GWin3", 90, 34);
        pagertest::addFrame("menu/finger", 16, 16);
        CommonData& common = work->commonData;
        TechnicDataTables& t = common.technicTables;
        t.technicBase.rows.assign(117, {});
        t.technicData0.rows.assign(117, {});
        t.technicData1.rows.assign(117, {});
        t.technicMp.assign(128, 0);
        for (size_t i = 0; i < t.technicMp.size(); ++i) t.technicMp[i] = static_cast<uint8_t>(i);
        t.technicMembers[1] = {1, kNo, kNo};
        t.technicMembers[2] = {0, 1, kNo};
        t.technicMembers[3] = {1, 4, kNo};
        // Member row, MP indices, parts, byte 14 bit 0: works outside battle.
        t.technicBase.rows[kHealOne] = {1, 0, 0, 0, 0, 5, 0x7F, 0x7F, 0, 0, 0, kHealOne, kNo, kNo, 1};
        t.technicBase.rows[kHealAll] = {1, 0, 0, 0, 0, 6, 0x7F, 0x7F, 0, 0, 0, kHealAll, kNo, kNo, 1};
        t.technicBase.rows[kDoubleA] = {2, 0, 0, 0, 0, 3, 4, 0x7F, 0, 0, 0, 1, kHealOne, kNo, 0};
        t.technicBase.rows[kDoubleB] = {3, 0, 0, 0, 0, 2, 2, 0x7F, 0, 0, 0, kHealOne, 33, kNo, 0};
        t.technicMp[0x7F] = 0;
        t.technicData1.rows[kHealAll][0] = 1;  // the whole party
        t.technicData0.rows[kHealOne][1] = kHealPower;
        t.technicData0.rows[kHealAll][1] = kHealPower;
        common.startRecord[8] = 0xC0;   // character 1: techs 9 and 10
        common.startRecord[14] = 0xC0;  // doubles 57 and 58
        // Characters 0, 2, ... have their first tech gated: no single page.
        for (int c : {0, 2, 3, 4, 5, 6}) t.technicBase.rows[static_cast<size_t>(8 * c + 1)][0] = 0x80;
        for (uint8_t& r : common.randomTable) r = 0;
        common.characters[1].status()[3] = kCasterStatus;
        work->playData.partyOrder[3] = 4;
    }
};

}  // namespace techpagetest
