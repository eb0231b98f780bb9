// Text layout with a stand-in font whose every character is half its size
// wide, so the expected lines can be worked out by hand.
#include <gtest/gtest.h>

#ifdef ANT_HAVE_SDL

#include <string>
#include <vector>

#include "engine/sdl/TextLayout.h"

namespace {

using namespace eng;
using namespace eng::sdl;

class HalfWidthFont : public GlyphMetrics {
 public:
  int Width(const std::string& s, int size, bool bold) override {
    return static_cast<int>(s.size()) * size / 2 + (bold ? 1 : 0);
  }
  int LineHeight(int size, bool) override { return size + size / 4; }
  int Ascent(int size, bool) override { return size; }
};

std::vector<std::string> LineTexts(const TextBlock& b) {
  std::vector<std::string> out;
  for (const TextLine& l : b.lines) {
    std::string s;
    for (const PlacedPiece& p : l.pieces) s += p.sprite ? "[s]" : p.text;
    out.push_back(s);
  }
  return out;
}

class TextLayoutTest : public ::testing::Test {
 protected:
  HalfWidthFont font;
  TextBlock Layout(const std::string& rich, float maxWidth, float scale = 1) {
    runs = ui::ParseRichText(rich, 20, Color::white());
    return LayoutText(runs, scale, maxWidth, font, 20);
  }
  std::vector<ui::TextRun> runs;
};

TEST_F(TextLayoutTest, WordsWrapAtTheWidthAndSpacesAtTheBreakGo) {
  // Each character is 10 pixels wide at size 20.
  TextBlock b = Layout("ants dig tunnels deep", 100);
  EXPECT_EQ(LineTexts(b), (std::vector<std::string>{"ants dig", "tunnels", "deep"}));
  EXPECT_FLOAT_EQ(b.lines[0].width, 80);
  EXPECT_FLOAT_EQ(b.width, 80);
  EXPECT_FLOAT_EQ(b.height, 3 * 25);
}

TEST_F(TextLayoutTest, WithoutAWidthOnlyLineBreaksBreak) {
  TextBlock b = Layout("one line\nand another", 0);
  EXPECT_EQ(LineTexts(b), (std::vector<std::string>{"one line", "and another"}));
  EXPECT_FLOAT_EQ(b.width, 110);
}

TEST_F(TextLayoutTest, AWordWiderThanTheLineStandsAlone) {
  TextBlock b = Layout("a extraordinarily b", 60);
  EXPECT_EQ(LineTexts(b), (std::vector<std::string>{"a", "extraordinarily", "b"}));
}

TEST_F(TextLayoutTest, NoBreakKeepsItsWordsTogether) {
  TextBlock b = Layout("x <nobr>12 345</nobr>", 50);
  EXPECT_EQ(LineTexts(b), (std::vector<std::string>{"x", "12 345"}));
}

TEST_F(TextLayoutTest, InlineSpritesAreSquaresOfTheirSizeAndStickToTheirNumber) {
  TextBlock b = Layout("<sprite=\"MushroomIcon\" index=0>120", 0);
  ASSERT_EQ(b.lines.size(), 1u);
  ASSERT_EQ(b.lines[0].pieces.size(), 2u);
  EXPECT_TRUE(b.lines[0].pieces[0].sprite);
  EXPECT_FLOAT_EQ(b.lines[0].pieces[0].width, 20);
  EXPECT_FLOAT_EQ(b.lines[0].pieces[1].x, 20);
  EXPECT_FLOAT_EQ(b.width, 50);
}

TEST_F(TextLayoutTest, TheTallestPieceSetsTheLineAndScaleTurnsUnitsToPixels) {
  TextBlock b = Layout("a <size=40>B</size>", 0, 2);
  ASSERT_EQ(b.lines.size(), 1u);
  EXPECT_FLOAT_EQ(b.lines[0].height, 100);  // size 40 at scale 2: 80 pixels, line skip 100
  EXPECT_FLOAT_EQ(b.lines[0].ascent, 80);
  EXPECT_EQ(b.lines[0].pieces.back().size, 80);
}

TEST_F(TextLayoutTest, AnEmptyTextStillHasALine) {
  TextBlock b = Layout("", 100);
  ASSERT_EQ(b.lines.size(), 1u);
  EXPECT_FLOAT_EQ(b.height, 25);
  EXPECT_FLOAT_EQ(b.width, 0);
}

}  // namespace

#endif  // ANT_HAVE_SDL
