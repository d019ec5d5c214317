/*
 * Shows a message in a frame that stretches open, reveals its text line by line and lets the
 * player pick among choices. open() prepares lines, lineFlags and lineWaits, which share one
 * index, and the scheduled update() then steps through them as a state machine on revealState.
 * Nothing advances while active is 0, that is, until the opening animation has ended and again as
 * soon as close() is called. Touch handlers leave a tap in touchDecide for the next update.
 * choiceCursor keeps the chosen index through close() until the next open() resets it.
 */
#include "ui/message/MsgWindow.h"

#include <algorithm>

#include "core/MsgData.h"
#include "core/files/FileAccess.h"
#include "core/files/UiTextureCache.h"
#include "core/runtime/MemoryImage.h"
#include "core/state/GameWork.h"
#include "engine/2d/Menu.h"
#include "engine/2d/MenuItem.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/transforms/ScaleTo.h"
#include "engine/base/Create.h"
#include "engine/base/Director.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/label/Label.h"
#include "engine/ui/Layout.h"
#include "sound/game/SoundPort.h"
#include "ui/input/PadButton.h"
#include "ui/input/VirtualController.h"
#include "ui/widgets/KeyCap.h"
#include "ui/widgets/UiHelpers.h"
#include "ui/widgets/UiText.h"

namespace {

using cocos2d::Rect;
using cocos2d::Vec2;

constexpr float kFrameWidth = 480.0f;
constexpr float kFrameHeight = 83.0f;
constexpr float kFrameHalfHeight = 41.5f;
constexpr float kOpenSeconds = 0.2f;
// UTF-16 units shown per second of lineElapsed.
constexpr float kRevealPerSecond = 30.0f;
// Added on every update in fast mode, which is 0.25 * 30 = 7.5 more units each time, whatever the
// frame time.
constexpr float kFastRevealStep = 0.25f;
constexpr float kTextX = 32.0f;
constexpr float kLabelTop = 76.0f;
constexpr float kFontSize = 16.0f;
constexpr float kJapaneseScale = 0.8f;
constexpr float kMenuTopOffset = -80.0f;
constexpr float kChoiceStep = 56.0f;
// Distance from the top of the screen to the first bar, for one to five choices. More choices
// start higher up to make room for the rows below.
constexpr int kChoiceBarTops[5] = {302, 102, 74, 46, 34};

constexpr uint32_t kDecide = 0x80;
constexpr uint32_t kButtonX = 0x40;
constexpr uint32_t kUp = 0x800;
constexpr uint32_t kDown = 0x400;

// A texture region and the x of its left edge in the frame. The widths 144, 138, 54 and 144 add up
// to the 480 points of kFrameWidth, so each piece starts where the one before it ends.
struct Piece {
    Rect region;
    float x;
};
// The frame's four pieces from "menu_win", left to right.
const Piece kFramePieces[4] = {
    {Rect(100, 68, 144, 83), 0.0f},
    {Rect(106, 68, 138, 83), 144.0f},
    {Rect(153, 68, 54, 83), 282.0f},
    {Rect(106, 68, 144, 83), 336.0f},
};

bool isJapanese() { return languageIndex == 0; }
// Simplified Chinese, traditional Chinese and Korean set their lines closer.
bool hasTightLines() { return languageIndex >= 6 && languageIndex <= 8; }

cocos2d::Size visibleSize() { return cocos2d::Director::getInstance()->getVisibleSize(); }
cocos2d::Vec2 visibleOrigin() { return cocos2d::Director::getInstance()->getVisibleOrigin(); }
// The x of the centred 480-point content area.
float contentOffsetX() { return (visibleSize().width - kFrameWidth) * 0.5f + visibleOrigin().x; }

// A region of a UI texture as a sprite; null when the picture is missing.
cocos2d::Sprite* texturePiece(const char* texture, const Rect& region) {
    cocos2d::Texture2D* t = getUiTexture(texture);
    return t != nullptr ? cocos2d::Sprite::createWithTexture(t, region) : nullptr;
}

// A tinted, half-transparent bar width points wide with the rounded ends of "menu_win".
cocos2d::Sprite* createChoiceBar(const cocos2d::Color3B& colour, float width) {
    cocos2d::Sprite* bar = cocos2d::Sprite::create();
    // The sprite has no texture of its own; its rectangle gives the bar its size and the tinted
    // fill.
    bar->setTextureRect(Rect(0, 0, width, 32));
    bar->setColor(colour);
    bar->setOpacity(128);
    // The 4-point ends lie just outside the bar, centred at -2 and width + 2, and the 56-point
    // middle is stretched to fill it: a width of 320 gives a scale of about 5.71.
    const struct {
        Rect region;
        float x;
        float scaleX;
    } parts[] = {
        {Rect(190, 0, 4, 32), -2.0f, 1.0f},
        {Rect(194, 0, 56, 32), width / 2, width / 56.0f},
        {Rect(250, 0, 4, 32), width + 2, 1.0f},
    };
    for (const auto& p : parts) {
        cocos2d::Sprite* piece = texturePiece("menu_win", p.region);
        if (piece == nullptr) continue;
        piece->setPosition(p.x, 16.0f);
        piece->setScaleX(p.scaleX);
        bar->addChild(piece);
    }
    return bar;
}

// A 320-point choice bar with its text centred.
cocos2d::Sprite* choiceBarImage(const std::string& text, const cocos2d::Color3B& bar, const cocos2d::Color3B& ink,
                                bool shadow) {
    cocos2d::Sprite* image = createChoiceBar(bar, 320.0f);
    cocos2d::Label* label = addTextLabel(text, Vec2(160, 16), Vec2(0.5f, 0.5f), image, kFontSize, shadow);
    label->setColor(ink);
    return image;
}

// A 290 x 18 row of the classic choice window.
cocos2d::Node* classicRowImage(const std::string& text) {
    cocos2d::ui::Layout* row = cocos2d::ui::Layout::create();
    row->setContentSize(cocos2d::Size(290, 18));
    cocos2d::Label* label = addTextLabel(text, Vec2(0, 9), Vec2(0, 0.5f), row, kFontSize, true);
    if (isJapanese()) label->setScale(kJapaneseScale);
    return row;
}

// One piece of the classic window: its frame tiled over 330 x 36.
cocos2d::Node* classicPiece(const char* frameName) {
    const float cap = 36.0f / cocos2d::Director::getInstance()->getContentScaleFactor();
    cocos2d::SpriteFrame* frame = cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    cocos2d::Node* piece = createTiledBarFromFrame(Rect(0, 0, 330, 36), frame, cap, cap);
    // Never gives null, so showChoiceWindow can position the piece and add children to it without
    // a check.
    return piece != nullptr ? piece : cocos2d::Node::create();
}

}  // namespace

