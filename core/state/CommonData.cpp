/*
 * Gives the shared game data its start values and fills its tables from files under Game/common.
 * The constructor sets the in-memory records; setup then attaches the image and runs loadTables
 * while tablesLoaded is still 0. A failed read does not stop the load: the colour and math loaders
 * note the path in missingTables, and the remaining loaders here go on without a note. The last
 * two functions serve message text with the current names filled in and bounds-checked access to
 * commonBlock.
 */
#include "core/state/CommonData.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "core/MsgData.h"
#include "core/files/ColorFile.h"
#include "core/files/DataTable.h"
#include "core/files/FileAccess.h"
#include "core/runtime/MemoryImage.h"
#include "core/tables/ItemTexts.h"

namespace {

constexpr int kTecMesSlot = 67;

// Replaces the first occurrence of tag, if any.
void replaceOnce(std::string& text, const std::string& tag, const std::string& with) {
    const size_t at = text.find(tag);
    if (at != std::string::npos) text.replace(at, tag.size(), with);
}

}  // namespace

CommonData::CommonData(PlayData* play, OptionData* options, SharedStateData* shared, FieldScrollData* scroll,
                       WorldData* world)
    : playData(play), optionData(options), worldData(world), fieldScrollData(scroll), sharedStateData(shared) {
    // The member initialiser leaves word 71 at 0; clear is what makes it -1.
    for (CharaData& c : characters) c.clear();
    names.clear();
    commonRecord[15] = 9;
    configData.reset();
    configData.endingsReached = 0;
    // techList has no initialiser in the class, so its entries are indeterminate until this loop.
    for (auto& row : techList) row[0] = row[1] = row[2] = -1;
    japaneseFlag = languageIndex == 0 ? 1 : 0;
    const std::vector<int> mouse = makeDefaultMouseBindings();
    configData.setMouseBindings(mouse);
}

void CommonData::setup() {
    image = memoryImage;
    lastSavedSlotCopy = 0;
    saveCodecMark = 0;
    titleDemoWord = 0;
    demoActive = 0;
    titleDemoWords[0] = 0;
    titleDemoWords[2] = 0;
    // A repeated setup resets the words above but keeps the tables, and so does not run
    // initNewGame again.
    if (!tablesLoaded) loadTables();
}

void CommonData::loadTables() {
    // The loaders below append, so a second load would otherwise list old paths again.
    missingTables.clear();
    loadColorTables();
    loadAddressTables();
    loadAddressBins();
    loadMathTables();
    itemTables.load();
    menuTables.load();
    technicTables.load();
    initNewGame();
    tablesLoaded = 1;
    titleDemoByte = 0;
    titleReturnCode = titleWord1 = titleWord2 = -1;
    for (uint8_t& b : fieldBytes) b = 0;
    creditPage = 0;
}

void CommonData::loadColorTables() {
    static const char* const kFiles[5] = {
        "Game/common/PaletteAnimeColor.bin", "Game/common/WeaponColor.bin", "Game/common/AtelObjPalette.bin",
        "Game/common/AtelBgPalette.bin", "Game/common/LassScreenColor.bin",
    };
    for (int i = 0; i < 5; ++i) {
        loadColorFile(colorTables[i], kFiles[i]);
        if (colorTables[i].empty()) missingTables.emplace_back(kFiles[i]);
    }
    // The palette animation tables are read again with the next field entry.
    palAnimaTablesLoaded = 0;
    // Cleared first, so a failed read leaves the list empty rather than stale.
    weaponColorNumbers.clear();
    size_t size = 0;
    if (uint8_t* bytes = readFile("Game/common/WeaponColorNumTable.dat", &size)) {
        weaponColorNumbers.assign(bytes, bytes + size);
        std::free(bytes);
    }
}

void CommonData::loadAddressTables() { technicTables.loadAddressTables(); }

void CommonData::loadAddressBins() {
    // The pairs hold pointers to the members, so assign fills the members themselves; a failed
    // read keeps their earlier bytes.
    for (auto [path, bytes] : {std::pair{"Game/common/SlotAddress.bin", &slotAddressBytes},
                               std::pair{"Game/common/IntervalAddress.bin", &intervalAddressBytes}}) {
        size_t size = 0;
        if (uint8_t* data = readFile(path, &size)) {
            bytes->assign(data, data + size);
            std::free(data);
        }
    }
}

void CommonData::loadMathTables() {
    // The sizes come from sizeof on member arrays (256, 256, 512 and 1024 bytes), which holds only
    // while they stay arrays.
    const struct {
        const char* path;
        uint8_t* table;
        size_t size;
    } tables[] = {
        {"Game/common/RandomTable.dat", randomTable, sizeof randomTable},
        {"Game/common/sinTable256.dat", sinTable256, sizeof sinTable256},
        {"Game/common/sinTable.dat", sinTable, sizeof sinTable},
        {"Game/common/arcTangentTable.dat", arcTangentTable, sizeof arcTangentTable},
    };
    for (const auto& t : tables) {
        if (loadFixedTable(t.path, t.table, t.size) == 0) missingTables.emplace_back(t.path);
    }
}

std::string CommonData::getTecMesText(int id) const {
    std::string text = msgData ? msgData->getLine(kTecMesSlot, id) : std::string();
    replaceOnce(text, "<NAME_VDL>", getName(0));
    replaceOnce(text, "<NAME_ROB>", getName(3));
    replaceOnce(text, "<NAME_FRO>", getName(4));
    replaceOnce(text, "<NAME_AYL>", getName(5));
    // Runs after the names are in, so space tags inside a name are expanded too.
    return expandSpaceTags(text);
}

int32_t& CommonData::flagEntry(int i) {
    if (i >= 0 && i < kCommonBlockWords) return commonBlock[i];
#ifndef NDEBUG
    std::fprintf(stderr, "common data: flag entry %d outside the block\n", i);
#endif
    // Zeroed on each stray call, so index 80 reads 0 even after a write through index -1.
    // References from such calls share this one word.
    flagSink_ = 0;
    return flagSink_;
}
