// Loading the world of the current map id: the map set, the WorldHeader of
// the world in bank 4, the Id, SeId and EventTable files and the world event
// script, the vehicle's place and the first scroll position.
#include <cstdio>
#include <string>

#include "core/files/FileBuffer.h"
#include "core/map/Work10000.h"
#include "core/map/Work20000.h"
#include "core/map/Work25000.h"
#include "core/map/Work26000.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/state/GameWork.h"
#include "engine/base/LogOnce.h"
#include "sound/game/SoundPort.h"
#include "world/WorldImageAddresses.h"
#include "world/WorldImpl.h"
#include "world/WorldLoading.h"
#include "world/WorldStartAddresses.h"
#include "world/map/WorldFileSets.h"
#include "world/map/WorldGraphics.h"
#include "world/map/WorldMapPort.h"
#include "world/map/WorldScrollLayers.h"
#include "world/objects/WorldObjectSlots.h"

namespace {

using namespace worldstart;

// Only worlds 0..7 have a file set.
constexpr int kLastLoadableWorld = kWorldCount - 1;
constexpr uint32_t kMapIdMask = 0x3FF;
// Layer variants of the map layer by world flags.
constexpr int kVariantSecondWorld = 2;
constexpr int kVariantSeventhWorld = 7;
constexpr int32_t kSecondWorldFlag = 0x10;   // play variable 496
constexpr int32_t kSeventhWorldFlag = 0x20;  // play variable 496
constexpr int kLayerVariantSecond = 1;
constexpr int kLayerVariantSeventh = 2;
constexpr int kLayerVariantPerspective = 7;

using namespace worldloadingplaces;  // the places of this file, in core/map/

constexpr uint32_t kNoRecord = 0xFFFF;
constexpr uint32_t kCarrierParkedBit = 0x04;
// The header: bank 4, offsets from a word table indexed by map id - 496.
constexpr uint32_t kHeaderImageBank = 4;
constexpr uint32_t kBankOffsetMask = 0xFFFF;
constexpr uint32_t kHeaderAddressMask = 0x1FFFFF;
constexpr uint32_t kHeaderNone = 0x80;
constexpr uint32_t kHeaderIdByte = 18;
constexpr uint32_t kHeaderSeIdByte = 19;
constexpr uint32_t kHeaderEventTableByte = 21;
constexpr uint32_t kHeaderScriptByte = 22;
// EventTable sections: record sizes, where they go and how many fit. The
// fourth section's room ends where the saved EventTable area ends.
constexpr uint32_t kEntranceSize = 8;
constexpr uint32_t kSpotSize = 3;
constexpr int kMaxEntrances = 112;
constexpr int kMaxSpots = 128;
constexpr int kMaxEventOffsets = 192;
// The vehicle: map 499 parks it at x 0x260 when it stands where it was left;
// elsewhere it waits at x 0x270 (not on map 502); scroll columns follow it
// when it is boarded.
constexpr uint32_t kVehicleMap = 499;
constexpr uint32_t kNoVehicleMoveMap = 502;
constexpr uint32_t kVehicleParkedX = 0x260;
constexpr uint32_t kVehicleWaitingX = 0x270;
constexpr uint32_t kVehicleAwayBit = 0x20;
constexpr uint32_t kVehicleBoardedBit = 0x10;
constexpr uint32_t kVehicleColumnShift = 2;
// The world event script starts at its first byte (bank code 1 = image 0x10000).
constexpr int32_t kLoadStoryBank = 1;
constexpr int32_t kScriptStart = 0x400;
// The EventTable's four section counts, and the script opcode that ends a
// script object: what a world whose files are missing is left with.
constexpr uint32_t kEventTableSections = 4;
constexpr uint32_t kEndScriptOpcode = 82;

std::string worldFilePath(const char* pattern, int id) {
    char path[64];
    std::snprintf(path, sizeof path, pattern, id);
    return path;
}

}  // namespace

