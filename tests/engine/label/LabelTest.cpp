#include "engine/label/Label.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/2d/ClippingRectangleNode.h"
#include "engine/base/StringUtils.h"
#include "engine/label/FontFace.h"
#include "engine/label/SystemFont.h"
#include "engine/renderer/RecordingBackend.h"
#include "engine/renderer/Renderer.h"
#include "engine/ui/ScrollView.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/FontFixture.h"

using namespace cocos2d;

namespace {

constexpr int kPixels16 = 32;  // a 16-point font is rasterised at 32 pixels

class LabelTest : public enginetest::EngineTest {
protected:
    void SetUp() override {
        SKIP_WITHOUT_DEJAVU();
        EngineTest::SetUp();
        director()->setContentScaleFactor(2.0f);
        Label::purgeFontCaches();
        face = FontFace::fromMemory(enginetest::dejaVuSansBytes(), "reference");
        ASSERT_NE(face, nullptr);
    }
    void TearDown() override {
        EngineTest::TearDown();
        Label::purgeFontCaches();
    }

    Label* make(const std::string& text, float size = 16.0f) {
        return Label::createWithTTF(text, "font_ja.ttf", [this](const std::string&) {
            ++loads;
            return enginetest::dejaVuSansData();
        }, size);
    }
    // Width in points of one unwrapped line, from the font itself.
    float measure(const std::u32string& text, int px = kPixels16) {
        float pen = 0.0f;
        unsigned previous = 0;
        for (char32_t ch : text) {
            const unsigned g = face->glyphIndex(ch);
            pen += face->kerning(previous, g, px) + face->advance(g, px);
            previous = g;
        }
        return pen / 2.0f;
    }
    float lineHeight(int px = kPixels16) { return face->metrics(px).lineHeight() / 2.0f; }

    RecordingBackend* recorder() {
        return static_cast<RecordingBackend*>(director()->getRenderer()->getBackend());
    }
    std::vector<const RenderRecord*> drawsOf(Node* node) {
        recorder()->clearRecords();
        node->visit();
        return recorder()->draws();
    }

    std::shared_ptr<FontFace> face;
    int loads = 0;
};

float minX(const RenderRecord& r) {
    float v = r.positions()[0].x;
    for (const Vec2& p : r.positions()) v = std::min(v, p.x);
    return v;
}
float maxX(const RenderRecord& r) {
    float v = r.positions()[0].x;
    for (const Vec2& p : r.positions()) v = std::max(v, p.x);
    return v;
}

// One glyph quad a label handed over: its corners in target points and colour.
struct DrawnQuad {
    Vec2 corners[4];
    Color4B color;
    bool operator==(const DrawnQuad& o) const {
        return color == o.color && std::equal(std::begin(corners), std::end(corners), std::begin(o.corners));
    }
    Rect bounds() const {
        float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
        for (const Vec2& p : corners) {
            x0 = std::min(x0, p.x);
            x1 = std::max(x1, p.x);
            y0 = std::min(y0, p.y);
            y1 = std::max(y1, p.y);
        }
        return Rect(x0, y0, x1 - x0, y1 - y0);
    }
    bool reaches(const Rect& r) const { return bounds().intersectsRect(r); }
};

std::vector<DrawnQuad> quadsOf(const std::vector<const RenderRecord*>& draws) {
    std::vector<DrawnQuad> quads;
    for (const RenderRecord* d : draws) {
        const auto positions = d->positions();
        const auto colors = d->colors();
        for (size_t q = 0; q + 4 <= positions.size(); q += 4) {
            DrawnQuad quad;
            for (size_t c = 0; c < 4; ++c) quad.corners[c] = positions[q + c];
            quad.color = colors[q];
            quads.push_back(quad);
        }
    }
    return quads;
}

}  // namespace

