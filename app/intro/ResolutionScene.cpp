/*
 * Shows nine resolution choices as a vertical button list and writes the chosen one to the user
 * defaults. init reads the stored number, builds the backdrop and a fit layer and lets buildList
 * fill it; the input manager made there reports to onMenuEvent, which saves a new choice,
 * recolours the rows concerned and raises the restart notice. Row index, button index and menu id
 * are the same number throughout, while the stored value is a separate number, translated by
 * valueOfRow and rowOfValue. Nothing here resizes the running window.
 */
#include "app/intro/ResolutionScene.h"

#include <cctype>
#include <cstring>

#include "app/FrontEndSound.h"
#include "app/modeselect/ModeSelectScene.h"
#include "core/MsgData.h"
#include "engine/2d/Layer.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/Create.h"
#include "engine/base/Director.h"
#include "engine/base/UserDefault.h"
#include "engine/label/Label.h"
#include "engine/ui/Layout.h"
#include "shell/MessageBox.h"
#include "shell/SceneFlow.h"
#include "ui/menu/MenuBackdrop.h"
#include "ui/menu/ModalDialog.h"
#include "ui/menu/ScrollHelpers.h"
#include "ui/widgets/CustomButton.h"
#include "ui/widgets/MenuSpriteFrames.h"
#include "ui/widgets/UiHelpers.h"

using cocos2d::Vec2;
using nsMenu::nsInput::EventType;

namespace {

constexpr int kMessageSlot = 58;  // "msg/resolution.txt"
constexpr int kTitleLine = 0;
constexpr int kNoticeLine = 1;
constexpr int kAutomaticLine = 2;
constexpr int kFormatLine = 3;
constexpr const char* kResolutionKey = "resolution";
constexpr float kRowWidth = 250.0f;
constexpr float kRowHeight = 36.0f;
constexpr float kRowLeft = 115.0f;
const cocos2d::Color3B kCurrentRowColour(255, 255, 0);
constexpr int kModalZOrder = 9999;

// Yields empty text while msgData is null, so the row buttons are still built without a message
// table.
std::string messageLine(int line) { return msgData != nullptr ? msgData->getLine(kMessageSlot, line) : std::string(); }

// Finds the caption by the child name that buildList gives it. Null buttons are accepted because
// rowButtons_ keeps a null for a row whose button could not be made.
void setRowColour(nsMenu::CustomButton* button, const cocos2d::Color3B& colour) {
    if (button == nullptr) return;
    if (cocos2d::Node* label = button->getChildByName("label")) label->setColor(colour);
}

}  // namespace

std::string formatResolutionRow(const std::string& format, int width, int height, int aspectWidth,
                                int aspectHeight) {
    // With 1920, 1080, 16 and 9 the format "%4d x %d (%d:%d)" gives "1920 x 1080 (16:9)"; the
    // field width 4 is parsed but has no effect on the output.
    const int numbers[] = {width, height, aspectWidth, aspectHeight};
    size_t next = 0;
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size();) {
        if (format[i] != '%') {
            out += format[i++];
            continue;
        }
        // Tested before the conversion scan, so that "%%" uses up none of the four numbers.
        if (i + 1 < format.size() && format[i + 1] == '%') {
            out += '%';
            i += 2;
            continue;
        }
        // Flags and width, then the conversion letter.
        size_t j = i + 1;
        while (j < format.size() && std::strchr("-+ #0", format[j]) != nullptr && format[j] != '\0') ++j;
        while (j < format.size() && std::isdigit(static_cast<unsigned char>(format[j]))) ++j;
        // A '%' at the end of the text leaves j equal to format.size(), hence the bound check
        // before the letter is read.
        const bool integer = j < format.size() && (format[j] == 'd' || format[j] == 'i' || format[j] == 'u');
        if (integer && next < 4) {
            out += std::to_string(numbers[next++]);
            i = j + 1;
        } else {
            // Copies the '%' alone and goes on right behind it, so the rest of the sequence passes
            // through as ordinary characters: a fifth "%d" comes out as "%d".
            out += format[i++];  // literal text
        }
    }
    return out;
}

