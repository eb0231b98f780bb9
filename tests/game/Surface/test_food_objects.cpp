// The surface food as the world save re-creates it from a template number,
// the squat bush a snowdrift buries, the path label, and the clips the food
// plays: growing, bitten and, for a spawner's new item, appearing.
#include <functional>
#include <string>

#include "engine/render/Animator.h"
#include "engine/render/Sprite.h"
#include "game/Surface/Drops.h"
#include "game/Surface/SurfaceFood.h"
#include "tests/support/RecordPatch.h"
#include "tests/game/Surface/SurfaceFixture.h"

namespace surfacetest {
namespace {

using game::FoodPrefab::Kind;

// Builds a small tuning in code, so the tests know how many templates there are: two foods, one
// bush and two drops. The numbers just past those counts serve as the invalid ones further down.
class FoodObjectsTest : public SurfaceTest {
 protected:
  FoodObjectsTest() {
    // Food 1 gets three stages, numbered 0 to 2, which the growth and refusal tests rely on.
    tuning_.foods = {FoodOf({{30, 31}}), FoodOf({{3, 4}, {5, 6}, {7, 8}})};
    game::BushTemplate bush = BushOf();
    // A different circle for each stage, 0.1, 0.2, 0.3 and so on, lets a test read the stage from
    // the radius.
    for (std::size_t k = 0; k < bush.variation[0].size.size(); ++k)
      bush.variation[0].size[k].colliderSize = 0.1f * static_cast<float>(k + 1);
    // Copied after the loop, so both looks have the same circles and the radius checks hold
    // whichever look a bush gets.
    bush.variation.push_back(bush.variation.front());
    bush.decorSprites = {"decor/a", "decor/b"};
    for (const char* name : {"decor/a", "decor/b"}) {
      eng::Sprite sprite;
      sprite.name = name;
      // The sprites are registered before a bush is placed, so that its decoration can be found by
      // name.
      eng::SpriteRegistry::Get().Add(sprite);
    }
    tuning_.bushes = {bush};
    game::DropTemplate drop;
    drop.hp = 4;
    drop.beatSprite = {"drop/a", "drop/b", "drop/c"};
    tuning_.drops = {drop, drop};
    ExampleRings();
  }

  // Tries the known state names on layer 0 and returns the one that matches. The two bracketed
  // results keep a missing animator and an unknown state apart in a failure message.
  static std::string State(const game::BaseFood& f) {
    const eng::Animator* a = f.animator.get();
    if (!a) return "(no animator)";
    for (const char* name : {"Start", "Appear", "Idle", "Grow", "Damaged"})
      if (a->GetCurrentAnimatorStateInfo(0).IsName(name)) return name;
    return "(other)";
  }

