// Treasure chests: the chest grid of the current map from the common
// treasure tables, the chest in front of the leader, and opening it (the
// picture turns to the open chest, the chest is remembered as taken, the
// item or gold is given and a field message reports it).
#include <algorithm>
#include <cstdio>
#include <iterator>

#include "core/state/GameWork.h"
#include "core/tables/ItemTexts.h"
#include "field/logic/FieldContext.h"
#include "field/logic/FieldImageAddresses.h"
#include "field/render/FieldMap.h"
#include "field/script/AtelObjectWords.h"
#include "ui/message/MsgWindow.h"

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
constexpr uint32_t kGoldAmountForMessage = 0x2E200;  // u16 the gold message shows
constexpr int kChestItemInt = 512;                  // script variable 0 receives the item
// Taken bits: 512 bits, eight in each of 64 saved words. They live at the
// head of the saved word table, which a new game and New Game+ clear.
constexpr int kTakenWords = 64;
// The inventory holds at most this many of an item; a full item is not added.
constexpr int kItemCountFull = 99;
// Item kinds (id >> 12) and the first line of each kind in message file item.
constexpr int kItemTextBases[] = {0, 111, 161, 200, 259, 302};
// A chest list that names another map's list: at most this many hops.
constexpr int kMaxRedirections = 16;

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

}  // namespace

bool FieldContext::loadTreasureTables() {
    if (!treasureTables.loaded) chesttables::loadTreasureTables(treasureTables);
    return true;
}

void FieldContext::setupTreasures() {
    loadTreasureTables();
    const MapLayer& layer = commonData->mapLayers[0];
    treasureGrid.resize(layer.width(), layer.height());
    std::fill(treasureGrid.cells().begin(), treasureGrid.cells().end(), kNoChest);
    const int mapId = playData->mapId;
    if (mapId == 0) return;
    const std::vector<TreasureRecord>& records = treasureTables.records;
    RecordRange range = chesttables::rangeOfMap(treasureTables.offsets, mapId, records.size());
    for (int hop = 0; !range.empty(); ++hop) {
        const TreasureRecord& head = records[range.first];
        if (head.x != 0 || head.y != 0) break;
        if (hop == kMaxRedirections) {
            std::fprintf(stderr, "field: the chest list of map %d redirects in a loop; no chests\n", mapId);
            return;
        }
        range = chesttables::rangeOfMap(treasureTables.offsets, static_cast<int>(head.contents), records.size());
    }
    if (range.empty()) return;
    playData->chestFirst = range.first;
    playData->chestEnd = range.end;
    for (int k = range.first; k < range.end; ++k) {
        const TreasureRecord& chest = records[k];
        uint8_t* cell = treasureGrid.chipAt(chest.x, chest.y);
        if (cell == nullptr) continue;  // a chest outside layer 0 is ignored
        *cell = static_cast<uint8_t>(k - range.first);
        if (isTaken(*commonData, k)) openChestPicture(*commonData, chest.x, chest.y);
    }
}

bool FieldContext::treasureAt(int column, int row) {
    const uint8_t* cell = treasureGrid.chipAt(column, row);
    a = cell != nullptr ? *cell : kNoChest;
    return a < kNoChest;
}

bool FieldContext::probeTreasureAhead() {
    if (playData->msgRequestState != 0) return false;
    const AtelObject* leader = leaderObject();
    if (leader == nullptr) return false;
    const int x = leader->v[atelword::kTileX];
    const int y = leader->v[atelword::kTileY];
    switch (leader->v[atelword::kDirection]) {
    case 0: return treasureAt(x, y - 1) || treasureAt(x, y - 2);
    case 1: return treasureAt(x, y + 1);
    case 2: return treasureAt(x - 1, y);
    default: return treasureAt(x + 1, y);
    }
}

void FieldContext::openTreasure() {
    PlayData& play = *playData;
    if (play.msgRequestState != 0 || leaderObject() == nullptr || !probeTreasureAhead()) return;
    const int k = a + play.chestFirst;
    if (k < 0 || k >= static_cast<int>(treasureTables.records.size())) return;
    const TreasureRecord& chest = treasureTables.records[k];
    image->write8(fieldimage::kSpeakerTileX, chest.x);
    image->write8(fieldimage::kSpeakerTileY, chest.y);
    if (isTaken(*commonData, k)) {
        openFieldMessage(kMessageEmpty);
        return;
    }
    markTaken(*commonData, k);
    play.fieldRequest |= kRequestSound;
    if (openChestPicture(*commonData, chest.x, chest.y) && fieldMap != nullptr) {
        fieldMap->redrawBits |= FieldMap::kRedrawLayer0;
    }
    if ((chest.contents & kGoldBit) != 0) {
        const int amount = static_cast<int>(chest.contents & kGoldUnitsMask) * kGoldPerUnit;
        image->write16(kGoldAmountForMessage, static_cast<uint16_t>(amount));
        commonData->addGold(amount);
        openFieldMessage(kMessageGold);
        return;
    }
    const int32_t item = static_cast<int32_t>(chest.contents);
    play.vars[kChestItemInt] = item;
    const int kind = (item >> 12) & 0xF;
    if (item != 0 && kind < static_cast<int>(std::size(kItemTextBases)) &&
        commonData->getItemCount(item) < kItemCountFull) {
        commonData->addItem(item, 1);
        if (msgWindow != nullptr) {
            const int textId = (item & 0xFFF) + kItemTextBases[kind];
            msgWindow->itemId = textId;
            msgWindow->itemName = getItemText(textId);
        }
    }
    openFieldMessage(kMessageItem);
}
