#pragma once
// What build mode shows, authored in assets/tuning/build_mode.json: the
// overlay sprite sets by room kind, the two overlay tints, the work-particle
// colours per room kind and the amount one tap of the store-filling test
// brush adds. The level set-up hands it to build mode when it creates it.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/json/Record.h"
#include "game/Common/ColorGradient.h"

namespace game {

// Sprite names by index. In the room sets: 0 the room in the view overlay,
// 1 placeable here, 2 under the delete brush, 3 marked for demolition, 4 a
// built room of the brush's own kind. In dripOnSprite (dig orders): 1 the
// order, 2 under the delete brush, 4 marked for demolition; in dripSprite
// (fill orders): 1 the order. frame[1] frames an order not yet carried out,
// pointsSprite[0] marks a candidate cell.
using SpriteSet = std::vector<std::string>;

struct BuildOverlaySprites {
  SpriteSet WorkshopSprite;
  SpriteSet barracksSprite;
  SpriteSet tankBarrackSprite;
  SpriteSet storeChitinSprite;
  SpriteSet storeSprite;
  SpriteSet SpriteQueenRoomEggs;
  SpriteSet SpriteQueenRoomEggsAndFood;
  SpriteSet dripSprite;
  SpriteSet dripOnSprite;
  SpriteSet frame;
  SpriteSet pointsSprite;
  std::string inaccessibleCellsAssigned;
  // Outline pieces of a selected room group and of the barrack zone.
  std::string buildingSelectSprite;
  std::string barrackSelectSprite;

  ANT_RECORD(BuildOverlaySprites, WorkshopSprite, barracksSprite, tankBarrackSprite, storeChitinSprite, storeSprite,
             SpriteQueenRoomEggs, SpriteQueenRoomEggsAndFood, dripSprite, dripOnSprite, frame, pointsSprite,
             inaccessibleCellsAssigned, buildingSelectSprite, barrackSelectSprite)
};

struct BuildModeTuning {
  BuildOverlaySprites sprites;
  eng::Color dimmed{0.65f, 0.65f, 0.65f, 0.65f};
  eng::Color white{1, 1, 1, 1};
  int fillBrashCount = 10;
  ColorGradient queenRoomGradient, stockGradient, attackerBarrackGradient, tankBarrackGradient, workshopGradient,
      dirtGradient;

  ANT_RECORD(BuildModeTuning, sprites, dimmed, white, fillBrashCount, queenRoomGradient, stockGradient,
             attackerBarrackGradient, tankBarrackGradient, workshopGradient, dirtGradient)

  // The values in use: read from the assets on first use. A missing or
  // unreadable file is reported as an error line and leaves the defaults.
  static const BuildModeTuning& Current();
  static void SetCurrent(const BuildModeTuning& tuning);
  static bool ReadFile(const std::string& path, BuildModeTuning& out, std::string& err);
  static std::string DefaultPath();
};

}  // namespace game
