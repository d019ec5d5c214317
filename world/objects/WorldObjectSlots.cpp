// The world's 64 object slots (spawning plain, script and reserved objects)
// and the sprite records the animation runner links into display order.
// Sprite links are bank 0x7E offsets kept as image words.
#include "world/objects/WorldObjectSlots.h"

#include <cstdio>

#include "core/map/Work20000.h"
#include "core/map/Work29000.h"
#include "core/map/Work2E000.h"
#include "engine/base/LogOnce.h"
#include "engine/base/StringUtils.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/WorldStartAddresses.h"
#include "world/objects/WorldObject.h"

namespace {

using namespace worldobj;

// General spawns search slots 4..63; slots 0..3 are for reserved spawns.
constexpr uint32_t kFirstGeneralSlot = 0xC30;
constexpr int kGeneralSlots = 60;
constexpr int kReservedSlots = 4;
// Bytes +5..+63 of the spawning object are copied into the new one.
constexpr uint32_t kInheritedFirst = 0x05;
constexpr int32_t kInheritedCountMinusOne = 0x3A;
// The work area's bank offset (console 0x7E:E000) and what spawnObject
// adds to the new slot's offset for its result (the end of the copy).
constexpr uint32_t kWorkBankOffset = 0xE000;
constexpr uint32_t kSpawnResultBias = 0xE040;
constexpr uint32_t kSlotWorkBank = 0x02;
// The event-script runner's routine id.
constexpr uint32_t kScriptRoutine = 0x0F63;
// Script banks: the console bank the script names -> the image bank read.
struct SlotBankCode {
    uint32_t console;
    uint32_t image;
};
constexpr SlotBankCode kSlotScriptBanks[] = {{0x7F, 1}, {0xF6, 5}, {0xC2, 3}};

// Sprite records: 64 of 16 bytes at bank 0x7E offset 0x9000, the active
// and free anchors after them, the link template at 0x9400.
constexpr int kSpriteRecords = 64;
constexpr uint32_t kSpriteRecordSize = 16;
// The records link by their 16-bit offsets in the bank.
constexpr uint32_t kInBank = 0xFFFF;
constexpr uint32_t kSpriteFirst = worldimage::kDisplayList & kInBank;
constexpr uint32_t kActiveAnchor = worldimage::kDisplayListAnchorA & kInBank;
constexpr uint32_t kFreeAnchor = worldimage::kDisplayListAnchorB & kInBank;
using namespace worldobjectslotsplaces;  // the places of this file, in core/map/
// Record fields.
constexpr uint32_t kLinkPrevious = 0x00;
constexpr uint32_t kLinkNext = 0x02;
constexpr uint32_t kSpriteX = 0x04;
constexpr uint32_t kSpriteY = 0x06;
constexpr uint32_t kSpriteAttribute = 0x08;  // bit 0: in front
constexpr uint32_t kSpriteExtra = 0x09;      // word; bit 7 of its high byte: at the end
constexpr uint32_t kSpriteExtraHigh = 0x0A;
constexpr uint32_t kSpriteFrame = 0x0B;
constexpr uint32_t kSpriteBank = 0x0D;
constexpr uint32_t kFrontBit = 0x01;
constexpr uint32_t kEndBit = 0x80;
// Object fields the sprite copies.
constexpr uint32_t kObjectSpriteExtra = 0x10;
// A script object's step counter.
constexpr uint32_t kScriptStepCounter = 0x0A;

constexpr uint32_t linkAt(uint32_t record, uint32_t field) { return kBankImage + record + field; }

uint32_t scriptImageBank(uint32_t console) {
    for (const SlotBankCode& code : kSlotScriptBanks) {
        if (code.console == console) return code.image;
    }
    return console;
}

}  // namespace

