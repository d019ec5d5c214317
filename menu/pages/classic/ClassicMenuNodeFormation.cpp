/*
 * Draws the classic look of the formation page on top of MenuNodeFormation, which supplies the
 * shared setup and update. Active members stand in one column and reserves in another, and both
 * are addressed by entry ids: active ones count from 0, reserves from kFirstReserveId. The
 * animations are stored under these ids, so the cursor and the picked entry can find theirs. A
 * preview beside them lists the combinations of the party as it is, or as it would be after the
 * pending exchange.
 */
#include "menu/pages/classic/ClassicMenuNodeFormation.h"

#include <utility>

#include "core/state/GameWork.h"
#include "engine/2d/Sprite.h"
#include "engine/label/Label.h"
#include "engine/ui/Layout.h"
#include "menu/pages/ItemPageKit.h"
#include "menu/saveload/SaveSlotDrawing.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/UiHelpers.h"
#include "ui/widgets/party/CharaAnime.h"
#include "ui/widgets/party/CharaStatusPanel.h"
#include "ui/widgets/party/CharaStatusPanelButtons.h"
#include "ui/widgets/party/PartyQueries.h"

namespace nsMenu {

namespace {

using cocos2d::Rect;
using cocos2d::Size;
using cocos2d::Vec2;
using nsFormation::kFirstReserveId;

constexpr int kClsFormationHeaderLine = 131;
const Rect kClsFormationHeaderBar(292, -44, 188, 34);
constexpr float kClsFormationBarCapTexels = 13.0f;
// Squeezes the bar's height of 34 to 24 points; its width is untouched.
constexpr float kClsFormationHeaderBarScaleY = 12.0f / 17.0f;
const Vec2 kClsFormationHeaderAt(301, -38);
// Active cells 93 high; each member's animation at (36, -42) in its cell.
constexpr float kClsFormationActiveTop = -34.0f;
constexpr float kClsFormationActivePitch = 93.0f;
const Vec2 kClsFormationActiveAnimeAt(36, -42);
constexpr float kClsFormationActiveAnimeScale = 1.5f;
// Reserve panels of 142 x 70 at (150, -34 - 70 n), the animation at (22, -32).
constexpr float kClsFormationReserveX = 150.0f;
constexpr float kClsFormationReserveTop = -34.0f;
constexpr float kClsFormationReservePitch = 70.0f;
const Size kClsFormationReserveSize(142, 70);
const Vec2 kClsFormationReserveAnimeAt(22, -32);
constexpr float kClsFormationFingerY = 35.0f;
// The picked entry's finger: reserve at (150, 631 - 70 id), active at
// (0, -80.5 - 93 id).
constexpr float kClsFormationMarkerReserveBase = 631.0f;
// The middle of the first active cell: -34 - 93 / 2 = -80.5.
constexpr float kClsFormationMarkerActiveTop = -80.5f;
// Combination i: a window bar at (292, -57 - 64 i), its content one lower.
const Vec2 kClsFormationComboAt(292, -58);
constexpr float kClsFormationComboPitch = 64.0f;
const Size kClsFormationComboBar(188, 65);
// Brings the bar's height of 65 down to 64, the same as the pitch, so neighbouring bars meet
// without overlapping.
constexpr float kClsFormationComboBarScaleY = 64.0f / 65.0f;
constexpr int kClsFormationEmptyMember = 128;
// Animations: 1 picked, 2 under the cursor, 3 standing still.
constexpr int kClsFormationPickedAnimation = 1;
constexpr int kClsFormationCursorAnimation = 2;
constexpr int kClsFormationStillAnimation = 3;

const cocos2d::Color3B kClsFormationGrey(128, 128, 128);
const cocos2d::Color3B kClsFormationWhite(255, 255, 255);

}  // namespace

// Updates are scheduled only once the base setup has succeeded, as a failed page has nothing to
// animate.
bool ClassicMenuNodeFormation::setup(bool withClose) {
    if (!MenuNodeFormation::setup(withClose)) return false;
    scheduleUpdate();
    return true;
}

// Makes the picked entry's marker flicker by switching between white and grey on each update. With
// no marker the flag is left alone, so the next marker goes on from the last shade.
void ClassicMenuNodeFormation::update(float dt) {
    MenuNodeFormation::update(dt);
    if (selectionMarker == nullptr) return;
    markerBright = !markerBright;
    selectionMarker->setColor(markerBright ? kClsFormationWhite : kClsFormationGrey);
}

void ClassicMenuNodeFormation::addHeader() {
    if (cocos2d::Layer* bar = addFrameBar(panelNode, "menu/Win2", kClsFormationHeaderBar, kClsFormationBarCapTexels,
                                          kClsFormationBarCapTexels)) {
        bar->setScaleY(kClsFormationHeaderBarScaleY);
    }
    if (cocos2d::Label* header = createShadowLabel(kClsFormationHeaderAt, menuText(kClsFormationHeaderLine), Vec2(0, 1), 12.0f)) {
        panelNode->addChild(header);
    }
}

// Fills the panel with both columns and records each animation under its entry id. The containers
// hold plain pointers to nodes owned by the panel, so they are emptied before being filled again.
void ClassicMenuNodeFormation::addMembers() {
    animes.clear();
    takeActiveCells(createPartyStatusBars(false));
    reserveCells.clear();
    for (int n = 0; n < getActivePartyCount(); ++n) {
        if (CharaAnime* anime = CharaAnime::create(getActiveMemberAt(n))) {
            anime->setScale(kClsFormationActiveAnimeScale);
            // For the second active member, n = 1, this is (36, -34 - 93 - 42) = (36, -169).
            anime->setPosition(Vec2(0, kClsFormationActiveTop - kClsFormationActivePitch * static_cast<float>(n)) +
                               kClsFormationActiveAnimeAt);
            panelNode->addChild(anime);
            animes[n] = anime;
        }
    }
    // With the reserve locked the page ends after the active column, and reserveCells stays empty.
    if (!isPartyReserveUnlocked()) return;
    for (int n = 0; n < getReservePartyCount(); ++n) {
        const int c = getReserveMemberAt(n);
        const Vec2 at(kClsFormationReserveX, kClsFormationReserveTop - kClsFormationReservePitch * static_cast<float>(n));
        cocos2d::Node* panel = createCharaStatusPanel(c, false);
        if (panel != nullptr) {
            panel->setPosition(at);
            panelNode->addChild(panel);
        }
        // Stored even when null, so that reserveCells[n] still means reserve n after a panel that
        // couldn't be created.
        reserveCells.push_back(panel);
        if (CharaAnime* anime = CharaAnime::create(c)) {
            anime->setPosition(at + kClsFormationReserveAnimeAt);
            panelNode->addChild(anime);
            animes[kFirstReserveId + n] = anime;
        }
    }
}

CustomButton* ClassicMenuNodeFormation::createActiveButton(int n) { return createStatusFingerButton(n); }

// The button's face is an empty layout of the panel's size, so it covers the panel without hiding
// it. Anchored at its top left corner, it shares the position formula with addMembers; a change to
// one needs the same change to the other.
CustomButton* ClassicMenuNodeFormation::createReserveButton(int n) {
    auto* normal = cocos2d::ui::Layout::create();
    normal->setContentSize(kClsFormationReserveSize);
    CustomButton* button = CustomButton::create(normal, nullptr, nullptr);
    if (button == nullptr) return nullptr;
    button->setAnchorPoint(Vec2(0, 1));
    button->setPosition(Vec2(kClsFormationReserveX, kClsFormationReserveTop - kClsFormationReservePitch * static_cast<float>(n)));
    if (cocos2d::Sprite* finger = cocos2d::Sprite::createWithSpriteFrameName("menu/finger")) {
        finger->setAnchorPoint(Vec2(0, 0.5f));
        finger->setPosition(Vec2(0, kClsFormationFingerY));
        // Given to the button as its focus highlight instead of being added as a child here; 35 is
        // half the panel's height of 70.
        button->setFocusHighlight(finger);
    }
    return button;
}

// Marks the picked entry with a finger of its own, placed straight from the entry id without
// subtracting the first reserve id. The base allows for that: id 10 gives 631 - 700 = -69, the
// middle of a panel whose top is at -34.
cocos2d::Node* ClassicMenuNodeFormation::createMarker(int id) {
    cocos2d::Sprite* finger = cocos2d::Sprite::createWithSpriteFrameName("menu/finger");
    if (finger == nullptr) return nullptr;
    finger->setAnchorPoint(Vec2(0, 0.5f));
    const float fid = static_cast<float>(id);
    finger->setPosition(id >= kFirstReserveId
                            ? Vec2(kClsFormationReserveX, kClsFormationMarkerReserveBase - kClsFormationReservePitch * fid)
                            : Vec2(0, kClsFormationMarkerActiveTop - kClsFormationActivePitch * fid));
    return finger;
}

// Rebuilds the preview from nothing on each call. The exchange is tried on trio, a local copy, so
// the real party is not altered by moving the cursor.
void ClassicMenuNodeFormation::refreshComboPreview() {
    if (previewNode == nullptr) return;
    previewNode->removeAllChildren();
    std::vector<int> trio = activeTrio();
    // With an entry picked, the preview shows the party after exchanging it
    // with the one under the cursor.
    if (selection >= 0 && cursor >= 0 && selection != cursor) {
        // Finds the place in trio that belongs to an active entry id. Ids count only filled
        // places: in {5, 128, 9} id 1 is the 9, as 128 marks an empty one. Reserve ids and ids
        // past the last member give null. The result points into trio, which must not be resized
        // while it is in use.
        auto memberAt = [&](int id) -> int* {
            if (id >= kFirstReserveId) return nullptr;
            int seen = 0;
            for (int& m : trio) {
                if (m == kClsFormationEmptyMember) continue;
                if (seen++ == id) return &m;
            }
            return nullptr;
        };
        int* a = memberAt(selection);
        int* b = memberAt(cursor);
        // Two active entries trade places; with one active and one reserve, the active place takes
        // the reserve's member. Two reserves give two nulls and leave the trio unchanged.
        if (a != nullptr && b != nullptr) {
            std::swap(*a, *b);
        } else if (a != nullptr) {
            *a = nsFormation::memberOfEntry(cursor);
        } else if (b != nullptr) {
            *b = nsFormation::memberOfEntry(selection);
        }
    }
    const auto combinations = nsFormation::partyCombinations(trio);
    for (size_t i = 0; i < combinations.size(); ++i) {
        // The second combination lands at y -58 - 64 = -122, with its bar one point higher at
        // -121.
        const Vec2 at = kClsFormationComboAt + Vec2(0, -kClsFormationComboPitch * static_cast<float>(i));
        if (cocos2d::Layer* bar = addFrameBar(previewNode, "menu/Win4", Rect(at.x, at.y + 1, kClsFormationComboBar.width,
                                                                           kClsFormationComboBar.height),
                                              kClsFormationBarCapTexels, kClsFormationBarCapTexels)) {
            bar->setScaleY(kClsFormationComboBarScaleY);
        }
        drawCombination(previewNode, combinations[i], at, true);
    }
}

// Stops the other members' animations. The picked entry is passed over so that it keeps playing
// its own, and except is left for the caller to set.
void ClassicMenuNodeFormation::playStills(int except) {
    for (auto& [id, anime] : animes) {
        if (id != selection && id != except && anime != nullptr) anime->play(kClsFormationStillAnimation);
    }
}

// The picked entry keeps its picked animation even with the cursor on it. find is used because
// indexing the map would insert a null entry for an id without an animation.
void ClassicMenuNodeFormation::showCursorAnimation(int id) {
    playStills(id);
    auto it = animes.find(id);
    if (id != selection && it != animes.end() && it->second != nullptr) it->second->play(kClsFormationCursorAnimation);
}

// Unlike the cursor's version this doesn't compare id with selection, so it works whether or not
// selection has been set already.
void ClassicMenuNodeFormation::showSelectedAnimation(int id) {
    playStills(id);
    auto it = animes.find(id);
    if (it != animes.end() && it->second != nullptr) it->second->play(kClsFormationPickedAnimation);
}

}  // namespace nsMenu
