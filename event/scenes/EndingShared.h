// What the ending events share: reading the console sprite table into
// text and star records, the text roll of 32 lines, the shade tables, the
// per-line perspective parameters, the CPU globe sampler and the machine's
// zoom scale.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "event/engine/CelAnimationState.h"
#include "event/engine/SpecialEventTextRoll.h"

namespace cocos2d {
class Label;
class Node;
class Texture2D;
}  // namespace cocos2d

class CharacterAnime;
class SpecialEventImpl;

namespace ending {

constexpr int kShadeLines = 192;
constexpr int kRollLines = specialevent::kRollLines;
constexpr int kRollLineBytes = specialevent::kRollLineBytes;
constexpr int kSpriteTableBytes = 512;  // 128 entries of 4 bytes

// The animation of a text sprite from its attribute byte: the palette bits
// pick a group of eight, the low tile bits the glyph in it.
int textSpriteAnimation(int attribute);
// One text-roll line from its 32 console bytes: 0 and the roll's blank
// tile 64 are spaces, 27 a full stop and any other byte b the character
// b + 64.
std::string decodeRollLine(const uint8_t* bytes, int count = kRollLineBytes);
// The same into `line`, which keeps its room from one line to the next.
void decodeRollLineInto(const uint8_t* bytes, int count, std::string& line);
// The roll line a line request fills, from the roll word 0x2E048.
int rollLineIndex(uint32_t rollWord);

// Hides every record, then shows one per sprite-table entry from `start`
// to `end` (step 4) whose attribute byte has bit 0x10 clear, at (x, y - 16)
// with its glyph's animation. Entries beyond the records are ignored.
// Returns the records shown.
int showTextSprites(SpecialEventImpl& e, std::vector<CelAnimationState>& records, int start, int end);
// Hides every record, then shows the next record for every entry from
// `start` to the table's end whose attribute byte has the high nibble 6,
// with animation 15 - low nibble. `byEntry`: record e for entry e (entries
// from the 64th on show nothing) instead of the next free record. Star y is
// (byte 1 - 16), taken to a byte when `wrapY`.
int showStars(SpecialEventImpl& e, std::vector<CelAnimationState>& records, int start, bool byEntry, bool wrapY);

// Shade of the text roll: dark bands at the top and bottom with ramps.
void resetShade(int (&shade)[kShadeLines]);
// Shade under the globe's horizon: 16 above line n, a 32-line ramp to 0.
void horizonShade(int (&shade)[kShadeLines], int n);

// Per-line perspective parameters into the event's line tables, from the
// (A, B) table at `abTable` and the (C, D) table at `cdTable`; start values
// are divided by `startDivisor` before the 28-bit mask.
void computeLineScroll(SpecialEventImpl& e, uint32_t abTable, uint32_t cdTable, int lines, int startDivisor);

// The time machine's scale in percent from its zoom word; a zoom of 0
// counts as 1 (12,800 percent) instead of dividing by zero.
int machineScalePercent(int zoom);

// Samples the globe picture (RGBA, 4 bytes a pixel, rows from the top)
// along the event's per-line parameters into a width x lines RGBA buffer:
// every output pixel takes the picture's pixel (2 trunc(u), 2 trunc(v)).
// `halve` halves the start values and steps; `wrap` brings (u, v) into
// half the picture's size, otherwise pixels outside stay transparent.
void sampleGlobe(const SpecialEventImpl& e, const uint8_t* rgba, int width, int height, int lines, bool halve,
                 bool wrap, std::vector<uint8_t>& out);

// The start of a new display mode: both routine lists emptied, the screen
// blanked and the line effects off.
void clearForNewScreen(SpecialEventImpl& e);
// Object 0x0A00's matrix words: a uniform scale by its zoom word.
void copyZoomMatrix(SpecialEventImpl& e);
// Display mode 3: the scrolling pictures off and the star field set up.
void startStarScreen(SpecialEventImpl& e);
// The roll's cloud offset (mode 4) and the window's backdrop offset
// (mode 5) into the first four layer-scroll values; other modes keep them.
void updateRollOffsets(SpecialEventImpl& e, int mode);
// The machine's random step (-4..3) and countdown (1..1024).
void randomPair(SpecialEventImpl& e, int& step, int& count);

// The localized-title request shows record 0; the title request shows
// record 1 at the marker for this step.
void showTitleRequests(SpecialEventImpl& e, std::vector<CelAnimationState>& titleRecords);

struct TextRoll;
// The requests of the roll screens: shade reset, text line, the late
// backdrop (into `backdrop`), the window polygon in mode 5, then the
// common end-wait. True when the shade was reset.
bool handleRollRequests(SpecialEventImpl& e, TextRoll& roll, int (&shade)[kShadeLines], cocos2d::Texture2D*& backdrop,
                        int (&polygon)[4][2]);

// Characters of the endings: mode 8, the draw shift off, the given
// animation table (null: one animation per cel). False when the sheet did
// not load; the character then draws nothing.
bool loadEndingCharacter(CharacterAnime& c, const std::string& base, const int* table, size_t count);
bool loadLocalizedEndingCharacter(CharacterAnime& c, const std::string& name);
// `count` fresh records over the character, which makes at once the sprites
// for all of them to show its largest cel in one frame: the frames that
// then show more of them than any before make none.
void attachRecords(std::vector<CelAnimationState>& records, size_t count, CharacterAnime* c);

// The fireworks' animations and the balloon's.
extern const int kFireworkTable[];
extern const size_t kFireworkTableSize;
extern const int kBalloonTable[];
extern const size_t kBalloonTableSize;

// The text roll: 32 lines the routines want and the 32 the labels show.
struct TextRoll {
    // Every line has room for a whole line from the start.
    TextRoll();

    std::string wanted[kRollLines];
    std::string shown[kRollLines];
    cocos2d::Label* labels[kRollLines][2] = {};

    // The line request: the 32 bytes at 0x2F414 into the wanted line.
    void takeLine(SpecialEventImpl& e);
    // Shows the changed lines in their labels on `node` (made there on the
    // first call); `anchorX` 0 anchors them top-left at x 32, 0.5
    // middle-top at x 128.
    void rebuild(cocos2d::Node* node, float anchorX);
    // Places line i's pair at y `first(i)` and `second(i)`.
    void place(float x, float firstBase, float secondBase);

private:
    void makeLabels(cocos2d::Node* node, float anchorX);
};

}  // namespace ending
