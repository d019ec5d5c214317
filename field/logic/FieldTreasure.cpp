// Treasure chests: the chest grid of the current map from the common
// treasure tables, the chest in front of the leader, and opening it (the
// picture turns to the open chest, the chest is remembered as taken, the
// item or gold is given and a field message reports it).
#include <algorithm>
#include <cstdio>

#include "core/map/Work2E000.h"
#include "core/state/GameWork.h"
#include "field/context/FieldContext.h"
#include "field/context/FieldImageAddresses.h"
#include "field/context/ItemGoldModes.h"
#include "field/render/FieldMap.h"
#include "field/script/AtelObjectWords.h"
#include "field/logic/FieldTalk.h"
#include "field/logic/FieldTreasure.h"

namespace {

constexpr uint8_t kNoChest = 128;
// Contents: bit 15 marks gold, the low 15 bits count it in twos.
constexpr uint32_t kGoldBit = 0x8000;
constexpr uint32_t kGoldUnitsMask = 0x7FFF;
constexpr int kGoldPerUnit = 2;
// Closed chest chips of layer 0 (on chip page 1); the next chip number is the
// same chest open.
constexpr uint8_t kClosedChestChips[] = {254, 238, 224, 240};
constexpr uint8_t kChipPage1Bit = 0x01;  // attribute A: the layer-0 chip is on page 1
// Field messages of the chest.
constexpr int kMessageItem = 3;
constexpr int kMessageEmpty = 4;
constexpr int kMessageGold = 5;
using namespace fieldtreasureplaces;  // the places of this file, in core/map/
constexpr int kChestItemInt = 512;                  // script variable 0 receives the item
// Taken bits: 512 bits, eight in each of 64 saved words. They live at the
// head of the saved word table, which a new game and New Game+ clear.
constexpr int kTakenWords = 64;

int32_t& takenWord(CommonData& common, int k) { return common.wordTable[(k >> 3) & (kTakenWords - 1)]; }
bool isTaken(CommonData& common, int k) { return (takenWord(common, k) & (1 << (k & 7))) != 0; }
void markTaken(CommonData& common, int k) { takenWord(common, k) |= 1 << (k & 7); }

bool isClosedChest(uint8_t chip) {
    for (uint8_t c : kClosedChestChips) {
        if (chip == c) return true;
    }
    return false;
}

// Opens the chest picture at (x, y) when its chip is a closed chest of page 1.
bool openChestPicture(CommonData& common, int x, int y) {
    const uint8_t* attribute = common.attributeGrids[0].chipAt(x, y);
    uint8_t* chip = common.mapLayers[0].chipAt(x, y);
    if (attribute == nullptr || chip == nullptr || (*attribute & kChipPage1Bit) == 0 || !isClosedChest(*chip)) {
        return false;
    }
    ++*chip;
    return true;
}

// The chest range of a map: none for map 0 or a map beyond the offsets. A
// range whose first chest sits at (0, 0) stands for the range of the map its
// contents name; that map is checked the same way and may not name another
// in turn (a list naming itself, or a chain, gives no chests).
RecordRange chestRangeOf(const TreasureTables& tables, int mapId) {
    const size_t count = tables.records.size();
    auto own = [&](int id) { return id == 0 ? RecordRange{} : chesttables::rangeOfMap(tables.offsets, id, count); };
    auto redirects = [&](const RecordRange& r) {
        if (r.empty()) return false;
        const TreasureRecord& head = tables.records[static_cast<size_t>(r.first)];
        return head.x == 0 && head.y == 0;
    };
    const RecordRange range = own(mapId);
    if (range.empty() || !redirects(range)) return range;
    const uint32_t named = tables.records[static_cast<size_t>(range.first)].contents;
    if (static_cast<size_t>(named) + 1 >= tables.offsets.size()) {
        std::fprintf(stderr, "field: the chest list of map %d names map %u, beyond the table; no chests\n", mapId,
                     named);
        return {};
    }
    const RecordRange target = own(static_cast<int>(named));
    if (redirects(target)) {
        std::fprintf(stderr, "field: the chest list of map %d names map %u, which names another; no chests\n", mapId,
                     named);
        return {};
    }
    return target;
}

}  // namespace

