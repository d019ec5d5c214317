#include "tools/demodata/DemoInterfacePictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <string>

#include "tools/demodata/DemoCanvas.h"
#include "tools/demodata/DemoDataGroups.h"
#include "tools/demodata/field/DemoPeople.h"
#include "ui/widgets/MenuSpriteFrames.h"

namespace fs = std::filesystem;

namespace {

// The demo's interface colours: deep blue windows with a pale rim, a warm
// yellow for what has the focus.
constexpr DemoColour kWindowTop{44, 62, 128, 240};
constexpr DemoColour kWindowBottom{18, 26, 66, 240};
constexpr DemoColour kWindowRim{206, 214, 240, 255};
constexpr DemoColour kPanelTop{70, 82, 104, 240};
constexpr DemoColour kPanelBottom{36, 42, 58, 240};
constexpr DemoColour kFocus = kDemoFocus;
constexpr DemoColour kInk = kDemoInk;
constexpr DemoColour kDarkInk = kDemoDarkInk;
constexpr DemoColour kPressedTop{110, 120, 170, 255};
constexpr DemoColour kGrey{130, 134, 146, 255};
constexpr int kWindowCorner = 6;

// The people of the demo game by portrait number: their backdrop, hair,
// coat, skin and legs. Pell and Dov wear their own colours (DemoPeople.h), as
// everywhere else; the other five are party characters the demo never
// shows.
struct PersonLook {
    DemoColour backdrop;
    DemoColour hair;
    DemoColour coat;
    DemoColour skin;
    DemoColour legs;
};
// The skin and legs of the characters the demo never shows.
constexpr DemoColour kFaceSkin{240, 200, 160, 255};
constexpr DemoColour kLegs{60, 50, 50, 255};
constexpr PersonLook partyLook(DemoColour backdrop, const demofield::WalkerColours& c) {
    return {backdrop, demoRgb(c.hair), demoRgb(c.tunic), demoRgb(c.skin), demoRgb(c.trousers)};
}
constexpr PersonLook kPeople[] = {
    partyLook({90, 120, 170, 255}, demofield::kPellColours),
    partyLook({80, 140, 110, 255}, demofield::kDovColours),
    {{150, 100, 140, 255}, {200, 170, 90, 255}, {150, 60, 120, 255}, kFaceSkin, kLegs},
    {{120, 120, 90, 255}, {90, 90, 100, 255}, {110, 110, 150, 255}, kFaceSkin, kLegs},
    {{160, 110, 80, 255}, {180, 60, 40, 255}, {70, 90, 160, 255}, kFaceSkin, kLegs},
    {{90, 150, 160, 255}, {230, 230, 220, 255}, {90, 70, 140, 255}, kFaceSkin, kLegs},
    {{140, 140, 150, 255}, {60, 40, 30, 255}, {170, 50, 50, 255}, kFaceSkin, kLegs},
    {{110, 100, 160, 255}, {250, 200, 120, 255}, {40, 120, 140, 255}, kFaceSkin, kLegs},
};
static_assert(demofield::kPellCharacter == 0 && demofield::kDovCharacter == 1,
              "the portraits are in party character order");

const PersonLook& person(int n) { return kPeople[static_cast<size_t>(n) % std::size(kPeople)]; }

void windowPanel(DemoCanvas& c, int x, int y, int w, int h) {
    c.panel(x, y, w, h, kWindowTop, kWindowBottom, kWindowRim, kWindowCorner);
}

// "menu_win": every window frame drawn as a panel that fills its area, so
// that a frame cut from it (and stretched in nine slices) is a whole window.
DemoCanvas menuWindowSheet() {
    DemoCanvas c(512, 512);
    for (const MenuFrameArea& area : menuWindowFrameAreas()) {
        const std::string name = area.name;
        // The three-piece frames are slices of the window drawn for their
        // whole: they are covered by it.
        if (name.find("Top") != std::string::npos || name.find("Center") != std::string::npos ||
            name.find("Bottom") != std::string::npos) {
            continue;
        }
        const int x = static_cast<int>(area.x);
        const int y = static_cast<int>(area.y);
        const int w = static_cast<int>(area.width);
        const int h = static_cast<int>(area.height);
        if (name[0] == 'G' || name == "BackFrame") {
            c.panel(x, y, w, h, kPanelTop, kPanelBottom, kWindowRim, kWindowCorner);
        } else {
            windowPanel(c, x, y, w, h);
        }
    }
    return c;
}

// "softkeywindow": one opaque window over the whole sheet. The settings,
// shop, classic menu and gallery windows stretch its top, centre and bottom
// bands; the name entry lays its two overlapping halves out as the key
// window over the page's buttons.
DemoCanvas softKeyWindowSheet() {
    DemoCanvas c(800, 360);
    const DemoColour top{kWindowTop.r, kWindowTop.g, kWindowTop.b, 255};
    const DemoColour bottom{kWindowBottom.r, kWindowBottom.g, kWindowBottom.b, 255};
    c.panel(0, 0, c.width, c.height, top, bottom, kWindowRim, kWindowCorner);
    return c;
}

DemoCanvas smallWindow(int w, int h) {
    DemoCanvas c(w, h);
    windowPanel(c, 0, 0, w, h);
    return c;
}

// "battle_menu": the classic battle windows' pieces where the battle cuts
// them (points of the sheet, two texels each): a window 36 x 60 whose left
// 16, middle 4 and right 16 columns are its left edge, its stretched middle
// and its right edge; the message bar's left end (36, 0, 16 x 32), whose last
// 4 columns are the stretched middle, and its right end (36, 32, 16 x 32).
DemoCanvas battleMenuSheet() {
    constexpr int kTexels = 2;
    DemoCanvas c(kTexels * 72, kTexels * 64);
    windowPanel(c, 0, 0, kTexels * 36, kTexels * 60);
    windowPanel(c, kTexels * 36, 0, kTexels * 32, kTexels * 32);
    DemoCanvas bar(kTexels * 32, kTexels * 32);
    windowPanel(bar, 0, 0, bar.width, bar.height);
    c.paste(bar, kTexels * 16, 0, kTexels * 16, kTexels * 32, kTexels * 36, kTexels * 32);
    return c;
}

// "cursor": the focus frame (a yellow rim, clear inside so the text under
// it shows), the scroll track and box, the separator line and a white cell.
DemoCanvas cursorSheet() {
    DemoCanvas c(96, 32);
    c.panel(0, 0, 18, 18, {0, 0, 0, 0}, {0, 0, 0, 0}, kFocus, 4);
    c.panel(48, 0, 20, 18, {20, 24, 40, 160}, {20, 24, 40, 160}, kGrey, 3);
    c.panel(68, 0, 16, 12, {220, 224, 236, 255}, {170, 176, 196, 255}, kInk, 3);
    c.fill(0, 24, 6, 3, {190, 196, 214, 255});
    c.fill(8, 24, 6, 6, {255, 255, 255, 255});
    return c;
}

// The menu's background: a night sky shading down, lit by a few stars.
DemoCanvas menuBackground() {
    DemoCanvas c(1680, 720);
    c.shade(0, 0, c.width, c.height, {34, 46, 92, 255}, {10, 16, 36, 255});
    for (int n = 0; n < 160; ++n) {
        const int x = (n * 7919) % c.width;
        const int y = (n * 104729) % (c.height * 2 / 3);
        const uint8_t light = static_cast<uint8_t>(150 + (n * 37) % 100);
        c.fill(x, y, 2, 2, {light, light, static_cast<uint8_t>(light / 2 + 120), 255});
    }
    return c;
}

// A head and shoulders over the person's backdrop, in the box.
void portrait(DemoCanvas& c, int x, int y, int w, int h, int n, bool backdrop) {
    const PersonLook& look = person(n);
    if (backdrop) c.panel(x, y, w, h, look.backdrop, kWindowBottom, kWindowRim, 4);
    const int cx = x + w / 2;
    const int head = std::max(3, w / 5);
    const int headY = y + h * 2 / 5;
    // Shoulders: a coat rising from the bottom edge.
    for (int yy = headY + head; yy < y + h - (backdrop ? 3 : 0); ++yy) {
        const int half = std::min(w / 2 - 3, head + (yy - headY - head) * 2);
        c.fill(cx - half, yy, half * 2, 1, look.coat);
    }
    c.disc(cx, headY, head, look.skin);
    // Hair over the top half of the head.
    for (int yy = headY - head; yy <= headY - head / 3; ++yy) {
        for (int xx = cx - head; xx <= cx + head; ++xx) {
            if ((xx - cx) * (xx - cx) + (yy - headY) * (yy - headY) <= head * head) c.put(xx, yy, look.hair);
        }
    }
    const int eye = std::max(1, head / 5);
    c.fill(cx - head / 2 - eye / 2, headY, eye, eye + 1, kDarkInk);
    c.fill(cx + head / 2 - eye / 2, headY, eye, eye + 1, kDarkInk);
}

DemoCanvas faceSheet() {
    DemoCanvas c(384, 176);
    for (int n = 0; n < 8; ++n) portrait(c, 96 * (n % 4), 88 * (n / 4), 94, 86, n, true);
    return c;
}

// Standing figures of the party, 48 x 72 each.
DemoCanvas figureSheet() {
    DemoCanvas c(336, 72);
    for (int n = 0; n < 7; ++n) {
        const PersonLook& look = person(n);
        const int x = n == 4 ? 193 : 48 * n;
        const int cx = x + 24;
        c.fill(cx - 5, 52, 4, 18, look.legs);
        c.fill(cx + 1, 52, 4, 18, look.legs);
        c.panel(cx - 11, 24, 22, 32, look.coat, look.coat, look.coat, 4);
        c.disc(cx, 15, 10, look.skin);
        for (int yy = 5; yy <= 11; ++yy) c.fill(cx - 10 + (11 - yy) / 2, yy, 20 - (11 - yy), 1, look.hair);
        c.fill(cx - 4, 15, 2, 3, kDarkInk);
        c.fill(cx + 3, 15, 2, 3, kDarkInk);
    }
    return c;
}

DemoCanvas iconHeads() {
    DemoCanvas c(224, 32);
    for (int n = 0; n < 7; ++n) portrait(c, 32 * n, 0, 32, 32, n, false);
    return c;
}

// The menu commands' icons: equipment, items, techniques, party order,
// settings, save and quit, save.
DemoCanvas menuIcons() {
    DemoCanvas c(308, 44);
    const DemoColour steel{200, 210, 225, 255};
    const DemoColour gold{240, 200, 80, 255};
    for (int n = 0; n < 7; ++n) c.panel(44 * n + 2, 2, 40, 40, kWindowTop, kWindowBottom, kWindowRim, 8);
    c.line(10, 34, 32, 12, 4, steel);  // a sword
    c.line(12, 24, 20, 32, 3, gold);
    c.disc(44 + 22, 26, 10, {200, 90, 90, 255});  // a tonic flask
    c.fill(44 + 19, 8, 6, 10, steel);
    for (int k = 0; k < 5; ++k) {  // a star
        const double a = k * 2 * 3.14159265358979 / 5 - 3.14159265358979 / 2;
        c.line(88 + 22, 22, 88 + 22 + static_cast<int>(12 * std::cos(a)), 22 + static_cast<int>(12 * std::sin(a)), 3,
               gold);
    }
    c.disc(132 + 15, 16, 5, person(0).skin);  // two people: Pell and Dov
    c.fill(132 + 10, 22, 10, 14, person(0).coat);
    c.disc(132 + 29, 16, 5, person(1).skin);
    c.fill(132 + 24, 22, 10, 14, person(1).coat);
    c.disc(176 + 22, 22, 11, 5, 190, 196, 214);  // a gear
    for (int k = 0; k < 8; ++k) {
        const double a = k * 3.14159265358979 / 4;
        c.fill(176 + 22 + static_cast<int>(12 * std::cos(a)) - 2, 22 + static_cast<int>(12 * std::sin(a)) - 2, 4, 4,
               {190, 196, 214, 255});
    }
    c.fill(220 + 12, 10, 16, 26, {120, 80, 50, 255});  // a door with an arrow
    c.line(220 + 22, 23, 220 + 36, 23, 3, kInk);
    c.line(220 + 31, 18, 220 + 36, 23, 3, kInk);
    c.line(220 + 31, 28, 220 + 36, 23, 3, kInk);
    c.fill(264 + 11, 9, 22, 26, {90, 110, 190, 255});  // a book
    c.fill(264 + 13, 11, 18, 22, {230, 226, 210, 255});
    c.fill(264 + 21, 9, 2, 26, {90, 110, 190, 255});
    return c;
}

// Eight status and element marks: a coloured gem with a light centre.
DemoCanvas statusIcons() {
    DemoCanvas c(128, 64);
    constexpr DemoColour kMarks[8] = {{220, 70, 60, 255},  {70, 130, 230, 255}, {240, 200, 60, 255},
                                      {90, 190, 90, 255},  {170, 90, 200, 255}, {230, 140, 50, 255},
                                      {120, 200, 220, 255}, {200, 200, 210, 255}};
    for (int n = 0; n < 8; ++n) {
        const int cx = 32 * (n % 4) + 16;
        const int cy = 32 * (n / 4) + 16;
        c.disc(cx, cy, 12, kDarkInk);
        c.disc(cx, cy, 11, kMarks[n]);
        c.disc(cx - 3, cy - 3, 3, {255, 255, 255, 255});
    }
    return c;
}

// What an item icon shows.
enum class IconKind { kFlask, kBlade, kStaff, kShield, kHelm, kRing, kKey };

// The icon of each icon number the game draws (0 is never drawn): the
// characters' weapons (1-7: Pell's and Dov's staves, then blades), a
// helmet (8), armour (9), an item (10), an accessory (11) and a key item
// (12); the item categories (13 weapons, 14 helmets, 15 armour, 16 items,
// 17 accessories, 18 key items); the attack (19) and defence (20) marks.
constexpr IconKind kIconKinds[] = {
    IconKind::kFlask, IconKind::kStaff,  IconKind::kStaff, IconKind::kBlade,  IconKind::kBlade, IconKind::kBlade,
    IconKind::kBlade, IconKind::kBlade,  IconKind::kHelm,  IconKind::kShield, IconKind::kFlask, IconKind::kRing,
    IconKind::kKey,   IconKind::kBlade,  IconKind::kHelm,  IconKind::kShield, IconKind::kFlask, IconKind::kRing,
    IconKind::kKey,   IconKind::kBlade,  IconKind::kShield,
};
constexpr int kAttackIcon = 19;
constexpr int kDefenceIcon = 20;

// Item icon n, in colour or (disabled) in grey, inside the box.
void itemIcon(DemoCanvas& c, int x, int y, int size, int n, bool grey) {
    const DemoColour metal = grey ? kGrey : DemoColour{200, 210, 225, 255};
    const DemoColour warm = grey ? DemoColour{100, 100, 110, 255} : DemoColour{220, 110, 70, 255};
    const DemoColour wood = grey ? DemoColour{110, 110, 115, 255} : DemoColour{150, 100, 50, 255};
    const DemoColour brass = grey ? kGrey : DemoColour{230, 190, 80, 255};
    const int s = size;
    const IconKind kind = n >= 0 && n < static_cast<int>(std::size(kIconKinds)) ? kIconKinds[n] : IconKind::kFlask;
    switch (kind) {
    case IconKind::kFlask:
        c.disc(x + s / 2, y + s * 5 / 8, s * 5 / 16, warm);
        c.fill(x + s * 7 / 16, y + s / 8, s / 8, s / 3, metal);
        break;
    case IconKind::kBlade: c.line(x + s / 4, y + s * 3 / 4, x + s * 3 / 4, y + s / 4, std::max(2, s / 10), metal); break;
    case IconKind::kStaff:
        c.line(x + s / 4, y + s * 7 / 8, x + s * 5 / 8, y + s / 4, std::max(2, s / 12), wood);
        c.disc(x + s * 5 / 8, y + s / 4, s / 8, warm);
        break;
    case IconKind::kShield: c.panel(x + s / 5, y + s / 6, s * 3 / 5, s * 2 / 3, metal, wood, metal, s / 5); break;
    case IconKind::kHelm:
        c.disc(x + s / 2, y + s / 2, s / 3, metal);
        c.fill(x + s / 6, y + s / 2, s * 2 / 3, s / 4, {0, 0, 0, 0});
        break;
    case IconKind::kRing: c.disc(x + s / 2, y + s / 2, s / 3, s / 5, warm.r, warm.g, warm.b); break;
    case IconKind::kKey:
        c.disc(x + s / 3, y + s / 3, s / 5, brass);
        c.line(x + s / 3, y + s / 3, x + s * 3 / 4, y + s * 3 / 4, std::max(2, s / 10), brass);
        c.line(x + s * 5 / 8, y + s * 5 / 8, x + s * 3 / 4, y + s / 2, std::max(2, s / 12), brass);
        break;
    }
}

DemoCanvas itemIcons() {
    DemoCanvas c(384, 112);
    for (int n = 1; n <= 12; ++n) {
        itemIcon(c, 32 * (n - 1), 0, 32, n, false);
        itemIcon(c, 32 * (n - 1), 32, 32, n, true);
    }
    for (int n = 13; n <= 18; ++n) itemIcon(c, 48 * (n - 13), 64, 48, n, false);
    itemIcon(c, 288, 64, 24, kAttackIcon, false);
    itemIcon(c, 312, 64, 24, kDefenceIcon, false);
    return c;
}

// The battle lists' Return, normal and pressed: 83 x 83 pieces at the
// sheet's right, one above the other.
constexpr int kBattleReturnX = 361;
constexpr int kBattleReturnY[2] = {122, 209};
constexpr int kBattleReturnSize = 83;
constexpr int kReturnSheetWidth = kBattleReturnX + kBattleReturnSize;
constexpr int kReturnSheetHeight = 292;

// A Return button's back arrow in the box (x, y, size): a shaft and two
// strokes of the head.
void returnArrow(DemoCanvas& c, int x, int y, int size, int thick) {
    const int middle = y + size / 2;
    const int left = x + size * 7 / 25;
    const int right = x + size * 18 / 25;
    const int head = size / 5;
    c.line(left, middle, right, middle, thick, kInk);
    c.line(left, middle, left + head, middle - head, thick, kInk);
    c.line(left, middle, left + head, middle + head, thick, kInk);
}

// The status bar's Return (pressed, then normal), Close (normal, pressed),
// the list arrows (down, up) and the battle lists' Return.
DemoCanvas returnSheet() {
    DemoCanvas c(kReturnSheetWidth, kReturnSheetHeight);
    for (int pressed = 0; pressed < 2; ++pressed) {
        const int x = pressed != 0 ? 0 : 50;
        const DemoColour top = pressed != 0 ? kPressedTop : kWindowTop;
        c.panel(x + 2, 2, 46, 50, top, kWindowBottom, kWindowRim, 8);
        c.line(x + 14, 27, x + 34, 27, 4, kInk);
        c.line(x + 14, 27, x + 24, 17, 4, kInk);
        c.line(x + 14, 27, x + 24, 37, 4, kInk);
    }
    for (int pressed = 0; pressed < 2; ++pressed) {
        const int y = kBattleReturnY[pressed];
        const DemoColour top = pressed != 0 ? kPressedTop : kWindowTop;
        c.panel(kBattleReturnX + 3, y + 3, kBattleReturnSize - 6, kBattleReturnSize - 6, top, kWindowBottom, kWindowRim,
                12);
        returnArrow(c, kBattleReturnX, y, kBattleReturnSize, 6);
    }
    for (int pressed = 0; pressed < 2; ++pressed) {
        const int x = 100 + 22 * pressed;
        const DemoColour top = pressed != 0 ? kPressedTop : kWindowTop;
        c.panel(x + 1, 4, 20, 28, top, kWindowBottom, kWindowRim, 5);
        c.line(x + 6, 12, x + 15, 24, 3, kInk);
        c.line(x + 15, 12, x + 6, 24, 3, kInk);
    }
    for (int up = 0; up < 2; ++up) {
        const int x = 144 + 32 * up;
        for (int row = 0; row < 14; ++row) {
            const int half = up != 0 ? row : 13 - row;
            c.fill(x + 16 - half, 10 + row, half * 2 + 1, 1, kInk);
        }
    }
    return c;
}

// Arrows and markers: the small up arrows, the big arrows, two dots and the
// pointing finger that marks a chosen row.
DemoCanvas markerArrowSheet() {
    DemoCanvas c(256, 176);
    for (int pressed = 0; pressed < 2; ++pressed) {
        const DemoColour colour = pressed != 0 ? kFocus : kInk;
        for (int row = 0; row < 20; ++row) c.fill(122 - row, 2 + 24 * pressed + row, row * 2 + 1, 1, colour);
        for (int row = 0; row < 44; ++row) {
            const int half = std::min(row, 24);
            c.fill(54 * pressed + 27 - half, 66 + row, half * 2 + 1, 1, colour);
        }
        c.fill(54 * pressed + 17, 110, 20, 52, colour);
    }
    c.disc(158, 12, 10, kDarkInk);
    c.disc(182, 12, 10, kInk);
    for (int y = 0; y < 24; ++y) {
        const int half = y < 12 ? y : 23 - y;
        for (int x = 0; x <= half * 2 + 4; ++x) c.put(110 + 4 + x, 66 + y, kFocus);
    }
    return c;
}

// The technique target counts: one, two or three figures, lit or unlit.
DemoCanvas targetCounts() {
    DemoCanvas c(160, 132);
    const int tops[3] = {88, 45, 0};
    for (int lit = 0; lit < 2; ++lit) {
        for (int count = 1; count <= 3; ++count) {
            const int x = 80 * lit;
            const int y = tops[count - 1];
            c.panel(x + 1, y + 1, 78, 42, lit == 0 ? kWindowTop : kPanelTop, kWindowBottom, kWindowRim, 6);
            for (int k = 0; k < count; ++k) {
                const int cx = x + 40 + (k - (count - 1) / 2.0) * 18;
                const DemoColour body = lit == 0 ? kFocus : kGrey;
                c.disc(cx, y + 16, 5, body);
                c.fill(cx - 6, y + 23, 12, 12, body);
            }
        }
    }
    return c;
}

DemoCanvas padBase() {
    DemoCanvas c(128, 128);
    c.disc(64, 64, 62, 54, 200, 206, 226);
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            const int d2 = (x - 64) * (x - 64) + (y - 64) * (y - 64);
            if (d2 < 54 * 54) c.put(x, y, 30, 36, 60, 110);
        }
    }
    return c;
}

