// The cottage's chest as a script object: the cottage is the first map,
// which has no place in the common treasure tables, so its chest keeps its
// own state in a story byte and shows it by the way its figure faces; and
// its figure, closed and open.
#include "tools/demodata/field/DemoCottageChest.h"

#include <array>
#include <cstdint>

#include "tools/demodata/field/DemoCottage.h"
#include "tools/demodata/field/DemoFieldFigure.h"
#include "tools/demodata/field/DemoFigureKinds.h"

namespace demofield {

namespace {

using demoscript::Compare;

constexpr uint8_t kChestFigureSprite = kChestNpcSprite;
constexpr uint8_t kFacingOpen = 0;    // up: the open chest's cels
constexpr uint8_t kFacingClosed = 1;  // down: the closed chest's cels
constexpr uint8_t kChestMessageFile = 0;

}  // namespace

void cottageChest(demoscript::DemoScript& s, int object) {
    s.setFunction(object, demoscript::kStartUp, s.here());
    s.wearNpcSprite(kChestFigureSprite);
    s.placeOnTileAt(kChestTileX, kChestTileY, demoscript::kInReachFeetRow);
    const auto wasOpened = s.label();
    const auto shown = s.label();
    s.ifStoryByte(kChestStoryByte, 0, Compare::kEqual, wasOpened);
    s.face(kFacingClosed);
    s.jump(shown);
    s.bind(wasOpened);
    s.face(kFacingOpen);
    s.bind(shown);
    s.end();
    const auto turn = s.here();
    s.yield();
    s.jump(turn);
    // Opened: the tonic goes into the bag and the lid stays up; opened
    // again, it is empty. The party stands still from the first step of
    // the talk until the chest's line closes. (A turn runs at most five
    // steps that go on: the message file is chosen just before each line,
    // so that the lid's turn ends the first turn and the line comes on the
    // next.)
    s.setFunction(object, demoscript::kTalk, s.here());
    s.playerControl(false);
    const auto empty = s.label();
    s.ifStoryByte(kChestStoryByte, 0, Compare::kEqual, empty);
    s.giveItem(kMintTonic);
    s.setStoryBit(kChestStoryByte, 0);
    s.face(kFacingOpen);
    s.messageFile(kChestMessageFile);
    s.message(kChestFoundLine);
    s.playerControl(true);
    s.end();
    s.bind(empty);
    s.messageFile(kChestMessageFile);
    s.message(kChestEmptyLine);
    s.playerControl(true);
    s.end();
}

// The chest's figure: a small wooden chest with iron bands, closed in the
// cels of every facing but up, where the lid stands open on a dark inside.
namespace {

constexpr int kChestFigureSide = 16;  // one 16 x 16 part
enum ChestColour : uint8_t { kChestClear = 0, kChestOutline = 1, kChestWoodDark = 2, kChestWood = 3, kChestBand = 4, kChestInside = 5, kChestGlint = 6 };
constexpr std::array<uint32_t, 16> kChestPalette = {0x000000, 0x1A0E06, 0x5A3212, 0x8A5424, 0xC8A040, 0x120A06, 0xF0E090};

// The body: the lower ten rows, banded, with a lock.
void drawChestBody(FigurePose& pose) {
    pose.fill(2, 7, 12, 8, kChestWood);
    pose.fill(2, 13, 12, 2, kChestWoodDark);
    pose.fill(4, 7, 1, 8, kChestBand);
    pose.fill(11, 7, 1, 8, kChestBand);
}

void drawChest(FigurePose& pose, int facing, int /*step*/) {
    drawChestBody(pose);
    if (facing == kFigureUp) {
        // Open: the lid tipped back above a dark inside with a glint.
        pose.fill(2, 1, 12, 4, kChestWoodDark);
        pose.fill(4, 1, 1, 4, kChestBand);
        pose.fill(11, 1, 1, 4, kChestBand);
        pose.fill(3, 5, 10, 2, kChestInside);
        pose.fill(7, 6, 2, 1, kChestGlint);
    } else {
        // Closed: the rounded lid on the body and the lock.
        pose.fill(2, 4, 12, 3, kChestWood);
        pose.fill(3, 3, 10, 1, kChestWood);
        pose.fill(4, 3, 1, 4, kChestBand);
        pose.fill(11, 3, 1, 4, kChestBand);
        pose.fill(7, 6, 2, 3, kChestBand);
    }
    pose.outline(kChestOutline);
}

}  // namespace

bool writeCottageChestFigure(const std::filesystem::path& root, std::string* error) {
    DemoFieldFigure figure;
    figure.number = kChestCharaFile;
    figure.width = kChestFigureSide;
    figure.height = kChestFigureSide;
    figure.kind = kChestKind;  // its facing's one cel, no steps
    figure.palette = kChestPalette;
    figure.draw = drawChest;
    return writeDemoFieldFigure(root, figure, error);
}

}  // namespace demofield
