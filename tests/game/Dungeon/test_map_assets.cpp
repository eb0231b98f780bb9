// The authored map data: it loads, broken data is refused with the file
// named, and every authored map generates a playable level.
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <fstream>
#include <set>

#include "tests/game/Dungeon/DungeonFixture.h"
#include "tools/common/ImageOut.h"

namespace dungeontest {
namespace {

namespace fs = std::filesystem;
using game::DungeonAssets;

// Loads the real asset folder on the first call and keeps the data, the error text and the result
// in function-local statics, so every later call gets the same const instance. Tests that need
// broken data copy a part of it and spoil the copy. A failed load doesn't stop the caller: each
// call reports the kept error through EXPECT and still returns the assets.
const DungeonAssets& Authored() {
  static DungeonAssets assets;
  static std::string error;
  static const bool ok = assets.Load(game::AssetsFolder(), error);
  EXPECT_TRUE(ok) << error;
  return assets;
}

TEST(MapAssets, TheAuthoredDataLoads) {
  const DungeonAssets& a = Authored();
  ASSERT_EQ(a.maps.mapDatas.size(), game::kCampaignMaps);
  EXPECT_EQ(a.sprites.spriteDatas.size(), game::kBiomes);
  EXPECT_EQ(a.settings.probability.at(0), 100) << "the outer ring is always stone";
  for (const auto& d : a.maps.mapDatas)
    for (const auto* dd : {&d.mapsNormal, &d.mapsHard})
      for (const auto& pair : dd->maps) {
        // EXPECT rather than ASSERT, so a pair without its stone picture is reported and the
        // remaining worlds are still looked at.
        EXPECT_TRUE(pair.stone);
        EXPECT_GE(pair.solids.size(), 1u);
        EXPECT_LE(pair.solids.size(), 3u);
      }
}

TEST(MapAssets, HardMapsAreHarder) {
  // More rock and hard soil, more enemy room places, over each world's pictures.
  const DungeonAssets& a = Authored();
  // Starts at 1: entry 0 is held to no comparison between its normal and hard pictures.
  for (std::size_t w = 1; w < a.maps.mapDatas.size(); ++w) {
    const auto& d = a.maps.mapDatas[w];
    // Runs over one difficulty's picture pairs. Both sums are divided by the number of pairs at
    // the end, so a world with more hard pictures than normal ones gains nothing from the count
    // alone. Solid pictures are read at the stone picture's coordinates, which needs them to be at
    // least as large; ValidateMaps refuses smaller ones.
    auto tally = [&](const game::DifficaltyData& dd, eng::Color marker) {
      double rock = 0, marked = 0;
      for (const auto& pair : dd.maps) {
        for (int x = 0; x < pair.stone->width(); ++x)
          for (int y = 0; y < pair.stone->height(); ++y) {
            // A pixel counts as rock unless it equals white, the same reading that the picture
            // tests expect of the generator.
            rock += !game::ColorsEqual(pair.stone->GetPixel(x, y), eng::Color::white());
            for (const auto& s : pair.solids) marked += game::ColorsEqual(s->GetPixel(x, y), marker) / pair.solids.size();
          }
      }
      return std::pair{rock / dd.maps.size(), marked / dd.maps.size()};
    };
    const auto [rockN, hardN] = tally(d.mapsNormal, a.settings.colorSolid);
    const auto [rockH, hardH] = tally(d.mapsHard, a.settings.colorSolid);
    // A margin, not just more: if the normal pictures come to 100, the hard ones must come to over
    // 130.
    EXPECT_GT(rockH + hardH, 1.3 * (rockN + hardN)) << d.name;
    const auto [r1, enemyN] = tally(d.mapsNormal, a.settings.colorEnemyRoom);
    const auto [r2, enemyH] = tally(d.mapsHard, a.settings.colorEnemyRoom);
    EXPECT_GT(enemyH, enemyN) << d.name;
  }
}

// --- refusing broken data ------------------------------------------------------------

class BrokenMapsTest : public ::testing::Test {
 protected:
  void SetUp() override { eng::Log::SetEcho(false); }
  // Runs ValidateMaps on a spoiled catalogue with the authored settings, requires it to fail and
  // hands back the message for the caller to search. "maps.json" is passed in as the name to
  // report. The EXPECT lets the caller go on to its own search even when the data was wrongly
  // accepted.
  std::string Refusal(const game::MapCatalogue& maps) {
    std::string error;
    EXPECT_FALSE(game::ValidateMaps(maps, Authored().settings, "maps.json", error));
    return error;
  }
  // A fresh copy for each test, since gtest builds a new fixture object every time. The copy
  // shares its pictures with Authored() through their pointers, so a test has to swap in another
  // picture and not paint into the one it finds.
  game::MapCatalogue maps = Authored().maps;
};

TEST_F(BrokenMapsTest, EntranceRulesMustPlaceTheEntrance) {
  // Spoils entry 2 rather than entry 0, so the index expected in the message can't match by being
  // a default.
  maps.mapDatas[2].enterUp = maps.mapDatas[2].enterMiddle = false;
  std::string e = Refusal(maps);
  EXPECT_NE(e.find("maps.json"), std::string::npos) << e;
  EXPECT_NE(e.find("mapDatas[2]"), std::string::npos) << e;
  EXPECT_NE(e.find("neither enterUp nor enterMiddle"), std::string::npos) << e;

  // Back to the authored data first: entry 2 would otherwise still break the entrance rule, and
  // its message could come instead of the one wanted here.
  maps = Authored().maps;
  maps.mapDatas[3].deleteEnterTop = maps.mapDatas[3].deleteEnterLeft = maps.mapDatas[3].deleteEnterRight = true;
  EXPECT_NE(Refusal(maps).find("all three sides are deleted"), std::string::npos);
}

TEST_F(BrokenMapsTest, PicturesAndRoomSetsMustBeThere) {
  // Only the hard set is emptied, so the message has to tell mapsHard from mapsNormal.
  maps.mapDatas[1].mapsHard.maps.clear();
  EXPECT_NE(Refusal(maps).find("mapsHard.maps is empty"), std::string::npos);

  maps = Authored().maps;
  maps.mapDatas[1].mapsNormal.roomOption.clear();
  EXPECT_NE(Refusal(maps).find("mapsNormal.roomOption is empty"), std::string::npos);

  maps = Authored().maps;
  maps.endlessModData.mapsNormal.roomOption.clear();
  EXPECT_NE(Refusal(maps).find("endlessModData"), std::string::npos);

  maps = Authored().maps;
  // The set stays filled and only one name in it is unknown, which takes the check past the test
  // for emptiness.
  maps.mapDatas[4].mapsNormal.roomOption[0].rooms[0].roomObjects = "giftNothing";
  EXPECT_NE(Refusal(maps).find("names the room giftNothing"), std::string::npos);

  maps = Authored().maps;
  // One entry short. The message must give the number required, not only the number found.
  maps.mapDatas.pop_back();
  EXPECT_NE(Refusal(maps).find("7 are needed"), std::string::npos);
}

TEST_F(BrokenMapsTest, SolidPicturesMayNotBeSmallerThanTheirStonePicture) {
  auto& pair = maps.mapDatas[1].mapsNormal.maps[0];
  // One column too narrow with the height unchanged is the smallest fault in width, so a check of
  // the height alone would miss it.
  pair.solids[0] = std::make_shared<game::MapPicture>(pair.stone->width() - 1, pair.stone->height());
  const std::string e = Refusal(maps);
  EXPECT_NE(e.find("smaller than its stone picture"), std::string::npos) << e;
  // Only the picture was swapped and the name in mapSolid stayed, so the message can still point
  // to the file to mend. The reference pair is still good because maps itself was not assigned
  // since.
  EXPECT_NE(e.find(pair.mapSolid[0]), std::string::npos) << e;
}

TEST_F(BrokenMapsTest, TheGridMustHoldTheStartColonyOnSoil) {
  auto& pair = maps.mapDatas[1].mapsNormal.maps[0];
  // A left entrance stands 8 cells in, its rooms reach 4 further and its
  // rock ring 2 to the other side: 9 cells are too few.
  pair.stone = std::make_shared<game::MapPicture>(9, 30);
  // The solid pictures get the same size as the stone picture, so the rule that they may not be
  // smaller is met and can't be the reason for the refusal.
  for (auto& solid : pair.solids) solid = std::make_shared<game::MapPicture>(9, 30);
  const std::string small = Refusal(maps);
  EXPECT_NE(small.find("too small for the start colony"), std::string::npos) << small;

  maps = Authored().maps;
  // A new reference is needed: assigning maps may have replaced the elements that pair referred
  // to.
  auto& p2 = maps.mapDatas[1].mapsNormal.maps[0];
  // Paints into a copy, because the stone picture itself is shared with Authored() and a black
  // pixel there would spoil the data for later tests.
  auto rocky = std::make_shared<game::MapPicture>(*p2.stone);
  // The origin is at the lower left, so height - 5 is the fifth row from the top: row 25 of a
  // picture 30 high.
  rocky->SetPixel(8, rocky->height() - 5, eng::Color::black());  // the shaft of a left entrance
  p2.stone = rocky;
  EXPECT_NE(Refusal(maps).find("lies on rock"), std::string::npos);
}

TEST(BrokenSprites, ShortArraysAreRefusedNamingTheArray) {
  eng::Log::SetEcho(false);
  auto sprites = Authored().sprites;
  // One less than the 52 that the message says the tiling uses, to catch a limit that is off by
  // one.
  sprites.spriteDatas[2].facetsRock.resize(51);
  std::string error;
  EXPECT_FALSE(game::ValidateSprites(sprites, "sprites.json", error));
  EXPECT_NE(error.find("sprites.json: spriteDatas[2].facetsRock holds 51 sprites, the tiling uses 52"),
            std::string::npos)
      << error;

  // Restores the shortened facetsRock, which would otherwise still be refused. The error string is
  // reused, but the earlier message doesn't contain barracksSprites.wall, so it can't satisfy the
  // next search.
  sprites = Authored().sprites;
  sprites.barracksSprites.wall.resize(3);
  EXPECT_FALSE(game::ValidateSprites(sprites, "sprites.json", error));
  EXPECT_NE(error.find("barracksSprites.wall"), std::string::npos) << error;

  sprites = Authored().sprites;
  sprites.spriteDatas.pop_back();
  EXPECT_FALSE(game::ValidateSprites(sprites, "sprites.json", error));
}

TEST(BrokenSettings, MarkerColoursMustBeExactDistinctAndNotWhite) {
  auto s = Authored().settings;
  std::string error;
  // 0.5 is no exact 8-bit value: 0.5 * 255 is 127.5. The nearest, 128/255, is about 0.002 away,
  // far beyond what ColorsEqual lets pass, so no pixel stored in 8 bits could match this marker.
  s.colorVoid = {0.5f, 0, 1, 1};
  EXPECT_FALSE(game::ValidateSettings(s, "dungeon.json", error));
  EXPECT_NE(error.find("colorVoid"), std::string::npos) << error;
  s = Authored().settings;
  // Two markers of one colour would leave a pixel's meaning open. The message must name the other
  // marker of the clash.
  s.colorEnemyRoom = s.colorGidtRoom;
  EXPECT_FALSE(game::ValidateSettings(s, "dungeon.json", error));
  EXPECT_NE(error.find("same colour as colorGidtRoom"), std::string::npos) << error;
  s = Authored().settings;
  // Ring 0 keeps its 100, so the refusal has to come from the second entry, which is above a
  // hundred.
  s.probability = {100, 101};
  EXPECT_FALSE(game::ValidateSettings(s, "dungeon.json", error));
}

// Gives each test its own copy of the asset files on disk, so it can cut or delete files without
// touching the real ones, then loads from that copy.
class AssetFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::Log::SetEcho(false);
    // The process id keeps test programs running at the same time apart. Tests within one process
    // share the name, which works because each removes the folder in TearDown.
    dir = fs::temp_directory_path() / ("antcolony-maps-" + std::to_string(::getpid()));
    // Clears what a run that never reached TearDown left behind; fs::copy without an overwrite
    // option fails on files that already exist.
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::copy(game::AssetsFolder() + "/dungeon", dir / "dungeon", fs::copy_options::recursive);
    fs::create_directories(dir / "maps");
    // Takes only the plain files directly in maps, not its subfolders, while dungeon above is
    // copied with everything below it.
    for (const auto& e : fs::directory_iterator(game::AssetsFolder() + "/maps"))
      if (e.is_regular_file()) fs::copy(e.path(), dir / "maps" / e.path().filename());
  }
  void TearDown() override { fs::remove_all(dir); }
  // Loads into a new DungeonAssets each time, so nothing held by Authored() can hide the fault.
  // Returns the message after requiring the load to fail.
  std::string LoadError() {
    DungeonAssets a;
    std::string error;
    EXPECT_FALSE(a.Load(dir.string(), error));
    return error;
  }
  fs::path dir;
};