DemoCanvas padStick() {
    DemoCanvas c(64, 64);
    c.disc(32, 32, 30, {200, 206, 226, 255});
    c.disc(32, 32, 26, {120, 130, 170, 255});
    return c;
}

DemoCanvas exclamationMark() {
    DemoCanvas c(32, 32);
    c.panel(2, 2, 28, 28, {255, 255, 255, 255}, {230, 230, 236, 255}, kDarkInk, 8);
    c.fill(14, 6, 4, 13, {200, 40, 40, 255});
    c.fill(14, 22, 4, 4, {200, 40, 40, 255});
    return c;
}

// A switch of the debug overlay: on or off, normal or pressed.
DemoCanvas toggleIcon(bool on, bool pressed) {
    DemoCanvas c(32, 32);
    const DemoColour track = on ? DemoColour{80, 170, 90, 255} : kGrey;
    c.panel(2, 9, 28, 14, track, track, pressed ? kFocus : kInk, 6);
    c.disc(on ? 23 : 9, 16, 5, kInk);
    return c;
}

// "button": the on-screen button frame and the name entry's cursor.
DemoCanvas buttonSheet() {
    DemoCanvas c(460, 120);
    c.disc(30, 88, 29, 25, kWindowRim.r, kWindowRim.g, kWindowRim.b);
    for (int y = 60; y < 117; ++y) {
        for (int x = 1; x < 60; ++x) {
            if ((x - 30) * (x - 30) + (y - 88) * (y - 88) < 25 * 25) c.put(x, y, 40, 50, 100, 170);
        }
    }
    c.panel(430, 42, 30, 44, {0, 0, 0, 0}, {0, 0, 0, 0}, kFocus, 4);
    return c;
}