TEST_F(LabelTest, ContentSizeComesFromTheFontRightAfterSetString) {
    Label* label = make("Hello");
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->getContentSize().width, measure(U"Hello"));
    EXPECT_FLOAT_EQ(label->getContentSize().height, lineHeight());
    EXPECT_EQ(label->getString(), "Hello");

    // Prefixes measured one after another, as cursors are placed.
    const std::string sentence = "AVery Wide, yet wavy text";
    float previous = 0.0f;
    for (size_t n = 1; n <= sentence.size(); ++n) {
        label->setString(sentence.substr(0, n));
        const float width = label->getContentSize().width;
        EXPECT_FLOAT_EQ(width, measure(std::u32string(sentence.begin(), sentence.begin() + static_cast<long>(n))));
        EXPECT_GE(width + 2.0f, previous);  // kerning may take back a little
        previous = width;
    }

    label->setString("ab\ncd\n");
    EXPECT_FLOAT_EQ(label->getContentSize().height, 3 * lineHeight());
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size::ZERO);

    Label* small = make("Hello", 8.0f);
    EXPECT_FLOAT_EQ(small->getContentSize().width, measure(U"Hello", 16));
    EXPECT_FLOAT_EQ(small->getContentSize().height, lineHeight(16));
}

TEST_F(LabelTest, NodeDefaultsOfALabel) {
    Label* label = make("x");
    EXPECT_EQ(label->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_TRUE(label->isCascadeColorEnabled());
    EXPECT_TRUE(label->isCascadeOpacityEnabled());
    EXPECT_EQ(label->getTextColor(), Color4B::WHITE);
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::LEFT);
    // A child icon follows the label's opacity.
    Node* icon = Node::create();
    label->addChild(icon, 0, "icon");
    label->setOpacity(100);
    EXPECT_EQ(icon->getDisplayedOpacity(), 100);
}

TEST_F(LabelTest, FontDataIsLoadedOncePerNameAndMissingDataFallsBack) {
    make("a");
    make("b");
    EXPECT_EQ(loads, 1);

    int emptyLoads = 0;
    auto empty = [&emptyLoads](const std::string&) {
        ++emptyLoads;
        return Data();
    };
    Label* fallback = Label::createWithTTF("Hello", "font_xx.ttf", empty, 16.0f);
    Label::createWithTTF("Hello", "font_xx.ttf", empty, 16.0f);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(emptyLoads, 1);
    const bool haveSystemFont = SystemFont::faceForFamily("") != nullptr;
    if (haveSystemFont) {
        EXPECT_GT(fallback->getContentSize().width, 0.0f);
    }

    Label* system = Label::createWithSystemFont("Hello", "", 16.0f, Size::ZERO, TextHAlignment::LEFT,
                                                TextVAlignment::TOP);
    ASSERT_NE(system, nullptr);
    if (haveSystemFont) {
        EXPECT_GT(system->getContentSize().height, 0.0f);
    }
}

TEST_F(LabelTest, WidthsWrapAndFixTheContentWidth) {
    const std::string text = "The quick brown fox jumps over the lazy dog again and again";
    Label* fixed = make(text);
    fixed->setWidth(104.0f);
    EXPECT_FLOAT_EQ(fixed->getContentSize().width, 104.0f);
    const float lines = fixed->getContentSize().height / lineHeight();
    EXPECT_GT(lines, 2.5f);
    EXPECT_FLOAT_EQ(lines, std::round(lines));
    for (const RenderRecord* d : drawsOf(fixed)) EXPECT_LE(maxX(*d), 104.0f + 1.0f);

    Label* loose = make(text);
    loose->setMaxLineWidth(104.0f);
    EXPECT_LE(loose->getContentSize().width, 104.0f);
    EXPECT_GT(loose->getContentSize().width, 60.0f);
    EXPECT_FLOAT_EQ(loose->getContentSize().height, fixed->getContentSize().height);

    Label* boxed = make(text);
    boxed->setDimensions(160.0f, 0.0f);
    EXPECT_FLOAT_EQ(boxed->getContentSize().width, 160.0f);
    EXPECT_LT(boxed->getContentSize().height, fixed->getContentSize().height);

    // A word longer than the width breaks between letters.
    Label* word = make("Supercalifragilistic");
    word->setWidth(40.0f);
    EXPECT_GE(word->getContentSize().height, 3 * lineHeight());
}

TEST_F(LabelTest, AlignmentMovesLinesInsideTheWidth) {
    const float lineWidth = measure(U"Hi");
    struct Case {
        TextHAlignment align;
        float shift;
    };
    for (const Case& c : {Case{TextHAlignment::LEFT, 0.0f}, Case{TextHAlignment::CENTER, (284.0f - lineWidth) / 2},
                          Case{TextHAlignment::RIGHT, 284.0f - lineWidth}}) {
        Label* label = make("Hi");
        label->setWidth(284.0f);
        label->setAnchorPoint(Vec2::ZERO);
        label->setHorizontalAlignment(c.align);
        const auto draws = drawsOf(label);
        ASSERT_EQ(draws.size(), 1u);
        FontFace::Bitmap h;
        ASSERT_TRUE(face->render(face->glyphIndex(U'H'), kPixels16, 0, h));
        EXPECT_NEAR(minX(*draws[0]), c.shift + h.left / 2.0f, 0.01f);
    }
}