void worldload::loadWorld(WorldImpl& w) {
    using namespace worldimage;
    w.wr16(kWorldMode, 0);
    w.wr16(kFixedBlueWord, 0);
    w.wr8(kFixedGreenByte, 0);
    w.wr16(kProbeWord, 0);
    w.wr8(kEntranceCheck, 0);
    w.wr16(kEntranceParameter, 0);
    w.wr8(kHeldMusicFlag, 0);
    w.wr16(kEraWord, 0);
    w.wr8(kEraByte, 0);
    w.wr16(kActiveEntrance, kNoRecord);
    w.wr16(kActiveSpot, kNoRecord);
    w.wr16(kActiveHalt, kNoRecord);
    w.wr8(kWorldMusic, w.rd8(kPartyEra));
    w.wr8(kCarrierFlags, w.rd8(kCarrierFlags) & ~kCarrierParkedBit);

    // Only the worlds with a file set load; a map id from a bad save keeps
    // the world loaded before.
    const int i = static_cast<int>(w.rd16(kMapNumber)) - kFirstWorldMapId;
    if (i >= 0 && i <= kLastLoadableWorld) {
        w.worldIndex = i;
    } else {
        std::fprintf(stderr, "world: map id %u is no world; world %d is loaded instead\n", w.rd16(kMapNumber), w.worldIndex);
    }
    if (w.worldMap != nullptr) w.worldMap->loadMapSet(w.worldIndex);

    const int32_t flags = w.gameWork != nullptr ? w.gameWork->playData.vars[kFirstWorldFlag] : 0;
    w.layerVariant = 0;
    if (w.worldIndex == kVariantSecondWorld && (flags & kSecondWorldFlag) != 0) {
        w.layerVariant = kLayerVariantSecond;
    } else if (w.worldIndex == kVariantSeventhWorld && (flags & kSeventhWorldFlag) != 0) {
        w.layerVariant = kLayerVariantSeventh;
    }
    if (w.perspectiveOn) w.layerVariant = kLayerVariantPerspective;
    if (w.worldMap != nullptr) w.worldMap->setLayerVariant(w.layerVariant);

    purgeSoundFiles();
    if (SoundPort* port = soundPort()) port->battleOnFieldFlag = 0;

    worldload::selectWorldHeader(w);
    worldgfx::setupWorldGraphics(w);
    worldload::loadIdTable(w);
    worldload::loadSeIdTable(w);
    worldload::loadEventTable(w);
    worldload::loadWorldEventScript(w);

    const uint32_t m = w.rd16(kMapNumber);
    const uint32_t t = w.rd8(kCarrierFlags);
    if (m == kVehicleMap) {
        if (w.rd16(kVehicleMapNumber) == kVehicleMap && (t & kVehicleAwayBit) == 0 &&
            w.rd16(kVehiclePixelX) == w.rd16(kVehicleSecondX) && w.rd16(kVehiclePixelY) == w.rd16(kVehicleSecondY)) {
            w.wr16(kVehiclePixelX, kVehicleParkedX);
            if (t & kVehicleBoardedBit) {
                w.wr16(kLayer1TileColumn, w.rd16(kLayer1TileColumn) - kVehicleColumnShift);
                w.wr16(kLayer2TileColumn, w.rd16(kLayer2TileColumn) - kVehicleColumnShift);
            }
        }
    } else if ((t & kVehicleAwayBit) == 0 && m != kNoVehicleMoveMap && w.rd16(kVehiclePixelX) != kVehicleWaitingX) {
        w.wr16(kVehiclePixelX, kVehicleWaitingX);
        if (t & kVehicleBoardedBit) {
            w.wr16(kLayer1TileColumn, w.rd16(kLayer1TileColumn) + kVehicleColumnShift);
            w.wr16(kLayer2TileColumn, w.rd16(kLayer2TileColumn) + kVehicleColumnShift);
        }
    }

    w.wr8(kScratch0, 1);
    worldscroll::refreshLayer(w);
    w.wr8(kScratch0, 2);
    worldscroll::refreshLayer(w);

    w.argA() = kLoadStoryBank;
    w.argX() = kScriptStart;
    worldobj::startScriptObject(w);
}

void worldload::selectWorldHeader(WorldImpl& w) {
    const uint32_t index = ((w.rd16(worldimage::kMapNumber) & kMapIdMask) - kFirstWorldMapId) & kBankOffsetMask;
    const uint32_t tableOffset = ((kHeaderTable & kBankOffsetMask) + 2 * index) & kBankOffsetMask;
    w.wr16(kHeaderPointer, w.rd16(Asm::bankBase(kHeaderImageBank) + tableOffset));
    w.wr8(kHeaderBank, kHeaderImageBank);
}

uint32_t worldload::worldHeaderByte(const WorldImpl& w, uint32_t offset) {
    return w.rd8(Asm::bankBase(w.rd8(kHeaderBank)) + ((w.rd16(kHeaderPointer) + offset) & kHeaderAddressMask));
}

bool worldload::loadFileIntoImage(WorldImpl& w, uint32_t offset, uint32_t room, const std::string& path) {
    FileBuffer file(path);
    if (!file.found()) return false;
    const size_t length = file.size();
    if (length > room) {
        cocos2d::logOnce("world: " + path + " has " + std::to_string(length) + " bytes; only the first " +
                         std::to_string(room) + " fit its area");
    }
    w.image->writeArea(offset, room, file.data, length);
    return true;
}

