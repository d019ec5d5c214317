// What the key binding window draws behind its key names and its reset
// caption, on both settings screens: a box of the three "menu/Win4" pieces
// per row and one for reset, each piece as wide as its box, the top piece at
// the box's top and the bottom piece ending 20 points under it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/state/ConfigData.h"
#include "engine/2d/Sprite.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/base/AffineTransform.h"
#include "engine/label/Label.h"
#include "menu/settings/MenuNodeConfig.h"
#include "menu/settings/MenuNodeConfigSteam.h"
#include "tests/menu/ConfigScreenFixture.h"
#include "ui/input/PadButton.h"

namespace {

using cocos2d::Rect;

// The box pieces as the menu atlas cuts them (points at scale 2): end bars
// of 4 points and a centre of 57 points, all 99 wide.
constexpr int kPieceWidth = 99;
constexpr int kEndPieceHeight = 4;
constexpr int kCentrePieceHeight = 57;
const char* const kPieces[] = {"menu/Win4Top", "menu/Win4Center", "menu/Win4Bottom"};

// One drawn box: its pieces' rectangles in the window's points, by frame.
struct DrawnBox {
    std::map<std::string, Rect> pieces;
};

class KeyBindingWindowDrawingTest : public configtest::ConfigScreenTest {
protected:
    void SetUp() override {
        ConfigScreenTest::SetUp();
        addFrame(kPieces[0], kPieceWidth, kEndPieceHeight);
        addFrame(kPieces[1], kPieceWidth, kCentrePieceHeight);
        addFrame(kPieces[2], kPieceWidth, kEndPieceHeight);
        writeNumberedMessages("menu", "menu", 240, {{187, "r,Default keys"}});
        loadMessages();
        work->commonData.configData.setKeyboardBindings(makeDefaultKeyBindings());
        // The key names: line 60 names X, the decide row's default key.
        std::string names;
        for (int line = 0; line < 64; ++line) names += (line == 60 ? "Key X" : "key " + std::to_string(line)) + "\n";
        files->folder.write("keyboard.txt", names);
    }

    // The classic screen from the title: controls category, keyboard row.
    void openClassicWindow() {
        show(new nsMenu::MenuNodeConfigSteam(1));
        press(PadButton::kDown);
        tap(PadButton::kDecide);
        press(PadButton::kDown);
        tap(PadButton::kDecide);
        wait(0.1f);
    }
    // The standard screen: the interface sheet's controls row, keyboard value.
    void openStandardWindow() {
        show(new nsMenu::MenuNodeConfig());
        tap(PadButton::kL);
        wait(1.0f);
        press(PadButton::kDown);
        press(PadButton::kDown);
        press(PadButton::kRight);
        tap(PadButton::kDecide);
        wait(0.1f);
    }

