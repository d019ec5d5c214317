#include "battle/BattleStart.h"
#include "battle/SceneBattle.h"

#include <cstdlib>
#include <string>

#include "battle/BattleImageAddresses.h"
#include "battle/BattleTables.h"
#include "battle/menu/BattleMenu.h"
#include "core/files/FileAccess.h"
#include "core/files/FileBuffer.h"
#include "core/map/Work20000.h"
#include "core/map/Work2A000.h"
#include "core/map/Work2E000.h"
#include "core/state/GameWork.h"
#include "engine/base/LogOnce.h"
#include "field/objects/CelDataLayout.h"
#include "field/objects/Character.h"
#include "platform/Crt.h"
#include "sound/game/SoundPort.h"

namespace {

// Reads a whole battle file (archive first, then disk); empty when missing.
std::vector<uint8_t> readBattleFile(const char* path) {
    size_t size = 0;
    uint8_t* bytes = readFile(path, &size);
    std::vector<uint8_t> out;
    if (bytes != nullptr) {
        out.assign(bytes, bytes + size);
        std::free(bytes);
    }
    return out;
}

// The random index is seeded to 1-255: 0 would leave the battle's random
// table walk at its start.
constexpr int kRandomIndexSpan = 255;
// Colours 13-15 of a member's colour set come from the weapon colours.
constexpr int kOwnPaletteColours = 13;
constexpr int kWeaponColourTable = 1;  // "WeaponColor.bin" among the common colour tables
constexpr int32_t kPartySlotEmpty = 0x80;
constexpr int kCharaWeaponWord = 33;  // the equipped weapon's item id
// The battle's own sprite sheet (cursors, effect sprites, screen objects
// 19-29) has its chips in the linear, scaled layout.
constexpr int kEffectCharacterMode = kCelModeLinearScaled;

}  // namespace

SceneBattle::SceneBattle(MemoryImage* image, GameWork* work)
    : state(&work->battleData.state),
      work(&work->battleData.work),
      shared(&work->sharedStateData),
      play(&work->playData),
      screen(image, work),
      handshake([this] { return runFrame(); }) {
    this->image = image;
    this->gameWork = work;
}

SceneBattle::~SceneBattle() {
    // A logic thread must never outlive the object it works on.
    handshake.stop();
    releaseEffectCharacter();
}

void SceneBattle::releaseEffectCharacter() {
    if (effectCharacter == nullptr) return;
    if (screen.battleCharacter == effectCharacter) screen.battleCharacter = nullptr;
    effectCharacter->unload();
    delete effectCharacter;
    effectCharacter = nullptr;
}

bool SceneBattle::init(cocos2d::Layer* layer) {
    CommonData& common = gameWork->commonData;
    // Only the battle banks' area is written, whatever the file's length; a
    // short file leaves zeros after it, not the world's or the field's banks
    // that share the area. A missing file leaves the area as it is.
    const FileBuffer battleImage("Game/battle/TORVAK6.BIN");
    if (battleImage.found()) {
        image->writeArea(battleimage::kBattleDataImage, battleimage::kBattleDataImageSize, battleImage.data,
                         battleImage.size());
    }
    work->monSeqData = readBattleFile("Game/battle/MonSeqDat.bin");
    bgEffectColors = readBattleFile("Game/battle/BgEffectColor.bin");
    // The battle's own sprite sheet; a missing sheet leaves it unloaded and
    // its objects draw nothing.
    releaseEffectCharacter();
    effectCharacter = new Character();
    effectCharacter->mode = kEffectCharacterMode;
    if (!effectCharacter->loadChara(Character::kBattleSheetNumber)) {
        cocos2d::logOnce("battle: no sprite sheet " + std::to_string(Character::kBattleSheetNumber) + " (" +
                         Character::charaCelPath(Character::kBattleSheetNumber) + ")");
    }
    loadBattleColors(common);
    menu = createBattleMenu(gameWork->optionData);
    menu->inputWord = &touchInput;
    menu->parkedQuery = [this] { return handshake.parked(); };
    menu->init(effectCharacter, layer);
    menu->decideCallback = [this] { onMenuDecide(); };
    menu->setCommandCallback([this] { onMenuReturn(); });
    loadEffectTables();
    screen.prepareMaskNode();
    loadBattleTables(gameWork->battleData);
    purgeSoundFiles();
    if (SoundPort* port = soundPort()) port->battleOnFieldFlag = 1;
    resetBattle();
    startLogicThread();
    return true;
}

void SceneBattle::loadEffectTables() { loadBattleEffectTables(effectTables); }

bool SceneBattle::resetBattle() {
    BattleData& data = gameWork->battleData;
    partyCharacters = &data.participantCharacters[0];
    monsterCharacters = &data.participantCharacters[kPartySlots];
    screen.bind(partyCharacters, monsterCharacters, effectCharacter);
    flashColour = kFlashNone;
    flashCounter = flashStep = flashFlags = 0;
    events.flashLevel = events.flashPhase = 0;
    events.colorMathForced = events.eventFlashPending = 0;
    image->write8(battleimage::kRandomIndex, static_cast<uint32_t>(platform::crt::rand() % kRandomIndexSpan + 1));
    // The members' colour sets: the sprite's own colours, then the three
    // colours of the weapon.
    const CommonData& common = gameWork->commonData;
    const std::vector<cocos2d::Color4B>& weaponColours = common.colorTables[kWeaponColourTable];
    for (int k = 0; k < kPartySlots; ++k) {
        const int32_t character = play->partyOrder[k];
        if ((character & kPartySlotEmpty) != 0 || character < 0 || character >= CommonData::kCharacters) continue;
        const int32_t weapon = common.characters[character].v[kCharaWeaponWord];
        const int index = weapon >= 0 && weapon < static_cast<int32_t>(common.weaponColorNumbers.size())
                              ? common.weaponColorNumbers[static_cast<size_t>(weapon)]
                              : 0;
        cocos2d::Color4B* set = screen.memberColours[k];
        // The member's own colours come from its sprite's palette bitmap;
        // a sprite without one gives transparent black.
        const Character* sprite = data.participantCharacters[k];
        for (int c = 0; c < kOwnPaletteColours; ++c) {
            const bool own = sprite != nullptr && sprite->hasPaletteBitmaps && static_cast<size_t>(c) < sprite->ownPalette.size();
            set[c] = own ? sprite->ownPalette[static_cast<size_t>(c)] : cocos2d::Color4B(0, 0, 0, 0);
        }
        for (int c = 0; c < 3; ++c) {
            const size_t i = static_cast<size_t>(3 * index + c);
            set[kOwnPaletteColours + c] = i < weaponColours.size() ? weaponColours[i] : cocos2d::Color4B(0, 0, 0, 0);
        }
    }
    battleMainState = 0;
    data.resetForBattle();
    bstart::battleReset(*this);
    wideProduct = false;
    return true;
}

void SceneBattle::shutdown() {
    handshake.stop();
    partyCharacters = nullptr;
    monsterCharacters = nullptr;
    menu.reset();
    releaseEffectCharacter();
}

void SceneBattle::refreshMenu() {
    if (menu != nullptr) menu->redraw(image->read8(battleimage::kMenuFullRedraw) != 0);
}

void SceneBattle::onMenuDecide() { image->write8(battleimage::kButtons, image->read8(battleimage::kButtons) | battleimage::kButtonDecide); }

void SceneBattle::onMenuReturn() { image->write8(battleimage::kButtons, image->read8(battleimage::kButtons) | battleimage::kButtonCancel); }