bool worldload::readIdFile(WorldImpl& w, int id) {
    return worldload::loadFileIntoImage(w, kIdTable, kIdTableRoom, worldFilePath("Game/world/Id/Id_%04d.dat", id));
}

bool worldload::readSeIdFile(WorldImpl& w, int id) {
    return worldload::loadFileIntoImage(w, kSeIdTable, kSeIdTableRoom, worldFilePath("Game/world/SeId/SeId_%04d.dat", id));
}

bool worldload::readEventTableFile(WorldImpl& w, int id) {
    return worldload::loadFileIntoImage(w, kEventScript, kEventScriptRoom,
                             worldFilePath("Game/world/EventTable/EventTable_%04d.dat", id));
}

bool worldload::readEventScriptFile(WorldImpl& w, int id) {
    return worldload::loadFileIntoImage(w, kEventScript, kEventScriptRoom, worldFilePath("Game/world/esl/Event_%04d.dat", id));
}

void worldload::loadIdTable(WorldImpl& w) {
    const uint32_t b = worldload::worldHeaderByte(w, kHeaderIdByte);
    if ((b & kHeaderNone) == 0) worldload::readIdFile(w, static_cast<int>(b));
}

void worldload::loadSeIdTable(WorldImpl& w) {
    const uint32_t b = worldload::worldHeaderByte(w, kHeaderSeIdByte);
    if ((b & kHeaderNone) == 0) worldload::readSeIdFile(w, static_cast<int>(b));
}

void worldload::loadEventTable(WorldImpl& w) {
    const uint32_t b = worldload::worldHeaderByte(w, kHeaderEventTableByte);
    if ((b & kHeaderNone) == 0 && !worldload::readEventTableFile(w, static_cast<int>(b))) {
        // What the area holds now belongs to the world before (its script):
        // unpacked as a table it would give places and events no file named.
        cocos2d::logOnce("world: no event table " + worldFilePath("Game/world/EventTable/EventTable_%04d.dat",
                                                                  static_cast<int>(b)) +
                         "; the world has no places or events");
        for (uint32_t i = 0; i < kEventTableSections; ++i) w.wr8(kEventScript + i, 0);
    }
    // The bytes at the script area are unpacked whether or not a file came.
    worldload::unpackEventTable(w);
}

void worldload::loadWorldEventScript(WorldImpl& w) {
    w.unloadableFile.clear();
    const uint32_t b = worldload::worldHeaderByte(w, kHeaderScriptByte);
    if ((b & kHeaderNone) == 0 && !worldload::readEventScriptFile(w, static_cast<int>(b))) {
        // The area holds the raw event table: the script object ends at once
        // instead of running the table's bytes.
        w.unloadableFile = worldFilePath("Game/world/esl/Event_%04d.dat", static_cast<int>(b));
        cocos2d::logOnce("world: no event script " + w.unloadableFile + "; the world runs without it");
        w.wr8(kEventScript, kEndScriptOpcode);
    }
}

namespace {

// One section: a count byte, then count records; at most `room` of them are
// copied (a count of 0 means none), and the read position passes them all
// so the next section is found where the file puts it.
uint32_t unpackSection(WorldImpl& w, uint32_t& p, uint32_t recordSize, uint32_t destination, int room, const char* name) {
    const uint32_t count = w.rd8(kStoryBytes + (p & kBankOffsetMask));
    p = (p + 1) & kBankOffsetMask;
    uint32_t kept = count;
    if (kept > static_cast<uint32_t>(room)) {
        cocos2d::logOnce("world: EventTable " + std::string(name) + " has " + std::to_string(count) +
                         " records; the first " + std::to_string(room) + " are kept");
        kept = static_cast<uint32_t>(room);
    }
    for (uint32_t n = 0; n < count; ++n) {
        for (uint32_t b = 0; b < recordSize; ++b) {
            if (n < kept) w.wr8(destination + recordSize * n + b, w.rd8(kStoryBytes + (p & kBankOffsetMask)));
            p = (p + 1) & kBankOffsetMask;
        }
    }
    return kept;
}

}  // namespace

void worldload::unpackEventTable(WorldImpl& w) {
    uint32_t p = kEventScript & kBankOffsetMask;
    w.wr8(kSectionCounts, unpackSection(w, p, kEntranceSize, kEntranceRecords, kMaxEntrances, "section 1"));
    w.wr8(kSectionCounts + 1, unpackSection(w, p, kSpotSize, kSection2Records, kMaxSpots, "section 2"));
    w.wr8(kSectionCounts + 2, unpackSection(w, p, kSpotSize, kSection3Records, kMaxSpots, "section 3"));
    unpackSection(w, p, 2, kEventOffsets, kMaxEventOffsets, "section 4");
}