TEST_F(LabelTest, DrawsGlyphQuadsAtHalfScaleTintedAndFaded) {
    Label* label = make("Hi H");
    label->setAnchorPoint(Vec2::ZERO);
    label->setPosition(10.0f, 20.0f);
    label->setTextColor(Color4B(255, 128, 0, 255));
    label->setColor(Color3B(255, 255, 0));
    label->setOpacity(128);
    const auto draws = drawsOf(label);
    ASSERT_EQ(draws.size(), 1u);  // one atlas page: one draw
    const RenderRecord& d = *draws[0];
    EXPECT_EQ(d.positions().size(), 12u);  // three glyphs; the space draws nothing
    EXPECT_NE(d.textureId, 0u);
    EXPECT_EQ(d.textureWidth, 1024);
    EXPECT_EQ(d.blend, BlendFunc::ALPHA_PREMULTIPLIED);
    // text colour x node colour = (255, 128, 0), premultiplied by 128/255.
    EXPECT_EQ(d.colors()[0], Color4B(128, 64, 0, 128));

    // 'H' quad: the bitmap at half scale, on the baseline.
    FontFace::Bitmap h;
    ASSERT_TRUE(face->render(face->glyphIndex(U'H'), kPixels16, 0, h));
    const float baseline = 20.0f + lineHeight() - face->metrics(kPixels16).ascender / 2.0f;
    EXPECT_FLOAT_EQ(d.positions()[0].x, 10.0f + h.left / 2.0f);
    EXPECT_FLOAT_EQ(d.positions()[1].x - d.positions()[0].x, h.width / 2.0f);
    EXPECT_FLOAT_EQ(d.positions()[2].y, baseline + h.top / 2.0f);
    EXPECT_FLOAT_EQ(d.positions()[2].y - d.positions()[0].y, h.height / 2.0f);
    for (const Vec2& uv : d.texCoords()) {
        EXPECT_GE(uv.x, 0.0f);
        EXPECT_LE(uv.x, 1.0f);
        EXPECT_GE(uv.y, 0.0f);
        EXPECT_LE(uv.y, 1.0f);
    }
    EXPECT_LT(d.texCoords()[2].y, d.texCoords()[0].y);  // top vertices take the bitmap's first row

    // A parent that cascades its opacity fades the label too.
    Node* parent = Node::create();
    parent->setCascadeOpacityEnabled(true);
    parent->addChild(label);
    parent->setOpacity(0);
    EXPECT_TRUE(drawsOf(label).empty());
}

TEST_F(LabelTest, ShadowOutlineAndDisableEffect) {
    Label* label = make("Ab");
    label->setTextColor(Color4B(0, 0, 255, 255));
    label->enableShadow(Color4B::BLACK, Size(1.0f, -1.0f), 0);
    auto draws = drawsOf(label);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0]->colors()[0], Color4B(0, 0, 0, 255));  // not tinted by the text colour
    EXPECT_EQ(draws[1]->colors()[0], Color4B(0, 0, 255, 255));
    ASSERT_EQ(draws[0]->positions().size(), draws[1]->positions().size());
    for (size_t i = 0; i < draws[0]->positions().size(); ++i) {
        EXPECT_FLOAT_EQ(draws[0]->positions()[i].x - draws[1]->positions()[i].x, 1.0f);
        EXPECT_FLOAT_EQ(draws[0]->positions()[i].y - draws[1]->positions()[i].y, -1.0f);
    }
    const Size plain = label->getContentSize();
    label->setOpacity(51);
    EXPECT_EQ(drawsOf(label)[0]->colors()[0].a, 51);  // faded with the label

    label->disableEffect();
    EXPECT_EQ(drawsOf(label).size(), 1u);

    label->enableOutline(Color4B(255, 0, 0, 255), 2);
    label->setOpacity(255);
    draws = drawsOf(label);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0]->colors()[0], Color4B(255, 0, 0, 255));
    EXPECT_NE(draws[0]->textureId, draws[1]->textureId);  // an atlas of its own
    EXPECT_LT(minX(*draws[0]), minX(*draws[1]) - 0.9f);   // two glyph pixels wider on each side
    EXPECT_GT(maxX(*draws[0]), maxX(*draws[1]) + 0.9f);
    EXPECT_EQ(label->getContentSize(), plain);  // effects never change the size

    label->enableOutline(Color4B(255, 0, 0, 255), -1);
    EXPECT_EQ(drawsOf(label).size(), 1u);
}

