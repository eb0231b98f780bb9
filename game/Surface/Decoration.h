#pragma once
// What on the surface is only looked at: grass planted round scene markers
// by the ground tile beneath and the graphics quality, kept out of the areas
// round the anthill, the enemy bases and big food; tumbleweeds rolling across
// the semidesert; the depth rule (z follows y) applied to children; objects
// that vanish once off screen; the main menu's looping mob and the panels'
// scrolling background; and a scattering utility. None of it affects play.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/json/Record.h"
#include "engine/render/Renderer.h"
#include "engine/render/Tilemap.h"
#include "engine/ui/Graphic.h"
#include "game/Common/ISaveble.h"
#include "game/Common/ISurfaceServices.h"
#include "game/Manager/LevelSaveRecords.h"
#include "game/Surface/DecorationTuning.h"

namespace game {

class ManagerReqest;


class PlantsGenerator;

// A grass marker of the scene.
class GrassPointData : public eng::MonoBehaviour {
 public:
  int pointRadius = 3;
  int grassCount = 40;
  bool debug = false;
  eng::Ref<PlantsGenerator> generator;  // "GrassGenerator"

  // Plants truncate(grassCount x koff) candidates round the marker.
  void SetGrass(float koff);
};

class PlantsGenerator : public eng::MonoBehaviour, public IPlantsGenerator {
 public:
  eng::Ref<eng::Tilemap> tilemap;
  std::vector<GrassTable> tables;
  std::vector<eng::Ref<eng::GameObject>> grass;
  eng::Ref<ManagerReqest> managerReqest;
  std::vector<eng::Ref<GrassPointData>> markers;

  // The generator named "GrassGenerator" with the tuning's tables, over the
  // ground tile layer.
  static PlantsGenerator* Create(ManagerReqest& hub, eng::Tilemap* ground, const DecorationTuning& tuning);
  // A marker child of the generator (the scene's markers).
  GrassPointData* AddMarker(const GrassMarker& marker);

  // The graphics quality: the settings' when bound, else normal (1).
  int Quality() const;
  // Every marker planted with the current quality's factor.
  void PlantAll(const DecorationTuning& tuning);
  // All grass destroyed and planted again: the quality changed.
  void Replant(const DecorationTuning& tuning);

  void PointGrassGenerator(int pointRadius, int countGrass, eng::Vector3 position);
  void RemoveGrass() override;
  bool CheckExcludePoint(eng::Vector3 p) const;
  eng::Vector3 GenerateCoords(int pointRadius, eng::Vector3 position) const;
  // A grass sprite for the tile under p, or empty when no table lists it.
  std::string CheckTile(eng::Vector3 p, int quality) const;
};

class Tumbleweed : public eng::MonoBehaviour, public ISaveble {
 public:
  float speedX = 0, speedY = 0;
  int maxPosAbs = 30;
  eng::Vector2Int generateZoneXAbs{26, 29};
  eng::Vector2Int generateZoneY{-12, 12};
  eng::Vector2 speedXRange{1, 2.5f};
  eng::Vector2 speedYRange{-0.3f, 0.3f};

  void ApplyTuning(const TumbleweedTuning& t);
  void Update() override;
  // Back in from one side at a fresh speed.
  void ReEnter();

  std::string Save() override;
  void Load(const std::string& text) override;
};

class TumbleweedGenerator : public eng::MonoBehaviour {
 public:
  int tumbleweedCount = 0;
  eng::ObjectTemplate tumbleweed;
  eng::Ref<eng::Transform> tumbleweedList;

  static TumbleweedGenerator* Create(const DecorationTuning& tuning, int count);
  // A new semidesert level's tumbleweeds, beyond the edge: each re-enters on
  // its first frame.
  void Generate();
  // One at the origin, for the load to fill.
  Tumbleweed* GenerateWithReturn();
  std::vector<Tumbleweed*> Tumbleweeds() const;
};

// Sets z = y for each direct child when it starts.
class SortingChildren : public eng::MonoBehaviour {
 public:
  void Start() override;
};

// Sets z = y for its object and every descendant, at creation and on call.
class GrassOrder : public eng::MonoBehaviour {
 public:
  void Awake() override { ApplyGrassOrderFromMenu(); }
  void ApplyGrassOrderFromMenu();
};

// Destroys its object once no camera sees its renderer.
class InvisibleDespawn : public eng::MonoBehaviour {
 public:
  bool despawn = true;
  void LateUpdate() override;
};

// The mob sprite looping right to left across the main menu.
class MainMenuLoopingMobMover : public eng::MonoBehaviour {
 public:
  float speed = 1;
  float startX = 3.4f;
  float endX = -11.7f;
  void Start() override;
  void Update() override;
};

// A panel's tiled background scrolling on unscaled time.
class BGScroller : public eng::MonoBehaviour {
 public:
  eng::Ref<eng::ui::RawImage> image;
  eng::Vector2 speed{0.05f, 0};
  eng::Vector2 rectSize{100, 100};  // the element's rectangle
  eng::Vector2 textureSize{0, 0};   // the texture's size in pixels (0: none)
  float scale = 1;

  void Start() override;
  void Update() override;
  void AdjustUVRect();
  void AdjustUVRect(float newScale);

 private:
  int framesToAdjust_ = 0;
};

// What GenerateGreen copies: changed (tint and sprite) before each copy.
struct GreenTemplate {
  eng::Color color = eng::Color::white();
  std::string sprite;
  int sortingOrder = 0;
};

// A scattering of tinted copies of a template round random centres; nothing
// in play calls it.
struct GreenGenerator {
  static std::vector<eng::GameObject*> GenerateGreen(int countPoint, float maxXYall, int count, float circlRandom,
                                                     int colorInt, GreenTemplate& greenTemplate,
                                                     const std::vector<std::string>& sprites, eng::Transform* parent);
};

}  // namespace game