    // The boxes under window, by the tiled bar each piece belongs to: a
    // box's centre and bottom bars are children of its top bar.
    static std::vector<DrawnBox> drawnBoxes(cocos2d::Node* window) {
        std::map<const cocos2d::Texture2D*, std::string> frameOf;
        for (const char* name : kPieces) {
            frameOf[cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(name)->getTexture()] = name;
        }
        const cocos2d::AffineTransform toWindow = window->getNodeToWorldAffineTransform().inverse();
        std::map<const cocos2d::Node*, DrawnBox> boxes;
        std::vector<const cocos2d::Node*> order;
        collect(window, [&](const cocos2d::Sprite* piece) {
            const auto found = frameOf.find(piece->getTexture());
            if (found == frameOf.end()) return;
            const cocos2d::Node* bar = piece->getParent();
            const cocos2d::Node* top = found->second == kPieces[0] ? bar : bar->getParent();
            if (boxes.count(top) == 0) order.push_back(top);
            const Rect drawn = (toWindow * piece->getNodeToWorldAffineTransform())
                                   .applyToRect(Rect(0, 0, piece->getContentSize().width,
                                                     piece->getContentSize().height));
            auto [at, fresh] = boxes[top].pieces.emplace(found->second, drawn);
            if (!fresh) at->second = joined(at->second, drawn);
        });
        std::vector<DrawnBox> out;
        for (const cocos2d::Node* top : order) out.push_back(boxes[top]);
        return out;
    }
    static Rect joined(const Rect& a, const Rect& b) {
        const float minX = std::min(a.getMinX(), b.getMinX());
        const float minY = std::min(a.getMinY(), b.getMinY());
        return Rect(minX, minY, std::max(a.getMaxX(), b.getMaxX()) - minX, std::max(a.getMaxY(), b.getMaxY()) - minY);
    }
    // The middle of label in the window's points.
    static cocos2d::Vec2 middleOf(cocos2d::Node* window, const cocos2d::Label* label) {
        const cocos2d::Vec2 world = label->convertToWorldSpace(
            cocos2d::Vec2(label->getContentSize().width / 2, label->getContentSize().height / 2));
        return window->getNodeToWorldAffineTransform().inverse().apply(world);
    }
    template <class F>
    static void collect(cocos2d::Node* node, const F& each) {
        if (auto* sprite = dynamic_cast<cocos2d::Sprite*>(node)) each(sprite);
        for (cocos2d::Node* child : node->getChildren()) collect(child, each);
    }
    // The first piece of the box's top bar: its left end.
    static float leftEndWidth(cocos2d::Node* window) {
        const cocos2d::Texture2D* top =
            cocos2d::SpriteFrameCache::getInstance()->getSpriteFrameByName(kPieces[0])->getTexture();
        float width = -1;
        collect(window, [&](const cocos2d::Sprite* piece) {
            if (width < 0 && piece->getTexture() == top) width = piece->getContentSize().width;
        });
        return width;
    }
};

// Checks that box is the three pieces, each width wide from x, the top at
// topY, the bottom ending 20 points under it and the centre in between.
void expectBox(const DrawnBox& box, float x, float topY, float width, const std::string& what) {
    ASSERT_EQ(box.pieces.size(), 3u) << what;
    for (const char* name : kPieces) {
        const Rect& piece = box.pieces.at(name);
        EXPECT_NEAR(piece.getMinX(), x, 0.01f) << what << " " << name;
        EXPECT_NEAR(piece.size.width, width, 0.01f) << what << " " << name;
    }
    EXPECT_NEAR(box.pieces.at(kPieces[0]).getMaxY(), topY, 0.01f) << what;
    EXPECT_NEAR(box.pieces.at(kPieces[2]).getMinY(), topY - 20, 0.01f) << what;
    const Rect& centre = box.pieces.at(kPieces[1]);
    EXPECT_LE(centre.getMaxY(), topY) << what;
    EXPECT_GE(centre.getMinY(), topY - 20) << what;
    EXPECT_GT(centre.size.height, 10.0f) << what;  // squeezed, not gone
}

TEST_F(KeyBindingWindowDrawingTest, EveryKeyNameAndTheResetCaptionSitInTheirBoxes) {
    const struct {
        const char* screen;
        bool standard;
        float leftEnd;  // the end piece's width in points: texels on the standard screen
    } screens[] = {{"classic", false, 8.0f}, {"standard", true, 4.0f}};
    for (const auto& s : screens) {
        SCOPED_TRACE(s.screen);
        scene->removeAllChildren();
        if (s.standard) {
            openStandardWindow();
        } else {
            openClassicWindow();
        }
        cocos2d::Label* resetCaption = findLabel(scene, "Default keys");
        ASSERT_NE(resetCaption, nullptr);
        ASSERT_NE(resetCaption->getParent(), nullptr);
        cocos2d::Node* window = resetCaption->getParent()->getParent();
        ASSERT_NE(window, nullptr);

        const std::vector<DrawnBox> boxes = drawnBoxes(window);
        ASSERT_EQ(boxes.size(), 12u);  // eleven rows, then reset
        for (int slot = 0; slot < 11; ++slot) {
            expectBox(boxes[static_cast<size_t>(slot)], 288, -24.0f - 20.0f * static_cast<float>(slot), 70,
                      "row " + std::to_string(slot));
        }
        expectBox(boxes[11], 10, -250, 180, "reset");
        EXPECT_FLOAT_EQ(leftEndWidth(window), s.leftEnd);

        // The captions sit in the middle of their boxes.
        const cocos2d::Vec2 resetAt = middleOf(window, resetCaption);
        EXPECT_NEAR(resetAt.x, 100, 0.5f);
        EXPECT_NEAR(resetAt.y, -260, 0.5f);
        cocos2d::Label* decideKey = findLabel(window, "Key X");  // the decide row's key
        ASSERT_NE(decideKey, nullptr);
        const cocos2d::Vec2 keyAt = middleOf(window, decideKey);
        EXPECT_NEAR(keyAt.x, 325, 0.5f);
        EXPECT_NEAR(keyAt.y, -34, 0.5f);
    }
}

}  // namespace
