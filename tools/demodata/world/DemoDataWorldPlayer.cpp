// The world player group of the demo data: what the party needs to stand
// and walk on world 0. The party figure picture (row 0: Pell, row 1:
// Dov, who follows him once he has joined; a standing and a stepping pose
// for each of the four facings), the walk and stand animation numbers and
// the exit script (the fade out before a place's field map) in the console
// bank image, the animation table with its scripts and sprite
// frames, and world 0's tile attributes: the open sea blocks walking, the
// land (and the shore under it) does not, and the ground under the places
// and the waymark is made of event tiles (under the waymark's lantern and
// milestone, tiles that block walking too).
#include <cstdint>
#include <vector>

#include "tools/demodata/DemoCanvas.h"
#include "tools/demodata/DemoData.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/field/DemoPeople.h"
#include "tools/demodata/world/DemoWorldIsland.h"

namespace fs = std::filesystem;

namespace {

using Bytes = std::vector<uint8_t>;

void putPlayerWord(Bytes& out, size_t at, uint32_t value) {
    out[at] = static_cast<uint8_t>(value);
    out[at + 1] = static_cast<uint8_t>(value >> 8);
}

// Facings in the world's order and the two poses of each: the picture's
// column of (facing, pose) is 2 x facing + pose.
constexpr int kPlayerFacings = 4;  // up, down, left, right
constexpr int kPlayerPoses = 2;    // standing, stepping
constexpr int kPlayerColumns = kPlayerFacings * kPlayerPoses;

// worldChara.png: 8 x 8 cells of 24 x 24 texels; row n is party character n.
constexpr int kCharaCell = 24;
constexpr int kCharaSide = 8 * kCharaCell;
// The figures wear Pell's and Dov's own colours (DemoPeople.h): hair over
// the face, coat, boots; the lantern each carries shows which way it
// faces.
constexpr uint32_t kLantern = 0xFFF060;

void putTexel(std::vector<uint8_t>& px, int x, int y, uint32_t rgb) {
    const size_t at = (static_cast<size_t>(y) * kCharaSide + static_cast<size_t>(x)) * 4;
    const DemoColour c = demoRgb(rgb);
    px[at] = c.r;
    px[at + 1] = c.g;
    px[at + 2] = c.b;
    px[at + 3] = c.a;
}

void fillBox(std::vector<uint8_t>& px, int x0, int y0, int x1, int y1, uint32_t rgb) {
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) putTexel(px, x, y, rgb);
    }
}

// One figure: head (hair on top), coat, boots (apart on the stepping
// pose) and the lantern on the side it faces.
void drawFigure(std::vector<uint8_t>& px, int cx, int cy, int facing, int pose, const demofield::WalkerColours& look) {
    fillBox(px, cx + 8, cy + 2, cx + 16, cy + 9, look.skin);
    fillBox(px, cx + 8, cy + 2, cx + 16, cy + 4, look.hair);
    fillBox(px, cx + 6, cy + 9, cx + 18, cy + 19, look.tunic);
    const int spread = pose == 1 ? 2 : 0;
    fillBox(px, cx + 7 - spread, cy + 19, cx + 11 - spread, cy + 23, look.boots);
    fillBox(px, cx + 13 + spread, cy + 19, cx + 17 + spread, cy + 23, look.boots);
    // Lantern: up at the top, down below the coat, left and right at the sides.
    const int lx[kPlayerFacings] = {10, 10, 2, 19};
    const int ly[kPlayerFacings] = {0, 15, 11, 11};
    fillBox(px, cx + lx[facing], cy + ly[facing], cx + lx[facing] + 3, cy + ly[facing] + 3, kLantern);
}

Bytes charaPicture() {
    std::vector<uint8_t> px(static_cast<size_t>(kCharaSide * kCharaSide * 4), 0);
    const int followerRow = demoworld::kFollowerCharacter * kCharaCell;
    for (int facing = 0; facing < kPlayerFacings; ++facing) {
        for (int pose = 0; pose < kPlayerPoses; ++pose) {
            drawFigure(px, (2 * facing + pose) * kCharaCell, 0, facing, pose, demofield::kPellColours);
            drawFigure(px, (2 * facing + pose) * kCharaCell, followerRow, facing, pose, demofield::kDovColours);
        }
    }
    return encodeRgbaPng(kCharaSide, kCharaSide, px);
}

// Animation numbers: walking in facing f is 1 + f (both step parities),
// standing 5 + f. The event scripts' facing animation stands a figure the
// way it faces with its own numbers, one per facing.
constexpr uint8_t kFirstWalkAnimation = 1;
constexpr uint8_t kFirstStandAnimation = 5;
constexpr uint8_t kFacingAnimations[kPlayerFacings] = {47, 46, 48, 49};
// "Game/common/bankc2_half.bin" lands at image 0x30000: the walk numbers
// at 0x3397F (two per facing), the stand numbers at 0x339AA, and the exit
// script the world runs when the decide button enters a place, at 0x32EC1:
// it fades the picture out over half a second (opcode 40, two steps per
// brightness level) and ends (82); the world leaves once it is black.
constexpr size_t kWalkNumbers = 0x397F;
constexpr size_t kStandNumbers = 0x39AA;
constexpr size_t kExitScript = 0x2EC1;
constexpr uint8_t kExitFadeSteps = 2;
constexpr uint8_t kCreateFadeOut = 40;
constexpr uint8_t kScriptEnd = 82;

