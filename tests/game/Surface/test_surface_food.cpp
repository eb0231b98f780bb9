// Surface food: bites and bite levels, rot, growth, the queen of fields'
// factor, bushes eaten bare and regrowing, and the shared `FoodDB` record
// with the checks on its indices.
#include "engine/json/Record.h"
#include "game/Surface/SurfaceFood.h"
#include "tests/support/RecordPatch.h"
#include "tests/game/Surface/SurfaceFixture.h"

namespace surfacetest {
namespace {

class FoodTest : public SurfaceTest {
 protected:
  // The item's position is added to points->foodPos here by hand, so a test can see that the spot
  // is given up once the food is gone.
  game::Food* Place(const game::FoodTemplate& t, eng::Vector2 at = {3, 0}) {
    game::Food* f = game::PlaceFood(*points, *hub, t, 0, at, 0);
    points->foodPos.push_back(f->transform()->position());
    return f;
  }
  static std::string Sprite(const game::BaseFood& f) { return f.shownSprite; }
};

TEST_F(FoodTest, BitesLowerTheAmountAndRaiseTheBiteLevelThenTheLastBiteDestroysIt) {
  // The upper end of a stage range is exclusive, so {30, 31} draws exactly 30 and the numbers
  // below are fixed.
  game::Food* f = Place(FoodOf({{30, 31}}));
  ASSERT_EQ(f->hp, 30);
  ASSERT_EQ(f->maxhealse, 30);
  // The expected levels fit floor((1 - hp / 30) x 3): 24 left gives 0.6 and level 0, 14 left gives
  // 1.6 and level 1, 9 left gives 2.1 and level 2.
  struct Bite {
    int damage, hp, level;
  } bites[] = {{6, 24, 0}, {10, 14, 1}, {5, 9, 2}};
  for (const Bite& b : bites) {
    EXPECT_EQ(f->TakeFood(b.damage), b.damage);
    EXPECT_EQ(f->hp, b.hp);
    EXPECT_EQ(f->beatNumber, b.level);
    EXPECT_EQ(Sprite(*f), "food/s0b" + std::to_string(b.level) + "r0");
  }
  EXPECT_EQ(points->foodPos.size(), 1u);
  EXPECT_EQ(f->TakeFood(50), 9) << "a bite takes only what is left";
  EXPECT_TRUE(points->foodPos.empty()) << "its spot is free again";
  // The object can still be called in the frame of its last bite, and a further bite then yields
  // nothing. It is gone from the engine only after the next frame.
  EXPECT_EQ(f->TakeFood(5), 0);
  Frames(1);
  EXPECT_TRUE(engine.FindObjectsOfType<game::Food>().empty());
}

TEST_F(FoodTest, TheQueenOfFieldsRaisesTheStageRangesButNotTheAmount) {
  game::Food* f = Place(FoodOf({{3, 6}}));
  const int before = f->hp;
  f->ApplyQuuenOfFields(1.2f);
  // Both ends are scaled and cut down to whole numbers: 3 x 1.2 = 3.6 becomes 3 and 6 x 1.2 = 7.2
  // becomes 7. The amount drawn at placing is left as it was.
  EXPECT_EQ(f->size[0].foodOnStage, (eng::Vector2Int{3, 7}));
  EXPECT_EQ(f->hp, before);
}

TEST_F(FoodTest, AGrowingItemOnceBittenNeverGrowsAgain) {
  game::FoodTemplate t = FoodOf({{10, 11}, {40, 41}});
  t.height = true;
  game::Food* grows = Place(t);
  game::Food* bitten = Place(t, {-3, 0});
  bitten->TakeFood(1);
  Frames(12 * 60);  // a stage lasts 10 s
  EXPECT_EQ(grows->stageNumber, 1);
  EXPECT_EQ(grows->hp, 40) << "a new stage draws its amount afresh";
  EXPECT_EQ(bitten->stageNumber, 0);
  EXPECT_FALSE(bitten->height);
}

TEST_F(FoodTest, ARotStepShrinksTheAmountAndTheLastOneRemovesTheItem) {
  game::FoodTemplate t = FoodOf({{7, 8}}, 1, 2);
  t.foodRottenKoff = 0.5f;
  game::Food* f = Place(t);
  // Setting the timer to half a second brings the rot step into the next 60 frames, with no need
  // to run the item's natural wait.
  f->rottenTimer = 0.5f;
  Frames(60);
  EXPECT_EQ(f->rottenNumber, 1);
  EXPECT_EQ(f->hp, 4) << "ceiling of 0.5 x 7";
  f->rottenTimer = 0.5f;
  Frames(60);
  Frames(1);
  EXPECT_TRUE(engine.FindObjectsOfType<game::Food>().empty());
  EXPECT_TRUE(points->foodPos.empty());
}

TEST_F(FoodTest, LevelUpIsCappedAtTheLastStage) {
  game::Food* f = Place(FoodOf({{1, 2}, {2, 3}, {5, 6}}));
  f->UpLvl(99);
  // Three stages make 2 the highest index, so 99 stops there and the amount is drawn from {5, 6},
  // which can only be 5.
  EXPECT_EQ(f->stageNumber, 2);
  EXPECT_EQ(f->hp, 5);
}

TEST_F(FoodTest, TheSharedRecordHasItsKeysInOrderAndRoundTrips) {
  game::Food* f = Place(FoodOf({{30, 31}}));
  f->TakeFood(16);
  const std::string text = f->Save();
  const char* keys[] = {"posBD",    "rotZ",          "hp",         "index",        "foodPrefabIndex",
                        "foodType", "maxHp",         "timeGrowth", "timerGrowthReload", "growthCounter",
                        "dropBool", "posY",          "height",     "foodVariator", "stageNumber",
                        "rottenNumber", "beatNumber", "stepTimer", "rottenTimer",  "maxhealse",
                        "beforeStartRottenTimer", "prefabVariator", "posThis"};
  std::size_t last = 0;
  for (const char* k : keys) {
    // Searching with the quotes on matches a whole key, never a part of a longer one.
    const std::size_t at = text.find(std::string("\"") + k + "\"");
    ASSERT_NE(at, std::string::npos) << k;
    EXPECT_GT(at, last == 0 ? 0 : last) << k;
    last = at;
  }
  // The second item starts unbitten and at another place, so equal text at the end shows that
  // loading replaced its state.
  game::Food* back = Place(FoodOf({{30, 31}}), {-3, 0});
  back->Load(text);
  EXPECT_EQ(back->hp, 14);
  EXPECT_EQ(back->beatNumber, 1);
  EXPECT_EQ(back->Save(), text);
}

TEST_F(FoodTest, AnIndexOutsideTheTemplatesTablesIsRefusedByFieldAndTheItemKeepsItsState) {
  game::Food* f = Place(FoodOf({{30, 31}}));
  const std::string good = f->Save();
  struct Case {
    // The template has a single stage, so stage 3 lies past its table, and -1 checks the lower
    // end.
    const char* field;
    const char* value;
  } cases[] = {{"stageNumber", "3"}, {"beatNumber", "-1"}, {"rottenNumber", "2"}, {"prefabVariator", "1"}};
  for (const Case& c : cases) {
    game::DB::FoodDB r;
    // The untouched record has to parse first, so that a later refusal can only come from the
    // patched value.
    ASSERT_TRUE(eng::json::Read(good, r));
    std::string text = good;
    const std::string key = std::string("\"") + c.field + "\": ";
    const std::size_t at = text.find(key);
    ASSERT_NE(at, std::string::npos) << c.field;
    // The old value runs up to the next comma, line break or closing brace, which also covers a
    // field that ends its object.
    const std::size_t end = text.find_first_of(",\n}", at + key.size());
    text.replace(at + key.size(), end - at - key.size(), c.value);
    game::Food* target = Place(FoodOf({{30, 31}}), {-3, 2});
    const std::string before = target->Save();
    EXPECT_NE(testsupport::Refusal([&] { target->Load(text); }).find(c.field), std::string::npos) << c.field;
    // Equal text before and after means a refused record leaves no field half applied.
    EXPECT_EQ(target->Save(), before) << c.field;
  }
}

// --- bushes ----------------------------------------------------------------------------------

class BushTest : public FoodTest {
 protected:
  game::Bush* PlaceBush() { return game::PlaceBush(*points, *hub, BushOf(), 0, {2, 2}); }
};

TEST_F(BushTest, ABushEatenBareRegrowsFromStageZeroWithItsColliderOffAtStagesZeroAndOne) {
  game::Bush* b = PlaceBush();
  ASSERT_EQ(b->growthCounter, 2);
  ASSERT_EQ(b->hp, 20);
  EXPECT_EQ(b->TakeFood(5), 5);
  EXPECT_EQ(Sprite(*b), "bush/s2a") << "floor((1 - 15/20) x 3) = 0";
  // Only 15 of the 30 asked for are left. Emptying the bush sends it back to stage 0 instead of
  // destroying it.
  EXPECT_EQ(b->TakeFood(30), 15);
  EXPECT_EQ(b->growthCounter, 0);
  EXPECT_FALSE(b->circleCollider->enabled());
  // Each run of 360 frames carries the bush over one growth step: to stage 1 with 4 food and no
  // collider, then to stage 2 with 20 food and its collider back.
  Frames(6 * 60);
  EXPECT_EQ(b->growthCounter, 1);
  EXPECT_FALSE(b->circleCollider->enabled());
  EXPECT_EQ(b->hp, 4);
  Frames(6 * 60);
  EXPECT_EQ(b->growthCounter, 2);
  EXPECT_TRUE(b->circleCollider->enabled());
  EXPECT_EQ(b->hp, 20);
  EXPECT_FALSE(engine.FindObjectsOfType<game::Bush>().empty()) << "a bush is never destroyed";
}

TEST_F(BushTest, AStageOfNoFoodShowsItsLastSprite) {
  game::Bush* b = PlaceBush();
  b->UpLvl(0);
  // With a maximum of 0 the eaten share hp / maxHealse has no value, so this stage needs a sprite
  // chosen without the division.
  EXPECT_EQ(b->maxHealse, 0);
  b->UpdateSprite();
  EXPECT_EQ(Sprite(*b), "bush/s0c");
}

TEST_F(BushTest, ItsRecordRoundTripsAndAStageOutsideItsTableIsRefused) {
  game::Bush* b = PlaceBush();
  b->TakeFood(7);
  const std::string text = b->Save();
  game::Bush* back = PlaceBush();
  back->Load(text);
  EXPECT_EQ(back->hp, 13);
  EXPECT_EQ(back->maxHealse, 20);
  EXPECT_EQ(back->Save(), text);
  std::string bad = text;
  // The 18 characters replaced are the whole text of the key, colon, space and digit, so the rest
  // of the record stays valid.
  bad.replace(bad.find("\"growthCounter\": 2"), 18, "\"growthCounter\": 7");
  game::Bush* kept = PlaceBush();
  const std::string before = kept->Save();
  EXPECT_NE(testsupport::Refusal([&] { kept->Load(bad); }).find("growthCounter"), std::string::npos);
  EXPECT_EQ(kept->Save(), before);
}

}  // namespace
}  // namespace surfacetest
