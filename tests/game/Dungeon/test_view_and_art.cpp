// The drawn underground: the view mirrors the cells' pictures onto its
// tilemaps, and every sprite of the authored sets has its tile in an atlas.
#include <gtest/gtest.h>

#include <set>

#include "tests/game/Dungeon/DungeonFixture.h"
#include "engine/render/PlaceholderArt.h"
#include "engine/render/Sprite.h"
#include "game/Dungeon/DungeonArt.h"
#include "game/Dungeon/DungeonView.h"

namespace dungeontest {
namespace {

using game::DungeonView;

class ViewTest : public DungeonTest {};

TEST_F(ViewTest, TilesFollowTheCellsPicturesAndClearWhenHidden) {
  // Names nobody registered resolve to placeholder sprites of their own name.
  eng::PlaceholderArt::InstallSpriteFallback(eng::SpriteRegistry::Get(), "");
  gen->probability = {100};
  PlainCells(6, 5);
  auto* view = eng::GameObject::Create("view")->AddComponent<DungeonView>();
  view->cellManager = cm;
  game::Show(At(2, 2).floor, "floor_1");
  game::Show(Look(3, 2).facetsImage, "soil_facet_22");
  view->Sync();
  const eng::Tilemap* floor = view->map(DungeonView::floorLayer);
  ASSERT_NE(floor, nullptr);
  ASSERT_NE(floor->GetTile({2, 2}), nullptr);
  EXPECT_EQ(floor->GetTile({2, 2})->name, "floor_1");
  EXPECT_EQ(view->map(DungeonView::facetLayer)->GetTile({3, 2})->name, "soil_facet_22");
  EXPECT_EQ(view->map(DungeonView::outlineLayer)->GetTile({0, 0})->name, "rock");
  // Tile (x, y) is drawn centred on cell (x, y).
  const eng::Vector3 centre = floor->GetCellCenterWorld({2, 2});
  EXPECT_NEAR(centre.x, game::IndexToPosition({2, 2}).x, 1e-4f);
  EXPECT_NEAR(centre.y, game::IndexToPosition({2, 2}).y, 1e-4f);

  game::Hide(At(2, 2).floor);
  game::Show(Look(3, 2).facetsImage, "soil_facet_48");
  view->Sync();
  EXPECT_EQ(floor->GetTile({2, 2}), nullptr);
  EXPECT_EQ(view->map(DungeonView::facetLayer)->GetTile({3, 2})->name, "soil_facet_48");
  EXPECT_LT(view->map(DungeonView::floorLayer)->sortingOrder, view->map(DungeonView::facetLayer)->sortingOrder);
}

TEST(DungeonArt, EverySpriteOfTheAuthoredSetsHasItsTile) {
  eng::Log::SetEcho(false);
  eng::Engine engine;
  std::string error;
  ASSERT_TRUE(game::DungeonAtlas::Register(game::AssetsFolder(), &error)) << error;
  game::DungeonAssets assets;
  ASSERT_TRUE(assets.Load(game::AssetsFolder(), error)) << error;
  std::vector<const game::SpriteNames*> sets;
  for (const auto& b : assets.sprites.spriteDatas)
    for (const auto* s : {&b.DreapHeap, &b.floor, &b.randSprite, &b.randSpriteHard, &b.facets, &b.facetsHard,
                          &b.facetsRock, &b.enterSprite, &b.enterSpriteBacking, &b.enterSpriteBacklight, &b.cornerWalls,
                          &b.cornerWallsRock, &b.cornerWallsHard})
      sets.push_back(s);
  for (const auto* r : {&assets.sprites.barracksSprites, &assets.sprites.stockFoodSprites,
                        &assets.sprites.queenRoomFoodEggsSprites, &assets.sprites.workshopSprites})
    for (const auto* s : {&r->externalIllumination, &r->wall, &r->ubstrate, &r->dripHeap}) sets.push_back(s);
  auto& registry = eng::SpriteRegistry::Get();
  std::set<std::string> textures;
  for (const auto* s : sets)
    for (const std::string& name : *s) {
      const eng::Sprite* sprite = registry.Find(name);
      ASSERT_NE(sprite, nullptr) << name;
      EXPECT_FALSE(sprite->texture.empty()) << name;
      EXPECT_EQ(sprite->rect.width, game::DungeonAtlas::kTileWidth);
      EXPECT_NEAR(sprite->worldSize().y, game::GridLayout::stepY, 1e-5f) << "a tile is one cell high";
      textures.insert(sprite->texture);
    }
  for (const std::string& t : textures)
    EXPECT_TRUE(std::filesystem::exists(game::AssetsFolder() + "/sprites/" + t + ".png")) << t;
  // The facet names say which neighbours are open.
  EXPECT_EQ(assets.sprites.spriteDatas[0].facets[22], "dungeon/forest/soil_facet_22_R_U");
  EXPECT_EQ(assets.sprites.spriteDatas[0].facets[48], "dungeon/forest/soil_facet_48_R_U_DL");
}

TEST(DungeonArt, ABrokenIndexIsReportedNamingTheFile) {
  eng::Log::SetEcho(false);
  eng::Engine engine;
  std::string error;
  EXPECT_FALSE(game::DungeonAtlas::Register("/nonexistent", &error));
  EXPECT_NE(error.find("/nonexistent/dungeon/atlas.json"), std::string::npos) << error;
}

}  // namespace
}  // namespace dungeontest