  game::SurfaceTuning tuning_;
};

TEST_F(FoodObjectsTest, EveryKindComesBackFromItsTemplateNumberAndItsRecord) {
  struct Case {
    const char* kind;
    // Placing is put off until the loop calls it, so a piece is built within its own case and
    // trace.
    std::function<game::BaseFood*()> place;
    int prefab;
  };
  const Case cases[] = {
      {"food", [&] { return game::PlaceFood(*points, *hub, tuning_.foods[1], 1, {2, 5}, 2); },
       game::FoodPrefab::Of(Kind::Food, 1)},
      {"falling food", [&] { return game::PlaceFallingFood(*points, *hub, tuning_.foods[0], 0, {2, 9}, 5); },
       game::FoodPrefab::Of(Kind::Falling, 0)},
      {"bush", [&] { return game::PlaceBush(*points, *hub, tuning_.bushes[0], 0, {-3, 1}); },
       game::FoodPrefab::Of(Kind::Bush, 0)},
      {"squat bush", [&] { return game::PlaceSquatBush(*points, *hub, tuning_.bushes[0], 0, {-3, 2}); },
       game::FoodPrefab::Of(Kind::SquatBush, 0)},
      {"flying drop", [&] { return game::DropFoodPiece(*hub, tuning_.drops[1], {2, 2}, {3, 1}, 1); },
       game::FoodPrefab::Of(Kind::FlyingDrop, 1)},
      {"tunnel drop", [&] { return game::PlaceDungeonFood(*hub, tuning_.drops[1], {101, -20, -20}, 1); },
       game::FoodPrefab::Of(Kind::TunnelDrop, 1)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.kind);
    game::BaseFood* original = k.place();
    original->hp -= 1;  // a bite the template does not have
    EXPECT_EQ(original->foodPrefabIndex, k.prefab);
    const std::string record = original->Save();
    const eng::Vector3 at = original->transform()->position();
    // The number and the position are all that is handed over here; the bitten hp has to come from
    // the record loaded below.
    game::BaseFood* back = game::RecreateFood(*points, *hub, tuning_, original->foodPrefabIndex, at);
    ASSERT_NE(back, nullptr);
    // Compares the dynamic types behind the two base pointers, so a plain bush built for a squat
    // bush's number would fail.
    EXPECT_EQ(typeid(*back), typeid(*original));
    EXPECT_EQ(back->transform()->position(), at);
    EXPECT_EQ(back->gameObject()->tag(), "f1");
    std::string why;
    ASSERT_TRUE(back->LoadRecord(record, why)) << why;
    // Saving again and comparing the whole text covers all the fields of the record at once.
    EXPECT_EQ(back->Save(), record);
  }
}

TEST_F(FoodObjectsTest, ANumberOfNoTemplateBuildsNothing) {
  // Besides -1, these are the first number after the two foods, after the one bush and after the
  // two drops, and a block that belongs to no kind.
  for (int prefab : {-1, game::FoodPrefab::Of(Kind::Food, 2), game::FoodPrefab::Of(Kind::Bush, 1),
                     game::FoodPrefab::Of(Kind::FlyingDrop, 2), 9 * game::FoodPrefab::kBlock}) {
    SCOPED_TRACE(prefab);
    EXPECT_EQ(game::RecreateFood(*points, *hub, tuning_, prefab, {1, 1, 1}), nullptr);
  }
  // A null result alone could hide a half-built object left in the scene; re-created food carries
  // this tag.
  EXPECT_TRUE(eng::GameObject::FindGameObjectsWithTag("f1").empty());
}

TEST_F(FoodObjectsTest, ARefusedRecordNamesItsFieldAndChangesNothing) {
  game::Food* f = game::PlaceFood(*points, *hub, tuning_.foods[1], 1, {2, 5}, 1);
  const std::string before = f->Save();
  std::string why;
  // This record parses, but stage 7 does not exist in a template of three stages.
  EXPECT_FALSE(f->LoadRecord(testsupport::Patched(before, "{\"stageNumber\": 7}"), why));
  EXPECT_NE(why.find("stageNumber"), std::string::npos) << why;
  EXPECT_FALSE(f->LoadRecord("{\"hp\": ", why)) << "a record that does not parse";
  // Checked after both refusals, so a field applied before the error was found would show up here.
  EXPECT_EQ(f->Save(), before);
}

TEST_F(FoodObjectsTest, ABuriedSquatBushRestsBehindTheSnowAndWakesAsItWas) {
  game::SquatBush* b = game::PlaceSquatBush(*points, *hub, tuning_.bushes[0], 0, {-3, 2});
  ASSERT_NE(b->decorSpriteRenderer.get(), nullptr);
  ASSERT_NE(b->decorSpriteRenderer->sprite, nullptr);
  EXPECT_EQ(b->decorSpriteRenderer->sprite->name, tuning_.bushes[0].decorSprites[static_cast<std::size_t>(b->prefabVariator)])
      << "the decoration of its look";
  // Its contact circle is its stage's.
  EXPECT_FLOAT_EQ(b->circleCollider->radius, 0.3f);
  // The argument is the stage itself, not a number of steps. The bush was placed on stage 2 with
  // 0.1 * 3 = 0.3, and stage 1 gives 0.1 * 2 = 0.2.
  b->UpLvl(1);
  EXPECT_FLOAT_EQ(b->circleCollider->radius, 0.2f);
  b->UpLvl(2);

  b->Deactivate();
  EXPECT_TRUE(b->Buried());
  EXPECT_EQ(b->spriteRenderer->sortingOrder, game::SquatBush::kOrderBuried);
  EXPECT_FALSE(b->circleCollider->enabled());
  EXPECT_FALSE(b->decorSpriteRenderer->enabled());
  EXPECT_FALSE(b->enabled()) << "a buried bush does not grow";
  // Food can still be taken while the component is disabled; 100 is more than the bush holds, so
  // it ends bare.
  b->TakeFood(100);
  // Read after the bite, so that what is compared is the time spent under the snow and nothing
  // else.
  const float growth = b->timeGrowth;
  Frames(60 * 10);
  EXPECT_EQ(b->growthCounter, 0) << "eaten bare before the snow came, it waits under it";
  EXPECT_EQ(b->timeGrowth, growth);

  b->Activate();
  EXPECT_FALSE(b->Buried());
  EXPECT_EQ(b->spriteRenderer->sortingOrder, game::SquatBush::kOrderFree);
  EXPECT_TRUE(b->decorSpriteRenderer->enabled());
  EXPECT_TRUE(b->enabled());
  EXPECT_FALSE(b->circleCollider->enabled()) << "a bare bush stays out of the ants' reach";
  // Growth picks up from where it stood: these 780 frames bring the counter to 2, while the 600
  // under the snow added nothing.
  Frames(60 * 13);
  EXPECT_EQ(b->growthCounter, 2);
  EXPECT_TRUE(b->circleCollider->enabled());
}

TEST_F(FoodObjectsTest, APathLabelKnowsTheWayHomeFoodThereWouldHave) {
  eng::GameObject* go = eng::GameObject::Create("Label");
  // The depth equals y, as for food on the surface, yet the points of the path come out with a
  // depth of 0.
  go->transform()->setPosition({0.3f, 5.5f, 5.5f});
  auto* label = go->AddComponent<game::PathLabel>();
  label->hub = hub;
  Frames(1);
  EXPECT_EQ(label->PosPointToHome,
            (std::vector<eng::Vector3>{{0.3f, 5.5f, 0}, {0, 3.5f, 0}, {0, 0, 0}}));
}

TEST_F(FoodObjectsTest, FoodPlaysItsClipsWhenItGrowsIsBittenAndFirstAppears) {
  game::FoodTemplate growing = tuning_.foods[1];
  growing.height = true;
  game::Food* f = game::PlaceFood(*points, *hub, growing, 1, {2, 5}, 0);
  game::Food* fresh = game::PlaceFood(*points, *hub, growing, 1, {4, 5}, 0);
  // Has to come before the first frame, which is when the two otherwise equal foods part into Idle
  // and Appear.
  fresh->SetFirstTime();
  ASSERT_NE(f->animator.get(), nullptr);
  Frames(1);
  EXPECT_EQ(State(*f), "Idle");
  EXPECT_EQ(State(*fresh), "Appear") << "a spawner's new item shows itself appearing";
  // Steps one frame at a time to stop on the very frame the stage changes, while the Grow clip is
  // still playing. The limit of 720 frames ends the loop if the food does not grow.
  for (int i = 0; i < 60 * 12 && f->stageNumber == 0; ++i) Frames(1);
  ASSERT_EQ(f->stageNumber, 1) << "the stage lasts 10 s";
  EXPECT_EQ(State(*f), "Grow");
  Frames(60);
  EXPECT_EQ(State(*f), "Idle");
  f->TakeFood(1);
  // The clip is read one frame after the bite, once the animator has had a chance to change state.
  Frames(1);
  EXPECT_EQ(State(*f), "Damaged");

  game::Bush* b = game::PlaceBush(*points, *hub, tuning_.bushes[0], 0, {-3, 1});
  Frames(1);
  b->TakeFood(1);
  Frames(1);
  EXPECT_EQ(State(*b), "Damaged");
}

}  // namespace
}  // namespace surfacetest