TEST_F(AssetFilesTest, ATruncatedFileIsRefusedNamingIt) {
  const fs::path maps = dir / "maps" / "maps.json";
  const auto size = fs::file_size(maps);
  // Half of the file leaves the outermost bracket unclosed, so the parser runs into the end of the
  // text.
  fs::resize_file(maps, size / 2);
  const std::string e = LoadError();
  EXPECT_NE(e.find(maps.string()), std::string::npos) << e;
  EXPECT_NE(e.find("parse error"), std::string::npos) << e;
}

TEST_F(AssetFilesTest, AMissingPictureIsRefusedNamingIt) {
  // maps.json is left as it is and still names this picture, so the load must fail on the picture
  // and not on the list.
  fs::remove(dir / "maps" / "forest_hard_1_stone.png");
  const std::string e = LoadError();
  EXPECT_NE(e.find("forest_hard_1_stone.png"), std::string::npos) << e;
}

TEST_F(AssetFilesTest, PicturesAreReadWithTheOriginAtTheLowerLeft) {
  // 3 x 2: the file's first (top) row is black, white below.
  const unsigned char px[] = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255,
                              255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
  const std::string path = (dir / "tiny.png").string();
  // The last argument is the row length in bytes: 3 pixels of 4 channels make 12. PNG rows are
  // written top first.
  ASSERT_TRUE(stbi_write_png(path.c_str(), 3, 2, 4, px, 12));
  std::string error;
  auto pic = game::MapPicture::Load(path, &error);
  ASSERT_TRUE(pic) << error;
  EXPECT_EQ(pic->width(), 3);
  // With two rows, y = 1 is the top one and so black, while y = 0 below is white. Without the flip
  // on reading, these two checks would find each other's colour.
  EXPECT_EQ(pic->GetPixel(0, 1), eng::Color::black());
  EXPECT_EQ(pic->GetPixel(2, 0), eng::Color::white());
  EXPECT_FALSE(game::MapPicture::Load((dir / "none.png").string(), &error));
  EXPECT_NE(error.find("none.png"), std::string::npos);
}

