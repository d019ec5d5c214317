#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/PalAnimaChannel.h"
#include "core/state/AtelObject.h"
#include "core/state/CharaData.h"
#include "core/state/ConfigData.h"
#include "core/state/FieldMapLayers.h"
#include "core/state/ItemSlot.h"
#include "core/state/NameData.h"
#include "core/tables/ItemDataTables.h"
#include "core/tables/MenuDataTables.h"
#include "core/tables/PalAnimaTables.h"
#include "core/tables/TechnicDataTables.h"
#include "engine/base/Types.h"

class MemoryImage;
struct PlayData;
struct OptionData;
struct SharedStateData;
struct FieldScrollData;
struct WorldData;
struct SaveData;

// The game data that is not tied to one mode: characters, inventory, names,
// the settings record, working blocks of several subsystems and the data
// tables loaded once from "Game/common/". Every field is reached by name.
class CommonData {
public:
    static constexpr int kCharacters = 7;
    static constexpr int kCommonBlockWords = 80;
    static constexpr int kPaletteColors = 1280;
    static constexpr int kPalAnimaChannels = 16;
    // The world map's icon flags among fieldBytes.
    static constexpr int kWorldTalkIconByte = 1;
    static constexpr int kWorldActionIconByte = 2;

    CommonData(PlayData* play, OptionData* options, SharedStateData* shared, FieldScrollData* scroll, WorldData* world);
    CommonData(const CommonData&) = delete;
    CommonData& operator=(const CommonData&) = delete;

    // Once after the game-work object is built: sets the image, clears the
    // start-up words and loads the tables the first time.
    void setup();
    // Loads every table, puts the state into that of a new game (first
    // step only), then tablesLoaded = 1 and the title and field words reset;
    // called by setup only.
    void loadTables();
    void loadColorTables();
    void loadAddressTables();
    void loadAddressBins();
    void loadMathTables();

    // A copy of name n (0-9); "" outside.
    std::string getName(int n) const { return names.getName(n); }
    // Line id of message file tec_mes with the first <NAME_VDL>, <NAME_ROB>,
    // <NAME_FRO> and <NAME_AYL> replaced by names 0, 3, 4 and 5 (each once)
    // and space tags expanded.
    std::string getTecMesText(int id) const;

    // Party, characters and inventory. Character numbers are 0-6 and name
    // numbers 0-9; an operation given a number outside does nothing.
    // Name n := its default (lines 0-7 of message file player; names 8 and
    // 9 the short forms of names 0 and 1).
    void setName(int n, int unused = 0);
    // The new-game names and characters, each with its status computed.
    void initCharacters();
    void setHp(int c, int value);  // clamped to 0..maxHp
    // Store the id in the slot, then compute and store the status.
    void equipWeapon(int c, int32_t id);
    void equipArmor(int c, int32_t id);
    void equipHelmet(int c, int32_t id);
    void equipAccessory(int c, int32_t id);
    // The status of c with id put into the slot of its kind (the other
    // slots as equipped); marks the four items obtained unless noMark.
    void calcEquipStatus(int c, int32_t id, StatusBlock& out, bool noMark);
    void applyItemEffect(int32_t id, StatusBlock& block) const;
    void applyStatus(int c, const StatusBlock& block);
    // Level-dependent statistics, then the status.
    void recalcLevelStats(int c);
    // Spends points on the experience still needed; true when a level was
    // gained (points then keeps the rest).
    bool gainExperience(int c, int32_t& points);
    // HP and MP growth of one level-up.
    void applyLevelGrowth(int c);
    // Inventory: each item kind owns its run of slots; counts are capped at
    // 99 when added to a held item. Ids of kinds above 5 are refused.
    void addItem(int32_t id, int count);
    void setItemCount(int32_t id, int count, int unused = 0);
    void removeItem(int32_t id, int count, int unused = 0);
    int getItemCount(int32_t id) const;
    // Sorts the kind's run of inventory slots: the items of the kind's sort
    // table first, in table order, then the unlisted ones in their inventory
    // order, then the empty slots. A kind outside 0-5 does nothing.
    void sortInventoryKind(int kind);
    // Whether character c (0-6) may equip the item: the equip-by mask of the
    // item's menu record (bit 0x80 >> c). False for kinds 4 and 5.
    bool canEquip(int c, int32_t id) const;
    // The sort table of a kind (0 weapons .. 4 items; 5 and above the key
    // items) and its length; null and 0 for a negative kind.
    const int32_t* getSortTable(int kind) const;
    int getSortTableSize(int kind) const;
    // Sets a bit of the item-obtained record (words 31-74 of commonRecord);
    // bits from 352 on are ignored.
    void markItemObtained(int bit);
    // Recomputes the availability of the five combination groups
    // (startRecord words 39-43).
    void updateComboTechAvailability();
    // Rebuilds techList from the learned-tech bits and the technic tables.
    void refreshTechList();

