#pragma once
// Sugar lumps hidden on the maps. A tap collects a lump for good: the player
// gets sugar, a floating text counts the lumps found of all there are, and
// the lump that completes the set pays the completion reward instead. The
// quests menu file lists the found lumps across slots and maps, so a found
// lump never shows again anywhere.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/json/Record.h"
#include "game/Common/GameEnums.h"

namespace game {

class ManagerReqest;
class SFXManager;

enum class ClickedObjectEnum : int { DEFAULT = 0, SUGAR = 1 };

// A tappable object of the scene.
class ClickedObject : public eng::MonoBehaviour {
 public:
  int index = 0;  // unique over all maps
  ClickedObjectEnum type = ClickedObjectEnum::DEFAULT;
  std::vector<std::function<void(int, eng::Vector3)>> onClicked;

  void OnMouseDown() override { Clicked(); }
  // Raises onClicked with the index and position, then removes the object.
  void Clicked();
};

// A hidden lump as authored: its number, where it lies and on which map.
struct SugarLump {
  int index = 0;
  eng::Vector2 position;
  std::string world = "Forest";
  ANT_RECORD(SugarLump, index, position, world)
};

struct PickupsTuning {
  int totalSugarCount = 12;
  int sugarFromClick = 10;
  int sugarFromComeplete = 100;
  eng::Vector3 offsetHintsText{0, 0.6f, 0};
  std::string questCollected = "Quests/SugarCollected";
  std::string questComplete = "Quests/SugarComplete";
  std::vector<SugarLump> lumps;
  ANT_RECORD(PickupsTuning, totalSugarCount, sugarFromClick, sugarFromComeplete, offsetHintsText, questCollected,
             questComplete, lumps)

  bool Validate(std::string& err) const;
  static std::string DefaultPath();
  static const PickupsTuning& Current();
  static void SetCurrent(const PickupsTuning& tuning);
  static void Reset();
};

class ClickedObjectManager : public eng::MonoBehaviour {
 public:
  int totalSugarCount = 12;
  int sugarFromClick = 10;
  int sugarFromComeplete = 100;
  eng::Vector3 offsetHintsText{0, 0.6f, 0};
  std::string questCollected, questComplete;
  std::vector<eng::Ref<ClickedObject>> objects;  // the scene's tappable objects
  eng::Ref<ManagerReqest> managerReqest;
  eng::Ref<SFXManager> sounds;  // the live sound manager when unset

  // The manager of a level, with the lumps the tuning hides on the world.
  static ClickedObjectManager* Create(ManagerReqest& hub, const PickupsTuning& tuning, World world);
  ClickedObject* AddObject(int index, ClickedObjectEnum type, eng::Vector2 position);

  void Start() override { CheckObjectOnMap(); }
  void CheckObjectOnMap();
  void CollectSugar(int index, eng::Vector3 pos);
};

}  // namespace game