// --- every authored map makes a level ------------------------------------------------

struct Generated {
  // Holds the values of inversionGenerateMap met so far; a size of 2 means that both ways of
  // reading the pictures have come up.
  std::set<bool> mirrors;
  int levels = 0, giftRooms = 0, enemyRooms = 0;
};

// Generates one level in a fresh engine and checks it: the start colony is
// connected to the entrance, and every hidden room can be dug to.
void CheckLevel(const game::LevelChoice& choice, game::AntSubType queen, std::uint64_t seed, Generated& out) {
  eng::Engine engine;
  // Seeded before the world is created, so everything drawn from here on repeats and a seed named
  // in a failure can be run again.
  eng::Random::InitState(seed);
  game::DungeonWorld w = game::DungeonWorld::Create(Authored(), game::AddLevelStandIns);
  game::LevelChoice c = choice;
  c.deck = {{queen, game::CardRarity::Legendary},
            {game::AntSubType::Attacker, game::CardRarity::Common},
            {game::AntSubType::Loader, game::CardRarity::Common},
            {game::AntSubType::Builder, game::CardRarity::Common}};
  // An ASSERT in a helper leaves only the helper, so the caller has to ask HasFailure before it
  // goes on.
  ASSERT_TRUE(w.StartNewLevel(c));
  game::CellManager& cm = *w.cellManager;
  const CellIndex size = cm.grid.widthAndHeight;
  const std::string where = "world " + std::to_string(static_cast<int>(choice.world)) + " difficulty " +
                            std::to_string(static_cast<int>(choice.difficulty)) + " seed " + std::to_string(seed);
  out.mirrors.insert(w.generator->inversionGenerateMap);
  ++out.levels;

  ASSERT_FALSE(cm.QueenRoomList.empty()) << where;
  ASSERT_TRUE(cm.QueenInScane) << where;
  int open = 0;
  for (int x = 0; x < size.x; ++x)
    for (int y = 0; y < size.y; ++y) {
      const Cell* c = cm.grid.CellAt({x, y});
      if (c->condition != Cond::open) continue;
      ++open;
      EXPECT_TRUE(c->connect) << where << ": colony cell (" << x << ", " << y << ") is cut off";
    }
  // Keeps the loop above from passing with nothing to check: a level without open cells would have
  // no cell cut off.
  EXPECT_GE(open, 10) << where;
  // Checks the whole bottom and top rows, corners included. The side columns are not looked at
  // beyond those.
  for (int x = 0; x < size.x; ++x) {
    EXPECT_EQ(cm.grid.ConditionAt({x, 0}), Cond::stone) << where;
    EXPECT_EQ(cm.grid.ConditionAt({x, size.y - 1}), Cond::stone) << where;
  }

  // Digging reach: through every cell that is not stone, from below the entrance.
  std::vector<char> seen(static_cast<std::size_t>(size.x) * size.y, 0);
  // Cells lie column by column: with a height of 30, cell (2, 5) is at 2 * 30 + 5 = 65. There is
  // no range check here, so a neighbour must pass InGrid first.
  auto mark = [&](CellIndex c) -> char& { return seen[static_cast<std::size_t>(c.x) * size.y + c.y]; };
  std::deque<CellIndex> queue{{cm.grid.enterNom.x, cm.grid.enterNom.y - 2}};
  mark(queue.front()) = 1;
  while (!queue.empty()) {
    const CellIndex c = queue.front();
    queue.pop_front();
    for (CellIndex d : game::CellGrid::directions) {
      const CellIndex n = c + d;
      // The order matters: InGrid guards the index that mark works out.
      if (!cm.grid.InGrid(n) || mark(n)) continue;
      const int k = cm.grid.ConditionAt(n);
      // The entrance blocks as stone does, so a room that could be reached only through entrance
      // cells counts as out of reach.
      if (k == Cond::stone || k == Cond::entrance) continue;
      // Marked when queued, not when taken out, so no cell enters the queue twice.
      mark(n) = 1;
      queue.push_back(n);
    }
  }
  for (int x = 0; x < size.x; ++x)
    for (int y = 0; y < size.y; ++y) {
      const Cell* c = cm.grid.CellAt({x, y});
      // Goes on only from a room's father cell, whose position and roomSize give the whole
      // rectangle, so the room's other cells don't add to the count.
      if (!c->IsRoomFather()) continue;
      (c->isEnemyRoom ? out.enemyRooms : out.giftRooms)++;
      const CellIndex dims = game::DungeonGenerator::GetRoomSize(c->roomSize);
      for (int dx = 0; dx < dims.x; ++dx)
        for (int dy = 0; dy < dims.y; ++dy) {
          // The room spreads right and up from its father: at (4, 6) with a size of 2 x 1 it
          // covers (4, 6) and (5, 6). Each of its cells must be reached, not just one.
          const CellIndex b{x + dx, y + dy};
          EXPECT_TRUE(mark(b)) << where << ": the hidden room at (" << x << ", " << y << ") cannot be dug to at ("
                               << b.x << ", " << b.y << ")";
          EXPECT_TRUE(cm.grid.CellAt(b)->isVoid) << where;
        }
    }
}

