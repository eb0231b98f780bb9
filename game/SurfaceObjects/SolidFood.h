#pragma once
// Big food on the surface: too big to carry, it is raided. Once the fog
// above it has opened the player taps it and sends warriors, who bite it
// until it breaks into food and chitin pieces for the loaders. The
// flycatcher's heads snap at fighters standing in them; a snowdrift hides a
// stone, a bush or dormant enemies and can be piled up again by the blizzard.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "game/Common/IOpenFog.h"
#include "game/Common/IRaidTarget.h"
#include "game/Common/ISaveble.h"
#include "game/Common/ISnowdrift.h"
#include "game/Common/Link.h"
#include "game/Common/IDropLootbox.h"
#include "game/Common/SolidFoodData.h"
#include "game/Enemies/EnemyBase.h"
#include "game/Enemies/EnemyRegistry.h"
#include "game/SurfaceObjects/SolidFoodRecords.h"

namespace game {

class BaseFighting;
class ManagerReqest;

class SolidFood : public eng::MonoBehaviour, public IRaidTarget, public ISaveble, public IOpenFog {
 public:
  static constexpr int kFogDiscRadius = 4;

  SolidFoodEnum solidFoodType = SolidFoodEnum::Chestnut;
  int healse = 0;
  int startHealse = 10;
  eng::Ref<eng::SpriteRenderer> spriteRenderer;
  std::array<std::string, 2> stagesDestruction;  // intact, damaged
  eng::Ref<eng::GameObject> particleObject;
  std::vector<eng::Ref<eng::GameObject>> pices;
  eng::Ref<eng::CircleCollider2D> circleCollider;
  eng::Ref<eng::Animator> animator;  // gets "Damaged" on every hit
  Mechanics::FoodDrop foodDrop;
  float radiusObject = 1;
  int index = 0;
  std::vector<eng::Vector2> antRaidPointsList;
  bool destroyed = false;
  bool isOpen = false;
  eng::Ref<ManagerReqest> managerReqest;
  // The animator's "Damaged" triggers and the break's particle plays.
  int damagedTriggers = 0;
  int particlesPlayed = 0;
  std::string shownSprite;  // the picture's sprite name

  // --- IRaidTarget
  std::vector<eng::Vector2>& GetRaidPoints() override { return antRaidPointsList; }
  bool IsDestroyed() const override { return healse <= 0; }
  void SubtractHealth(int damage) override;
  eng::Vector3 GetTransformPosition() const override;
  float GetUIDamageCollider() const override;
  int GetIndex() const override { return index; }
  bool CheckIsBase() const override { return false; }
  bool CheckIsHardBase() const override { return false; }

  // --- IOpenFog
  void CheckFogCollision() override;
  void SetOpen() override { isOpen = true; }

  std::string Save() override;
  void Load(const std::string& text) final;

  // New-game set-up, right after the generator placed it.
  virtual void Init();
  // Breaks it: pieces shown, the drop thrown, the target circle off.
  virtual void Destroy();
  void OpenFog();
  void CreateRaidPath();
  // A tap with the fog open opens the raid panel for it.
  void Tap();
  // A release over it counts as a tap with at most one finger down and no
  // interface element under the pointer.
  static bool TapReachesTheWorld();
  bool DamagedSpriteShown() const;

  void Start() override;
  void OnTriggerExit2D(eng::Collider2D* other) override;
  void OnMouseUpAsButton() override;

  // Takes its record back; false with `why` when refused, nothing changed.
  // The world load stops there; Load only logs it.
  virtual bool LoadRecord(const std::string& text, std::string& why);

 protected:
  void SaveSolidFood(DB::SolidFoodDB& r) const;
  void LoadSolidFood(const DB::SolidFoodDB& r);
  void ShowBroken();
  void ShowIntact();
  void ShowPicture(bool shown);
  void ShowPieces(bool shown);
  // The health below which the damaged sprite shows.
  int DamagedBelow() const { return startHealse / 2; }
};

// A big food kind with no behaviour of its own.
class SolidFoodWithLoot : public SolidFood {};

// One flycatcher head: its object with a box collider, the bite animation's
// place in its cycle, and its bite routine.
struct FlycatcherHead {
  eng::Ref<eng::GameObject> object;
  eng::Ref<eng::BoxCollider2D> collider;
  eng::Ref<eng::Animator> animator;  // its sway and its bite
  int animationHash = 0;
  float animationTiming = 0;  // 0..1 of the idle cycle
  std::vector<eng::Ref<BaseFighting>> victims;
  float elapsed = 0;          // the routine's counted time
  bool routine = false;
  int phase = 0;
  float biteClock = -1;       // the bite animation: collider off at the bite, on after it

