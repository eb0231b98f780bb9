// Placeholder art: every name the game uses resolves to a readable picture,
// chosen by the name's words, and unknown names still get one of their own.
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

TEST(PlaceholderArt, TheNameChoosesThePicture) {
  struct Case {
    const char* name;
    Kind kind;
    Caste caste = Caste::None;
  } cases[] = {
      // An icon is an icon first, whatever else its name holds.
      {"AntSmallIcon", Kind::IconAnt},
      {"MushroomIconBig", Kind::IconFood},
      {"ChitinIcon", Kind::IconChitin},
      {"SugarIconOutline", Kind::IconSugar},
      {"ClockIcon", Kind::IconClock},
      {"DirtIconWhite", Kind::IconDirt},
      {"ADTicketIconSmall", Kind::IconTicket},
      {"AdMedIcon", Kind::IconAd},
      {"CheckmarkIconSmall", Kind::IconCheck},
      {"UnheardOfIcon", Kind::IconGeneric},
      // Rooms win over what they store or who lives there.
      {"queenRoomEggs", Kind::Room},
      {"stockFood", Kind::Room},
      {"barracks", Kind::Room},
      {"dripHeap", Kind::Heap},
      {"StockHeapBig", Kind::Heap},
      {"StockFloor1", Kind::Room},
      // Marks over the grid stay see-through, whatever room they mark.
      {"BarracksOverlayPlace", Kind::Overlay},
      {"OrderFrame", Kind::Overlay},
      {"GroupOutlinePiece", Kind::Overlay},
      {"soil_0", Kind::Soil},
      {"tunnel_floor", Kind::Floor},
      {"stone", Kind::Stone},
      {"wallFacet12", Kind::Wall},
      {"antEgg", Kind::Egg},
      // Castes by every name their kinds go by.
      {"Builder", Kind::Ant, Caste::Builder},
      {"Loader", Kind::Ant, Caste::Loader},
      {"Cartographer", Kind::Ant, Caste::Scout},
      {"Bodyguard", Kind::Ant, Caste::Defender},
      {"Attacker", Kind::Ant, Caste::Attacker},
      {"Tank", Kind::Ant, Caste::Tank},
      {"QueenOfFields", Kind::Queen, Caste::Queen},
      {"ants", Kind::Ant},
      // "ant" inside a longer word is not an ant.
      {"plant", Kind::Generic},
      {"StagBeetle", Kind::Enemy},
      {"enemyNest", Kind::EnemyBase},
      {"food", Kind::Food},
      {"chitin", Kind::Chitin},
      {"button", Kind::Button},
      {"white", Kind::Plain},
      {"xyzzy", Kind::Generic},
  };
  for (const Case& c : cases) {
    Style s = Classify(c.name);
    EXPECT_EQ(KindName(s.kind), std::string(KindName(c.kind))) << c.name;
    EXPECT_EQ(static_cast<int>(s.caste), static_cast<int>(c.caste)) << c.name;
  }
}

TEST(PlaceholderArt, EveryKnownNameGetsAVisiblePictureOfItsOwnKind) {
  for (const std::string& name : KnownNames()) {
    Pixmap pm = Make(name);
    ASSERT_FALSE(pm.empty()) << name;
    EXPECT_EQ(pm.rgba.size(), static_cast<std::size_t>(pm.width) * pm.height * 4) << name;
    // At least a tenth of the picture is drawn, so it reads at small sizes.
    EXPECT_GT(pm.CountOpaque(128), pm.width * pm.height / 10) << name;
    EXPECT_NE(Classify(name).kind, Kind::Generic) << name << " fell through to the generic box";
  }
}

TEST(PlaceholderArt, PicturesAreTheSameOnEveryRun) {
  for (const char* name : {"soil_1", "Loader", "xyzzy", "MushroomIcon"}) EXPECT_EQ(Make(name).rgba, Make(name).rgba) << name;
}

TEST(PlaceholderArt, UnknownNamesGetBoxesInTheirOwnColours) {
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

TEST(PlaceholderArt, CastesAreTellApartByColour) {
  std::set<uint32_t> bodies;
  for (const char* caste : {"Builder", "Loader", "Scout", "Defender", "Attacker", "Tank"})
    bodies.insert(Make(caste).at(32, 47));  // the middle of the abdomen
  EXPECT_EQ(bodies.size(), 6u);
}

TEST(PlaceholderArt, OverlaysShowTheCellBelowAndTheirStateInColour) {
  Pixmap place = Make("FoodStoreOverlayPlace"), del = Make("FoodStoreOverlayDelete");
  EXPECT_LT(place.alphaAt(32, 32), 128);  // the middle lets the cell show
  EXPECT_GT(place.alphaAt(2, 32), 128);   // the rim does not
  uint32_t g = place.at(2, 32), r = del.at(2, 32);
  EXPECT_GT((g >> 16) & 0xff, g >> 24);  // green
  EXPECT_GT(r >> 24, (r >> 16) & 0xff);  // red
}

TEST(PlaceholderArt, WhiteVariantsKeepTheShapeWithoutColour) {
  Pixmap coloured = Make("MushroomIcon"), white = Make("MushroomIconSmallWhite");
  ASSERT_EQ(coloured.width, white.width);
  int grey = 0, drawn = 0;
  for (int y = 0; y < white.height; ++y)
    for (int x = 0; x < white.width; ++x) {
      EXPECT_EQ(white.alphaAt(x, y), coloured.alphaAt(x, y));
      uint32_t p = white.at(x, y);
      if ((p & 0xff) == 0) continue;
      ++drawn;
      uint8_t r = p >> 24, g = (p >> 16) & 0xff, b = (p >> 8) & 0xff;
      grey += r == g && g == b && r >= 180;
    }
  EXPECT_EQ(grey, drawn);
}

}  // namespace

namespace {

using namespace eng;

TEST(PlaceholderArt, SizesAreKnownWithoutDrawing) {
  for (const char* name : {"soil", "bar", "particle", "white", "Loader", "xyzzy"}) {
    Pixmap pm = PlaceholderArt::Make(name);
    EXPECT_EQ(PlaceholderArt::Size(name), Vector2Int(pm.width, pm.height)) << name;
  }
}

class SpriteFallbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    dir = std::filesystem::temp_directory_path() / ("antcolony-art-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    PlaceholderArt::InstallSpriteFallback(SpriteRegistry::Get(), dir.string());
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  Engine engine;
  std::filesystem::path dir;
};

TEST_F(SpriteFallbackTest, UnknownNamesBecomeSpritesOfTheirOwnName) {
  LogCapture log;
  const Sprite* s = SpriteRegistry::Get().Get("Loader");
  EXPECT_EQ(s->name, "Loader");
  EXPECT_EQ(s->texture, "Loader");
  EXPECT_EQ(s->rect, Rect(0, 0, 64, 64));
  EXPECT_FLOAT_EQ(s->worldSize().x, 0.32f);  // one grid cell across
  EXPECT_EQ(SpriteRegistry::Get().Get("Loader"), s);
  EXPECT_NE(SpriteRegistry::Get().Get("Scout"), s);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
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
