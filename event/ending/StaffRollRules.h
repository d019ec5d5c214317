// The staff roll's rules apart from its scene: reading "staffroll.txt" into
// lines, the kind of each line, and the clear's bookkeeping at the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Types.h"

class CommonData;
struct PlayData;

namespace staffroll {

// Lines of the file's bytes: an optional UTF-8 byte-order mark skipped;
// CR LF, LF CR, LF or CR end a line; text after the last break is not read.
std::vector<std::string> splitLines(const uint8_t* data, size_t size);
// The lines of "staffroll.txt" (archive first, then disk); empty when the
// file is found nowhere.
std::vector<std::string> loadStaffRoll();

// How one roll line is shown: ">" right-aligned white at 464, "=" centred
// blue at 368 (markers removed), any other line left-aligned blue at 272.
struct LineStyle {
    std::string text;
    float anchorX = 0.0f;
    float x = 0.0f;
    cocos2d::Color3B colour;
};
LineStyle styleLine(const std::string& line);

// The ending's title line in the ending title file from the ending number
// e: 39 + variant (e = 1), 43 + variant (e = 2), 25 + e (3-13), -1 else.
// The variant is 2 when play variable 109 is not 78, plus 1 when character 6
// is not in the party order.
int endingTitleLine(int ending, int variable109, bool character6InParty);
// The same for the game in `play`: its variable 109 and party order.
int endingTitleLineOf(const PlayData& play, int ending);

// The end of the roll: the clear counted (at most 99), the ending's bit set
// in the endings reached and "common.bin" written (a failed write is
// logged), and on the first clear of an ending other than 13 the field's
// return set up. Returns the scene-flow result: 0 back to the field, 1 the
// clear-result save.
int finishClear(CommonData& common, PlayData& play);

}  // namespace staffroll