// A round pad button or a key cap with its name, in the box.
void padGlyph(DemoCanvas& c, int x, int y, int w, int h, const std::string& name, DemoColour face) {
    c.disc(x + w / 2, y + h / 2, std::min(w, h) / 2 - 1, kDarkInk);
    c.disc(x + w / 2, y + h / 2, std::min(w, h) / 2 - 3, face);
    c.centredText(x, y, w, h, name, 2, kInk);
}

void keyGlyph(DemoCanvas& c, int x, int y, int w, int h, const std::string& name) {
    c.panel(x + 1, y + 1, w - 2, h - 2, {236, 236, 240, 255}, {190, 192, 200, 255}, {120, 124, 136, 255}, 5);
    c.centredText(x, y - 1, w, h, name, name.size() > 3 ? 1 : 2, kDarkInk);
}

// A pad direction: a triangle pointing dx, dy on a round cap.
void directionGlyph(DemoCanvas& c, int x, int y, int w, int h, int dx, int dy) {
    padGlyph(c, x, y, w, h, "", {90, 96, 120, 255});
    const int cx = x + w / 2;
    const int cy = y + h / 2;
    for (int k = 0; k < 8; ++k) {
        const int along = 6 - k;
        for (int across = -k; across <= k; ++across) {
            c.put(cx + dx * along + dy * across, cy + dy * along + dx * across, kInk);
        }
    }
}