TEST_F(LabelTest, AtlasTextureFollowsNewGlyphs) {
    Label* label = make("A");
    const auto first = drawsOf(label);
    ASSERT_EQ(first.size(), 1u);
    const unsigned texture = first[0]->textureId;
    label->setString("AZ");
    const auto second = drawsOf(label);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0]->textureId, texture);  // the same page, uploaded again
    EXPECT_EQ(second[0]->positions().size(), 8u);

    // Enough new glyphs to make the page grow: the first label's texture
    // coordinates still address the same pixel rows.
    const int height = second[0]->textureHeight;
    const float topRow = second[0]->texCoords()[2].y * static_cast<float>(height);
    std::string many;
    for (char c = '!'; c <= '~'; ++c) many += c;
    for (unsigned cp = 0xC0; cp < 0x180; ++cp) {  // Latin-1 and Latin Extended-A, as UTF-8
        many += static_cast<char>(0xC0 | (cp >> 6));
        many += static_cast<char>(0x80 | (cp & 0x3F));
    }
    make(many);
    const auto third = drawsOf(label);
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(third[0]->textureId, texture);
    EXPECT_GT(third[0]->textureHeight, height);
    EXPECT_FLOAT_EQ(third[0]->texCoords()[2].y * static_cast<float>(third[0]->textureHeight), topRow);
}

TEST_F(LabelTest, CharactersTheFontLacksComeFromAnInstalledFont) {
    // U+2312 is in DejaVu Sans Mono and U+02EF in DejaVu Serif (both installed with
    // DejaVu Sans), U+4E00 in CJK fonts; none is in DejaVu Sans.
    const struct {
        char32_t ch;
        const char* utf8;
    } candidates[] = {{U'\u2312', "\xE2\x8C\x92"}, {U'\u02EF', "\xCB\xAF"}, {U'\u4E00', "\xE4\xB8\x80"}};
    int checked = 0;
    for (const auto& c : candidates) {
        ASSERT_FALSE(face->hasGlyph(c.ch));
        Label* label = make(std::string("A") + c.utf8);
        auto fallback = SystemFont::faceForCharacter(c.ch);
        if (fallback == nullptr) {
            // No installed font has it: the missing-glyph box keeps its place.
            EXPECT_FLOAT_EQ(label->getContentSize().width, measure(U"A") + face->advance(0, kPixels16) / 2.0f);
            continue;
        }
        ++checked;
        EXPECT_TRUE(fallback->hasGlyph(c.ch));
        EXPECT_FLOAT_EQ(label->getContentSize().width,
                        measure(U"A") + fallback->advance(fallback->glyphIndex(c.ch), kPixels16) / 2.0f);
        // The fallback glyph is drawn from the fallback font's own atlas.
        label->setString(c.utf8);
        const auto draws = drawsOf(label);
        ASSERT_EQ(draws.size(), 1u);
        EXPECT_EQ(draws[0]->positions().size(), 4u);
    }
    if (checked == 0) GTEST_SKIP() << "no installed font covers any of the characters";
}

