// The field sprites group of the demo data: the figures people and monsters
// wear on the field maps, written with the field figure writer. Every
// person (DemoPeople.h) is a small walker in colours of their own: party
// character 0 ("Game/chara/.../c000") is Pell in a pale blue coat, party
// character 1 ("c001") Dov in a green coat, and the people he meets wear
// NPC sprites from character file 7 on (Vardy, the stallholder of Lantern
// Row, in a red apron; Aunt Hesk and the cottage's walker; the ford's bell
// keeper and the ferryman, in his boat's red). Character file 100 is the
// bramble mite, NPC sprite 93 on the field and the demo fight's foe in
// battle (the battle draws the figure's current cel, so every pose shows
// its highlight and its eyes). The group also writes the figures'
// animation tables (DemoFigureKinds.h): each figure turns to its facing and
// steps while it walks.
#include <array>
#include <cstdint>

#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/field/DemoFieldFigure.h"
#include "tools/demodata/field/DemoFigureKinds.h"
#include "tools/demodata/field/DemoPeople.h"

namespace fs = std::filesystem;

namespace {

using demofield::DemoFieldFigure;
using demofield::FigurePose;

constexpr int kMiteFile = 100;

// Palette indexes of a walker.
enum WalkerColour : uint8_t { kClear = 0, kOutline, kSkin, kHair, kTunic, kTrousers, kBoots };

std::array<uint32_t, 16> walkerPalette(const demofield::WalkerColours& c) {
    std::array<uint32_t, 16> palette{};
    palette[kOutline] = demofield::kWalkerOutline;
    palette[kSkin] = c.skin;
    palette[kHair] = c.hair;
    palette[kTunic] = c.tunic;
    palette[kTrousers] = c.trousers;
    palette[kBoots] = c.boots;
    return palette;
}

// A walker, 16 x 32: head, hair by facing, eyes, tunic and arms, legs by
// step, then an outline around everything drawn; the outline's top row is
// demofield::kWalkerHeight pixels above the cel's bottom, where the boots
// stand.
constexpr int kWalkerCel = 32;
constexpr int kWalkerTop = kWalkerCel - demofield::kWalkerHeight;  // the outline's row
void drawWalker(FigurePose& pose, int facing, int step) {
    const int top = kWalkerTop + 1;  // the hair's first row
    for (int y = top + 1; y < top + 9; ++y) {
        for (int x = 4; x < 12; ++x) {
            const int dx = 2 * x - 15;
            const int dy = 2 * (y - top + 1) - 11;
            if (dx * dx + dy * dy <= 64) pose.put(x, y, kSkin);
        }
    }
    const int eyes = top + 5;
    pose.fill(4, top, 8, 3, kHair);
    if (facing == demofield::kFigureUp) pose.fill(4, top, 8, 8, kHair);
    if (facing == demofield::kFigureLeft) pose.fill(8, top, 4, 7, kHair);
    if (facing == demofield::kFigureRight) pose.fill(4, top, 4, 7, kHair);
    if (facing == demofield::kFigureDown) {
        pose.put(6, eyes, kOutline);
        pose.put(9, eyes, kOutline);
    }
    if (facing == demofield::kFigureLeft) pose.put(5, eyes, kOutline);
    if (facing == demofield::kFigureRight) pose.put(10, eyes, kOutline);
    const int tunic = top + 9;
    pose.fill(4, tunic, 8, 8, kTunic);
    pose.fill(3, tunic + 1, 1, 6, kSkin);
    pose.fill(12, tunic + 1, 1, 6, kSkin);
    const int hips = tunic + 8;
    const int leftLeg = step == 1 ? 3 : 5;  // the leg that steps out is longer
    const int rightLeg = step == 2 ? 3 : 5;
    pose.fill(5, hips, 3, leftLeg - 2, kTrousers);
    pose.fill(8, hips, 3, rightLeg - 2, kTrousers);
    pose.fill(5, hips + leftLeg - 2, 3, 2, kBoots);
    pose.fill(8, hips + rightLeg - 2, 3, 2, kBoots);
    pose.outline(kOutline);
}

// Party character c walks in row c of the animation tables; everyone else
// walks as Pell does.
DemoFieldFigure walkerFigure(const demofield::DemoPerson& person) {
    DemoFieldFigure figure;
    figure.number = person.charaFile;
    figure.kind = person.charaFile == demofield::kDovCharacter ? demofield::kDovKind : demofield::kPellKind;
    figure.palette = walkerPalette(person.colours);
    figure.draw = drawWalker;
    return figure;
}

// The mite: a bramble dome, 32 x 32, with a leafy highlight (a green no
// lamp flame shows), two eyes that look where it faces and a squash on
// each step.
enum MiteColour : uint8_t { kMiteClear = 0, kMiteOutline, kMiteBody, kMiteHighlight, kMiteEyes };
constexpr std::array<uint32_t, 16> kMitePalette = {0x000000, 0x2A1808, 0x6A4020, 0x60A848, 0xF0E060,
                                                   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr int kMiteSide = 32;
constexpr int kMiteRadius = 31;  // in half pixels
constexpr int kMiteRim = 27;

void drawMite(FigurePose& pose, int facing, int step) {
    const int top = step == 0 ? 6 : 8;  // a step squashes the dome
    const int eyeShift = facing == demofield::kFigureLeft ? -3 : facing == demofield::kFigureRight ? 3 : 0;
    const int eyeRow = facing == demofield::kFigureUp ? 13 : 17;
    for (int y = top + 1; y < kMiteSide - 1; ++y) {
        for (int x = 0; x < kMiteSide; ++x) {
            const int dx = 2 * x - (kMiteSide - 1);
            const int dy = 2 * (y - (kMiteSide - 2)) * (kMiteSide - 6) / (kMiteSide - top);
            const int d = dx * dx + dy * dy / 2;
            if (d > kMiteRadius * kMiteRadius) continue;
            uint8_t c = d > kMiteRim * kMiteRim ? kMiteOutline : kMiteBody;
            if (x > 8 && x < 13 && y > top + 4 && y < top + 9) c = kMiteHighlight;
            if ((x == 12 + eyeShift || x == 19 + eyeShift) && y >= eyeRow && y <= eyeRow + 2) c = kMiteEyes;
            pose.put(x, y, c);
        }
    }
}

DemoFieldFigure miteFigure() {
    DemoFieldFigure figure;
    figure.number = kMiteFile;
    figure.width = kMiteSide;
    figure.height = kMiteSide;
    figure.kind = demofield::kMiteKind;
    figure.palette = kMitePalette;
    figure.draw = drawMite;
    return figure;
}

}  // namespace

bool writeFieldSpriteDemoData(const fs::path& root, std::string* error) {
    for (const demofield::DemoPerson& person : demofield::kDemoPeople) {
        if (!demofield::writeDemoFieldFigure(root, walkerFigure(person), error)) return false;
    }
    return demofield::writeDemoFieldFigure(root, miteFigure(), error) && demofield::writeDemoFigureKinds(root, error);
}