// In display order. The last column is what gets stored and is independent of the position: row 1
// stores 10, row 2 stores 1. Changing a value would give settings already saved another meaning;
// moving a row would not.
const ResolutionScene::Row ResolutionScene::kResolutionRows[kRowCount - 1] = {
    {1920, 864, 21, 9, 10}, {1920, 1080, 16, 9, 1}, {1600, 900, 16, 9, 2}, {1360, 768, 16, 9, 3},
    {1280, 960, 4, 3, 4},   {1280, 720, 16, 9, 5},  {1024, 768, 4, 3, 6},  {800, 600, 4, 3, 7},
};

// Row 0 has no table entry, so row n reads entry n - 1; row 8 reads entry 7 and gives 7.
int ResolutionScene::valueOfRow(int row) {
    if (row == 0) return 0;
    if (row < 0 || row >= kRowCount) return -1;
    return kResolutionRows[row - 1].value;
}

// Searches through valueOfRow, so both directions stay in step with one table: 10 gives row 1, 0
// gives row 0, and 8 gives -1.
int ResolutionScene::rowOfValue(int value) {
    for (int row = 0; row < kRowCount; ++row) {
        if (valueOfRow(row) == value) return row;
    }
    return -1;
}

ResolutionScene* ResolutionScene::create() { return cocos2d::createWithInit<ResolutionScene>(); }

bool ResolutionScene::init() {
    if (!cocos2d::Layer::init()) return false;
    stopMusicNow();
    storedResolution = cocos2d::UserDefault::getInstance()->getIntegerForKey(kResolutionKey, 0);
    // Numbers such as 8 or 17 pass this check although no row holds them; rowOfValue then gives
    // -1, no row is coloured and the list starts without focus.
    if (storedResolution < 0 || storedResolution > kLargestStoredValue) storedResolution = 0;
    registerMenuSpriteFrames();
    registerWindowFrameSprites();

    if (cocos2d::Sprite* background = createMenuBackground()) addChild(background);
    cocos2d::Layer* fitLayer = createFitLayer(menuDesignSize);
    if (fitLayer == nullptr) return false;
    // Up by the design height, so that the layer's origin is the design
    // area's top-left corner.
    fitLayer->setPositionY(fitLayer->getPositionY() + menuDesignSize.height * fitLayer->getScaleY());
    addChild(fitLayer);
    fitLayer_ = fitLayer;

    buildList(fitLayer);

    if (nsMenu::CustomButton* back = createReturnButton()) {
        back->setPosition(menuDesignSize.width - back->getContentSize().width / 2.0f, -290.0f);
        fitLayer->addChild(back);
    }
    return true;
}

void ResolutionScene::buildList(cocos2d::Node* fitLayer) {
    if (cocos2d::Label* title = createShadowLabel(Vec2(240.0f, -10.0f), messageLine(kTitleLine), Vec2(0.5f, 1.0f),
                                                  12.0f))
        fitLayer->addChild(title);

    const int currentRow = rowOfValue(storedResolution);
    const std::string format = messageLine(kFormatLine);
    cocos2d::SpriteFrame* barFrame = cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName("menu/Win1");
    // At a content scale factor of 2 this is 18; it serves as both cap arguments of every bar.
    const float cap = kRowHeight / cocos2d::Director::getInstance()->getContentScaleFactor();
    const cocos2d::Size barSize(kRowWidth, kRowHeight);
    rowButtons_.clear();
    for (int row = 0; row < kRowCount; ++row) {
        // Made anew for each row, because a node can have only one parent.
        cocos2d::Node* normal = createTiledBarFromFrame(cocos2d::Rect(0.0f, kRowHeight, kRowWidth, kRowHeight),
                                                        barFrame, cap, cap);
        if (normal == nullptr) {
            normal = cocos2d::Node::create();  // no bar picture: an empty picture of the same size
            if (normal != nullptr) normal->setContentSize(barSize);
        }
        cocos2d::Node* pressed = createPressedLook(barSize);
        nsMenu::CustomButton* button = nsMenu::CustomButton::create(normal, pressed, nullptr);
        // Pushed even when null, so that an index into rowButtons_ stays equal to the row number.
        rowButtons_.push_back(button);
        if (button == nullptr) continue;
        button->setContentSize(barSize);
        button->setAnchorPoint(Vec2(0.0f, 1.0f));
        // With the anchor at the top left, row 0 has its top edge at -28 and row 2 at -100.
        button->setPosition(kRowLeft, -(kRowHeight * static_cast<float>(row) + 28.0f));
        setFocusCursorHighlight(button, barSize);
        std::string text;
        if (row == 0) {
            text = messageLine(kAutomaticLine);
        } else {
            const Row& r = kResolutionRows[row - 1];
            text = formatResolutionRow(format, r.width, r.height, r.aspectWidth, r.aspectHeight);
        }
        if (cocos2d::Label* label =
                createShadowLabel(Vec2(kRowWidth / 2.0f, kRowHeight / 2.0f), text, Vec2(0.5f, 0.5f), 12.0f)) {
            label->setName("label");
            if (row == currentRow) label->setColor(kCurrentRowColour);
            button->addChild(label);
        }
        fitLayer->addChild(button);
    }

    // The manager numbers the buttons from 0, so the value it reports is the row. The callback
    // keeps a raw this; the manager lives in this scene's own node tree.
    manager_ = addVerticalListManager(fitLayer, rowButtons_, currentRow >= 0 ? currentRow : nsMenu::nsInput::kNoFocus,
                                      [this](EventType type, int value) { onMenuEvent(type, value); });
}

