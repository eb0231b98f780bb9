// The game's placeholder pictures: every sprite name the game uses is drawn
// as the piece it names, in its place among the engine's interface pieces.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/render/PlaceholderArt.h"
#include "game/Utils/PlaceholderShapes.h"

namespace {

using namespace eng;
using namespace eng::PlaceholderArt;

// Starts from the engine's own recipes and the game's, as the app does.
class PlaceholderShapes : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRecipes();
    game::RegisterPlaceholderShapes();
  }
};

TEST_F(PlaceholderShapes, TheNameChoosesThePicture) {
  struct Case {
    const char* name;
    const char* recipe;
  } cases[] = {
      // An icon is an icon first, whatever else its name holds.
      {"AntSmallIcon", "IconAnt"},
      {"MushroomIconBig", "IconFood"},
      {"ChitinIcon", "IconChitin"},
      {"SugarIconOutline", "IconSugar"},
      {"ClockIcon", "IconClock"},
      {"DirtIconWhite", "IconDirt"},
      {"ADTicketIconSmall", "IconTicket"},
      {"AdMedIcon", "IconAd"},
      {"CheckmarkIconSmall", "IconCheck"},
      {"UnheardOfIcon", "Icon"},
      // Rooms win over what they store or who lives there.
      {"queenRoomEggs", "Room"},
      {"stockFood", "Room"},
      {"barracks", "Room"},
      {"dripHeap", "Heap"},
      {"StockHeapBig", "Heap"},
      {"StockFloor1", "Room"},
      // Marks over the grid stay see-through, whatever room they mark.
      {"BarracksOverlayPlace", "Overlay"},
      {"OrderFrame", "Overlay"},
      {"GroupOutlinePiece", "Overlay"},
      {"soil_0", "Soil"},
      {"tunnel_floor", "Floor"},
      {"stone", "Stone"},
      {"wallFacet12", "Wall"},
      {"antEgg", "Egg"},
      // Castes by every name their kinds go by.
      {"Builder", "BuilderAnt"},
      {"Loader", "LoaderAnt"},
      {"Cartographer", "ScoutAnt"},
      {"Bodyguard", "DefenderAnt"},
      {"Attacker", "AttackerAnt"},
      {"Tank", "TankAnt"},
      {"QueenOfFields", "Queen"},
      {"ants", "Ant"},
      // "ant" inside a longer word is not an ant.
      {"plant", "Generic"},
      {"StagBeetle", "Enemy"},
      {"enemyNest", "EnemyBase"},
      {"food", "Food"},
      {"chitin", "Chitin"},
      {"button", "Button"},
      {"white", "Plain"},
      {"xyzzy", "Generic"},
      // Between the engine's pieces: marks beat panels, colony pieces beat
      // sparkles, and the interface's buttons, panels and bars beat the rest.
      {"OverlayBackground", "Overlay"},
      {"dustHeap", "Heap"},
      {"SparkBeetle", "Particle"},
      {"FoodButton", "Button"},
      {"RoomPanel", "Panel"},
      {"QueenBar", "Bar"},
  };
  for (const Case& c : cases) EXPECT_EQ(RecipeFor(c.name), c.recipe) << c.name;
}

// Sprite names the game's texts and tables use: inline text icons, the
// colony's pieces, the castes, the surface and the interface.
const char* const kGameNames[] = {
    "MushroomIcon", "MushroomIconBig", "MushroomIconSmallWhite", "MushroomSmallIcon", "ChitinIcon", "ChitinIconBig",
    "DirtIconWhite", "SugarIconSmall", "SugarIconBig", "SugarIconOutline", "CandyIcon", "CandyIconSmall",
    "ClockIcon", "CheckmarkIconSmall", "AntSmallIcon", "AntBig", "ADTicketIconBig", "ADTicketIconSmall",
    "EndlessTicketIconBig", "EndlessTicketIconMed", "AdMedIcon", "AmberIcon",
    "soil", "soil_hard", "floor", "tunnel_floor", "stone", "rock", "wall", "wall_facet", "dripHeap", "fog",
    "egg", "room", "stockFood", "stockScales", "barracks", "tankBarrack", "workshop", "queenRoomEggs",
    "queenRoomFoodEggs",
    "Builder", "Loader", "Scout", "Seeker", "Adventurer", "Cartographer", "Hermit", "Defender", "Bodyguard",
    "Attacker", "Tank", "Queen", "UniversalQueen", "QueenOfFields", "SkirmishQueen",
    "food", "mushroom", "chitin", "enemy", "enemyBase", "particle",
    "button", "panel", "bar", "white",
};

TEST_F(PlaceholderShapes, EveryNameTheGameUsesGetsAVisiblePictureOfItsOwnKind) {
  for (const std::string name : kGameNames) {
    Pixmap pm = Make(name);
    ASSERT_FALSE(pm.empty()) << name;
    EXPECT_EQ(pm.rgba.size(), static_cast<std::size_t>(pm.width) * pm.height * 4) << name;
    // At least a tenth of the picture is drawn, so it reads at small sizes.
    EXPECT_GT(pm.CountOpaque(128), pm.width * pm.height / 10) << name;
    EXPECT_NE(RecipeFor(name), "Generic") << name << " fell through to the generic box";
    EXPECT_EQ(Size(name), Vector2Int(pm.width, pm.height)) << name;
  }
}

TEST_F(PlaceholderShapes, PicturesAreTheSameOnEveryRunAndRegisteringAgainChangesNothing) {
  const char* names[] = {"soil_1",     "Loader", "MushroomIcon", "queenRoomFoodEggs",
                         "StagBeetle", "FoodStoreOverlayPlace"};
  std::vector<std::vector<uint8_t>> first;
  for (const char* name : names) {
    first.push_back(Make(name).rgba);
    EXPECT_EQ(Make(name).rgba, first.back()) << name;
  }
  game::RegisterPlaceholderShapes();
  for (std::size_t i = 0; i < std::size(names); ++i) EXPECT_EQ(Make(names[i]).rgba, first[i]) << names[i];
  EXPECT_EQ(RecipeFor("OverlayBackground"), "Overlay");
  EXPECT_EQ(RecipeFor("dustHeap"), "Heap");
}

TEST_F(PlaceholderShapes, CastesAreToldApartByColour) {
  std::set<uint32_t> bodies;
  for (const char* caste : {"Builder", "Loader", "Scout", "Defender", "Attacker", "Tank"})
    bodies.insert(Make(caste).at(32, 47));  // the middle of the abdomen
  EXPECT_EQ(bodies.size(), 6u);
}

TEST_F(PlaceholderShapes, OverlaysShowTheCellBelowAndTheirStateInColour) {
  Pixmap place = Make("FoodStoreOverlayPlace"), del = Make("FoodStoreOverlayDelete");
  EXPECT_LT(place.alphaAt(32, 32), 128);  // the middle lets the cell show
  EXPECT_GT(place.alphaAt(2, 32), 128);   // the rim does not
  uint32_t g = place.at(2, 32), r = del.at(2, 32);
  EXPECT_GT((g >> 16) & 0xff, g >> 24);  // green
  EXPECT_GT(r >> 24, (r >> 16) & 0xff);  // red
}

TEST_F(PlaceholderShapes, WhiteVariantsKeepTheShapeWithoutColour) {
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