bool fieldtreasure::loadTreasureTables(FieldContext& c) {
    if (!c.treasureTables.loaded) chesttables::loadTreasureTables(c.treasureTables);
    return true;
}

void FieldContext::setupTreasures() {
    fieldtreasure::loadTreasureTables(*this);
    const MapLayer& layer = commonData->mapLayers[0];
    treasureGrid.resize(layer.width(), layer.height());
    std::fill(treasureGrid.cells().begin(), treasureGrid.cells().end(), kNoChest);
    const int mapId = playData->mapId;
    const RecordRange range = chestRangeOf(treasureTables, mapId);
    if (range.empty()) return;
    playData->chestFirst = range.first;
    playData->chestEnd = range.end;
    for (int k = range.first; k < range.end; ++k) {
        const TreasureRecord& chest = treasureTables.records[static_cast<size_t>(k)];
        uint8_t* cell = treasureGrid.chipAt(chest.x, chest.y);
        if (cell == nullptr) {
            std::fprintf(stderr, "field: chest %d of map %d lies outside the map at (%d, %d); ignored\n", k, mapId,
                         chest.x, chest.y);
            continue;
        }
        *cell = static_cast<uint8_t>(k - range.first);
        if (isTaken(*commonData, k)) openChestPicture(*commonData, chest.x, chest.y);
    }
}

bool fieldtreasure::treasureAt(FieldContext& c, int column, int row) {
    const uint8_t* cell = c.treasureGrid.chipAt(column, row);
    c.a = cell != nullptr ? *cell : kNoChest;
    return c.a < kNoChest;
}

bool fieldtreasure::probeTreasureAhead(FieldContext& c) {
    if (c.playData->msgRequestState != 0) return false;
    const AtelObject* leader = c.leaderObject();
    if (leader == nullptr) return false;
    const int x = leader->v[atelword::kTileX];
    const int y = leader->v[atelword::kTileY];
    switch (leader->v[atelword::kDirection]) {
    case 0: return fieldtreasure::treasureAt(c, x, y - 1) || fieldtreasure::treasureAt(c, x, y - 2);
    case 1: return fieldtreasure::treasureAt(c, x, y + 1);
    case 2: return fieldtreasure::treasureAt(c, x - 1, y);
    default: return fieldtreasure::treasureAt(c, x + 1, y);
    }
}

void fieldtreasure::openTreasure(FieldContext& c) {
    PlayData& play = *c.playData;
    if (play.msgRequestState != 0 || c.leaderObject() == nullptr || !fieldtreasure::probeTreasureAhead(c)) return;
    const int k = c.a + play.chestFirst;
    if (k < 0 || k >= static_cast<int>(c.treasureTables.records.size())) return;
    const TreasureRecord& chest = c.treasureTables.records[k];
    c.image->write8(fieldimage::kSpeakerTileX, chest.x);
    c.image->write8(fieldimage::kSpeakerTileY, chest.y);
    if (isTaken(*c.commonData, k)) {
        fieldtalk::openFieldMessage(c, kMessageEmpty);
        return;
    }
    // What the chest holds is given first: an item the party cannot take
    // (already held 99 times, or no room for it) leaves the chest closed
    // with nothing lost, to be opened once there is room.
    const bool gold = (chest.contents & kGoldBit) != 0;
    const int32_t item = static_cast<int32_t>(chest.contents);
    if (gold) {
        const int amount = static_cast<int>(chest.contents & kGoldUnitsMask) * kGoldPerUnit;
        c.image->write16(kGoldAmountForMessage, static_cast<uint16_t>(amount));
        c.changeItemOrGold(itemgold::kGoldAdd, amount);
    } else if (c.changeItemOrGold(itemgold::kItemAdd, item) == 0) {
        if (item == 0) std::fprintf(stderr, "field: chest %d holds nothing; it stays closed\n", k);
        return;
    } else {
        play.vars[kChestItemInt] = item;
    }
    markTaken(*c.commonData, k);
    play.fieldRequest |= kRequestSound;
    if (openChestPicture(*c.commonData, chest.x, chest.y) && c.fieldMap != nullptr) {
        c.fieldMap->requestRedraw(FieldMap::kRedrawLayer0);
    }
    fieldtalk::openFieldMessage(c, gold ? kMessageGold : kMessageItem);
}
