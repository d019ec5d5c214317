#include "engine/label/FontFace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/base/Data.h"
#include "engine/label/GlyphAtlas.h"
#include "engine/label/SystemFont.h"
#include "tests/engine/FontFixture.h"

using namespace cocos2d;

namespace {

class FontFaceTest : public ::testing::Test {
protected:
    void SetUp() override {
        SKIP_WITHOUT_DEJAVU();
        FontFace::purgeCaches();
        face = FontFace::fromMemory(enginetest::dejaVuSansBytes(), "dejavu");
        ASSERT_NE(face, nullptr);
    }
    void TearDown() override {
        GlyphAtlas::purgeCache();
        FontFace::purgeCaches();
    }
    std::shared_ptr<FontFace> face;
};

}  // namespace

TEST(FontFaceLoad, RejectsEmptyAndGarbageData) {
    EXPECT_EQ(FontFace::fromMemory({}, "empty"), nullptr);
    EXPECT_EQ(FontFace::fromMemory(std::vector<unsigned char>(300, 0x5A), "junk"), nullptr);
    // A TrueType header with nothing behind it.
    EXPECT_EQ(FontFace::fromMemory({0, 1, 0, 0, 0, 9, 0, 0}, "header"), nullptr);
    EXPECT_EQ(FontFace::fromFile("/nonexistent/font.ttf"), nullptr);
}

TEST(FontFaceLoad, LoaderRunsOnceForEachName) {
    SKIP_WITHOUT_DEJAVU();
    FontFace::purgeCaches();
    int good = 0;
    int bad = 0;
    auto goodLoader = [&good](const std::string& name) {
        ++good;
        EXPECT_EQ(name, "font_00a.ttf");
        return enginetest::dejaVuSansData();
    };
    auto badLoader = [&bad](const std::string&) {
        ++bad;
        return Data();
    };
    auto first = FontFace::loadCached("font_00a.ttf", goodLoader);
    auto second = FontFace::loadCached("font_00a.ttf", goodLoader);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(good, 1);
    // Data that cannot be used stays unusable without asking again.
    EXPECT_EQ(FontFace::loadCached("font_00b.ttf", badLoader), nullptr);
    EXPECT_EQ(FontFace::loadCached("font_00b.ttf", badLoader), nullptr);
    EXPECT_EQ(bad, 1);
    FontFace::purgeCaches();
}

TEST_F(FontFaceTest, MetricsFollowTheFontsVerticalTable) {
    // DejaVu Sans: 2048 units per em, ascender 1901, descender -483, no line gap;
    // grid-fitted: the ascender rounds up, the descender down.
    for (int px : {16, 20, 24, 32}) {
        const FontFace::SizeMetrics m = face->metrics(px);
        EXPECT_FLOAT_EQ(m.ascender, std::ceil(1901.0f * px / 2048.0f)) << px;
        EXPECT_FLOAT_EQ(m.descender, std::floor(-483.0f * px / 2048.0f)) << px;
        EXPECT_FLOAT_EQ(m.lineHeight(), m.ascender - m.descender + m.lineGap);
        EXPECT_GE(m.lineGap, 0.0f);
    }
}

TEST_F(FontFaceTest, GlyphsAdvancesAndKerning) {
    const unsigned a = face->glyphIndex(U'A');
    const unsigned i = face->glyphIndex(U'i');
    const unsigned m = face->glyphIndex(U'M');
    ASSERT_NE(a, 0u);
    EXPECT_FALSE(face->hasGlyph(U'\u4E00'));  // no Han characters in DejaVu Sans
    EXPECT_GT(face->advance(m, 32), face->advance(i, 32));
    // Hinted advances are whole pixels and scale with the size.
    const float at32 = face->advance(m, 32);
    EXPECT_FLOAT_EQ(at32, std::round(at32));
    EXPECT_NEAR(face->advance(m, 64), at32 * 2.0f, 2.0f);
    // An absurd size is held to the largest allowed.
    EXPECT_FLOAT_EQ(face->advance(m, 100000), face->advance(m, FontFace::kMaxPixelSize));
    // Kerning is a whole number of pixels and small.
    const float k = face->kerning(a, face->glyphIndex(U'V'), 32);
    EXPECT_FLOAT_EQ(k, std::round(k));
    EXPECT_LE(std::abs(k), 8.0f);

    // Asked again, in any order of sizes and pairs, a pair answers as a face
    // asked for it once does, at its own size.
    const unsigned v = face->glyphIndex(U'V');
    const struct {
        unsigned left, right;
        int size;
    } asks[] = {{a, v, 20}, {a, v, 64}, {v, a, 64}, {v, a, 20}, {a, v, 100000}};
    std::shared_ptr<FontFace> once = FontFace::fromMemory(enginetest::dejaVuSansBytes(), "asked once");
    ASSERT_NE(once, nullptr);
    std::vector<float> firstAnswers;
    for (const auto& ask : asks) firstAnswers.push_back(once->kerning(ask.left, ask.right, ask.size));
    for (int round = 0; round < 2; ++round) {
        for (size_t k = std::size(asks); k-- > 0;) {
            EXPECT_FLOAT_EQ(face->kerning(asks[k].left, asks[k].right, asks[k].size), firstAnswers[k])
                << asks[k].left << "," << asks[k].right << " at " << asks[k].size << ", round " << round;
        }
    }
    EXPECT_LT(face->kerning(a, v, 64), face->kerning(a, v, 20));  // A and V close up more at a larger size
}