void mouseGlyph(DemoCanvas& c, int x, int y, int w, int h, int litButton) {
    c.panel(x + 8, y + 3, w - 16, h - 6, {236, 236, 240, 255}, {190, 192, 200, 255}, {120, 124, 136, 255}, 7);
    if (litButton >= 0) c.fill(x + 10 + litButton * (w - 20) / 2, y + 5, (w - 20) / 2, 10, kFocus);
    c.fill(x + w / 2, y + 5, 1, 10, {120, 124, 136, 255});
}

// Key caps only the manual's controls page cuts from the glyph sheet, where
// it cuts them: the movement keys, the cursor keys and the space bar.
struct ManualKeyCap {
    const char* name;
    int x, y, w, h;
    int dx, dy;  // an arrow's direction, or 0, 0 for a named key
};
constexpr ManualKeyCap kManualKeyCaps[] = {
    {"W", 64, 96, 32, 32, 0, 0},   {"A", 96, 96, 32, 32, 0, 0},   {"D", 128, 96, 32, 32, 0, 0},
    {"S", 160, 96, 32, 32, 0, 0},  {"", 0, 128, 32, 32, 0, -1},   {"", 32, 128, 32, 32, -1, 0},
    {"", 64, 128, 32, 32, 0, 1},   {"", 96, 128, 32, 32, 1, 0},   {"SPACE", 0, 160, 64, 32, 0, 0},
};