TEST(AuthoredMaps, EveryMapMakesALevelWithItsColonyConnectedAndItsRoomsWithinReach) {
  eng::Log::SetEcho(false);
  const game::AntSubType queens[] = {game::AntSubType::UniversalQueen, game::AntSubType::QueenOfFields,
                                     game::AntSubType::SkirmishQueen};
  for (int world = static_cast<int>(game::World::Forest); world <= static_cast<int>(game::World::Tundra); ++world)
    for (auto difficulty : {game::DifficultyLevel::Normal, game::DifficultyLevel::Hard}) {
      Generated g;
      game::LevelChoice choice;
      choice.world = static_cast<game::World>(world);
      choice.difficulty = difficulty;
      // At least six levels, then more until both mirrorings have come up. Which one a level gets
      // depends on the seed, so a fixed count could miss one.
      for (std::uint64_t seed = 1; seed <= 6 || g.mirrors.size() < 2; ++seed) {
        // Ends the search at seed 39, so a generator that never mirrors fails here instead of
        // looping forever.
        ASSERT_LT(seed, 40u);
        // Adding the world gives each its own random sequences: seed 1 in world 3 runs as 7922.
        // Both difficulties of a world use the same seeds. The remainder walks through the three
        // queens in turn.
        CheckLevel(choice, queens[seed % 3], seed * 7919 + static_cast<std::uint64_t>(world), g);
        // Stops at the first bad level, since the levels after it would mostly repeat the same
        // messages.
        if (::testing::Test::HasFailure()) return;
      }
      EXPECT_EQ(g.mirrors.size(), 2u);
      // A sum over all levels, not a demand on each: a level may have no gift room if another has
      // two.
      EXPECT_GE(g.giftRooms, g.levels) << "world " << world;
      EXPECT_GE(g.enemyRooms, g.levels) << "world " << world;
    }
}

TEST(AuthoredMaps, TheTutorialAndTheEndlessMapsMakeLevelsToo) {
  eng::Log::SetEcho(false);
  Generated tutorial, endless;
  for (std::uint64_t seed = 1; seed <= 4; ++seed) {
    game::LevelChoice t;
    t.tutorial = true;
    CheckLevel(t, game::AntSubType::UniversalQueen, seed, tutorial);
    game::LevelChoice e;
    e.gameMode = game::EnumGameMode::EndlessMode;
    // Steps by 4 so the runs interlock: seed 1 takes 1, 5 and 9, seed 2 takes 2, 6 and 10. The
    // four rounds cover 1 to 12 once each, twelve endless levels in all.
    for (std::uint64_t s = seed; s < seed + 12; s += 4) CheckLevel(e, game::AntSubType::UniversalQueen, s * 31, endless);
  }
  EXPECT_EQ(tutorial.giftRooms + tutorial.enemyRooms, 0) << "the tutorial has no hidden rooms";
  EXPECT_GT(endless.giftRooms, 0);
}

}  // namespace
}  // namespace dungeontest