  bool Active() const;
};

class Flycatcher : public SolidFood {
 public:
  static constexpr int kHeads = 8;
  static constexpr int kIdleHash = 1;
  static constexpr int kHitHash = 2;
  // The bite animation switches the collider off this long after "Hit_1"
  // and on again this long after that.
  static constexpr float kBiteAt = 0.3f;
  static constexpr float kBiteRecover = 0.4f;

  std::array<FlycatcherHead, kHeads> flycatcherHeads;
  int headsAmount = kHeads;
  float reactionTime = 1;
  int maxChitinAmount = 4;
  int chitinDropChance = 30;
  eng::Ref<eng::GameObject> shadow;
  int hitTriggers = 0;
  // The colony's valuable-drop bonus (cards, later).
  int valuableDropBonus = 0;

  void Init() override;
  void Destroy() override;
  void SetupHeads();
  static void ShuffleArray(std::array<FlycatcherHead, kHeads>& array);
  // The first head whose box overlaps the bounds (touching counts).
  FlycatcherHead* GetHeadCollider(const eng::Bounds& bounds);
  static bool Intersects(const eng::Bounds& a, const eng::Bounds& b) { return a.Intersects(b); }
  void Enter(BaseFighting* fighter, const eng::Bounds& bounds);
  void Exit(BaseFighting* fighter, const eng::Bounds& bounds);

  void Update() override;
  void OnTriggerEnter2D(eng::Collider2D* other) override;
  void OnTriggerExit2D(eng::Collider2D* other) override;

  std::string Save() override;
  bool LoadRecord(const std::string& text, std::string& why) override;

 private:
  // The head's animator state and cycle point, from its animator when it has one.
  static void ReadAnimation(FlycatcherHead& h);
  static void PlayAnimation(FlycatcherHead& h);
  void StepRoutine(FlycatcherHead& head, float dt);
  void EndRoutine(FlycatcherHead& head);
  void Eat(FlycatcherHead& head);
  static BaseFighting* Victim(eng::Collider2D* other);
};

// The flycatcher's body: the fog's openings reach the plant through it.
class FlycatcherBody : public eng::MonoBehaviour, public IOpenFog {
 public:
  eng::Ref<SolidFood> flycathcer;
  void CheckFogCollision() override {
    if (SolidFood* f = flycathcer.get()) f->CheckFogCollision();
  }
  void SetOpen() override {
    if (SolidFood* f = flycathcer.get()) f->SetOpen();
  }
};

struct SolidFoodVariator {
  int hp = 10;
  float radiusWithoutGrass = 1;
  std::string undamaged, damaged;
  ANT_RECORD(SolidFoodVariator, hp, radiusWithoutGrass, undamaged, damaged)
};

class FoodGeneratorSnowdrift;

class Snowdrift : public SolidFood, public ISnowdrift {
 public:
  static constexpr int kStoneBehind = 6;
  static constexpr int kStoneInFront = 7;

  std::vector<SolidFoodVariator> variation;
  int prefabVariator = 0;
  SnowdriftType snowdriftType = SnowdriftType::Stone;
  eng::Ref<eng::GameObject> objectUnderSnow;
  std::vector<int> objectsIndexes;
  float radiusWithoutGrass = 1;
  // Who spawns a new group beneath when it is piled up again.
  eng::Ref<FoodGeneratorSnowdrift> generator;

  void Init() override;
  void Destroy() override;
  void Start() override;
  bool Damaged() const override { return healse < startHealse; }
  void AddHealth(int heal) override;
  void RestorePartly();
  void Restore();
  void ActivateObjectUnderSnow();
  void DeactivateObjectUnderSnow();
  // Takes the variant's pictures, health and grass radius.
  void ApplyVariant();

  std::string Save() override;
  bool LoadRecord(const std::string& text, std::string& why) override;
  // After its record: what lies beneath is found again (a new stone, the
  // loaded bush of the saved number, the loaded enemies under a holder).
  void AddObjectsUnderSnow(eng::GameObject* stone, eng::GameObject* bush, const std::vector<eng::GameObject*>& enemies);
};

// A bush or an enemy group's member resting under a snowdrift.
class RestsUnderSnow : public eng::MonoBehaviour, public IDropLootbox {
 public:
  bool resting = false;
  void Activate() override;
  void Deactivate() override;
};

}  // namespace game
