#pragma once
// The scouts' compass: the player drags a handle onto one of nine slots,
// slot 0 for no preferred direction and 1..8 for the compass directions
// around the nest. The chosen slot gives the hub the heading and the chance
// with which scouts on the surface take it when they choose a new heading.
// Opening the panel slows the game and flies the camera to the nest.
//
// The slots' art (chosen, under the handle, the flash) is kept as data.
#include <array>
#include <string>
#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "game/Common/ISceneController.h"
#include "game/Common/Link.h"

namespace game {

class InputController;
class ManagerReqest;

class PrioretyScoutManager : public eng::MonoBehaviour {
 public:
  static constexpr int kSlots = 9;
  // The heading of each slot, radians: slot 1 east, then clockwise.
  static constexpr std::array<float, kSlots> arrayOfDirections{0, 6.28f, 5.4f, 4.7f, 3.9f, 3.1f, 2.3f, 1.5f, 0.78f};

  int directionProbability = 7;  // tenths
  eng::Ref<ManagerReqest> managerReqest;
  Link<ISceneController> manager;
  eng::Ref<InputController> inputController;
  int slotIndex = 0;
  int slotIndexSelect = -1;
  std::array<eng::Vector2, kSlots> slotPosition{};
  std::array<float, kSlots> slotRotation{};
  float distanceToMagnetize = 30;
  eng::Ref<eng::Transform> zeroPoint;  // where the camera flies on opening
  std::vector<eng::Ref<eng::GameObject>> objectsForSwitch;
  std::vector<eng::Ref<eng::GameObject>> objectsForSwitchOnliEndless;
  bool endlessMode = false;
  float speedSmoothMovement = 1;
  eng::AnimationCurve slowDuwn;
  bool drag = false;

  // --- what the panel shows ---
  std::array<bool, kSlots> slotState{};     // "State": the chosen slot
  std::array<bool, kSlots> slotSelected{};  // "Selected": under the handle
  std::array<int, kSlots> warningPressed{};  // how often each slot flashed
  eng::Vector2 handlePosition;  // the handle's resting place and turn
  float handleRotation = 0;
  bool strokeShown = false;
  int panelPressed = 0;
  int buttonSounds = 0;

  // Slots on a circle of the given radius around the compass's centre,
  // slot 0 at the centre, each turned along its heading.
  void LayOutSlots(float radius);

  void Open();
  void Done();
  void ClickSlotDerection(int index);
  void OnStartDrag();
  void OnDrag(eng::Vector2 pos);
  void OnEndDrag(eng::Vector2 pos);
  void DropSlot(int index);

  std::string Save() const;
  // False with err set for a record that does not read or a slot outside
  // 0..8; nothing changes then.
  bool Load(const std::string& json, std::string* err = nullptr);

  void OnEnable() override;
  void Update() override;

 private:
  void Apply(int index);
  void PlayButton();
  float loadLastSlotIn_ = -1;
};

// The compass's handle: follows the pointer within `radius` of the centre and
// tells the manager where it is.
class DragAndDropScoutPriorety : public eng::MonoBehaviour {
 public:
  eng::Ref<PrioretyScoutManager> prioretyScoutManager;
  eng::Vector2 center;
  float radius = 90;
  float canvasScale = 1;
  eng::Vector2 position;  // the handle's anchored position
  float arrowAngle = 0;

  void OnBeginDrag();
  void OnDrag(eng::Vector2 pointerDelta);
  void OnEndDrag();
};

}  // namespace game