Bytes bankImage() {
    Bytes out(kStandNumbers + kPlayerFacings, 0);
    out[kExitScript] = kCreateFadeOut;
    out[kExitScript + 1] = kExitFadeSteps;
    out[kExitScript + 2] = kScriptEnd;
    for (int f = 0; f < kPlayerFacings; ++f) {
        out[kWalkNumbers + 2 * static_cast<size_t>(f)] = static_cast<uint8_t>(kFirstWalkAnimation + f);
        out[kWalkNumbers + 2 * static_cast<size_t>(f) + 1] = static_cast<uint8_t>(kFirstWalkAnimation + f);
        out[kStandNumbers + static_cast<size_t>(f)] = static_cast<uint8_t>(kFirstStandAnimation + f);
    }
    return out;
}

// "Game/common/shapeSeqTbl.bin" lands at image 0x3E000 (bank 3 offset
// 0xE000): 256 animation offsets, then the scripts, then the frames.
constexpr uint32_t kTableOffset = 0xE000;
constexpr int kAnimations = 256;
constexpr size_t kScripts = 0x200;
constexpr size_t kWalkScriptBytes = 10;
constexpr size_t kStandScriptBytes = 4;
constexpr size_t kFrames = 0x300;
constexpr size_t kFrameBytes = 8;
// Animation commands: show a frame for n steps (0: for good), branch back.
constexpr uint8_t kShowFrame = 4;
constexpr uint8_t kBranch = 3;
constexpr uint8_t kStepsPerPose = 8;
// A frame: one piece of the party picture, its 12 x 12 figure standing on
// the position (the piece's place is the figure's centre); its tile
// 0x100 + 2 k is the picture's column k of the first party member.
constexpr int8_t kPieceDx = 0;
constexpr int8_t kPieceDy = -6;
constexpr uint32_t kPartyTile = 0x100;

Bytes animationBank() {
    Bytes out(kFrames + kFrameBytes * kPlayerColumns, 0);
    auto frameOffset = [](int column) { return kTableOffset + static_cast<uint32_t>(kFrames + kFrameBytes * column); };
    for (int k = 0; k < kPlayerColumns; ++k) {
        const size_t at = kFrames + kFrameBytes * static_cast<size_t>(k);
        out[at] = 1;
        out[at + 1] = static_cast<uint8_t>(kPieceDx);
        out[at + 2] = static_cast<uint8_t>(kPieceDy);
        putPlayerWord(out, at + 3, kPartyTile + 2 * static_cast<uint32_t>(k));
    }
    const size_t standScripts = kScripts + kWalkScriptBytes * kPlayerFacings;
    for (int f = 0; f < kPlayerFacings; ++f) {
        const size_t walk = kScripts + kWalkScriptBytes * static_cast<size_t>(f);
        out[walk] = kShowFrame;
        putPlayerWord(out, walk + 1, frameOffset(2 * f + 1));
        out[walk + 3] = kStepsPerPose;
        out[walk + 4] = kShowFrame;
        putPlayerWord(out, walk + 5, frameOffset(2 * f));
        out[walk + 7] = kStepsPerPose;
        out[walk + 8] = kBranch;
        out[walk + 9] = static_cast<uint8_t>(-8);  // back to the first frame
        const size_t stand = standScripts + kStandScriptBytes * static_cast<size_t>(f);
        out[stand] = kShowFrame;
        putPlayerWord(out, stand + 1, frameOffset(2 * f));
        out[stand + 3] = 0;
    }
    // Every animation number the demo does not use stands facing down (the
    // idle animation among them).
    for (int n = 0; n < kAnimations; ++n) {
        size_t script = standScripts + kStandScriptBytes;
        if (n >= kFirstWalkAnimation && n < kFirstWalkAnimation + kPlayerFacings) {
            script = kScripts + kWalkScriptBytes * static_cast<size_t>(n - kFirstWalkAnimation);
        } else if (n >= kFirstStandAnimation && n < kFirstStandAnimation + kPlayerFacings) {
            script = standScripts + kStandScriptBytes * static_cast<size_t>(n - kFirstStandAnimation);
        }
        for (int f = 0; f < kPlayerFacings; ++f) {
            if (n == kFacingAnimations[f]) script = standScripts + kStandScriptBytes * static_cast<size_t>(f);
        }
        putPlayerWord(out, 2 * static_cast<size_t>(n), kTableOffset + static_cast<uint32_t>(script));
    }
    return out;
}

// World 0's tile attributes by layer-1 chip (two bytes a chip, a nibble a
// tile): chip 1, the open sea, blocks every tile; chip 2, the shore under
// the land, blocks none; the event ground's four tiles are event tiles the
// party walks on; the solid event ground's are event tiles that block
// walking as well (the waymark's lantern and milestone).
constexpr size_t kIdChips = 256;
constexpr uint8_t kSeaChip = 1;
constexpr uint8_t kBlockingTiles = 0x11;
constexpr uint8_t kEventTiles = 0x44;
constexpr uint8_t kSolidEventTiles = 0x55;

Bytes tileAttributes() {
    Bytes out(2 * kIdChips, 0);
    out[2 * kSeaChip] = kBlockingTiles;
    out[2 * kSeaChip + 1] = kBlockingTiles;
    out[2 * demoworld::kEventGroundChip] = kEventTiles;
    out[2 * demoworld::kEventGroundChip + 1] = kEventTiles;
    out[2 * demoworld::kSolidEventGroundChip] = kSolidEventTiles;
    out[2 * demoworld::kSolidEventGroundChip + 1] = kSolidEventTiles;
    return out;
}

}  // namespace

bool writeWorldPlayerDemoData(const fs::path& root, std::string* error) {
    return writeDemoBytes(root / "Game/common/worldChara.png", charaPicture(), error) &&
           writeDemoBytes(root / "Game/common/bankc2_half.bin", bankImage(), error) &&
           writeDemoBytes(root / "Game/common/shapeSeqTbl.bin", animationBank(), error) &&
           writeDemoBytes(root / "Game/world/Id/Id_0000.dat", tileAttributes(), error);
}
