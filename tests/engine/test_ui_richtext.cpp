// Rich text: tags to runs, and what is left as plain text.
#include <gtest/gtest.h>

#include <ostream>

#include "engine/ui/RichText.h"

namespace eng::ui {
// GoogleTest finds this by argument-dependent lookup when a comparison of runs fails, so it has to
// stay in the namespace of TextRun itself.
void PrintTo(const TextRun& r, std::ostream* os) {
  *os << "{\"" << r.text << "\" size " << r.size << " rgba(" << r.color.r << "," << r.color.g << "," << r.color.b << ","
      << r.color.a << ")" << (r.bold ? " bold" : "") << (r.noBreak ? " nobr" : "") << " voffset " << r.voffset;
  if (r.isSprite) *os << " sprite '" << r.spriteAsset << "' #" << r.spriteIndex;
  *os << "}";
}
}  // namespace eng::ui

namespace {

using eng::Color;
using eng::ui::ParseRichText;
using eng::ui::TextRun;

// The base size handed to the parser. Relative tags are worked out from it: 60% gives 21.6 and
// 0.22em gives 7.92.
constexpr float kSize = 36;
const Color kWhite = Color::white();

// Fields other than text, colour and size keep TextRun's own defaults. The helpers further down
// start from this run and change just the trait their tag is about.
TextRun Run(std::string text, float size = kSize, Color color = kWhite) {
  TextRun r;
  r.text = std::move(text);
  r.color = color;
  r.size = size;
  return r;
}

struct Case {
  const char* name;
  const char* source;
  std::vector<TextRun> expected;
};

class RichTextTest : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextTest, ParsesIntoRuns) {
  const Case& c = GetParam();
  EXPECT_EQ(ParseRichText(c.source, kSize, kWhite), c.expected) << c.source;
}

TextRun Bold(std::string t) {
  TextRun r = Run(std::move(t));
  r.bold = true;
  return r;
}
TextRun NoBreak(std::string t, Color c = kWhite) {
  TextRun r = Run(std::move(t), kSize, c);
  r.noBreak = true;
  return r;
}
// A sprite run has empty text but still carries the size and colour in force, here the base ones.
// An empty asset stands for a tag that gives an index alone.
TextRun Sprite(std::string asset, int index) {
  TextRun r = Run("");
  r.isSprite = true;
  r.spriteAsset = std::move(asset);
  r.spriteIndex = index;
  return r;
}
TextRun Raised(std::string t, float size, float voffset) {
  TextRun r = Run(std::move(t), size);
  r.voffset = voffset;
  return r;
}

const Color kRed{1, 0, 0, 1};
const Color kGreen{0, 1, 0, 1};
// The bytes of #FFC244 are 255, 194 and 68, each divided by 255, as the nobr case expects.
const Color kGold{1, 194 / 255.f, 68 / 255.f, 1};

// Each case's name becomes part of the test's name, so it must be unique and hold just letters,
// digits and underscores. The nobr case closes its tags crosswise: "2" is still both gold and
// unbreakable, and " end" is neither. Tags with an unknown name or a bad value stay as text and
// join their neighbours in one run, whereas a known closing tag with nothing open vanishes.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextTest,
    ::testing::Values(
        Case{"plain", "hello", {Run("hello")}},
        Case{"empty", "", {}},
        Case{"colour", "<color=#FF0000>red</color> plain", {Run("red", kSize, kRed), Run(" plain")}},
        Case{"colour_alpha", "<color=#00FF0080>x", {Run("x", kSize, Color(0, 1, 0, 128 / 255.f))}},
        Case{"colours_nest", "<color=#FF0000>r<color=#00FF00>g</color>r</color>",
             {Run("r", kSize, kRed), Run("g", kSize, kGreen), Run("r", kSize, kRed)}},
        Case{"size_percent", "a<size=60%>b</size>c", {Run("a"), Run("b", kSize * 60 / 100), Run("c")}},
        Case{"size_units", "<size=20>b", {Run("b", 20)}},
        Case{"bold", "<b>bold</b> not", {Bold("bold"), Run(" not")}},
        Case{"sprite_named", "<sprite=\"MushroomIconBig\" index=0> 12", {Sprite("MushroomIconBig", 0), Run(" 12")}},
        Case{"sprite_index", "x<sprite=3>", {Run("x"), Sprite("", 3)}},
        // A resource counter: the maximum raised by 0.22 of the size in force and shrunk to 60 %.
        Case{"counter", "<sprite=\"ChitinIconBig\" index=0> 150<voffset=0.22em><size=60%>/300",
             {Sprite("ChitinIconBig", 0), Run(" 150"), Raised("/300", kSize * 60 / 100, 0.22f * kSize)}},
        Case{"voffset_closes", "<voffset=4>up</voffset>down", {Raised("up", kSize, 4), Run("down")}},
        Case{"nobr", "title <nobr>1  >  <color=#FFC244>2</nobr></color> end",
             {Run("title "), NoBreak("1  >  "), NoBreak("2", kGold), Run(" end")}},
        Case{"unknown_tag_stays", "<foo>bar</foo>", {Run("<foo>bar</foo>")}},
        Case{"bad_values_stay", "<color=zzz>x<size=abc>y<sprite=\"\" index=0>",
             {Run("<color=zzz>x<size=abc>y<sprite=\"\" index=0>")}},
        Case{"lone_brackets_stay", "a < b > c <", {Run("a < b > c <")}},
        Case{"bracket_before_tag", "1 < 2 <b>3</b>", {Run("1 < 2 "), Bold("3")}},
        Case{"unmatched_close_dropped", "</color></b>x", {Run("x")}},
        Case{"named_colour", "<color=red>r", {Run("r", kSize, kRed)}}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.name); });

TEST(RichText, BaseBoldAndColourApplyToEveryRun) {
  // The last argument makes the base style bold, so both runs are bold without a tag.
  auto runs = ParseRichText("a<color=#000000>b", 10, Color(0.5f, 0.5f, 0.5f, 0.5f), true);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_TRUE(runs[0].bold && runs[1].bold);
  EXPECT_EQ(runs[0].color, Color(0.5f, 0.5f, 0.5f, 0.5f));
  // Six digits set the alpha too: it becomes 1 and does not keep the base's 0.5.
  EXPECT_EQ(runs[1].color, Color(0, 0, 0, 1));
  EXPECT_EQ(eng::ui::PlainText(runs), "ab");
}

TEST(RichText, SpritesKeepTheirColoursButFollowTheTextsAlpha) {
  auto runs = ParseRichText("<color=#FF000080><sprite=1>", 10, kWhite);
  // The colour tag in front of the sprite leaves no empty text run behind.
  ASSERT_EQ(runs.size(), 1u);
  // Red is dropped and the sprite stays white, but the tag's alpha byte 80 hex, which is 128,
  // carries over.
  EXPECT_EQ(runs[0].color, Color(1, 1, 1, 128 / 255.f));
}

}  // namespace