namespace worldobj {

void clearObjectSlots(WorldImpl& w) {
    for (WorldImpl::PairTracker& t : w.pairTrackers) {
        t.object = -1;
        t.stepCount = 0;
    }
    for (WorldImpl::FollowTracker& t : w.followTrackers) {
        t.object = -1;
        t.stepCount = 0;
    }
    w.wr16(worldimage::kCurrentObject, kFirstRecord);
    for (int k = 0; k < kRecordCount; ++k) w.wr16(fieldAddress(recordOffset(k), kRoutine), 0);
}

void spawnObject(WorldImpl& w) {
    uint32_t slot = static_cast<uint32_t>(w.argX()) & 0xFFFF;
    const int searched = w.scratch[worldslot::kSlotArgY];
    bool found = false;
    for (int n = 0; n < searched; ++n, slot += kRecordSize) {
        if (w.rd16(fieldAddress(slot, kRoutine)) == 0) {
            found = true;
            break;
        }
    }
    if (!found) {
        // Every slot is taken: nothing is spawned and nothing written.
        w.y = 0;
        return;
    }
    w.wr16(fieldAddress(slot, kRoutine), w.rd16(worldstart::kSpawnRoutine));
    w.wr16(fieldAddress(slot, kAge), 0);
    w.wr8(fieldAddress(slot, kState), 0);
    int32_t from = static_cast<int32_t>(kWorkBankOffset + kInheritedFirst + w.rd16(worldimage::kCurrentObject));
    int32_t to = static_cast<int32_t>(kWorkBankOffset + kInheritedFirst + slot);
    int32_t count = kInheritedCountMinusOne;
    w.mvn(kSlotWorkBank, kSlotWorkBank, from, to, count);
    w.y = static_cast<int32_t>(slot + kSpawnResultBias);
}

void spawnWorkerObject(WorldImpl& w) {
    w.wr16(worldstart::kSpawnRoutine, static_cast<uint32_t>(w.argX()) & 0xFFFF);
    w.argX() = static_cast<int32_t>(kFirstGeneralSlot);
    w.scratch[worldslot::kSlotArgY] = kGeneralSlots;
    spawnObject(w);
    w.argX() = w.y;
}

}  // namespace worldobj

namespace {

void startScriptIn(WorldImpl& w, uint32_t firstSlot, int slots) {
    const uint32_t bank = scriptImageBank(static_cast<uint32_t>(w.argA()) & 0xFF);
    w.wr8(worldstart::kSpawnScriptBank, bank);
    w.wr16(worldstart::kSpawnScriptOffset, static_cast<uint32_t>(w.argX()) & 0xFFFF);
    w.wr16(worldstart::kSpawnRoutine, kScriptRoutine);
    const int32_t savedX = w.argX();
    w.argX() = static_cast<int32_t>(firstSlot);
    w.scratch[worldslot::kSlotArgY] = slots;
    spawnObject(w);
    w.argX() = savedX;
    if (w.y == 0) {
        // A script that starts others every frame would repeat it each frame:
        // once a script.
        cocos2d::logOnce(cocos2d::StringUtils::format(
            "world: no free object slot for the script at %02X:%04X; not started", bank,
            w.rd16(worldstart::kSpawnScriptOffset)));
        return;
    }
    const uint32_t slot = static_cast<uint32_t>(w.y) - kSpawnResultBias;
    w.wr16(fieldAddress(slot, kScriptAddress), w.rd16(worldstart::kSpawnScriptOffset));
    w.wr8(fieldAddress(slot, kScriptBank), w.rd8(worldstart::kSpawnScriptBank));
    w.wr8(fieldAddress(slot, kScriptStepCounter), 0);
}

}  // namespace