TEST_F(FontFaceTest, RendersGlyphsAndOutlines) {
    FontFace::Bitmap plain;
    ASSERT_TRUE(face->render(face->glyphIndex(U'H'), 32, 0, plain));
    ASSERT_GT(plain.width, 0);
    ASSERT_GT(plain.height, 0);
    EXPECT_EQ(plain.coverage.size(), static_cast<size_t>(plain.width * plain.height));
    EXPECT_GE(plain.left, 0);
    EXPECT_NEAR(plain.top, 23, 1);  // cap height of 'H' at 32 px
    int full = 0;
    for (unsigned char c : plain.coverage) full += c == 255;
    EXPECT_GT(full, 20);

    FontFace::Bitmap outlined;
    ASSERT_TRUE(face->render(face->glyphIndex(U'H'), 32, 3, outlined));
    EXPECT_NEAR(outlined.width, plain.width + 6, 1);
    EXPECT_NEAR(outlined.height, plain.height + 6, 1);
    EXPECT_NEAR(outlined.left, plain.left - 3, 1);
    EXPECT_NEAR(outlined.top, plain.top + 3, 1);

    FontFace::Bitmap space;
    ASSERT_TRUE(face->render(face->glyphIndex(U' '), 32, 0, space));
    EXPECT_EQ(space.width * space.height, 0);
}

TEST_F(FontFaceTest, AtlasPacksGlyphsOnceAndOpensPagesWhenFull) {
    auto atlas = GlyphAtlas::get(face, 120, 0);
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(GlyphAtlas::get(face, 120, 0), atlas);
    EXPECT_NE(GlyphAtlas::get(face, 120, 2), atlas);

    const GlyphAtlas::Glyph& h = atlas->glyph(face->glyphIndex(U'H'));
    ASSERT_EQ(h.page, 0);
    EXPECT_EQ(atlas->pages()[0].height, GlyphAtlas::kFirstPageHeight);  // a page starts small
    const unsigned version = atlas->pages()[0].version;
    EXPECT_EQ(&atlas->glyph(face->glyphIndex(U'H')), &h);
    EXPECT_EQ(atlas->pages()[0].version, version);  // cached: nothing added
    EXPECT_EQ(atlas->glyph(face->glyphIndex(U' ')).page, -1);

    // The page holds the coverage as premultiplied white.
    FontFace::Bitmap bitmap;
    ASSERT_TRUE(face->render(face->glyphIndex(U'H'), 120, 0, bitmap));
    const GlyphAtlas::Page& page = atlas->pages()[0];
    for (int y = 0; y < h.height; y += 7) {
        for (int x = 0; x < h.width; x += 5) {
            const unsigned char c = bitmap.coverage[static_cast<size_t>(y * h.width + x)];
            const unsigned char* p = &page.rgba[(static_cast<size_t>(h.y + y) * page.width + static_cast<size_t>(h.x + x)) * 4];
            ASSERT_EQ(p[0], c);
            ASSERT_EQ(p[3], c);
        }
    }

    // Enough large glyphs to fill a page; rectangles stay inside and never overlap.
    std::vector<GlyphAtlas::Glyph> placed;
    for (unsigned g = 1; g < 400; ++g) {
        const GlyphAtlas::Glyph& glyph = atlas->glyph(g);
        if (glyph.page < 0) continue;
        ASSERT_GE(glyph.x, GlyphAtlas::kPadding);
        ASSERT_LE(glyph.x + glyph.width, GlyphAtlas::kPageSize - GlyphAtlas::kPadding);
        ASSERT_LE(glyph.y + glyph.height, atlas->pages()[static_cast<size_t>(glyph.page)].height - GlyphAtlas::kPadding);
        for (const GlyphAtlas::Glyph& other : placed) {
            if (other.page != glyph.page) continue;
            const bool apart = glyph.x >= other.x + other.width + 1 || other.x >= glyph.x + glyph.width + 1 ||
                               glyph.y >= other.y + other.height + 1 || other.y >= glyph.y + glyph.height + 1;
            ASSERT_TRUE(apart) << "glyph " << g;
        }
        placed.push_back(glyph);
    }
    EXPECT_GT(atlas->pages().size(), 1u);
    EXPECT_EQ(atlas->pages()[0].height, GlyphAtlas::kPageSize);  // grown before the next page opened
    EXPECT_EQ(atlas->pages()[0].rgba.size(), static_cast<size_t>(GlyphAtlas::kPageSize) * GlyphAtlas::kPageSize * 4);
    // Growing kept the first glyph's pixels where they were.
    const GlyphAtlas::Page& grown = atlas->pages()[0];
    for (int x = 0; x < h.width; ++x) {
        const unsigned char c = bitmap.coverage[static_cast<size_t>(h.width * (h.height / 2) + x)];
        ASSERT_EQ(grown.rgba[(static_cast<size_t>(h.y + h.height / 2) * grown.width + static_cast<size_t>(h.x + x)) * 4], c);
    }
}

TEST(SystemFontTest, DefaultFontAndCoverageLookups) {
    auto face = SystemFont::faceForFamily("");
    if (face == nullptr) GTEST_SKIP() << "fontconfig finds no font on this machine";
    EXPECT_EQ(SystemFont::faceForFamily(""), face);  // cached
    EXPECT_TRUE(face->hasGlyph(U'A'));
    auto forA = SystemFont::faceForCharacter(U'A');
    ASSERT_NE(forA, nullptr);
    EXPECT_TRUE(forA->hasGlyph(U'A'));
    // A character no installed font has: null, asked once.
    EXPECT_EQ(SystemFont::faceForCharacter(U'\U0010FFFD'), nullptr);
    auto han = SystemFont::faceForCharacter(U'\u4E00');
    if (han != nullptr) {
        EXPECT_TRUE(han->hasGlyph(U'\u4E00'));
    }
    SystemFont::purgeCache();
}
