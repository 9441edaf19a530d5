/*
 * Checks text layout against a real font: widths, line breaks, alignment, glyph quads and UTF-8
 * decoding. The fixture loads one atlas for the whole suite, and its tests read it through a
 * shared pointer that stays null when loading fails. Expectations mostly compare one measurement
 * with another, so they don't depend on exact glyph metrics. The decoding test stands outside the
 * fixture and runs even without the font.
 */
#include <filesystem>

#include <gtest/gtest.h>

#include "app/frontend/FontAtlas.h"
#include "app/frontend/TextLayout.h"

namespace {

using engine::Alignment;
using engine::Vec2;
using isles::FontAtlas;
using isles::TextLayout;

class TextLayoutTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    font_ = new FontAtlas();
    if (!font_->Load(FontAtlas::DefaultFontPath())) {
      delete font_;
      font_ = nullptr;
    }
  }
  static void TearDownTestSuite() {
    delete font_;
    font_ = nullptr;
  }
  void SetUp() override {
    // Skipping in SetUp keeps the test body from running, so Font() never dereferences the null
    // pointer.
    if (font_ == nullptr) GTEST_SKIP() << "DejaVu Sans is not installed (fonts-dejavu-core)";
  }
  const FontAtlas& Font() const { return *font_; }
  TextLayout Layout(std::string_view text, float size, Alignment alignment, Vec2 box, bool wrap = true) const {
    TextLayout layout;
    // The braces follow the field order of the build parameters, where wrap comes before box,
    // unlike this helper's own arguments.
    layout.Build(Font(), {text, size, alignment, wrap, box});
    return layout;
  }

  // Static because the suite hooks are static and gtest creates a new fixture object for each
  // test.
  static inline FontAtlas* font_ = nullptr;
};

TEST_F(TextLayoutTest, WidthsFollowTheGlyphsAndScaleWithTheSize) {
  const float narrow = TextLayout::MeasureLine(Font(), "iiii", 40);
  const float wide = TextLayout::MeasureLine(Font(), "WWWW", 40);
  // A font with equal advances would give a ratio of 1, so the factor of two proves that each
  // glyph's own width is used.
  EXPECT_GT(wide, narrow * 2.0f);
  EXPECT_NEAR(TextLayout::MeasureLine(Font(), "1234", 80), 2.0f * TextLayout::MeasureLine(Font(), "1234", 40),
              1e-3f);
  // DejaVu's digits are all one width, so counters do not jitter as they change.
  EXPECT_NEAR(TextLayout::MeasureLine(Font(), "1111", 40), TextLayout::MeasureLine(Font(), "8888", 40), 1e-3f);
}

TEST_F(TextLayoutTest, KerningPullsPairsTogether) {
  EXPECT_LT(TextLayout::MeasureLine(Font(), "AV", 100),
            TextLayout::MeasureLine(Font(), "A", 100) + TextLayout::MeasureLine(Font(), "V", 100));
}

TEST_F(TextLayoutTest, LinesBreakAtSpacesToFitTheBox) {
  // The extra unit absorbs rounding, so "build the" surely fits, but it is far too little to admit
  // another word.
  const float box = TextLayout::MeasureLine(Font(), "build the", 30) + 1.0f;
  const TextLayout layout = Layout("build the road to the island", 30, Alignment::UpperLeft, {box, 500});
  ASSERT_GE(layout.LineCount(), 3);
  for (int i = 0; i < layout.LineCount(); ++i) EXPECT_LE(layout.LineWidth(i), box) << "line " << i;
  // The space at the break must not count towards the line's width.
  EXPECT_NEAR(layout.LineWidth(0), TextLayout::MeasureLine(Font(), "build the", 30), 1e-3f);
}

TEST_F(TextLayoutTest, WithoutWrappingOnlyNewlinesBreak) {
  EXPECT_EQ(Layout("one two three", 30, Alignment::UpperLeft, {10, 100}, false).LineCount(), 1);
  // Wrapping is on here, yet a box width of 0 sets no limit. The fourth line is the empty one
  // between the two adjacent newlines.
  EXPECT_EQ(Layout("one\ntwo\n\nthree", 30, Alignment::UpperLeft, {0, 100}).LineCount(), 4);
}

