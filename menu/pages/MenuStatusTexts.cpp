#include "menu/pages/MenuStatusTexts.h"

#include <cstdio>

#include "core/MsgData.h"
#include "core/tables/MenuDataTables.h"
#include "menu/MenuMessageSlots.h"
#include "shell/AchievementReporter.h"

namespace nsMenu {

namespace {

constexpr uint32_t kSecondsPerHour = 3600;
constexpr uint32_t kSecondsPerMinute = 60;
constexpr uint32_t kShownHoursCap = 99;

// Era codes of the map message table: the index is the code minus the first.
constexpr int kFirstEraCode = 38;
// Code 41 is the era only once its story flag (bit 0 of variable 502) is set.
constexpr int kFlaggedEraCode = 41;
// Code 43 is the era only after story progress 54.
constexpr int kLateEraCode = 43;
constexpr int32_t kLateEraProgress = 54;
// Code 255: the era follows the place's location line.
constexpr int kEraByLocation = 255;
constexpr int kLocationLineOfEra46 = 28;
constexpr int kLocationLineOfEra45 = 93;
constexpr int kEra46Code = 46;
constexpr int kEra45Code = 45;
// Maps 65-70 and 73 change era with the story: variable 419 bit 0x08 puts
// them in code 42, else bit 0x10 in code 41.
constexpr int kShiftingFirstMap = 65;
constexpr int kShiftingLastMap = 70;
constexpr int kShiftingExtraMap = 73;
constexpr int32_t kShiftToEra42Bit = 0x08;
constexpr int32_t kShiftToEra41Bit = 0x10;
constexpr int kEra42Code = 42;

// Era names: "menu" lines 41-47 for eras 0-6, then two "map" lines.
constexpr int kFirstEraNameLine = 41;
constexpr int kMenuEraNames = 7;
constexpr int kEra7MapLine = 92;
constexpr int kEra8MapLine = 27;

// Lines of "small".
constexpr int kTimeSeparatorLine = 23;
constexpr int kGoldUnitLine = 24;
constexpr int kPlayTimeCaptionLine = 25;

std::string smallMessage(int line) {
    return msgData != nullptr ? msgData->getText(kSmallMessages, line) : std::string();
}

bool isShiftingMap(int map) { return (map >= kShiftingFirstMap && map <= kShiftingLastMap) || map == kShiftingExtraMap; }

}  // namespace

std::string timeSeparatorText() { return smallMessage(kTimeSeparatorLine); }
std::string goldUnitText() { return smallMessage(kGoldUnitLine); }
std::string playTimeCaptionText() { return smallMessage(kPlayTimeCaptionLine); }

std::string formatPlayTime(uint32_t seconds, const std::string& separator) {
    uint32_t hours = seconds / kSecondsPerHour;
    const uint32_t minutes = seconds / kSecondsPerMinute - hours * kSecondsPerMinute;
    if (hours > kShownHoursCap) hours = kShownHoursCap;
    char text[64];
    std::snprintf(text, sizeof text, "%02u%s%02u", hours, separator.c_str(), minutes);
    return text;
}

std::string formatTimeLine(uint32_t seconds, const std::string& separator) {
    return "TIME " + formatPlayTime(seconds, separator);
}

std::string formatGold(int32_t gold, const std::string& unit) { return std::to_string(gold) + " " + unit; }

int eraIndexOf(const MenuDataTables& tables, const EraInputs& in) {
    if (in.mapId < 0 || static_cast<size_t>(in.mapId) >= tables.mapMessages.count()) return 0;
    const auto& record = tables.mapMessages.row(static_cast<size_t>(in.mapId));
    int code = record[0];
    if (code == kFlaggedEraCode) {
        if (!(in.eraFlags & 1)) code = kFirstEraCode;
    } else if (code == kLateEraCode) {
        if (in.storyProgress <= kLateEraProgress) code = kFirstEraCode;
    } else if (code == kEraByLocation) {
        code = record[1] == kLocationLineOfEra46 ? kEra46Code
               : record[1] == kLocationLineOfEra45 ? kEra45Code
                                                   : kFirstEraCode;
    }
    if (isShiftingMap(in.mapId)) {
        if (in.overrideFlags & kShiftToEra42Bit) code = kEra42Code;
        else if (in.overrideFlags & kShiftToEra41Bit) code = kFlaggedEraCode;
    }
    const int era = code - kFirstEraCode;
    return era >= 0 && era < kEraCount ? era : 0;
}

std::string eraName(int era) {
    if (msgData == nullptr || era < 0 || era >= kEraCount) return {};
    if (era < kMenuEraNames) return msgData->getText(kMenuMessages, kFirstEraNameLine + era);
    return msgData->getText(kMapMessages, era == kMenuEraNames ? kEra7MapLine : kEra8MapLine);
}

std::string topPageEraLabel(int era) { return era >= 0 && era < kMenuEraNames ? eraName(era) : std::string(); }

int chapterIndexOf(int32_t storyProgress) {
    int chapter = 0;
    for (int i = 0; i < kChapterCount; ++i) {
        if (storyProgress >= progressThresholds[i]) chapter = i;
    }
    return chapter;
}

std::string chapterTitle(int chapter) {
    return msgData != nullptr ? msgData->getText(kChapterTitleMessages, chapter) : std::string();
}

}  // namespace nsMenu
