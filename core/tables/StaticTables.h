#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Types.h"

// Tables and constants built into the program.

// Item icon tags; the position is the icon number.
constexpr int kIconTagCount = 12;
extern const char* const iconTagTable[kIconTagCount];
// Icon number of the first tag (in table order) that occurs in text; 0 when
// none does.
int findIconTag(const std::string& text);

// Built-in staff credits: 38 pages of 11 lines (entry 11 * page + line) and
// the number of lines shown on each page.
constexpr int kStaffCreditPages = 38;
constexpr int kStaffCreditLines = 11;
extern const char* const staffCreditsTable[kStaffCreditPages * kStaffCreditLines];
extern const int staffCreditLineCounts[kStaffCreditPages];

// The endings, in gallery order: index is the entry's bit in
// ConfigData::endingsReached, mask the bits that unlock it in the gallery;
// titleLine and textLine are lines of message file ex_ending.
struct EndingEntry {
    int id;
    const char* label;
    int titleLine;
    int textLine;
    int index;
    uint32_t mask;
};
constexpr int kEndingCount = 19;
extern const EndingEntry endingTable[kEndingCount];
// The entry whose title line is titleLine, or null.
const EndingEntry* findEndingByTitleLine(int titleLine);

// Gallery pictures: number shown, title line (message file ex_illust), frame
// name after "gallery/".
struct GalleryIllustEntry {
    int number;
    int titleLine;
    const char* name;
};
constexpr int kGalleryIllustCount = 16;
extern const GalleryIllustEntry galleryIllustTable[kGalleryIllustCount];

// Gallery movies: number shown, title line (message file ex_illust), file.
struct MovieFileEntry {
    int number;
    int titleLine;
    const char* file;
};
constexpr int kMovieFileCount = 8;
extern const MovieFileEntry movieFileTable[kMovieFileCount];

// Interface constants.
constexpr cocos2d::Size kMenuScreenSize(480, 320);     // menu pages and front-end scenes
constexpr cocos2d::Size kLicenseTextSize(440, 240);    // licence text scene
constexpr cocos2d::Size kDefaultScreenSize(0, 0);      // screen settings
constexpr cocos2d::Color3B kSettingsValueColor(255, 255, 0);
constexpr cocos2d::Color3B kPartyOrderGreyColor(128, 128, 128);
constexpr cocos2d::Color3B kTechniqueRedColor(255, 50, 30);
constexpr cocos2d::Color3B kTechniqueGreyColor(160, 160, 160);
constexpr cocos2d::Color4B kListHighlightColor(254, 248, 58, 76);
constexpr int kEraCount = 7;
constexpr cocos2d::Color3B kEraColors[kEraCount] = {
    {49, 24, 189}, {164, 82, 0}, {16, 115, 32}, {180, 8, 57}, {74, 74, 74}, {123, 0, 197}, {156, 139, 0},
};
inline constexpr const char* kGalleryBlankText = "     ";
inline constexpr const char* kDemoMovieFile = "001.dat";
