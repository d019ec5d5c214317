// A running standard item or equipment page on a small game: three members,
// a few items whose records say what they do, message files whose lines name
// themselves, and the pictures the pagers need.
#pragma once

#include <string>

#include "core/state/ItemSlot.h"
#include "core/state/PlayData.h"
#include "sound/game/SoundPort.h"
#include "tests/menu/SaveLoadPageFixture.h"
#include "tests/ui/PagerFrames.h"

namespace itempagetest {

// Items by index: a herb (30 HP), a tonic (HP and MP), an elixir for the
// whole party and a capsule; two swords of different power.
constexpr int32_t kHerb = 0x4001;
constexpr int32_t kTonic = 0x4003;
constexpr int32_t kElixir = 0x4004;
constexpr int32_t kCapsule1 = 0x4011;
constexpr int32_t kSword = 0x0001;
constexpr int32_t kGreatSword = 0x0002;
constexpr int kItemsFirstSlot = kItemKindFirstSlot[4];

class ItemPageTest : public savetest::SaveLoadPageTest {
protected:
    void SetUp() override {
        SaveLoadPageTest::SetUp();
        for (const char* name : {"item", "item_mes", "item_mes2", "item_sub"}) writeNumberedMessages(name, name, 350);
        loadMessages();
        for (int n : {13, 14, 15, 16, 17, 18}) pagertest::addFrame("menu/ITEM_ICON_" + std::to_string(n), 32, 32);
        for (int c = 0; c < 7; ++c) pagertest::addFrame("menu/chricon" + std::to_string(c), 24, 24);
        pagertest::addArrowFrames();
        CommonData& common = work->commonData;
        auto& info = common.itemTables.itemInfoData.rows;
        info.assign(0x20, {});
        info[1] = {0x80, 0x80, 3, 10};
        info[3] = {0x80, 0xC0, 2, 5};
        info[4] = {0x08, 0, 0, 0};
        info[0x11] = {0x02, 0, 0, 0};
        common.itemTables.itemMenuData.rows.assign(0x20, {0x02, 0, 0});
        common.itemTables.itemMenuData.rows[4][2] = 0x81;  // whole party
        common.itemTables.weaponMenuData.rows.assign(8, {0, 0, 0xFE, 0, 0});
        common.itemTables.weaponData.rows.assign(8, {0, 0, 0, 0, 0});
        common.itemTables.weaponData.rows[1][0] = 12;
        common.itemTables.weaponData.rows[2][0] = 30;
        for (int c = 0; c < CommonData::kCharacters; ++c) {
            CharaData& chara = common.characters[c];
            chara.maxHp() = 100;
            chara.hp() = 100;
            chara.maxMp() = 20;
            chara.mp() = 20;
        }
        common.names.characterMask() = 0xE0;
        setParty(0, 1, 2);
    }
    void TearDown() override {
        cocos2d::SpriteFrameCache::getInstance()->removeSpriteFrames();
        SaveLoadPageTest::TearDown();
    }
    void setParty(int32_t a, int32_t b, int32_t c) {
        work->playData.partyOrder[0] = a;
        work->playData.partyOrder[1] = b;
        work->playData.partyOrder[2] = c;
    }
    void hold(int slot, int32_t id, int32_t count) {
        work->commonData.inventory[slot].id = id;
        work->commonData.inventory[slot].count = count;
    }
    // A page of type T (created and set up), shown, its results kept.
    template <class T>
    T* showPage() {
        T* page = T::create();
        if (page == nullptr) return nullptr;
        page->resultCallback = [this](int result) { results.push_back(result); };
        scene->addChild(page);
        wait(0.05f);
        return page;
    }
    // A tap after one idle frame: a manager made by the previous tap takes
    // keys only once it has seen them up.
    void hit(uint32_t key) {
        step();
        tap(key);
    }
    static int lastEffect() { return soundPort()->lastSoundPortCommand.p1; }
};

}  // namespace itempagetest
