// Placeholder art: every name resolves to a readable picture, chosen by the
// name's words through an ordered list of recipes (the engine's own, then
// any added), and unknown names still get one of their own.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/PlaceholderArt.h"
#include "engine/render/Sprite.h"
#include "engine/services/Log.h"

namespace {

using namespace eng;
using namespace eng::PlaceholderArt;

TEST(PlaceholderArt, NamesSplitIntoLowerCaseWords) {
  struct Case {
    const char* name;
    std::vector<std::string> words;
  } cases[] = {
      {"AntSmallIcon", {"ant", "small", "icon"}},
      {"ADTicketIconBig", {"ad", "ticket", "icon", "big"}},
      {"queenRoomFoodEggs", {"queen", "room", "food", "eggs"}},
      {"soil_2", {"soil", "2"}},
      {"Card Deal Flip", {"card", "deal", "flip"}},
      {"wall3x2", {"wall", "3", "x", "2"}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Words(c.name), c.words) << c.name;
}

// A recipe that draws a disc of one colour in a 16 x 16 picture, so the
// middle pixel tells which recipe drew a name.
Recipe Disc(std::string name, std::vector<std::string> words, Color c, bool icon = false) {
  auto draw = [c](std::string_view) {
    Painter p(16, 16);
    p.Circle(c, 8, 8, 6);
    return p.take();
  };
  return {std::move(name), std::move(words), draw, {16, 16}, icon};
}
uint32_t Middle(const Pixmap& pm) { return pm.at(pm.width / 2, pm.height / 2); }
constexpr uint32_t kRed = 0xff0000ff, kBlue = 0x0000ffff;

// The list of recipes is shared by everything in the process: each test
// starts and ends with the engine's own.
class PlaceholderRecipes : public ::testing::Test {
 protected:
  void SetUp() override { ResetRecipes(); }
  void TearDown() override { ResetRecipes(); }
};

TEST_F(PlaceholderRecipes, TheEngineDrawsItsOwnInterfacePieces) {
  struct Case {
    const char* name;
    const char* recipe;
  } cases[] = {
      {"button", "Button"},          {"BigBtn", "Button"},
      {"PopupBackground", "Panel"},  {"HealthBar", "Bar"},
      {"SliderHandle", "Bar"},       {"white", "Plain"},
      {"pixel", "Plain"},            {"SparkGlow", "Particle"},
      {"dots", "Particle"},          {"UnheardOfIcon", "Icon"},
      // An icon is an icon first, whatever else its name holds.
      {"ButtonIcon", "Icon"},        {"xyzzy", "Generic"},
      {"", "Generic"},
  };
  for (const Case& c : cases) EXPECT_EQ(RecipeFor(c.name), c.recipe) << c.name;
}

TEST_F(PlaceholderRecipes, EveryOwnPictureIsVisible) {
  for (const char* name : {"button", "panel", "bar", "white", "particle", "UnheardOfIcon", "xyzzy"}) {
    Pixmap pm = Make(name);
    ASSERT_FALSE(pm.empty()) << name;
    EXPECT_EQ(pm.rgba.size(), static_cast<std::size_t>(pm.width) * pm.height * 4) << name;
    // At least a tenth of the picture is drawn, so it reads at small sizes.
    EXPECT_GT(pm.CountOpaque(128), pm.width * pm.height / 10) << name;
  }
}

TEST_F(PlaceholderRecipes, ARecipeDrawsTheNamesHoldingItsWords) {
  AddRecipe(Disc("Lantern", {"lantern", "orb"}, {1, 0, 0, 1}));
  struct Case {
    const char* name;
    const char* recipe;
  } cases[] = {
      {"Lantern", "Lantern"},      {"lanterns", "Lantern"},  // plurals
      {"LanternLight", "Lantern"}, {"lanternfish", "Lantern"},  // long keys match as prefixes
      {"Orb_2", "Lantern"},        {"orbs", "Lantern"},
      {"orbit", "Generic"},  // short keys do not
      {"glowOrb", "Particle"},  // the engine's own come first
      {"LanternIcon", "Icon"},  // and only icon recipes draw icons
  };
  for (const Case& c : cases) EXPECT_EQ(RecipeFor(c.name), c.recipe) << c.name;
  EXPECT_EQ(Middle(Make("LanternLight")), kRed);
  EXPECT_EQ(Size("LanternLight"), Vector2Int(16, 16));
}

TEST_F(PlaceholderRecipes, EarlierRecipesWinAndANewOneCanGoAheadOfAnother) {
  AddRecipe(Disc("Glass", {"glass"}, {1, 0, 0, 1}));
  EXPECT_EQ(RecipeFor("GlassPanel"), "Panel");
  AddRecipe(Disc("Frame", {"frame"}, {0, 0, 1, 1}), "Panel");
  EXPECT_EQ(RecipeFor("FramePanel"), "Frame");
  EXPECT_EQ(RecipeFor("FrameButton"), "Button");  // just ahead of the panel, not of everything
  EXPECT_EQ(RecipeFor("FrameGlass"), "Frame");
  AddRecipe(Disc("Moss", {"moss"}, {0, 1, 0, 1}), "NoSuchRecipe");  // goes last
  EXPECT_EQ(RecipeFor("MossGlass"), "Glass");
  EXPECT_EQ(RecipeFor("moss"), "Moss");
}

TEST_F(PlaceholderRecipes, AddingANameAgainReplacesItInItsPlace) {
  AddRecipe(Disc("A", {"alpha"}, {1, 0, 0, 1}));
  AddRecipe(Disc("B", {"beta"}, {0, 1, 0, 1}));
  EXPECT_EQ(RecipeFor("AlphaBeta"), "A");
  AddRecipe(Disc("A", {"gamma"}, {0, 0, 1, 1}), "Button");
  EXPECT_EQ(RecipeFor("AlphaBeta"), "B");
  EXPECT_EQ(RecipeFor("GammaBeta"), "A");         // still ahead of B
  EXPECT_EQ(RecipeFor("GammaButton"), "Button");  // and not moved ahead of the button
  EXPECT_EQ(Middle(Make("gamma")), kBlue);
}

TEST_F(PlaceholderRecipes, IconRecipesDrawOnlyIcons) {
  AddRecipe(Disc("Star", {"star"}, {1, 0, 0, 1}));
  AddRecipe(Disc("StarIcon", {"star"}, {0, 0, 1, 1}, true));
  AddRecipe(Disc("Moon", {"moon"}, {1, 0, 0, 1}));
  EXPECT_EQ(RecipeFor("star"), "Star");
  EXPECT_EQ(RecipeFor("StarIconBig"), "StarIcon");
  EXPECT_EQ(Middle(Make("StarIconBig")), kBlue);
  EXPECT_EQ(RecipeFor("MoonIcon"), "Icon");
}

TEST_F(PlaceholderRecipes, ResettingLeavesTheEnginesOwn) {
  AddRecipe(Disc("Glass", {"glass", "button"}, {1, 0, 0, 1}), "Button");
  EXPECT_EQ(RecipeFor("button"), "Glass");
  ResetRecipes();
  EXPECT_EQ(RecipeFor("button"), "Button");
  EXPECT_EQ(RecipeFor("glass"), "Generic");
}

TEST_F(PlaceholderRecipes, PicturesAreTheSameOnEveryRun) {
  AddRecipe(Disc("Lantern", {"lantern"}, {1, 0, 0, 1}));
  for (const char* name : {"button", "particle", "UnheardOfIcon", "xyzzy", "lantern"})
    EXPECT_EQ(Make(name).rgba, Make(name).rgba) << name;
}

TEST_F(PlaceholderRecipes, UnknownNamesGetBoxesInTheirOwnColours) {
  std::set<uint32_t> centres;
  const char* names[] = {"alpha", "beta", "gamma", "delta", "epsilon", "zeta", "eta", "theta"};
  for (const char* name : names) {
    Pixmap pm = Make(name);
    EXPECT_EQ(pm.alphaAt(32, 40), 255) << name;  // a filled box
    EXPECT_EQ(pm.alphaAt(0, 0), 0) << name;      // with rounded corners
    centres.insert(pm.at(32, 40));
  }
  EXPECT_GE(centres.size(), 7u) << "unknown names should rarely share a colour";
}

TEST_F(PlaceholderRecipes, WhiteVariantsKeepTheShapeWithoutColour) {
  AddRecipe(Disc("LampIcon", {"lamp"}, {0.9f, 0.3f, 0.1f, 1}, true));
  for (const char* coloured : {"LampIcon", "UnheardOfIcon"}) {
    const std::string whiteName = std::string(coloured) + "White";
    Pixmap pm = Make(coloured), white = Make(whiteName);
    ASSERT_EQ(pm.width, white.width) << coloured;
    int grey = 0, drawn = 0;
    for (int y = 0; y < white.height; ++y)
      for (int x = 0; x < white.width; ++x) {
        EXPECT_EQ(white.alphaAt(x, y), pm.alphaAt(x, y));
        uint32_t p = white.at(x, y);
        if ((p & 0xff) == 0) continue;
        ++drawn;
        uint8_t r = p >> 24, g = (p >> 16) & 0xff, b = (p >> 8) & 0xff;
        grey += r == g && g == b && r >= 180;
      }
    EXPECT_GT(drawn, 0) << coloured;
    EXPECT_EQ(grey, drawn) << coloured;
  }
}

TEST_F(PlaceholderRecipes, SizesAreKnownWithoutDrawing) {
  AddRecipe(Disc("Lantern", {"lantern"}, {1, 0, 0, 1}));
  for (const char* name : {"button", "bar", "particle", "white", "UnheardOfIcon", "xyzzy", "lantern"}) {
    Pixmap pm = Make(name);
    EXPECT_EQ(Size(name), Vector2Int(pm.width, pm.height)) << name;
  }
}

}  // namespace

namespace {

using namespace eng;

class SpriteFallbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    PlaceholderArt::ResetRecipes();
    dir = std::filesystem::temp_directory_path() / ("antcolony-art-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    PlaceholderArt::InstallSpriteFallback(SpriteRegistry::Get(), dir.string());
  }
  void TearDown() override {
    std::filesystem::remove_all(dir);
    PlaceholderArt::ResetRecipes();
  }
  Engine engine;
  std::filesystem::path dir;
};

TEST_F(SpriteFallbackTest, UnknownNamesBecomeSpritesOfTheirOwnName) {
  LogCapture log;
  const Sprite* s = SpriteRegistry::Get().Get("Lantern");
  EXPECT_EQ(s->name, "Lantern");
  EXPECT_EQ(s->texture, "Lantern");
  EXPECT_EQ(s->rect, Rect(0, 0, 64, 64));
  EXPECT_FLOAT_EQ(s->worldSize().x, 0.32f);
  EXPECT_EQ(SpriteRegistry::Get().Get("Lantern"), s);
  EXPECT_NE(SpriteRegistry::Get().Get("Kettle"), s);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(SpriteFallbackTest, ARecipesSizeIsTheSpritesSize) {
  PlaceholderArt::AddRecipe(Disc("Lamp", {"lamp"}, {1, 0, 0, 1}));
  EXPECT_EQ(SpriteRegistry::Get().Get("StreetLamp")->rect, Rect(0, 0, 16, 16));
  EXPECT_EQ(SpriteRegistry::Get().Get("bar")->rect, Rect(0, 0, 64, 16));
}

TEST_F(SpriteFallbackTest, AnArtFileGivesTheSpriteItsSize) {
  // The header is all that is read: signature, then the IHDR chunk with width and height.
  const unsigned char header[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                    0,    0,   0,   40,  0,    0,    0,    20};
  std::ofstream(dir / "wide.png", std::ios::binary).write(reinterpret_cast<const char*>(header), sizeof header);
  std::ofstream(dir / "notpng.png") << "hello, this is not a picture at all";
  EXPECT_EQ(SpriteRegistry::Get().Get("wide")->rect, Rect(0, 0, 40, 20));
  EXPECT_EQ(SpriteRegistry::Get().Get("notpng")->rect, Rect(0, 0, 64, 64));
}

}  // namespace