void ResolutionScene::onMenuEvent(EventType type, int value) {
    if (type == EventType::OtherKey) return;
    playModePageSound();
    if (type == EventType::Cancel) {
        SceneFlow::advance(-1);
        return;
    }
    if (type != EventType::Decide) return;
    // Taken before storedResolution changes, since the old row is needed below to turn its caption
    // white again.
    const int currentRow = rowOfValue(storedResolution);
    const int chosenValue = valueOfRow(value);
    // Choosing the current row changes nothing and brings up no notice; the negative test keeps
    // ids outside the list from indexing rowButtons_.
    if (chosenValue < 0 || value == currentRow) return;
    cocos2d::UserDefault* store = cocos2d::UserDefault::getInstance();
    store->setIntegerForKey(kResolutionKey, chosenValue);
    // Written out at once, because confirming the notice ends the program.
    store->flush();
    if (currentRow >= 0) setRowColour(rowButtons_[static_cast<size_t>(currentRow)], cocos2d::Color3B::WHITE);
    setRowColour(rowButtons_[static_cast<size_t>(value)], kCurrentRowColour);
    storedResolution = chosenValue;
    // Stops the list from taking input while the notice is up; nothing in this class activates it
    // again.
    if (manager_ != nullptr) manager_->deactivate();
    if (fitLayer_ != nullptr) showRestartNotice(fitLayer_);
}

void ResolutionScene::showRestartNotice(cocos2d::Node* fitLayer) {
    cocos2d::Director* director = cocos2d::Director::getInstance();
    cocos2d::ui::Layout* shade = createColorLayout(cocos2d::Color4B(0, 0, 0, 128));
    if (shade != nullptr) {
        shade->setContentSize(director->getVisibleSize());
        shade->setAnchorPoint(Vec2(0.0f, 0.0f));
        // The visible area in the fit layer's own coordinates.
        const float scale = fitLayer->getScale() != 0.0f ? fitLayer->getScale() : 1.0f;
        // Cancels the parent's scale, so that the shade, sized in visible units, covers exactly
        // the visible area.
        shade->setScale(1.0f / scale);
        // With scale 2, the fit layer at (0, 640) and the visible origin at (0, 0), the shade
        // lands at (0, -320).
        shade->setPosition((director->getVisibleOrigin() - fitLayer->getPosition()) / scale);
        fitLayer->addChild(shade);
    }
    createMessageBox(fitLayer, messageLine(kNoticeLine));
    nsMenu::CustomButton* dialog =
        nsMenu::createModalDialog(nullptr, [](nsMenu::CustomButton*, EventType type, int) {
            // Both answers end the program, so there is no way back from the notice to the list.
            if (type == EventType::Decide || type == EventType::Cancel) cocos2d::Director::getInstance()->end();
        });
    if (dialog != nullptr) addChild(dialog, kModalZOrder);
}
