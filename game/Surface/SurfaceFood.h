#pragma once
// The food lying on the surface that foragers bite and carry home: the base
// every kind shares (`BaseFood`), food items that grow through stages, are
// bitten down and rot away (`Food`, `FallingFood`), and bushes that are eaten
// bare and grow back (`Bush`). Each is a child of the object tagged "point",
// stands at depth z = y, and keeps its occupied spot in the way-point
// system until it is gone.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Renderer.h"
#include "game/Common/IDropLootbox.h"
#include "game/Common/IFood.h"
#include "game/Common/ISaveble.h"
#include "game/Common/ISurfaceServices.h"
#include "game/Surface/FoodRecords.h"
#include "game/Surface/SurfaceTuning.h"

namespace game {

class ManagerReqest;

class BaseFood : public eng::MonoBehaviour, public IFood, public ISaveble {
 public:
  int hp = 0;
  std::vector<eng::Vector3> PosPointToHome;
  int index = 0;
  int foodPrefabIndex = 0;
  bool isBuildingDrop = false;
  eng::Ref<ManagerReqest> hub;  // the way-point system, the object indices, the routes
  eng::Ref<eng::SpriteRenderer> spriteRenderer;
  eng::Ref<eng::Animator> animator;  // "Grow", "Damaged", "FirstTime"; none in a bare test object
  std::string shownSprite;  // the name last shown

  // --- what the ants see ---
  std::vector<eng::Vector3> ReturnPosPointToHome() const override { return PosPointToHome; }
  bool IsBuildingDrop() const override { return isBuildingDrop; }
  eng::Vector3 Position() const override;

  int GetIndex() const { return index; }
  int GetHealse() const { return hp; }
  void HealthMultiplier(float m) { hp = static_cast<int>(static_cast<float>(hp) * m); }
  // True once bitten to nothing or rotten away: it takes no more bites.
  bool Gone() const { return gone_; }

  void SaveBase(DB::FoodDB& r) const;
  void LoadBase(const DB::FoodDB& r);

  // Takes its record back; false with `why` naming the field when the
  // record is refused, and then nothing has changed. The world load stops
  // at a refused record; Load only logs it.
  virtual bool LoadRecord(const std::string& text, std::string& why) = 0;
  void Load(const std::string& text) final;

  // Marks a spawner's new item: its look starts with the appearing clip.
  void SetFirstTime();
  void FireTrigger(const char* trigger);

 protected:
  IFoodPointSystem* Points() const;
  // Asks the way-point system for the way home from here.
  void AskPathHome();
  int FreshIndex() const;
  // Frees the spot and destroys the object.
  void Vanish();
  void ShowSprite(const std::string& sprite);

  bool gone_ = false;
};

class Food : public BaseFood, public IQueenOfFieldsFood {
 public:
  float foodRottenKoff = 0.5f;
  int foodType = 0;
  int beforeStartRottenReload = 120;
  eng::Ref<eng::BoxCollider2D> collider;
  std::vector<FoodLook> variation;
  std::vector<FoodStage> size;
  bool height = true;
  int stageNumber = 0;
  int rottenNumber = 0;
  int beatNumber = 0;
  float stepTimer = 0;
  float rottenTimer = 0;
  float beforeStartRottenTimer = 0;
  int maxhealse = 0;
  bool nonChangeableVariation = false;  // nonСhangeableМariation
  int prefabVariator = 0;

  void ApplyTemplate(const FoodTemplate& t);
  // Right after creation: look, index, stage values, collider, sprite.
  void Init();
  void Start() override;
  void Update() override;

  int TakeFood(int damage) override;
  int CheckEatType() const override { return foodType; }
  virtual void UpLvl(int lvl);
  void ApplyQuuenOfFields(float m) override;
  void SetHP(int value) { hp = value; }
  void CheckSprite();

  std::string Save() override;
  bool LoadRecord(const std::string& text, std::string& why) override;

 protected:
  void NewStageValues();
  void SetCollider();
  void Grow();
  void Rot();
  void SaveFood(DB::FoodDB& r) const;
  // False (with `why` naming the field) when an index lies outside the
  // template's tables; nothing is changed then.
  bool LoadFood(const DB::FoodDB& r, std::string& why);
};

// A food item that falls from above until it reaches posY.
class FallingFood : public Food {
 public:
  float dropSpeed = 0.5f;
  bool dropBool = false;
  float posY = 0;

  void Start() override;
  void Update() override;
  void UpLvl(int lvl) override;
  std::string Save() override;
  bool LoadRecord(const std::string& text, std::string& why) override;
};

class Bush : public BaseFood, public IQueenOfFieldsFood {
 public:
  int maxHealse = 0;
  int foodType = 0;
  float timeGrowth = 0;
  float timerGrowthReload = 0;
  eng::Ref<eng::CircleCollider2D> circleCollider;
  int growthCounter = 0;
  int prefabVariator = 0;
  eng::Vector2Int timerReload{60, 120};
  std::vector<BushLook> variation;
  std::vector<BushStage> stage;

  void ApplyTemplate(const BushTemplate& t);
  virtual void Init();
  virtual void UpLvl(int lvl);
  void Start() override;
  void Update() override;
  int TakeFood(int damage) override;
  int CheckEatType() const override { return foodType; }
  void ApplyQuuenOfFields(float m) override;
  void UpdateSprite();
  int LastStage() const { return static_cast<int>(stage.size()) - 1; }

  std::string Save() override;
  bool LoadRecord(const std::string& text, std::string& why) override;

 protected:
  virtual void Growth();
  virtual void Reload();
  void SetColliderEnabled(bool on);
};

// A bush that a snowdrift can bury: while buried it rests behind the snow,
// takes no bites and does not grow; its decoration follows its look.
class SquatBush : public Bush, public IDropLootbox {
 public:
  static constexpr int kOrderBuried = 6;
  static constexpr int kOrderFree = 7;

  eng::Ref<eng::SpriteRenderer> decorSpriteRenderer;
  std::vector<std::string> decorSprites;  // one per look

  void Init() override;
  void UpLvl(int lvl) override;
  bool LoadRecord(const std::string& text, std::string& why) override;
  void Deactivate() override;
  void Activate() override;
  bool Buried() const { return buried_; }

 protected:
  void Growth() override;
  void Reload() override;

 private:
  // The contact circle of the current stage.
  void FitCollider();
  void ShowDecor();
  bool buried_ = false;
};

}  // namespace game