TEST_F(TextLayoutTest, AWordLongerThanTheBoxIsBrokenWhereItOverflows) {
  const TextLayout layout = Layout("abcdefghijklmnop", 30, Alignment::UpperLeft, {60, 100});
  EXPECT_GT(layout.LineCount(), 1);
  for (int i = 0; i < layout.LineCount(); ++i) EXPECT_LE(layout.LineWidth(i), 60.0f + 1e-3f);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInsideTheBox) {
  struct Case {
    Alignment alignment;
    float x;  // fraction of the free width left of the line
    float y;  // fraction of the free height above the block
  };
  const Case cases[] = {{Alignment::UpperLeft, 0, 0},          {Alignment::UpperCenter, 0.5f, 0},
                        {Alignment::UpperRight, 1, 0},         {Alignment::MiddleLeft, 0, 0.5f},
                        {Alignment::MiddleCenter, 0.5f, 0.5f}, {Alignment::LowerRight, 1, 1}};
  const Vec2 box(400, 200);
  for (const Case& c : cases) {
    const TextLayout layout = Layout("1234", 40, c.alignment, box);
    const float freeX = box.x - layout.LineWidth(0), freeY = box.y - layout.Size().y;
    EXPECT_NEAR(layout.LineStart(0).x, freeX * c.x, 1e-3f);
    // Y points up and LineStart is on the baseline, so ascent times size leads to the top. A block
    // 50 high in this box leaves 150 free; centred, its top lies 75 below the box's, at y 125.
    const float top = layout.LineStart(0).y + Font().Ascent() * 40;  // the block's top
    EXPECT_NEAR(box.y - top, freeY * c.y, 1e-3f);
  }
}

TEST_F(TextLayoutTest, GlyphQuadsStayOnTheirLineAndInReadingOrder) {
  const TextLayout layout = Layout("Hi there", 50, Alignment::UpperLeft, {1000, 100});
  // An assertion, because the checks below index into the quads.
  ASSERT_EQ(layout.Quads().size(), 7u) << "the space has no quad";
  for (std::size_t i = 1; i < layout.Quads().size(); ++i)
    EXPECT_GT(layout.Quads()[i].min.x, layout.Quads()[i - 1].min.x);
  const float baseline = layout.LineStart(0).y;
  EXPECT_LT(layout.Quads()[0].min.y, baseline);  // the distance-field padding reaches below the baseline
  EXPECT_GT(layout.Quads()[0].max.y, baseline + Font().Ascent() * 50 * 0.5f);
}

TEST(TextDecode, Utf8BecomesCodePointsAndBrokenBytesBecomeReplacements) {
  struct Case {
    std::string text;
    std::vector<std::uint32_t> expected;
  };
  // The bytes c3 a9 carry the bits 00011 and 101001, which join to 0xe9. Some literals are split
  // because a hex escape would otherwise swallow the following '5' or 'a' as another digit. In the
  // last case 0x28 is no continuation byte, so the lead byte becomes one replacement, '(' is
  // decoded by itself, and the stray a1 becomes a second replacement.
  const Case cases[] = {{"Ab", {'A', 'b'}},
                        {"\xc3\xa9t\xc3\xa9", {0xe9, 't', 0xe9}},
                        {"\xe2\x82\xac"
                         "5",
                         {0x20ac, '5'}},
                        {"\xf0\x9f\x8c\xb4", {0x1f334}},
                        {"\xc3", {0xfffd}},
                        {"\xff"
                         "a",
                         {0xfffd, 'a'}},
                        {"\xe2\x28\xa1", {0xfffd, '(', 0xfffd}}};
  for (const Case& c : cases) {
    std::vector<std::uint32_t> out;
    TextLayout::Decode(c.text, out);
    EXPECT_EQ(out, c.expected) << c.text;
  }
}

}  // namespace
