// The drawn underground: the view mirrors the cells' pictures onto its
// tilemaps, and every sprite of the authored sets has its tile in an atlas.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/game/Dungeon/DungeonFixture.h"
#include "tests/support/TempFolder.h"
#include "engine/render/PlaceholderArt.h"
#include "engine/render/Sprite.h"
#include "game/Dungeon/DungeonArt.h"
#include "game/Dungeon/DungeonView.h"

namespace dungeontest {
namespace {

using game::DungeonView;

// Starts without a view, so the test can set pictures before the first Sync.
class ViewTest : public DungeonTest {};

// Draws the same cells twice through one view: first with a floor and a facet shown, then with the
// floor hidden and the facet swapped. The second pass must take the old tile away as well as put
// the new one in.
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
  // This pointer is used again after the second Sync, so the view must keep its tilemap and change
  // it in place.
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
  // The lower sortingOrder is drawn first, so facets lie over the floor of the same cell.
  EXPECT_LT(view->map(DungeonView::floorLayer)->sortingOrder, view->map(DungeonView::facetLayer)->sortingOrder);
}

// A drawn grid with a view that has drawn it once.
class ViewRedrawTest : public DungeonTest {
 protected:
  // The order matters: the fallback is in place before names are drawn, and the facets are tiled
  // before the first Sync. That pass takes in the finished grid, so a test's next Sync reports
  // only what the test itself changed.
  void SetUp() override {
    eng::PlaceholderArt::InstallSpriteFallback(eng::SpriteRegistry::Get(), "");
    gen->probability = {100};
    PlainCells(6, 5);
    facets->TileAll(cm->grid);
    view = eng::GameObject::Create("view")->AddComponent<DungeonView>();
    view->cellManager = cm;
    view->Sync();
  }
  DungeonView* view = nullptr;
};

TEST_F(ViewRedrawTest, TheFirstPassDrawsEveryCellAndAQuietFrameNone) {
  // 6 x 5 cells make 30.
  EXPECT_EQ(view->redrawnCells().size(), 30u);
  std::size_t tiles = 0;
  // The maps start empty, so the tiles written by the first pass must equal the tiles now held,
  // summed over the layers. Slots left blank do not count as written.
  for (int layer = 0; layer < DungeonView::layerCount; ++layer) tiles += view->map(layer)->tileCount();
  EXPECT_EQ(view->tilesWritten(), tiles);
  EXPECT_GE(tiles, 30u);
  std::string why;
  EXPECT_TRUE(view->MatchesCells(&why)) << why;
  view->Sync();
  // Both counters describe the latest Sync alone. With nothing changed in between they drop to
  // zero instead of adding up.
  EXPECT_TRUE(view->redrawnCells().empty());
  EXPECT_EQ(view->tilesWritten(), 0u);
}

// The cases run in turn on one view, so each starts from the grid the previous one left. The two
// heap cases need their order: the first names a sprite while the heap is hidden, and the second
// shows it.
TEST_F(ViewRedrawTest, APictureChangedBetweenFramesRedrawsItsCellOnly) {
  struct Case {
    const char* what;
    CellIndex at;
    std::function<void(Cell&, game::CellLook&)> change;
    // Tilemap slots the next Sync should write. Clearing a slot counts as one. A new sprite on a
    // hidden picture still gets its cell redrawn but writes 0.
    std::size_t tiles;
  };
  const Case cases[] = {
      {"floor shown", {2, 2}, [](Cell& c, game::CellLook&) { game::Show(c.floor, "floor_2"); }, 1},
      {"soil face hidden", {3, 2}, [](Cell& c, game::CellLook&) { game::Hide(c.outlineSprite); }, 1},
      {"heap sprite of a hidden heap", {2, 3}, [](Cell& c, game::CellLook&) { game::SetSprite(c.dripHeap, "heap_1"); }, 0},
      {"heap shown", {2, 3}, [](Cell& c, game::CellLook&) { game::SetShown(c.dripHeap, true); }, 1},
      {"facet", {3, 3}, [](Cell&, game::CellLook& l) { game::Show(l.facetsImage, "soil_facet_7"); }, 1},
      {"light", {1, 2}, [](Cell&, game::CellLook& l) { game::Show(l.facetsExternalIllumination[2], "barracks_light_2"); }, 1},
      {"wall corner", {4, 3}, [](Cell&, game::CellLook& l) { game::Show(l.facetsWallCorner[1], "barracks_wallcorner_1"); }, 1},
      {"substrate", {2, 1}, [](Cell&, game::CellLook& l) { game::Show(l.facetsUbstrateCorner[3], "barracks_substratecorner_3"); }, 1},
  };
  for (const Case& c : cases) {
    Cell& cell = At(c.at.x, c.at.y);
    c.change(cell, Look(c.at.x, c.at.y));
    view->Sync();
    EXPECT_EQ(view->redrawnCells(), std::vector<CellIndex>{c.at}) << c.what;
    EXPECT_EQ(view->tilesWritten(), c.tiles) << c.what;
    std::string why;
    EXPECT_TRUE(view->MatchesCells(&why)) << c.what << ": " << why;
  }
}

// Setting a picture to the state it already has must not mark its cell, or repeated writes would
// cost a redraw each frame.
TEST_F(ViewRedrawTest, AWriteOfWhatAPictureShowsAlreadyRedrawsNothing) {
  Cell& c = At(2, 2);
  // value() throws when no sprite is set, so this relies on SetUp leaving the cell with a named
  // outline.
  game::Show(c.outlineSprite, c.outlineSprite.sprite.value());
  game::Hide(c.dripHeap);
  game::Hide(Look(2, 2).facetsUbstrate[0]);
  view->Sync();
  EXPECT_TRUE(view->redrawnCells().empty());
}

// Five writes touch three cells, and (4, 1) and (1, 3) are written twice. Each cell appears once,
// sorted by x and then y, although (4, 1) was written first.
TEST_F(ViewRedrawTest, ChangedCellsAreRedrawnOnceInTheMatrixOrder) {
  game::Show(At(4, 1).floor, "floor_0");
  game::Show(At(1, 3).floor, "floor_0");
  game::Show(At(4, 1).floor, "floor_1");
  game::Show(Look(1, 3).facetsImage, "soil_facet_3");
  game::Show(At(1, 2).floor, "floor_0");
  view->Sync();
  EXPECT_EQ(view->redrawnCells(), (std::vector<CellIndex>{{1, 2}, {1, 3}, {4, 1}}));
  // Pictures are read at Sync and not at the write, so the last of the two floors wins.
  EXPECT_EQ(view->map(DungeonView::floorLayer)->GetTile({4, 1})->name, "floor_1");
}

// Takes one slot through removal and refilling, then swaps the whole matrix. The view has to
// notice changes of the cells themselves, not just of their pictures.
TEST_F(ViewRedrawTest, AReplacedOrRemovedCellAndANewMatrixAreRedrawn) {
  Cell* old = &At(3, 1);
  // The old pointer must not be used past the next Step, which empties the slot.
  eng::Destroy(old->gameObject());
  engine.Step(1 / 60.f);  // the cell leaves its slot after the frame's drawing
  EXPECT_EQ(cm->grid.CellAt({3, 1}), nullptr);
  view->Sync();
  EXPECT_EQ(view->redrawnCells(), (std::vector<CellIndex>{{3, 1}}));
  std::string why;
  EXPECT_TRUE(view->MatchesCells(&why)) << why;
  EXPECT_EQ(view->map(DungeonView::outlineLayer)->GetTile({3, 1}), nullptr);

  // Fills the slot emptied above, so the new cell is drawn where the old tile was cleared.
  Cell* made = cm->grid.CreateCell({3, 1}, Cond::open);
  ASSERT_NE(made, nullptr);
  game::Show(made->floor, "floor_2");
  view->Sync();
  EXPECT_EQ(view->redrawnCells(), (std::vector<CellIndex>{{3, 1}}));
  EXPECT_EQ(view->map(DungeonView::floorLayer)->GetTile({3, 1})->name, "floor_2");
  // A look made later for that cell draws too.
  game::Show(game::CellLook::Of(*made).facetsImage, "rock_facet_1");
  view->Sync();
  EXPECT_EQ(view->map(DungeonView::facetLayer)->GetTile({3, 1})->name, "rock_facet_1");

  // A new matrix of the same size: every cell again (all empty now).
  cm->grid.CreateMatrix({6, 5});
  view->Sync();
  // Equal dimensions must not let the view keep its old tiles: all 30 slots count as redrawn, and
  // the floor map ends up with none.
  EXPECT_EQ(view->redrawnCells().size(), 30u);
  EXPECT_TRUE(view->MatchesCells(&why)) << why;
  EXPECT_EQ(view->map(DungeonView::floorLayer)->tileCount(), 0u);
}

// Covers both kinds of mismatch: a wrong tile on a cell, where (5, 4) is the last one of the 6 x 5
// grid, and a tile at (9, 9), outside it.
TEST_F(ViewRedrawTest, TheCheckFindsATileTheCellsDoNotShow) {
  // A picture written behind the view's back (a test reaching in) is what the
  // check is for: the tiles no longer follow the cells.
  auto* floor = const_cast<eng::Tilemap*>(view->map(DungeonView::floorLayer));
  floor->SetTile({5, 4}, eng::SpriteRegistry::Get().Get("floor_0"));
  std::string why;
  EXPECT_FALSE(view->MatchesCells(&why));
  EXPECT_NE(why.find("(5, 4)"), std::string::npos) << why;
  // Clears the first stray tile, so the next failure can only come from the one at (9, 9).
  floor->SetTile({5, 4}, nullptr);
  floor->SetTile({9, 9}, eng::SpriteRegistry::Get().Get("floor_0"));
  EXPECT_FALSE(view->MatchesCells(&why));
  EXPECT_NE(why.find("off the cells"), std::string::npos) << why;
}

// Collects the name lists of the loaded sets, looks each name up in the registry, then checks that
// the picture files behind the sprites exist.
TEST(DungeonArt, EverySpriteOfTheAuthoredSetsHasItsTile) {
  eng::Log::SetEcho(false);
  eng::Engine engine;
  std::string error;
  ASSERT_TRUE(game::DungeonAtlas::Register(game::AssetsFolder(), &error)) << error;
  game::DungeonAssets assets;
  ASSERT_TRUE(assets.Load(game::AssetsFolder(), error)) << error;
  // These point into assets, so its lists must stay in place until the loops below are done.
  std::vector<const game::SpriteNames*> sets;
  // The reference is needed: with a copy, the stored pointers would dangle after each turn of the
  // loop.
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
      // Find returns null for an unregistered name, so a missing tile fails here instead of
      // passing as a placeholder.
      const eng::Sprite* sprite = registry.Find(name);
      ASSERT_NE(sprite, nullptr) << name;
      EXPECT_FALSE(sprite->texture.empty()) << name;
      EXPECT_EQ(sprite->rect.width, game::DungeonAtlas::kTileWidth);
      EXPECT_NEAR(sprite->worldSize().y, game::GridLayout::stepY, 1e-5f) << "a tile is one cell high";
      textures.insert(sprite->texture);
    }
  // Many sprites share a texture, and the set has each file checked once. A texture name carries
  // neither the sprites folder nor the .png ending.
  for (const std::string& t : textures)
    EXPECT_TRUE(std::filesystem::exists(game::AssetsFolder() + "/sprites/" + t + ".png")) << t;
  // The facet names say which neighbours are open.
  EXPECT_EQ(assets.sprites.spriteDatas[0].facets[22], "dungeon/forest/soil_facet_22_R_U");
  // Index 48 is right, up and lower left open, the same numbering that FacetIndex gives for "R U
  // DL" in the tiling tests.
  EXPECT_EQ(assets.sprites.spriteDatas[0].facets[48], "dungeon/forest/soil_facet_48_R_U_DL");
}