// A count outside 1 to 5 uses the nearest entry, so 0 reads 302 and 6 reads 34.
int msgChoiceBarTop(int count) { return kChoiceBarTops[std::clamp(count, 1, 5) - 1]; }

void playMsgCursorSound() { playPortSoundEffect(0, 0, 0); }

MsgWindow* MsgWindow::create() { return cocos2d::createWithInit<MsgWindow>(); }

// choiceItems holds raw pointers that were retained by hand, so they have to be given back here if
// the window goes away while choices are up.
MsgWindow::~MsgWindow() { releaseChoiceItems(); }

bool MsgWindow::init() {
    if (!Layer::init()) return false;
    buildFrame();
    scheduleUpdate();
    touchListener = cocos2d::EventListenerTouchOneByOne::create();
    touchListener->onTouchBegan = [this](cocos2d::Touch* t, cocos2d::Event* e) { return onTouchBegan(t, e); };
    touchListener->onTouchEnded = [this](cocos2d::Touch* t, cocos2d::Event* e) { onTouchEnded(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener, this);
    return true;
}

void MsgWindow::buildFrame() {
    windowSprite = cocos2d::Sprite::create();
    // The rectangle gives the parent sprite the frame's size even if the picture is missing;
    // touchInFrame tests against its bounding box.
    windowSprite->setTextureRect(Rect(0, 0, kFrameWidth, kFrameHeight));
    for (const Piece& p : kFramePieces) {
        cocos2d::Sprite* piece = texturePiece("menu_win", p.region);
        if (piece == nullptr) continue;
        piece->setAnchorPoint(Vec2(0, 0));
        piece->setPosition(p.x, 0.0f);
        windowSprite->addChild(piece);
    }
    // Anchored in the middle, so that scaling in y opens and closes the frame around its centre
    // line.
    windowSprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    windowSprite->setScaleY(0.0f);
    windowSprite->setVisible(false);
    addChild(windowSprite);

    const float step = hasTightLines() ? 18.0f : 19.0f;
    for (int i = 0; i < kPageLines; ++i) {
        // Labels hang from their top left corner. With a step of 19 the four tops lie at 76, 57,
        // 38 and 19 in the 83-point frame.
        lineLabels[i] = addTextLabel("", Vec2(kTextX, kLabelTop - step * i), Vec2(0, 1), windowSprite, kFontSize, true);
    }

    cursorSprite = texturePiece("yazirushi", Rect(55, 33, 16, 12));
    if (cursorSprite == nullptr) {
        // A plain rectangle stands in for a missing picture, because the rest of the class uses
        // cursorSprite without a null check.
        cursorSprite = cocos2d::Sprite::create();
        cursorSprite->setTextureRect(Rect(0, 0, 16, 12));
    }
    // The x for the choice bars, whose left edge is at 240 - 160 = 80, so the cursor sits 10
    // points inside. The classic window sets its own x in updateChoiceCursor.
    cursorSprite->setPositionX(contentOffsetX() + 90.0f);
    cursorSprite->setVisible(false);
    addChild(cursorSprite, 1);
}

void MsgWindow::open(int where) {
    setPlacement(where);
    // Drops a closing animation that may still run; its final callback would otherwise hide the
    // window just opened.
    windowSprite->stopAllActions();
    windowSprite->setScaleY(0.0f);
    // active is set only when the frame is fully open, so the text does not start to appear and
    // input is ignored until then.
    windowSprite->runAction(cocos2d::Sequence::create(cocos2d::ScaleTo::create(kOpenSeconds, 1.0f, 1.0f),
                                                      cocos2d::CallFunc::create([this] { active = 1; })));
    windowSprite->setVisible(true);
    opened = 1;
    choiceCursor = -1;
    prepareMessage();
}

void MsgWindow::close() {
    if (choiceWindow != nullptr) {
        // A choice item may be closing the window from inside its own touch:
        // keep the removed nodes alive until the end of the frame.
        choiceWindow->retain();
        choiceWindow->autorelease();
        choiceWindow->removeFromParent();
        choiceWindow = nullptr;
    }
    if (choiceMenu != nullptr) {
        choiceMenu->retain();
        choiceMenu->autorelease();
        choiceMenu->removeFromParent();
        choiceMenu = nullptr;
    }
    // Comes after the menu or window was handed to the autorelease pool, which still holds the
    // items. An item whose callback led here therefore outlives this release.
    releaseChoiceItems();
    cursorSprite->setVisible(false);
    windowSprite->stopAllActions();
    // opened stays 1 until the frame has shrunk away, while active drops to 0 at once. Between the
    // two the window is still visible but takes no input.
    windowSprite->runAction(cocos2d::Sequence::create(cocos2d::ScaleTo::create(kOpenSeconds, 1.0f, 0.0f),
                                                      cocos2d::CallFunc::create([this] {
                                                          windowSprite->setVisible(false);
                                                          opened = 0;
                                                      })));
    active = 0;
    for (cocos2d::Label* label : lineLabels) label->setString("");
}

// Moves the frame and any choices that are up. It does not move the cursor, so a caller that flips
// the placement while choices are shown must call updateChoiceCursor afterwards.
void MsgWindow::setPlacement(int where) {
    placement = where;
    if (where != kPlacementTop && where != kPlacementBottom) return;
    const float x = visibleSize().width / 2 + visibleOrigin().x;
    const bool top = where == kPlacementTop;
    // The frame is anchored at its centre, so half its height keeps its edge on the screen's edge.
    windowSprite->setPosition(x, top ? visibleSize().height - kFrameHalfHeight : kFrameHalfHeight);
    if (choiceMenu != nullptr) choiceMenu->setPositionY(top ? kMenuTopOffset : 0.0f);
    if (choiceWindow != nullptr && choiceWindowYs.size() >= 2) {
        // Entry 0 is the y for the top placement and entry 1 the y for the bottom one, as
        // showChoiceWindow fills them.
        choiceWindow->setPositionY(static_cast<float>(choiceWindowYs[top ? 0 : 1]));
    }
}

bool MsgWindow::touchInFrame(cocos2d::Touch* touch) const {
    // Both sides are in this layer's coordinates: the bounding box is given in the parent's space
    // and the touch is converted to match.
    return windowSprite->getBoundingBox().containsPoint(convertToNodeSpace(touch->getLocation()));
}

bool MsgWindow::onTouchBegan(cocos2d::Touch* touch, cocos2d::Event*) {
    touchStartedInside = (active != 0 && touchInFrame(touch)) ? 1 : 0;
    // Takes every touch, also outside the frame, since the end of a touch is reported only to a
    // listener that accepted its beginning.
    return true;
}

void MsgWindow::onTouchEnded(cocos2d::Touch* touch, cocos2d::Event*) {
    if (active == 0) return;
    // A drag from inside the frame to outside it moves the window to the other placement; any
    // other touch, wherever it ends, counts as a decide.
    if (touchStartedInside != 0 && !touchInFrame(touch)) {
        // XOR with 3 turns 1 into 2 and 2 into 1.
        setPlacement(placement ^ 3);
        updateChoiceCursor();
    } else {
        touchDecide = 1;
    }
}

std::string MsgWindow::buttonGlyphText(uint32_t mask) {
    return faceButtonText(gameWork != nullptr ? gameWork->commonData.configData.padAssignments : nullptr, mask);
}

void MsgWindow::prepareMessage() {
    std::string text;
    MsgMarkupSources sources;
    // Points at the member, so the expansion may shorten itemName for later messages too.
    sources.itemName = &itemName;
    sources.image = memoryImage;
    // Without game state the text stays empty and gives no lines; the window then opens blank and
    // closes on the first decide.
    if (gameWork != nullptr) {
        const PlayData& play = gameWork->playData;
        text = requestedMessageText(msgData, play.msgRequestSource, play.msgRequestLine, textKind);
        sources.names = &gameWork->commonData.names;
        sources.partyOrder = play.partyOrder;
        sources.padAssignments = gameWork->commonData.configData.padAssignments;
    }
    // A keyboard player reads the keys where the text names buttons, as the
    // key signs show them.
    if (currentVirtualController().keyboardLastUsed()) sources.keyName = boundKeyName;
    // Names and button texts are fixed at this moment, so a change of input device while the
    // message is up does not alter it.
    MsgLines prepared = splitMessageLines(expandMessagePlaceholders(std::move(text), sources));
    lines = std::move(prepared.lines);
    lineFlags = std::move(prepared.flags);
    lineWaits = std::move(prepared.waits);
    currentLine = 0;
    pageFirstLine = 0;
    lineElapsed = 0.0f;
    revealState = kMsgRevealing;
    showPage();
}

void MsgWindow::showPage() {
    const int n = static_cast<int>(lines.size());
    // The flag of the page's first line decides for the whole page.
    const bool centre = pageFirstLine < n && (lineFlags[pageFirstLine] & kMsgLineCentre) != 0;
    for (int i = 0; i < kPageLines && pageFirstLine + i < n; ++i) {
        cocos2d::Label* label = lineLabels[i];
        if (centre) {
            label->setString(lines[pageFirstLine + i]);
            label->setPositionX(240.0f - label->getContentSize().width / 2);
        } else {
            // Undoes the x that an earlier centred page gave this label.
            label->setPositionX(kTextX);
        }
    }
    // Blanks all four labels, including the text set above for measuring, so that revealLine can
    // fill them from nothing.
    for (cocos2d::Label* label : lineLabels) label->setString("");
}

void MsgWindow::update(float dt) {
    if (active == 0) return;
    const uint32_t pressed = currentVirtualController().getPressed();
    const bool tap = touchDecide != 0;
    // Cleared on every active update, so a tap counts once and cannot carry over into a later
    // state.
    touchDecide = 0;
    const bool decide = (pressed & kDecide) != 0 || tap;

    // Stands before the state checks, so the window can be moved during a page wait or a choice as
    // well.
    if ((pressed & kButtonX) != 0) {
        setPlacement(placement ^ 3);
        updateChoiceCursor();
    }
    if (revealState == kMsgWaitingForPage) {
        if (decide) {
            revealState = kMsgRevealing;
            // currentLine was already moved past the finished line, so it is the first line of the
            // new page.
            pageFirstLine = currentLine;
            showPage();
        }
        return;
    }
    if (revealState == kMsgChoosing) {
        if ((pressed & kUp) != 0) {
            const int before = choiceCursor;
            // With nothing selected yet, up picks the first choice. Down does the same below,
            // since -1 + 1 is 0.
            if (choiceCursor == -1) {
                choiceCursor = 0;
            } else if (choiceCursor > 0) {
                --choiceCursor;
            }
            if (choiceCursor != before) {
                playMsgCursorSound();
                updateChoiceCursor();
            }
        }
        if ((pressed & kDown) != 0 && choiceCursor < choiceCount - 1) {
            ++choiceCursor;
            playMsgCursorSound();
            updateChoiceCursor();
        }
        // Tests the button alone, not decide: a tap anywhere must not confirm a choice, because
        // touches choose through the menu items and onChoiceItem.
        if ((pressed & kDecide) != 0 && choiceCursor >= 0) {
            playMsgCursorSound();
            close();
        }
        return;
    }
    revealLine(dt, decide);
}

void MsgWindow::revealLine(float dt, bool decide) {
    const int n = static_cast<int>(lines.size());
    // After the last line the finished text stays up until the player decides.
    if (currentLine >= n) {
        if (decide) close();
        return;
    }
    // A press on the update that starts a line is ignored. Once set, fast mode carries on over the
    // following lines until a page wait, a page turn or a choice changes the state.
    if (revealState == kMsgRevealing && decide && lineElapsed != 0.0f) revealState = kMsgRevealingFast;
    // The flagged line was completed in an earlier update; the new page begins here and its first
    // line is handled in this same call.
    if (revealState == kMsgTurnPageNext) {
        pageFirstLine = currentLine;
        revealState = kMsgRevealing;
        showPage();
    }
    if ((lineFlags[currentLine] & kMsgLineChoice) != 0) {
        int count = 0;
        while (currentLine + count < n && (lineFlags[currentLine + count] & kMsgLineChoice) != 0) ++count;
        const int first = currentLine;
        choiceCount = count;
        // Skips the whole run of choice lines, which are shown as items and not revealed as text.
        currentLine += count;
        if (gameWork != nullptr && gameWork->optionData.classicUi != 0) {
            showChoiceWindow(first, count);
        } else {
            showChoiceBars(first, count);
        }
        revealState = kMsgChoosing;
        choiceState = 2;
        return;
    }
    // A page holds four lines: a fifth starts a page of its own.
    if (currentLine - pageFirstLine >= kPageLines) {
        pageFirstLine = currentLine;
        showPage();
    }

    const std::string& line = lines[currentLine];
    // Rounds down, so 0.5 seconds shows 15 units. It is taken before the time is advanced, and the
    // rest of this call works with that value.
    const unsigned shown = static_cast<unsigned>(lineElapsed * kRevealPerSecond);
    bool paused = false;
    for (MsgWait& wait : lineWaits[currentLine]) {
        if (wait.seconds <= 0.0f) continue;
        wait.seconds -= dt;
        // While the reveal stands at the position of a running wait, lineElapsed is not advanced
        // by dt, so shown keeps its value.
        if (wait.position == shown) {
            paused = true;
            break;
        }
    }
    if (!paused) lineElapsed += dt;
    // Also added during a pause, which moves the reveal past the wait's position and so ends the
    // pause early.
    if (revealState == kMsgRevealingFast) lineElapsed += kFastRevealStep;

    cocos2d::Label* label = lineLabels[currentLine - pageFirstLine];
    label->setString(utf16Prefix(line, shown));
    if (isJapanese()) label->setScale(kJapaneseScale);

    // A pause at the very end of a line also has to run out before the line counts as finished. An
    // empty line without a pause finishes on its first update.
    if (shown < utf16Length(line) || paused) return;
    const int flags = lineFlags[currentLine];
    if ((flags & kMsgLinePageWait) != 0) revealState = kMsgWaitingForPage;
    // Set after the page wait, so a line with both flags turns the page by itself.
    if ((flags & kMsgLineAutoPage) != 0) revealState = kMsgTurnPageNext;
    // The fourth line of a page that does not end it waits for the player
    // before more text follows.
    const bool pageFull = currentLine - pageFirstLine == kPageLines - 1;
    // Choices do not count as more text: they appear beside a full page without the player having
    // to turn it first.
    const bool moreText = currentLine + 1 < n && (lineFlags[currentLine + 1] & kMsgLineChoice) == 0;
    if (pageFull && moreText && (flags & (kMsgLinePageWait | kMsgLineAutoPage | kMsgLineAutoEnd)) == 0) {
        revealState = kMsgWaitingForPage;
    }
    if ((flags & kMsgLineAutoEnd) != 0) close();
    ++currentLine;
    lineElapsed = 0.0f;
}

void MsgWindow::releaseChoiceItems() {
    for (cocos2d::MenuItemToggle* item : choiceItems) item->release();
    choiceItems.clear();
}

void MsgWindow::showChoiceBars(int first, int count) {
    // Gives back items of an earlier choice before the list is filled again.
    releaseChoiceItems();
    const cocos2d::Color3B black = cocos2d::Color3B::BLACK;
    const cocos2d::Color3B white = cocos2d::Color3B::WHITE;
    const float height = visibleSize().height;
    const float top = static_cast<float>(msgChoiceBarTop(count));
    cocos2d::Vector<cocos2d::MenuItem*> items;
    for (int i = 0; i < count; ++i) {
        const std::string& text = lines[first + i];
        cocos2d::Vector<cocos2d::MenuItem*> states;
        // State 0 is the unselected bar, black with white text, and state 1 below is the selected
        // one, white with black text. The second image of each state is the one shown while it is
        // pressed.
        states.pushBack(cocos2d::MenuItemSprite::create(choiceBarImage(text, black, white, true),
                                                        choiceBarImage(text, white, white, true), nullptr));
        states.pushBack(cocos2d::MenuItemSprite::create(choiceBarImage(text, white, black, false),
                                                        choiceBarImage(text, white, white, true), nullptr));
        cocos2d::MenuItemToggle* toggle =
            cocos2d::MenuItemToggle::createWithCallback([this, i](cocos2d::Ref*) { onChoiceItem(i); }, states);
        // The second of three bars lies at height - 74 - 56, which is 130 points below the top.
        // updateChoiceCursor repeats this sum and must change with it.
        toggle->setPosition(contentOffsetX() + 240.0f, height - top - kChoiceStep * i);
        // Keeps the raw pointer in choiceItems valid apart from the menu; releaseChoiceItems is
        // the matching release.
        toggle->retain();
        choiceItems.push_back(toggle);
        items.pushBack(toggle);
    }
    choiceMenu = cocos2d::Menu::createWithArray(items);
    choiceMenu->setPosition(0.0f, placement == kPlacementTop ? kMenuTopOffset : 0.0f);
    addChild(choiceMenu);
    // No bar is selected at first, so the decide button does nothing until up, down or a touch has
    // picked one.
    choiceCursor = -1;
}

void MsgWindow::showChoiceWindow(int first, int count) {
    releaseChoiceItems();
    const float height = visibleSize().height;
    // The y of the window's top edge in the bottom placement; it rises with the number of rows so
    // that they all fit above the frame.
    const int lower = count == 2 ? 124 : count == 3 ? 142 : 162;
    choiceWindowYs = {static_cast<int>(height - 76.0f), lower};

    cocos2d::Node* window = nullptr;
    // Two rows are put together from a top, a centre squeezed to 0.72 of its height and a bottom,
    // while other counts use a single frame picture.
    if (count == 2) {
        window = classicPiece("menu/Win4Top");
        cocos2d::Node* centre = classicPiece("menu/Win4Center");
        centre->setAnchorPoint(Vec2(0, 1));
        centre->setScaleY(0.72f);
        centre->setPosition(0.0f, -13.0f);
        window->addChild(centre);
        cocos2d::Node* bottom = classicPiece("menu/Win4Bottom");
        bottom->setPosition(0.0f, -42.0f);
        window->addChild(bottom);
    } else {
        window = classicPiece(count == 3 ? "menu/Win4" : "menu/Win5");
    }
    // Anchored at the top left, so the rows are laid out downwards with negative y.
    window->setAnchorPoint(Vec2(0, 1));
    const int row = placement == kPlacementTop ? 0 : 1;
    window->setPosition(contentOffsetX() + 150.0f, static_cast<float>(choiceWindowYs[row]));
    addChild(window);
    choiceWindow = window;

    const float step = hasTightLines() ? 18.0f : 19.0f;
    cocos2d::Vector<cocos2d::MenuItem*> items;
    for (int i = 0; i < count; ++i) {
        const std::string& text = lines[first + i];
        cocos2d::Vector<cocos2d::MenuItem*> states;
        states.pushBack(cocos2d::MenuItemSprite::create(classicRowImage(text), classicRowImage(text), nullptr));
        // Both states look the same, as the arrow cursor marks the chosen row in this layout.
        states.pushBack(cocos2d::MenuItemSprite::create(classicRowImage(text), classicRowImage(text), nullptr));
        cocos2d::MenuItemToggle* toggle =
            cocos2d::MenuItemToggle::createWithCallback([this, i](cocos2d::Ref*) { onChoiceItem(i); }, states);
        toggle->setPosition(170.0f, -14.0f - step * i);
        toggle->retain();
        choiceItems.push_back(toggle);
        items.pushBack(toggle);
    }
    cocos2d::Menu* menu = cocos2d::Menu::createWithArray(items);
    menu->setPosition(0.0f, 0.0f);
    // The menu is a child of the window, so it moves and goes away with it. choiceMenu stays null,
    // which is how updateChoiceCursor tells the two layouts apart.
    window->addChild(menu);
    // Unlike the bars, the first row is selected from the start, so decide works at once.
    choiceCursor = 0;
    updateChoiceCursor();
}

void MsgWindow::updateChoiceCursor() {
    bool shown = false;
    if (choiceMenu != nullptr) {
        // Adds the menu's own offset, so the cursor follows the bars when they are moved to the
        // top or bottom placement.
        const float y = choiceMenu->getPositionY() + visibleSize().height -
                        static_cast<float>(msgChoiceBarTop(choiceCount)) - kChoiceStep * choiceCursor;
        cursorSprite->setPositionY(y);
        shown = true;
    } else if (choiceWindow != nullptr) {
        cursorSprite->setPosition(choiceWindow->getPositionX() + 14.0f,
                                  choiceWindow->getPositionY() - 16.0f - 18.0f * choiceCursor);
        shown = true;
    }
    // Hidden while nothing is selected or no choices are up; the y worked out above for -1 is then
    // never seen.
    cursorSprite->setVisible(shown && choiceCursor >= 0);
    for (size_t i = 0; i < choiceItems.size(); ++i) {
        // A toggle flips its own state when touched, so each one is set again to match
        // choiceCursor.
        choiceItems[i]->setSelectedIndex(static_cast<int>(i) == choiceCursor ? 1 : 0);
    }
}

void MsgWindow::onChoiceItem(int index) {
    // A touch on another row moves the cursor there, and a second touch on the same row confirms
    // it. In the classic window row 0 is already selected, so one touch on it is enough.
    if (index == choiceCursor) {
        close();
        return;
    }
    choiceCursor = index;
    updateChoiceCursor();
}