namespace worldobj {

void startScriptObject(WorldImpl& w) { startScriptIn(w, kFirstGeneralSlot, kGeneralSlots); }

void startReservedScriptObject(WorldImpl& w) { startScriptIn(w, kFirstRecord, kReservedSlots); }

void initSpriteLinks(WorldImpl& w) {
    w.wr16(kLinkTemplate, kFreeAnchor);
    for (uint32_t k = 0; k + 1 < kSpriteRecords; ++k) {
        w.wr16(kLinkTemplate + 2 + 4 * k, kSpriteFirst + kSpriteRecordSize + kSpriteRecordSize * k);
        w.wr16(kLinkTemplate + 4 + 4 * k, kSpriteFirst + kSpriteRecordSize * k);
    }
    w.wr16(kLinkTemplate + 4 * kSpriteRecords - 2, kFreeAnchor);
}

void resetSpriteLinks(WorldImpl& w) {
    w.wr16(linkAt(kActiveAnchor, kLinkPrevious), kActiveAnchor);
    w.wr16(linkAt(kActiveAnchor, kLinkNext), kActiveAnchor);
    w.wr16(linkAt(kFreeAnchor, kLinkPrevious), kSpriteFirst + kSpriteRecordSize * (kSpriteRecords - 1));
    w.wr16(linkAt(kFreeAnchor, kLinkNext), kSpriteFirst);
    for (uint32_t k = 0; k < kSpriteRecords; ++k) {
        const uint32_t record = kSpriteFirst + kSpriteRecordSize * k;
        w.wr16(linkAt(record, kLinkPrevious), w.rd16(kLinkTemplate + 4 * k));
        w.wr16(linkAt(record, kLinkNext), w.rd16(kLinkTemplate + 4 * k + 2));
    }
}

void queueObjectSprite(WorldImpl& w) {
    const uint32_t r = w.rd16(linkAt(kFreeAnchor, kLinkNext));
    if (r == kFreeAnchor) {
        // All 64 records are in use this step: the sprite is dropped.
        if (!w.spriteDropLogged) std::fprintf(stderr, "world: more than 64 sprites in one step; the rest are dropped\n");
        w.spriteDropLogged = 1;
        return;
    }
    const uint32_t rPrev = w.rd16(linkAt(r, kLinkPrevious));
    const uint32_t rNext = w.rd16(linkAt(r, kLinkNext));
    w.wr16(linkAt(rPrev, kLinkNext), rNext);
    w.wr16(linkAt(rNext, kLinkPrevious), rPrev);

    const uint32_t object = w.currentObject();
    w.wr16(linkAt(r, kSpriteX), w.rd16(fieldAddress(object, kPosX)));
    w.wr16(linkAt(r, kSpriteY), w.rd16(fieldAddress(object, kPosY)));
    w.wr16(linkAt(r, kSpriteFrame), w.rd16(worldstart::kSpriteFrameOffset));
    w.wr16(linkAt(r, kSpriteExtra), w.rd16(fieldAddress(object, kObjectSpriteExtra)));
    w.wr8(linkAt(r, kSpriteBank), w.rd8(worldstart::kSpriteFrameBank));
    w.wr8(linkAt(r, kSpriteAttribute), w.rd8(fieldAddress(object, kSpriteAttr)));

    uint32_t n = kActiveAnchor;
    const uint32_t attribute = w.rd8(linkAt(r, kSpriteAttribute));
    // The active list holds at most every record once: a walk longer than
    // that runs round links the image has corrupted, and the sprite goes
    // to the end instead.
    int steps = 0;
    if (attribute & kFrontBit) {
        n = w.rd16(linkAt(n, kLinkNext));
        while (n != kActiveAnchor && (w.rd8(linkAt(n, kSpriteAttribute)) & kFrontBit) != 0 && ++steps <= kSpriteRecords) {
            n = w.rd16(linkAt(n, kLinkNext));
        }
    } else if ((w.rd8(linkAt(r, kSpriteExtraHigh)) & kEndBit) == 0) {
        const uint32_t ownY = w.rd16(linkAt(r, kSpriteY));
        n = w.rd16(linkAt(n, kLinkNext));
        while (n != kActiveAnchor &&
               ((w.rd8(linkAt(n, kSpriteAttribute)) & kFrontBit) != 0 || w.rd16(linkAt(n, kSpriteY)) >= ownY) &&
               ++steps <= kSpriteRecords) {
            n = w.rd16(linkAt(n, kLinkNext));
        }
    }
    if (steps > kSpriteRecords) n = kActiveAnchor;
    const uint32_t nPrev = w.rd16(linkAt(n, kLinkPrevious));
    w.wr16(linkAt(r, kLinkNext), n);
    w.wr16(linkAt(r, kLinkPrevious), nPrev);
    w.wr16(linkAt(nPrev, kLinkNext), r);
    w.wr16(linkAt(n, kLinkPrevious), r);
}

}  // namespace worldobj