// A key cap with an arrow pointing dx, dy.
void arrowKeyGlyph(DemoCanvas& c, int x, int y, int w, int h, int dx, int dy) {
    keyGlyph(c, x, y, w, h, "");
    const int cx = x + w / 2;
    const int cy = y + h / 2;
    for (int k = 0; k < 7; ++k) {
        for (int across = -k; across <= k; ++across) {
            c.put(cx + dx * (5 - k) + dy * across, cy + dy * (5 - k) + dx * across, kDarkInk);
        }
    }
}

}  // namespace

void drawDemoWindow(DemoCanvas& c, int x, int y, int w, int h) { windowPanel(c, x, y, w, h); }

void drawDemoFocusWindow(DemoCanvas& c, int x, int y, int w, int h) {
    c.panel(x, y, w, h, kPressedTop, kWindowBottom, kFocus, kWindowCorner);
}

void drawDemoKeyCap(DemoCanvas& c, int x, int y, int w, int h, const std::string& name) { keyGlyph(c, x, y, w, h, name); }

std::vector<uint8_t> windowSheetPng(int sheetWidth, int sheetHeight, int x, int y, int w, int h) {
    DemoCanvas c(sheetWidth, sheetHeight);
    windowPanel(c, x, y, w, h);
    return c.png();
}