    // New game, New Game+ and play time.
    void resetOptions();
    // First step of a new game (also the end of the table load).
    void initNewGame();
    // Second step of a new game and last step of New Game+.
    void initNewGameWorld();
    void startNewGamePlus();
    void resetNamesAndParty();
    void initEventBits();
    void equipDefaultGear(int c);
    // Takes the items whose menu flags have 0x10 out of the inventory.
    void dropMarkedItems();
    // Adds seconds to the play time (capped at 99:59:00); nothing before
    // the image is set.
    void addPlayTime(float seconds);
    // True at a save point: the menus then offer saving to slots.
    bool isMenuLocked() const;

    // The save codec: game to record and record to game.
    void fillSaveData(SaveData& record);
    void restoreFromSaveData(const SaveData& record);

    // Entry i of commonBlock (one console byte a word); i outside 0-79 reads
    // as a zero entry whose writes are dropped.
    int32_t& flagEntry(int i);

    PlayData* playData;
    OptionData* optionData;
    CharaData characters[kCharacters];
    ItemSlot inventory[kInventorySlots];
    int32_t startRecord[45] = {};
    NameData names;
    int32_t clearedFlagCopy = 0;
    int32_t settingACopy = 2;
    int32_t settingBCopy = 0;
    int32_t wordTable[4800] = {};
    int32_t wordTableTail[16] = {};
    int32_t eventBitWordCount = 16;
    int32_t commonRecord[126] = {};  // words 31-74: item-obtained bits
    int32_t commonBlock[kCommonBlockWords] = {};
    WorldData* worldData;
    ConfigData configData;
    uint8_t settingCCopy = 0;
    static constexpr int kFieldObjects = 64;
    AtelObject fieldObjects[kFieldObjects];
    FieldScrollData* fieldScrollData;
    PalAnimaChannel palAnimaChannels[kPalAnimaChannels];
    SharedStateData* sharedStateData;
    float playTimeFraction = 0.0f;
    int32_t saveCodecMark = 0;
    int32_t currentSlot = 0;
    int32_t slotWords[2] = {};
    int32_t lastSavedSlotCopy = 0;
    int32_t slotWords2[2] = {};
    uint8_t tablesLoaded = 0;
    uint8_t byteAfterTablesLoaded = 0;
    uint8_t keyboardEnabled = 1;
    cocos2d::Color4B paletteBanks[3][kPaletteColors];  // source, work, output
    uint8_t palAnimaTablesLoaded = 0;
    std::vector<cocos2d::Color4B> colorTables[8];
    PalAnimaTables palAnimaTables;  // read once per run by loadPalAnimaTables
    MemoryImage* image = nullptr;
    ItemDataTables itemTables;
    MenuDataTables menuTables;
    TechnicDataTables technicTables;
    uint8_t randomTable[256] = {};
    uint8_t sinTable256[256] = {};
    uint8_t sinTable[512] = {};
    uint8_t arcTangentTable[1024] = {};
    // The colour and math tables above that every scene reads and that the
    // last loadTables found nowhere or empty, in load order.
    std::vector<std::string> missingTables;
    // Title-demo group.
    uint8_t titleDemoByte = 0;
    int32_t titleDemoWord = 0;
    uint8_t demoActive = 0;  // 1 while the title's in-engine demo runs
    int32_t titleDemoWords[3] = {};
    uint8_t saveEnabled = 0;
    int32_t fieldMarks[3] = {};
    int32_t titleReturnCode = 0;
    int32_t titleWord1 = 0;
    int32_t titleWord2 = 0;
    uint8_t fieldBytes[4] = {};  // used one by one; 0 after the tables load
    // The world's exclamation marks: the talk mark while the leader stands
    // by something that can be boarded, the action mark while the carrier or
    // the second carrier object hovers where it can set down.
    uint8_t& worldTalkIcon() { return fieldBytes[kWorldTalkIconByte]; }
    uint8_t& worldActionIcon() { return fieldBytes[kWorldActionIconByte]; }
    uint8_t worldTalkIcon() const { return fieldBytes[kWorldTalkIconByte]; }
    uint8_t worldActionIcon() const { return fieldBytes[kWorldActionIconByte]; }
    uint16_t creditPage = 0;
    int32_t lastFacingAnimation = 0;
    int32_t japaneseFlag = 0;
    int32_t bgmVolume = 100;
    int32_t seVolume = 100;
    std::vector<uint8_t> weaponColorNumbers;  // "WeaponColorNumTable.dat"; empty until loaded
    int32_t palAnimaWords[2] = {};
    int32_t techList[116][3];
    StatusBlock statusWork;
    uint16_t partyOrderSceneOpen = 0;
    uint16_t fieldSceneWord = 0;  // the field scene's 16-bit word
    // Working values of the field and the battle; 0 at construction, not saved.
    uint8_t battleGlow = 0;           // the battle screen draws the additive glow while set
    uint8_t battleGlowOnce = 0;       // one additive draw, then the battle screen clears it
    uint8_t transitionPending = 0;    // set while the field's scene hand-over runs
    uint8_t battleActive = 0;         // 1 while a battle runs on the field
    uint8_t sideBarRequest = 0;       // the field draws its side bars while set
    uint8_t map80LayerShown = 0;      // map 80 shows its third layer while set
    uint8_t exclamationMark = 0;      // the field draws the mark over the leader while set
    uint8_t secondBackgroundStop = 0;  // maps 27 and 438 stop their second background
    uint8_t map173Visited = 0;        // map 173's visit (drawing) byte, read by the tile renderer
    int32_t markDirection = 0;        // remembered mark direction; -1 none
    int32_t hiddenAnimChip = 0;       // the animated chip not drawn; -1 none
    int32_t newGameOpening = 0;       // 1 from a new game until the special-event routing clears it
    int32_t lastTalkObject = 0;       // object index of the object last found talkable
    uint8_t endingWindowBytes[2] = {};  // the field's two window bytes, cleared when an ending stops it
    std::vector<uint8_t> slotAddressBytes;
    std::vector<uint8_t> intervalAddressBytes;
    // The field map last loaded: layers 0-2, attribute grids A-C and the
    // five extension grids the layer set draws from.
    MapLayer mapLayers[3];
    TileAttributeGrid attributeGrids[3];
    TileLayer tileLayers[5];
    int32_t battleStartFlags = 0;
    // Monsters met in battle: bit (id & 7) of word id >> 3, low 8 bits used.
    static constexpr int kMetMonsterWords = 32;
    int32_t metMonsterBits[kMetMonsterWords] = {};
    // Sets the met bit of a monster id and of the ids met together with it;
    // ids from 256 on have no bit and are ignored.
    void markMonsterMet(int id);
    // Adds battle winnings to the money, capped at 9,999,999.
    void addGold(int32_t amount);

private:
    int32_t flagSink_ = 0;
};
