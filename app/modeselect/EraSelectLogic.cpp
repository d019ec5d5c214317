/*
 * Translates between eras, map ids and the words the world map reads from the memory image. One
 * table, indexed by era, gives the target map and the label lines; eraOfMap goes the other way
 * with a switch of its own, so a changed target map has to be changed in both places.
 */
#include "app/modeselect/EraSelectLogic.h"

#include "core/MsgData.h"
#include "core/TextReplace.h"
#include "core/map/Work2E000.h"
#include "core/map/Work2F000.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"

// Year line, name line, target map, leader points P0-P2 and label point.
const EraEntry eraTable[kEraCount] = {
    {-1, 173, 473, {{156, 132}, {132, 156}, {164, 156}}, {143, 158}},
    {165, 172, 498, {{132, 140}, {108, 164}, {156, 164}}, {118, 166}},
    {166, 171, 503, {{108, 134}, {84, 158}, {132, 158}}, {93, 160}},
    {164, 170, 496, {{91, 112}, {67, 136}, {115, 136}}, {76, 138}},
    {163, 169, 497, {{91, 84}, {67, 60}, {115, 60}}, {80, 63}},
    {162, 168, 500, {{106, 65}, {82, 41}, {146, 41}}, {95, 44}},
    {161, 167, 499, {{132, 56}, {108, 32}, {188, 32}}, {120, 35}},
};

namespace {

constexpr int kStoryVariable = 500;
constexpr int kEraFiveLateMap = 502;
constexpr uint8_t kEraFiveLateStory = 204;

// Digits and letters of the classic year text, with their full-width forms.
constexpr const char* kFullWidth[][2] = {
    {"0", "\xEF\xBC\x90"}, {"1", "\xEF\xBC\x91"}, {"2", "\xEF\xBC\x92"}, {"3", "\xEF\xBC\x93"},
    {"5", "\xEF\xBC\x95"}, {"6", "\xEF\xBC\x96"}, {"9", "\xEF\xBC\x99"}, {"A", "\xEF\xBC\xA1"},
    {"B", "\xEF\xBC\xA2"}, {"C", "\xEF\xBC\xA3"}, {"D", "\xEF\xBC\xA4"}, {".", "\xEF\xBC\x8E"},
};

std::string line(int n) { return msgData != nullptr ? msgData->getLine(kEraMessageSlot, n) : std::string(); }

}  // namespace

int eraOfMap(int mapId, int storyFlags) {
    switch (mapId) {
    case 473:
    case 503:
        // Maps 473 and 503 are told apart by flags, not by id. Bit 0x02 wins: flags 0x0A give era
        // 0, 0x08 alone gives era 2, and neither bit gives era 0.
        if ((storyFlags & 0x02) != 0) return 0;
        return (storyFlags & 0x08) != 0 ? 2 : 0;
    case 498: return 1;
    case 496: return 3;
    case 497: return 4;
    case 500:
    case 502: return 5;
    case 499: return 6;
    default: return 0;
    }
}

int getCurrentEra() {
    if (gameWork == nullptr) return 0;
    return eraOfMap(gameWork->playData.mapId, gameWork->playData.vars[kStoryVariable]);
}

int eraTargetMap(int era, uint8_t storyByte) {
    if (era < 0 || era >= kEraCount) return static_cast<int>(kNoTravel);
    // Story byte 203 still leads to the table's 500, 204 to 502; eraOfMap counts both maps as era
    // 5.
    if (era == 5 && storyByte >= kEraFiveLateStory) return kEraFiveLateMap;
    return eraTable[era].targetMap;
}

// An era outside the table makes the target 0xFFFF, which is the no-travel answer, and no flag is
// touched.
int writeEraAnswer(MemoryImage& image, int era) {
    const int target = eraTargetMap(era, static_cast<uint8_t>(image.read8(kEraFiveStoryByte)));
    image.write16(kEraAnswerAddress, static_cast<uint32_t>(target));
    // Clears one bit and writes the other seven back as they were.
    if (target == 473) image.write8(kEraTravelFlags, image.read8(kEraTravelFlags) & ~0x02u);
    if (target == 503) image.write8(kEraTravelFlags, image.read8(kEraTravelFlags) & ~0x80u);
    return target;
}

void writeNoTravel(MemoryImage& image) { image.write16(kEraAnswerAddress, kNoTravel); }

std::string eraLabelText(int era, bool classic) {
    if (era < 0 || era >= kEraCount) return "";
    // Era 0 has -1 as its year line, so it must be handled before the year is looked up.
    if (era == 0) return "\xE2\x88\x9E " + line(eraTable[0].nameLine);
    std::string text = line(eraTable[era].yearLine);
    if (!classic) return text;
    // The replacements contain no ASCII bytes, so a later pair cannot alter an earlier result. The
    // name is appended afterwards and keeps its own digits and letters.
    for (const auto& pair : kFullWidth) replaceAll(text, pair[0], pair[1]);
    return text + " " + line(eraTable[era].nameLine);
}