std::vector<uint8_t> buttonGlyphSheetPng() {
    DemoCanvas c(192, 192);
    for (const MenuFrameArea& area : menuGlyphFrameAreas()) {
        const std::string name = area.name;
        const int x = static_cast<int>(area.x);
        const int y = static_cast<int>(area.y);
        const int w = static_cast<int>(area.width);
        const int h = static_cast<int>(area.height);
        if (name == "BtnUp") directionGlyph(c, x, y, w, h, 0, -1);
        else if (name == "BtnDown") directionGlyph(c, x, y, w, h, 0, 1);
        else if (name == "BtnLeft") directionGlyph(c, x, y, w, h, -1, 0);
        else if (name == "BtnRight") directionGlyph(c, x, y, w, h, 1, 0);
        else if (name == "BtnStart") keyGlyph(c, x, y, w, h, "START");
        else if (name == "MouseLeft") mouseGlyph(c, x, y, w, h, 0);
        else if (name == "MouseRight") mouseGlyph(c, x, y, w, h, 1);
        else if (name == "MouseArrow") mouseGlyph(c, x, y, w, h, -1);
        else if (name.rfind("Btn", 0) == 0) padGlyph(c, x, y, w, h, name.substr(3), {70, 110, 190, 255});
        else if (name.rfind("Key", 0) == 0) keyGlyph(c, x, y, w, h, name.substr(3));
    }
    for (const ManualKeyCap& cap : kManualKeyCaps) {
        if (cap.dx != 0 || cap.dy != 0) arrowKeyGlyph(c, cap.x, cap.y, cap.w, cap.h, cap.dx, cap.dy);
        else keyGlyph(c, cap.x, cap.y, cap.w, cap.h, cap.name);
    }
    return c.png();
}