// Failure comes back as false plus a message holding the full path, built from the given folder
// and dungeon/atlas.json.
TEST(DungeonArt, ABrokenIndexIsReportedNamingTheFile) {
  eng::Log::SetEcho(false);
  eng::Engine engine;
  std::string error;
  EXPECT_FALSE(game::DungeonAtlas::Register("/nonexistent", &error));
  EXPECT_NE(error.find("/nonexistent/dungeon/atlas.json"), std::string::npos) << error;
}

// Tile rectangles are pixel offsets: an authored size past the largest
// picture is refused, naming the file and the field, before anything is
// computed from it.
TEST(DungeonArt, AnAtlasTooLargeForAPictureIsRefusedNamingTheField) {
  eng::Log::SetEcho(false);
  eng::Engine engine;
  struct Case {
    int columns, rows;
    const char* field;  // empty: accepted
  };
  // Whole-number division gives the most complete tiles that fit in one side, so one more column
  // or row is the first size to be refused.
  const int maxColumns = game::DungeonAtlas::kMaxSidePixels / game::DungeonAtlas::kTileWidth;
  const int maxRows = game::DungeonAtlas::kMaxSidePixels / game::DungeonAtlas::kTileHeight;
  // The accepted case has to stay last. It registers huge_0, and the refused cases check that this
  // name is absent. 2147483647 is the largest 32-bit int, so multiplying it by a tile side would
  // overflow.
  for (const Case& c : {Case{2, 2147483647, "rows"}, Case{2, 40000000, "rows"}, Case{2, maxRows + 1, "rows"},
                        Case{2147483647, 2, "columns"}, Case{maxColumns + 1, 2, "columns"},
                        Case{maxColumns, maxRows, ""}}) {
    SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
    testsupport::TempFolder dir("antatlas");
    ASSERT_FALSE(dir.path().empty());
    std::filesystem::create_directories(dir.path() / "dungeon");
    // The stream is a temporary that closes at the end of this statement, so the table is fully
    // written before Register reads it.
    std::ofstream(dir.path() / "dungeon/atlas.json")
        << R"({"atlases": [{"texture": "dungeon/huge", "columns": )" << c.columns << R"(, "rows": )" << c.rows
        << R"(, "sprites": ["huge_0", "huge_1"]}]})";
    std::string error;
    const bool ok = game::DungeonAtlas::Register(dir.path().string(), &error);
    if (*c.field == 0) {
      EXPECT_TRUE(ok) << error;
      const eng::Sprite* top = eng::SpriteRegistry::Get().Find("huge_0");
      ASSERT_NE(top, nullptr);
      // Rectangles are measured from the bottom of the picture while sprites are listed from the
      // top row. With 3 rows, the first sprite would sit 2 tile heights up.
      EXPECT_EQ(top->rect.y, static_cast<float>((c.rows - 1) * game::DungeonAtlas::kTileHeight));
      continue;
    }
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find(dir.file("dungeon/atlas.json")), std::string::npos) << error;
    // The spaces around the field name make sure the message names that field as a whole word.
    EXPECT_NE(error.find(std::string("has ") + c.field + " "), std::string::npos) << error;
    EXPECT_EQ(eng::SpriteRegistry::Get().Find("huge_0"), nullptr) << "nothing registered from a refused table";
  }
}

}  // namespace
}  // namespace dungeontest
