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
#include "tools/demodata/field/DemoLanternRow.h"
#include "tools/demodata/field/DemoPeople.h"
#include "tools/demodata/field/DemoWalker.h"

namespace fs = std::filesystem;

namespace {

using demofield::DemoFieldFigure;
using demofield::FigurePose;

constexpr int kMiteFile = 100;

// Party character c walks in row c of the animation tables; everyone else
// walks as Pell does.
DemoFieldFigure walkerFigure(const demofield::DemoPerson& person) {
    DemoFieldFigure figure;
    figure.number = person.charaFile;
    figure.kind = person.charaFile == demofield::kDovCharacter ? demofield::kDovKind : demofield::kPellKind;
    figure.palette = demofield::walkerPalette(person.colours);
    figure.draw = demofield::drawWalker;
    return figure;
}

// The mite: a bramble dome, 32 x 32, with a leafy highlight (a green no
// lamp flame shows), two eyes that look where it faces and a squash on
// each step.
enum MiteColour : uint8_t { kMiteClear = 0, kMiteOutline, kMiteBody, kMiteHighlight, kMiteEyes };
constexpr std::array<uint32_t, 16> kMitePalette = {0x000000, demofield::kMiteOutline, demofield::kMiteBody, 0x60A848,
                                                   0xF0E060, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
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