TEST_F(LabelTest, UnderAClipOnlyTheGlyphsThatReachIntoItAreDrawn) {
    // A shadowed text many times taller than the box that shows it.
    std::string text;
    for (int line = 1; line <= 30; ++line) text += StringUtils::format("Line %02d: a text taller than its view\n", line);
    const Rect box(30, 40, 100, 50);  // the clip, in points of the frame
    const struct {
        const char* name;
        bool clippingNode;  // a clipping node holds the label instead of a scroll view
        float fromTop;      // points the text is scrolled up from showing its top
        float scale;
        float rotation;
        bool exact;      // unturned: exactly the quads that reach into the box are drawn
        float widths;    // the label's width, in widths of the box
        float fromLeft;  // points the text is scrolled left from showing its left edge
    } cases[] = {
        {"scroll view at its top", false, 0.0f, 1.0f, 0.0f, true, 1.0f, 0.0f},
        {"scroll view scrolled down, edges through letters", false, 331.3f, 1.0f, 0.0f, true, 1.0f, 0.0f},
        {"scaled label", false, 400.7f, 1.5f, 0.0f, true, 1.0f, 0.0f},
        {"turned label: no glyph that reaches in is left out", false, 300.2f, 1.0f, 1.0f, false, 1.0f, 0.0f},
        {"clipping node", true, 250.6f, 1.0f, 0.0f, true, 1.0f, 0.0f},
        {"wide label, the box over its middle: letters cut on both sides", false, 120.4f, 1.0f, 0.0f, true, 3.0f,
         101.3f},
        {"wide label in a clipping node, cut on its left", true, 200.5f, 1.0f, 0.0f, true, 3.0f, 200.0f},
        {"scaled wide label, cut on its right", false, 50.3f, 1.5f, 0.0f, true, 2.0f, 0.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Label* label = make("");
        ASSERT_NE(label, nullptr);
        label->setWidth(box.size.width * c.widths);
        label->setString(text);
        label->enableShadow(Color4B::BLACK, Size(1.0f, -1.0f), 0);
        label->setAnchorPoint(Vec2::ZERO);
        label->setScale(c.scale);
        label->setRotation(c.rotation);
        const Size shown = label->getContentSize() * c.scale;
        ASSERT_GT(shown.height, box.size.height * 10.0f);
        const float bottom = box.size.height - shown.height + c.fromTop;  // of the text, from the box's bottom

        Node* holder = nullptr;
        std::function<void(bool)> clipping;
        if (c.clippingNode) {
            auto* node = ClippingRectangleNode::create(box);
            label->setPosition(box.origin + Vec2(-c.fromLeft, bottom));
            node->addChild(label);
            holder = node;
            clipping = [node](bool on) { node->setClippingEnabled(on); };
        } else {
            auto* view = ui::ScrollView::create();
            view->setContentSize(box.size);
            view->setPosition(box.origin);
            view->setInnerContainerSize(shown);
            view->addChild(label);
            view->setInnerContainerPosition(Vec2(-c.fromLeft, bottom));
            holder = view;
            clipping = [view](bool on) { view->setClippingEnabled(on); };
        }

        const auto keptDraws = drawsOf(holder);
        EXPECT_EQ(keptDraws.size(), 2u);  // still one draw for the shadow, one for the text
        const std::vector<DrawnQuad> kept = quadsOf(keptDraws);
        clipping(false);
        const std::vector<DrawnQuad> all = quadsOf(drawsOf(holder));

        // The quads drawn are the unclipped label's, in its order, and take
        // in every one that reaches into the box, cut by its edges or not.
        size_t next = 0;
        size_t reaching = 0;
        size_t leftOut = 0;       // reach into the box, yet not drawn
        size_t drawnOutside = 0;  // drawn, though wholly outside the box
        size_t besideLeft = 0;    // in the box's rows, wholly left of it
        size_t besideRight = 0;   // and right of it
        for (const DrawnQuad& quad : all) {
            const bool drawn = next < kept.size() && kept[next] == quad;
            if (drawn) ++next;
            if (quad.reaches(box)) {
                ++reaching;
                leftOut += !drawn;
                continue;
            }
            drawnOutside += drawn;
            const Rect bounds = quad.bounds();
            if (bounds.getMaxY() >= box.getMinY() && bounds.getMinY() <= box.getMaxY()) {
                besideLeft += bounds.getMaxX() < box.getMinX();
                besideRight += bounds.getMinX() > box.getMaxX();
            }
        }
        EXPECT_EQ(next, kept.size()) << "drew a quad the unclipped label does not, or out of its order";
        EXPECT_EQ(leftOut, 0u);
        if (c.exact) {
            EXPECT_EQ(drawnOutside, 0u);
        }
        // A label wider than the box has glyphs beside it, on the sides it is cut on.
        if (c.widths > 1.0f) {
            EXPECT_EQ(besideLeft > 0, c.fromLeft > 0.0f);
            EXPECT_EQ(besideRight > 0, c.fromLeft + box.size.width < shown.width);
        }
        EXPECT_GT(reaching, 20u);
        EXPECT_LT(kept.size() * 4, all.size());
    }
}
