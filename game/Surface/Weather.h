#pragma once
// The weather of a level, on game time. Rain comes on every map on a random
// timer: while it lasts it darkens the surface view, plays its particles and
// sound along their curves, and the timed food spawners produce faster. On
// the tundra a blizzard travels one of the map's routes in active and quiet
// periods and, while it blows, piles snow back onto damaged snowdrifts near
// it. Both are saved with the level ("Rain"; "Blizzard" on the tundra only).
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/json/Record.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Graphic.h"
#include "game/Common/ISaveble.h"
#include "game/Common/ISnowdrift.h"
#include "game/Common/Link.h"
#include "game/Common/SurfaceSeams.h"
#include "game/Manager/LevelSaveRecords.h"
#include "game/Surface/WeatherTuning.h"

namespace game {

class ManagerReqest;
class SFXManager;


class Rain : public eng::MonoBehaviour, public ISaveble, public IRain {
 public:
  // The underground lies beyond this x: the panel darkens the surface only.
  static constexpr float kSurfaceEdgeX = 100;

  float rainTimer = 0;
  eng::Vector2Int rainTimerReload{90, 180};
  int fillTimer = 30;
  float timer = 0;
  bool raining = false;  // saved as "rain"
  float spawnKoff = 2;   // `eatSpawnKoff`
  eng::AnimationCurve alphaColor, soundVolume, rait, particlSpeed;
  int maxAlpha = 110;
  int maxRait = 300;
  eng::Vector2 maxSpeed{6, 9};
  eng::Ref<eng::ParticleSystem> rainSystem;
  eng::Ref<eng::GameObject> rainPanel;
  eng::Ref<eng::ui::Image> rainPanelImage;
  eng::Ref<eng::GameObject> mainCamera;
  eng::Ref<SFXManager> sounds;  // the live sound manager when unset

  void ApplyTuning(const RainTuning& t);

  // A new level's first wait: a third of the shortest interval up to it.
  void Init() override;
  bool rain() const override { return raining; }
  float eatSpawnKoff() const override { return spawnKoff; }

  void Update() override;
  void StartRain();
  void RenderRain();
  // The panel's alpha for the course p (0 at the start, 1 at the end).
  float PanelAlpha(float p) const;

  std::string Save() override;
  void Load(const std::string& text) override;

 private:
  SFXManager* Sounds() const;
  void ShowPanel(bool shown, float alpha);
};

class Blizzard : public eng::MonoBehaviour, public ISaveble, public IBlizzard {
 public:
  struct Snowdrift {
    Link<ISnowdrift> snowdrift;
    eng::Vector2 position;
  };

  std::vector<BlizzardRoute> pointsList;  // the map's routes
  int pointListIndex = 0;
  int currentPointIndex = 0;
  float baseSpeed = 0.1f;
  float currentSpeed = 0;
  float accuracy = 1;
  eng::Vector2Int blizzardTime{40, 80};
  eng::Vector2Int notBlizzardTime{60, 120};
  float timer = 0;
  bool active = false;
  eng::Vector2 tickTimeReload{2, 4};
  float tickTimer = 0;
  float distanceWhichSweepsSnowdrifts = 3;
  int countHealseAddedInTick = 5;
  std::vector<Snowdrift> snowdriftList;
  eng::Ref<eng::Animator> animator;
  eng::Ref<eng::AudioSource> blizzardAudioSource;
  eng::Ref<eng::SpriteRenderer> view;  // shown while it blows
  std::string lastTrigger;             // the animator trigger fired last
  eng::Ref<SFXManager> sounds;         // the live sound manager when unset

  // The blizzard of a tundra map, bound into the hub as its IBlizzard.
  static Blizzard* Create(ManagerReqest& hub, const BlizzardTuning& tuning, int map);
  void ApplyTuning(const BlizzardTuning& t, int map);

  void AddSnowdrift(Link<ISnowdrift> snowdrift, eng::Vector2 position) override;
  void InitNewGame();
  void UpdateSpeed();
  void AddSnow();
  const std::vector<eng::Vector2>& currentList() const;

  void Start() override;
  void Update() override;

  std::string Save() override;
  void Load(const std::string& text) override;

 private:
  void Trigger(const char* name);
  void PlaySound(bool play);
  void PutOnCurrentPoint();
  eng::Vector2 Position() const;
};

// The rain of a level with its particles and its darkening panel (a plain
// full-screen image over the view, hidden while dry).
Rain* CreateRain(const RainTuning& tuning, eng::Ref<eng::GameObject> camera);

}  // namespace game