bool writeInterfacePictures(const fs::path& root, std::string* error) {
    const std::pair<const char*, std::function<DemoCanvas()>> pictures[] = {
        {"Extension/menu_win.png", menuWindowSheet},
        {"Extension/menu_win_02.png", [] { return smallWindow(64, 64); }},
        {"Extension/pad_icon_base.png", padBase},
        {"Extension/pad_icon_stick.png", padStick},
        {"Extension/yazirushi.png", markerArrowSheet},
        {"Extension/return.png", returnSheet},
        {"Extension/chricon.png", iconHeads},
        {"Extension/waza_ninzuu.png", targetCounts},
        {"Extension/waza_ninzuu_battle.png", targetCounts},
        {"Extension/cursor.png", cursorSheet},
        {"Extension/atricon.png", statusIcons},
        {"Extension/battle_menu.png", battleMenuSheet},
        {"Extension/exclamation_mark.png", exclamationMark},
        {"Extension/softkeywindow.png", softKeyWindowSheet},
        {"debug/on_1.png", [] { return toggleIcon(true, false); }},
        {"debug/on_2.png", [] { return toggleIcon(true, true); }},
        {"debug/off_1.png", [] { return toggleIcon(false, false); }},
        {"debug/off_2.png", [] { return toggleIcon(false, true); }},
        {"Extension/background.png", menuBackground},
        {"Extension/face.png", faceSheet},
        {"Extension/chara.png", figureSheet},
        {"Extension/micon.png", menuIcons},
        {"Extension/icon_01.png", itemIcons},
    };
    for (const auto& [path, draw] : pictures) {
        if (!writeDemoBytes(root / path, draw().png(), error)) return false;
    }
    const std::vector<uint8_t> buttons = buttonSheet().png();
    return forEachDemoLanguage(root, [&buttons, error](const fs::path& localize, int) {
        return writeDemoBytes(localize / "png/button.png", buttons, error);
    });
}
