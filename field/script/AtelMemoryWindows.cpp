#include "field/script/AtelMemoryWindows.h"

#include <algorithm>
#include <string>

#include "core/files/FileAccess.h"
#include "core/map/Work10000.h"
#include "core/map/Work11000.h"
#include "core/map/Work20000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2E800.h"
#include "core/map/Work2F000.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/CharaData.h"
#include "core/state/CommonData.h"
#include "core/state/FieldScrollData.h"
#include "core/state/PlayData.h"
#include "core/state/WorldDataWords.h"
#include "engine/base/LogOnce.h"
#include "field/context/FieldContext.h"
#include "field/render/FieldMap.h"
#include "field/script/AtelInterpreter.h"
#include "field/script/AtelObjectFields.h"

namespace atelwindow {

namespace {

constexpr int32_t kSpecial = -1;

// Indexed by window: the console address of its byte 0, or kSpecial.
constexpr int32_t kWindowBases[kWindows] = {
    kWindow00Base, kWindow01Base, kWindow02Base, kSpecial, kSpecial,                // 0-4
    kWindow05Base, kWindow06Base, kSpecial, kSpecial, kSpecial,                     // 5-9
    kSpecial, kSpecial, kSpecial, kWindow13Base, kSpecial,                          // 10-14
    kSpecial, kSpecial, kSpecial, kSpecial, kWindow19Base,                          // 15-19
    kWindow20Base, kSpecial, kSpecial, kSpecial, kSpecial,                          // 20-24
    kSpecial, kSpecial, kSpecial, kSpecial, kSpecial,                               // 25-29
    kSpecial, kSpecial, kSpecial, kSpecial, kWindow34Base,                          // 30-34
    kWindow35Base, kWindow36Base, kSpecial, kWindow38Base, kWindow39Base,           // 35-39
    kWindow40Base, kSpecial, kWindow42Base, kWindow43Base, kWindow44Base,           // 40-44
    kSpecial, kWindow46Base, kSpecial, kWindow48Base, kWindow49Base,                // 45-49
    kWindow50Base, kWindow51Base, kSpecial, kWindow53Base, kWindow54Base,           // 50-54
    kWindow55Base, kWindow56Base, kWindow57Base, kWindow58Base, kWindow59Base,      // 55-59
    0x30142, kSpecial, kSpecial, kWindow63Base, kWindow64Base,                      // 60-64
    kSpecial, kSpecial, 0x00001, kSpecial, kSpecial,                                // 65-69
    kSpecial, kSpecial, kSpecial, kSpecial, kSpecial,                               // 70-74
    kSpecial, kSpecial, kWindow77Base, kWindow78Base,                               // 75-78
};

using namespace atelwindow::atelmemorywindowsplaces;  // the places of this file, in core/map/

// The console's character records: 80 bytes each from kCharaRecords.
constexpr uint32_t kCharaRecordBytes = 80;
constexpr int kCharaHp = 3;            // 16-bit
constexpr int kCharaStatusFirst = 11;  // 8-bit, seven values
constexpr int kCharaStatusCount = 7;
constexpr int kCharaLevel = 18;
constexpr int kCharaHelmet = 39;  // 16-bit item ids, characters 1-5
constexpr int kCharaArmor = 40;
constexpr int kCharaWeapon = 41;
constexpr int kCharaAccessory = 42;
constexpr int kCharaExperience = 45;  // 16-bit
constexpr int32_t kMaxExperience = 9999999;
constexpr int kFirstEquippable = 1;
constexpr int kLastEquippable = 5;
// The CharaData words behind console offsets 11-17.
constexpr int kStatusWords[kCharaStatusCount] = {39, 40, 11, 43, 41, 42, 44};
// Ints 2 and 3 follow ints 0 and 1 (0x2EC00): only the odd byte, a monster's
// battle record code, is kept; the even byte stays in the image.
constexpr int kObjectByteNotKept = -1;
constexpr int kObjectWalkFrame = 27;
// Bytes the byte read of 0x48 sees as 0.
constexpr uint32_t kZeroReadLow = 0x00001;
// Languages whose scripts read window 65 as 0.
constexpr int kLanguageJapanese = 0;
constexpr int kLanguageChineseSimplified = 6;
constexpr int kLanguageChineseTraditional = 7;
// On this map the field's extra effect node shows while console byte
// kEffectShownByte is non-zero; 0x4A on either byte of the pair updates it.
constexpr int kMapWithEffectNode = 291;
// The learned single techs follow the seven character records: console
// bytes 0x20830-0x20836 hold each character's count of learned techs and
// 0x20837-0x2083D its learned bits, startRecord words 0-13, which 0x4C
// writes (a script teaching a tech) and the byte read of 0x48 sees as 0.
constexpr int kLearnedTechWords = 2 * CommonData::kCharacters;
// Window 41 written by 0x4A: int 0 of palette animation channel i / 12.
constexpr int kPalAnimaWindow = 41;
constexpr int kPalAnimaWindowStride = 12;
constexpr int kPartyOrderEntries = 9;
constexpr int kStoryHalf = 256;
// A character status byte kept with the seven others whose record word is
// not known: it reads 0 and takes no value.
constexpr int kCharaUnknownStatus = 53;
// Windows 21 to 33 pass the world map's first thirteen words.
constexpr int kWorldWindowFirst = 21;
constexpr int kWorldWindowLast = 33;
// Writing window 63 with 0x4A also sets the field map's flag of the window.
constexpr int kMapFlagWindow = 63;
// Windows 71 and 74 name the first speed word of a layer's pair (x, then y):
// a 0x4B word at index 0 gives the pair its low and high byte, and then the
// first word the whole value.
constexpr int kLayer1SpeedWindow = 71;
constexpr int kLayer2SpeedWindow = 74;
// Special windows whose target has no name yet: they read 0 and take no
// value (47 is written only).
constexpr int kUnnamedWindows[] = {7, 14, 17, 18, 37, 47, 52, 68, 69, 70, 73};

bool isUnnamedWindow(int window) {
    return std::find(std::begin(kUnnamedWindows), std::end(kUnnamedWindows), window) != std::end(kUnnamedWindows);
}

void logUnnamed(const std::string& what) { cocos2d::logOnce("field script: " + what + " has no target yet; it reads 0"); }

// A redirected console word; null when the address is not one.
int32_t* objectWord(AtelInterpreter& in, uint32_t address) {
    const struct {
        uint32_t base;
        int first;
        int second;
    } pairs[] = {{kObjectClassPairs, atelword::kRunClass, atelword::kCharaNumber},
                 {kObjectFacingPairs, atelword::kDirection, atelword::kFrameDelay},
                 {kObjectWalkPairs, atelword::kWalkState, kObjectWalkFrame},
                 {kObjectRecordCodePairs, kObjectByteNotKept, atelword::kRecordCode}};
    for (const auto& p : pairs) {
        if (address >= p.base && address < p.base + 2 * FieldContext::kObjectSlots) {
            const uint32_t j = (address - p.base) / 2;
            AtelObject& o = in.context.commonData->fieldObjects[j];
            const int word = (address - p.base) % 2 == 0 ? p.first : p.second;
            return word == kObjectByteNotKept ? nullptr : &o.v[word];
        }
    }
    return nullptr;
}

// Character c's word behind console offset r; null for an offset not kept.
int32_t* charaWord(CharaData& chara, int c, int r) {
    if (r == kCharaHp) return &chara.hp();
    if (r >= kCharaStatusFirst && r < kCharaStatusFirst + kCharaStatusCount) {
        return &chara.v[kStatusWords[r - kCharaStatusFirst]];
    }
    if (r == kCharaLevel) return &chara.level();
    if (r == kCharaExperience) return &chara.experience();
    if (c < kFirstEquippable || c > kLastEquippable) return nullptr;
    switch (r) {
    case kCharaHelmet: return &chara.helmet();
    case kCharaArmor: return &chara.armor();
    case kCharaWeapon: return &chara.weapon();
    case kCharaAccessory: return &chara.accessory();
    default: return nullptr;
    }
}

bool isCharaAddress(uint32_t address) {
    return address >= kCharaRecords && address < kCharaRecords + kCharaRecordBytes * CommonData::kCharacters;
}

// A special window's value; null when the window passes nothing.
int32_t* specialWord(AtelInterpreter& in, int window, int index) {
    PlayData& play = *in.context.playData;
    FieldScrollData& scroll = *in.context.fieldScrollData;
    if (window >= kWorldWindowFirst && window <= kWorldWindowLast) {
        WorldData* world = in.context.commonData->worldData;
        return world != nullptr ? &worldWord(*world, window - kWorldWindowFirst) : nullptr;
    }
    switch (window) {
    case 3: return &play.returnMapId;  // the map the party came from
    case 4: return &play.returnX;
    case 8: return &play.fadeSpeed;
    case 9: return &play.fadeTarget[0];
    case 10: return &play.fadeTarget[1];
    case 11: return &play.mapChangeFlag;
    case 12: return &play.playerControl;  // the field control word
    case 15: return &in.context.service.specialWindowWord;  // also set by 0xF4
    case 16: return &in.queueLimit;
    case kPartyOrderWindow: return index < kPartyOrderEntries ? &play.partyOrder[index] : nullptr;
    case 61: return index <= kStoryHalf ? &play.vars[index] : nullptr;
    case 62: return index < kStoryHalf ? &play.vars[kStoryHalf + index] : nullptr;
    case 66: return &in.context.endingKind;
    case kLayer1SpeedWindow: return &scroll.layer1SpeedX;
    case kLayer1SpeedWindow + 1: return &scroll.layer1SpeedY;
    case kLayer2SpeedWindow: return &scroll.layer2SpeedX;
    case kLayer2SpeedWindow + 1: return &scroll.layer2SpeedY;
    case 76: return &play.entryY;  // the party's row on the map
    default: return nullptr;
    }
}

}  // namespace

int32_t read(AtelInterpreter& in, int window, int index, bool word, Access access) {
    if (window < 0 || window >= kWindows) return 0;
    const int32_t base = kWindowBases[window];
    const int32_t mask = word ? 0xFFFF : 0xFF;
    if (base == kSpecial) {
        if (window == 65) {
            return languageIndex == kLanguageJapanese || languageIndex == kLanguageChineseSimplified ||
                           languageIndex == kLanguageChineseTraditional
                       ? 0
                       : 1;
        }
        if (isUnnamedWindow(window)) {
            logUnnamed("memory window " + std::to_string(window));
            return 0;
        }
        if ((window == 61 || window == 62) && word) {
            const int32_t* low = specialWord(in, window, index);
            const int32_t* high = specialWord(in, window, index + 1);
            return (low != nullptr ? *low & 0xFF : 0) | (high != nullptr ? (*high & 0xFF) << 8 : 0);
        }
        const int32_t* value = specialWord(in, window, index);
        return value != nullptr ? *value & mask : 0;
    }
    const uint32_t address = static_cast<uint32_t>(base) + static_cast<uint32_t>(index);
    if (access == Access::kByteRead48 &&
        ((address >= kZeroReadFirst && address <= kZeroReadLast) || address == kZeroReadByte || address == kZeroReadLow)) {
        return 0;
    }
    if (isCharaAddress(address)) {
        const int c = static_cast<int>((address - kCharaRecords) / kCharaRecordBytes);
        const int r = static_cast<int>((address - kCharaRecords) % kCharaRecordBytes);
        if (r == kCharaUnknownStatus) logUnnamed("character status offset 53");
        const int32_t* value = charaWord(in.context.commonData->characters[c], c, r);
        return value != nullptr ? *value & mask : 0;
    }
    if (const int32_t* low = objectWord(in, address)) {
        const int32_t* high = word ? objectWord(in, address + 1) : nullptr;
        return (*low & 0xFF) | (high != nullptr ? (*high & 0xFF) << 8 : 0);
    }
    return word ? static_cast<int32_t>(in.context.image->read16(address)) : in.context.image->read8(address);
}

void write(AtelInterpreter& in, int window, int index, bool word, int32_t value, Access access) {
    if (window < 0 || window >= kWindows) return;
    const int32_t base = kWindowBases[window];
    value &= word ? 0xFFFF : 0xFF;
    if (base == kSpecial) {
        if ((window == 61 || window == 62) && word) {
            // Story bytes i and i + 1; nothing past story byte 511.
            if (int32_t* low = specialWord(in, window, index)) *low = value & 0xFF;
            if (int32_t* high = specialWord(in, window, index + 1)) *high = (value >> 8) & 0xFF;
            return;
        }
        if (isUnnamedWindow(window)) {
            logUnnamed("memory window " + std::to_string(window));
            return;
        }
        if (access == Access::kWordWrite4B && index == 0 &&
            (window == kLayer1SpeedWindow || window == kLayer2SpeedWindow)) {
            // Low byte to the x speed, high byte to the y speed, then the
            // whole word to the x speed.
            *specialWord(in, window + 1, 0) = (value >> 8) & 0xFF;
            *specialWord(in, window, 0) = value;
            return;
        }
        if (access == Access::kByteWrite4A && window == kPalAnimaWindow) {
            const int channel = index / kPalAnimaWindowStride;
            if (channel < CommonData::kPalAnimaChannels) in.context.commonData->palAnimaChannels[channel].type = value;
            return;
        }
        if (int32_t* target = specialWord(in, window, index)) *target = value;
        return;
    }
    const uint32_t address = static_cast<uint32_t>(base) + static_cast<uint32_t>(index);
    if (access == Access::kByteWrite4C && address >= kLearnedTechsFirst &&
        address < kLearnedTechsFirst + kLearnedTechWords) {
        in.context.commonData->startRecord[address - kLearnedTechsFirst] = value;
        return;
    }
    if (isCharaAddress(address)) {
        CommonData& common = *in.context.commonData;
        const int c = static_cast<int>((address - kCharaRecords) / kCharaRecordBytes);
        const int r = static_cast<int>((address - kCharaRecords) % kCharaRecordBytes);
        int32_t* target = charaWord(common.characters[c], c, r);
        if (r == kCharaUnknownStatus) {
            // A status value all the same: its level-based values follow.
            logUnnamed("character status offset 53");
            if (access == Access::kByteWrite4C) common.recalcLevelStats(c);
            return;
        }
        if (target == nullptr) return;
        if (r == kCharaHp) {
            common.setHp(c, value);
        } else if (r == kCharaExperience) {
            *target = std::clamp(value, 0, kMaxExperience);
        } else if (access == Access::kWordWrite4D && r == kCharaHelmet) {
            common.equipHelmet(c, value);
        } else if (access == Access::kWordWrite4D && r == kCharaArmor) {
            common.equipArmor(c, value);
        } else if (access == Access::kWordWrite4D && r == kCharaWeapon) {
            common.equipWeapon(c, value);
        } else if (access == Access::kWordWrite4D && r == kCharaAccessory) {
            common.equipAccessory(c, value);
        } else {
            *target = value;
            if (access == Access::kByteWrite4C && r >= kCharaStatusFirst && r < kCharaStatusFirst + kCharaStatusCount) {
                common.recalcLevelStats(c);
            }
        }
        return;
    }
    if (int32_t* low = objectWord(in, address)) {
        *low = value & 0xFF;
        if (int32_t* high = word ? objectWord(in, address + 1) : nullptr) *high = (value >> 8) & 0xFF;
        return;
    }
    if (word) {
        in.context.image->write16(address, static_cast<uint32_t>(value));
    } else {
        in.context.image->write8(address, static_cast<uint32_t>(value));
    }
    FieldMap* map = in.context.fieldMap;
    if (access == Access::kByteWrite4A && window == kMapFlagWindow && map != nullptr) {
        map->scriptWindowFlag = value != 0 ? 1 : 0;
    }
    if (access == Access::kByteWrite4A && (address == kEffectShownByte || address == kEffectSecondByte) &&
        in.context.playData->mapId == kMapWithEffectNode && map != nullptr && map->stage.effect != nullptr) {
        map->stage.effect->setVisible(in.context.image->read8(kEffectShownByte) != 0);
    }
}

}  // namespace atelwindow
