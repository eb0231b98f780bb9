// The mechanics parts' records keep their keys in order and read back what
// they wrote; the base tile palettes are found in a small folder tree, and a
// decoration group is put into depth order by height.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/json/Json.h"
#include "engine/services/AtomicFile.h"
#include "game/Enemies/BaseTilePalettes.h"
#include "game/Enemies/MechanicsRecords.h"
#include "game/FightSystem/FightingRecords.h"
#include "tests/game/Support/EngineFixture.h"
#include "tests/support/TempFolder.h"

namespace mechtest {
namespace {

namespace fs = std::filesystem;

// Lists the top-level keys in the order the parser gives them. This relies on the parser keeping
// document order; a sorting one would put "position" before "tile". Keys of nested records are not
// looked at.
std::vector<std::string> Keys(const std::string& text) {
  std::vector<std::string> keys;
  const eng::json::Json j = eng::json::Json::parse(text);
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  return keys;
}

// Packs one record's check into a callable, so records of different types can stand in one list.
// The value and keys are captured by copy because the check runs after the arguments are gone.
template <class R>
std::function<void()> RoundTrip(R value, std::vector<std::string> keys) {
  return [value, keys] {
    const std::string text = eng::json::Write(value);
    EXPECT_EQ(Keys(text), keys) << text;
    // Starts from defaults, so a field that is written but not read back keeps its default and
    // shows up as a difference in the second text.
    R back;
    std::string err;
    ASSERT_TRUE(eng::json::Read(text, back, &err)) << err;
    // Comparing the texts instead of the records spares each type an equality operator.
    EXPECT_EQ(eng::json::Write(back), text);
  };
}

TEST(MechanicsRecords, EachRecordKeepsItsKeysInOrderAndReadsBackWhatItWrote) {
  using namespace game::DB;
  // The values differ from plain defaults where it matters, and the fractions, such as 0.25 and
  // 33.5, are exact in binary, so rounding cannot make the two texts differ.
  const std::vector<std::function<void()>> cases = {
      RoundTrip(BaseBossDB{12, true}, {"bossIndex", "death"}),
      RoundTrip(BaseHidingDB{{3, 0, -1}, {4, 9, 2}, 0.25f}, {"hideTimersList", "hideEnemiesIndexList", "hideTimeLeft"}),
      RoundTrip(HarassmentDB{1.5f, 2, {3, -4}}, {"harassmentTimeLeft", "actionBeforeHarassment", "targetBeforeHarassment"}),
      RoundTrip(RaidDontEnterDungeonDB{0.5f, 12.25f, 3}, {"timeLeft", "anthillTimeLeft", "pathIdx"}),
      RoundTrip(EnemyMutationDB{2, 33.5f}, {"currentLevel", "timeLeft"}),
      RoundTrip(RelocationDB{1500.5f}, {"relocateTimeLeft"}),
      RoundTrip(PatrollingMovementDB{0.75f, 4}, {"timeLeft", "patrolPoints"}),
      RoundTrip(ObjectMovementDB{1.25f}, {"timeLeft"}),
      RoundTrip(DirectionMovementDB{6.5f}, {"timeLeft"}),
      RoundTrip(game::BaseTilesData{2, {{"grass_3", {1, -2}}, {"stone", {0, 0}}}}, {"variation", "tilesForBase"}),
      RoundTrip(game::TileForBase{"grass", {4, 5}}, {"tile", "position"}),
      RoundTrip(game::SettingsTilesData{{"a", "b"}}, {"tiles"}),
      RoundTrip(game::BaseDataForTiles{"nest_forest", game::World::Forest}, {"sprite", "worldName"}),
      RoundTrip(game::BaseSpritesForTiles{{{"nest_forest", game::World::Forest}}}, {"data"}),
  };
  // A failed read leaves only its own callable, so the remaining records are still checked.
  for (const auto& c : cases) c();
}

// --- palettes --------------------------------------------------------------------------------------------------

class PaletteTree : public ::testing::Test {
 protected:
  // Builds a small resource tree on disk: three palettes for one kind of nest, and tile lists by
  // variation for one world. The manager is then pointed at it in place of the real resources.
  PaletteTree() {
    // One tree per test: the suite's tests run side by side.
    root = testsupport::ProcessTempFolder().path() /
           (std::string("palette_tree_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an interrupted earlier run may have left, since a stray palette folder would
    // change the counts.
    fs::remove_all(root);
    const fs::path kind = root / "BaseTiles" / "Forest" / "LadybugBase";
    // Palettes a and c share variation 1, but only a has a decoration file beside it; b has
    // variation 2. That lets the filter and the optional decoration be checked separately.
    Write(kind / "a" / "BasePaletteData.json", R"({"variation": 1, "tilesForBase": [{"tile": "g1", "position": {"x": 1, "y": 2}}]})");
    Write(kind / "a" / "EnvironmentPrefab.json", "{}");
    Write(kind / "b" / "BasePaletteData.json", R"({"variation": 2, "tilesForBase": []})");
    Write(kind / "c" / "BasePaletteData.json", R"({"variation": 1, "tilesForBase": []})");
    const fs::path settings = root / "BaseTiles" / "Settings" / "Forest";
    // The file's name is the variation number. "shared" is listed in both 1 and 2 to show which
    // one wins.
    Write(settings / "1.json", R"({"tiles": ["g1", "shared"]})");
    // Neither this companion file nor notes.json below has a name that is a plain number followed
    // by .json, so both must be passed over.
    Write(settings / "1.json.meta", "meta");
    Write(settings / "2.json", R"({"tiles": ["g2", "shared"]})");
    Write(settings / "notes.json", R"({"tiles": ["lonely"]})");
    manager = eng::GameObject::Create("env")->AddComponent<game::EnvironmentManager>();
    manager->resourcesRoot = root;
  }
  ~PaletteTree() override { fs::remove_all(root); }
  // Returns nothing because a fatal assertion needs a void function. The parent folders are made
  // first, as the tree starts empty.
  static void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    ASSERT_TRUE(eng::WriteFileAtomically(file, text));
  }
  // Members are built before the constructor's body runs, so the engine already exists when the
  // manager's object is created there.
  eng::Engine engine;
  fs::path root;
  game::EnvironmentManager* manager = nullptr;
};

// The count covers palettes of any variation, hence 3, while the array holds those of the
// variation asked for: 2, 1 and 0. A kind or world without a folder gives 0 and no failure.
TEST_F(PaletteTree, ThePalettesOfAKindAreCountedAndFilteredByVariationWithTheirDecoration) {
  EXPECT_EQ(manager->GetFilesCount(game::BaseTypes::LadybugBase, game::World::Forest), 3);
  EXPECT_EQ(manager->GetFilesCount(game::BaseTypes::BeeBase, game::World::Forest), 0);
  EXPECT_EQ(manager->GetFilesCount(game::BaseTypes::LadybugBase, game::World::Tundra), 0);
  const auto one = manager->GetEnvironmentDataArray(game::BaseTypes::LadybugBase, 1, game::World::Forest);
  ASSERT_EQ(one.size(), 2u);
  // Palette a comes before c, so the first entry has the decoration and the second has none.
  ASSERT_TRUE(one[0].prefab.has_value());
  EXPECT_EQ(one[0].prefab->filename(), "EnvironmentPrefab.json");
  ASSERT_EQ(one[0].tilesData.tilesForBase.size(), 1u);
  EXPECT_EQ(one[0].tilesData.tilesForBase[0].tile, "g1");
  EXPECT_EQ(one[0].tilesData.tilesForBase[0].position, (eng::Vector2Int{1, 2}));
  EXPECT_FALSE(one[1].prefab.has_value());
  EXPECT_EQ(manager->GetEnvironmentDataArray(game::BaseTypes::LadybugBase, 2, game::World::Forest).size(), 1u);
  EXPECT_TRUE(manager->GetEnvironmentDataArray(game::BaseTypes::LadybugBase, 3, game::World::Forest).empty());
}

// "shared" gives 1, the lower of its two variations. "lonely" exists only in notes.json and gives
// -1, the same answer as for a tile listed nowhere.
TEST_F(PaletteTree, ATileIsFoundInTheFirstListedVariationAndNamesThatAreNoNumberAreSkipped) {
  struct Case {
    const char* tile;
    int variation;
  };
  for (Case c : {Case{"g1", 1}, Case{"g2", 2}, Case{"shared", 1}, Case{"lonely", -1}, Case{"none", -1}})
    EXPECT_EQ(manager->GetVariationByTile(c.tile, game::World::Forest), c.variation) << c.tile;
  EXPECT_EQ(manager->GetEnvironmentTiles(game::World::Forest, 2).tiles, (std::vector<std::string>{"g2", "shared"}));
  // A world without a settings folder also answers -1.
  EXPECT_EQ(manager->GetVariationByTile("g1", game::World::Swamp), -1);
}

// Depth is set to the height for the group, its child and the child's child. The starting depths
// 9, 5 and 7 match none of the heights, so each has to change.
TEST(ObjectsReorder, AGroupIsPutIntoDepthOrderByHeightWhenCreated) {
  eng::Engine engine;
  auto* group = eng::GameObject::Create("decoration");
  group->transform()->setPosition({0, 1, 9});
  auto* child = eng::GameObject::Create("bush", group->transform());
  child->transform()->setPosition({3, -2, 5});
  auto* leaf = eng::GameObject::Create("leaf", child->transform());
  leaf->transform()->setPosition({3.5f, 0.5f, 7});
  // Added last, because the order is set as the component is created: the children must already be
  // in place, and no frame is run before the check.
  group->AddComponent<game::ObjectsReorder>();
  EXPECT_EQ(group->transform()->position(), (eng::Vector3{0, 1, 1}));
  EXPECT_EQ(child->transform()->position(), (eng::Vector3{3, -2, -2}));
  // World positions are compared. Moving a parent in depth carries its children along, so the leaf
  // is right only if its own depth is settled after that shift.
  EXPECT_EQ(leaf->transform()->position(), (eng::Vector3{3.5f, 0.5f, 0.5f}));
}

}  // namespace
}  // namespace mechtest
