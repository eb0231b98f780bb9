/*
 * Lets the player pick one of nine slots and passes its heading and probability to the hub. The
 * handle reports its position while dragged, the manager remembers which slot lies within reach,
 * and the drop settles on that slot or returns to the chosen one. Clicks, drops and the delayed
 * showing of the saved slot all go through Apply, which keeps hub, slotIndex and handle in step.
 * LayOutSlots must run before a drag, since distances are measured to the places it fills in.
 */
#include "game/UserInput/PrioretyScoutManager.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "game/Common/RecordRead.h"
#include "game/Manager/LevelSaveRecords.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Sound/SFXManager.h"
#include "game/UserInput/InputController.h"

namespace game {

namespace {
// The saved slot is shown a moment after the panel appears, once its layout stands.
constexpr float kLoadLastSlotDelay = 0.02f;
}  // namespace

// Slot 0 stays at the centre, so the loop starts at 1. With a radius of 100, slot 3 and its angle
// of 4.7 land near (-1, -100), straight below.
void PrioretyScoutManager::LayOutSlots(float radius) {
  slotPosition[0] = {};
  slotRotation[0] = 0;
  for (int i = 1; i < kSlots; ++i) {
    const float a = arrayOfDirections[static_cast<std::size_t>(i)];
    slotPosition[static_cast<std::size_t>(i)] = {radius * std::cos(a), radius * std::sin(a)};
    slotRotation[static_cast<std::size_t>(i)] = a;
  }
}

void PrioretyScoutManager::PlayButton() {
  ++buttonSounds;
  if (SFXManager* s = SFXManager::Instance().get()) s->PlaySound2D("Button");
}

// Indexes the arrays unchecked, so i must be 0 to 8. Slot 0 sends a probability of 0, which is how
// "no preference" reaches the hub; the others send directionProbability. Without a hub the panel's
// own state still changes.
void PrioretyScoutManager::Apply(int i) {
  const auto at = static_cast<std::size_t>(i);
  if (ManagerReqest* hub = managerReqest.get()) {
    hub->directionProbability = i > 0 ? directionProbability : 0;
    hub->directionScout = arrayOfDirections[at];
  }
  slotIndex = i;
  handlePosition = slotPosition[at];
  handleRotation = slotRotation[at];
}

void PrioretyScoutManager::Open() {
  if (ISceneController* m = manager.get()) m->TimeScale10procent();
  if (InputController* input = inputController.get()) {
    if (eng::Transform* zero = zeroPoint.get()) input->SmoothMoveToTargetCell(zero, speedSmoothMovement, slowDuwn);
    if (eng::Camera* cam = eng::Camera::main()) cam->orthographicSize = input->tuning.zoom.y;
    input->preventCellResetDuringTraining = true;
  }
  for (const auto& go : objectsForSwitch)
    if (go) go->SetActive(false);
  // Hidden in either mode; Done brings these back only in endless mode.
  for (const auto& go : objectsForSwitchOnliEndless)
    if (go) go->SetActive(false);
  ++panelPressed;
}

void PrioretyScoutManager::Done() {
  // Ignored during a drag, so the panel stays open and the game slowed until a later call.
  if (drag) return;
  InputController* input = inputController.get();
  if (input) input->preventCellResetDuringTraining = false;
  if (ISceneController* m = manager.get()) m->Set_1_Timescale();
  if (input) input->ClearTargetCellTransform();
  for (const auto& go : objectsForSwitch)
    if (go) go->SetActive(true);
  if (endlessMode)
    for (const auto& go : objectsForSwitchOnliEndless)
      if (go) go->SetActive(true);
  ++panelPressed;
}

// Refuses an index outside the slots. Clicking the chosen slot again still applies it, sounds and
// flashes.
void PrioretyScoutManager::ClickSlotDerection(int index) {
  if (drag || index < 0 || index >= kSlots) return;
  if (slotIndex != -1 && slotIndex != index) slotState[static_cast<std::size_t>(slotIndex)] = false;
  Apply(index);
  slotState[static_cast<std::size_t>(index)] = true;
  PlayButton();
  ++warningPressed[static_cast<std::size_t>(index)];
}

void PrioretyScoutManager::OnStartDrag() {
  strokeShown = true;
  drag = true;
  PlayButton();
  // Only the mark goes; slotIndex keeps the slot to return to if the handle is dropped in empty
  // space.
  slotState[static_cast<std::size_t>(slotIndex)] = false;
}

void PrioretyScoutManager::OnDrag(eng::Vector2 pos) {
  for (int s = 0; s < kSlots; ++s) {
    const eng::Vector2 p = slotPosition[static_cast<std::size_t>(s)];
    // The bound is strict: with a reach of 30, a handle 29 away selects the slot and one 30 away
    // does not. The first match wins, so where reaches overlap the lower slot is taken.
    if (std::hypot(p.x - pos.x, p.y - pos.y) < distanceToMagnetize) {
      if (slotIndexSelect == s) return;
      if (slotIndexSelect >= 0) slotSelected[static_cast<std::size_t>(slotIndexSelect)] = false;
      slotIndexSelect = s;
      slotSelected[static_cast<std::size_t>(s)] = true;
      return;
    }
  }
  if (slotIndexSelect >= 0) slotSelected[static_cast<std::size_t>(slotIndexSelect)] = false;
  slotIndexSelect = -1;
}

void PrioretyScoutManager::OnEndDrag(eng::Vector2 /*pos*/) {
  strokeShown = false;
  drag = false;
  if (slotIndexSelect == -1) {
    slotSelected[static_cast<std::size_t>(slotIndex)] = false;
    DropSlot(slotIndex);
  } else {
    DropSlot(slotIndexSelect);
  }
}

// Leaves the previous slot's mark alone, because OnStartDrag has already cleared it.
void PrioretyScoutManager::DropSlot(int i) {
  Apply(i);
  slotState[static_cast<std::size_t>(i)] = true;
  slotSelected[static_cast<std::size_t>(i)] = false;
  slotIndexSelect = -1;
  PlayButton();
  ++warningPressed[static_cast<std::size_t>(i)];
}

std::string PrioretyScoutManager::Save() const {
  DB::PrioretyScoutPanel r;
  r.slotIndex = slotIndex;
  return eng::json::Write(r, true);
}

bool PrioretyScoutManager::Load(const std::string& json, std::string* err) {
  DB::PrioretyScoutPanel r;
  std::string why;
  if (!DataBank::ReadSavedRecord(json, r, &why)) {
    if (err) *err = why;
    return false;
  }
  // Checked before anything is assigned, because slotIndex is later used as an array index without
  // a test.
  if (r.slotIndex < 0 || r.slotIndex >= kSlots) {
    if (err) *err = "slotIndex: " + std::to_string(r.slotIndex) + " is outside 0..8";
    return false;
  }
  slotIndex = r.slotIndex;
  ClickSlotDerection(slotIndex);
  return true;
}

void PrioretyScoutManager::OnEnable() { loadLastSlotIn_ = kLoadLastSlotDelay; }

void PrioretyScoutManager::Update() {
  if (loadLastSlotIn_ < 0) return;
  loadLastSlotIn_ -= eng::Time::deltaTime();
  // Fires once: a negative countdown means idle until the next OnEnable. At 60 frames a second
  // 0.02 falls to about 0.003, then below zero on the second frame. The slot is shown without
  // sound or flash.
  if (loadLastSlotIn_ >= 0) return;
  Apply(slotIndex);
  slotState[static_cast<std::size_t>(slotIndex)] = true;
}

// --- the handle ---------------------------------------------------------------------------------

void DragAndDropScoutPriorety::OnBeginDrag() {
  if (PrioretyScoutManager* m = prioretyScoutManager.get()) m->OnStartDrag();
}

void DragAndDropScoutPriorety::OnDrag(eng::Vector2 pointerDelta) {
  arrowAngle = std::atan2(position.y, position.x);
  if (PrioretyScoutManager* m = prioretyScoutManager.get()) m->OnDrag(position);
  // Converts the pointer's movement to canvas units: at a scale of 2, 10 pixels become 5. A scale
  // of zero or less counts as 1.
  const float k = canvasScale > 0 ? 1 / canvasScale : 1;
  eng::Vector2 p{position.x + pointerDelta.x * k, position.y + pointerDelta.y * k};
  const eng::Vector2 off{p.x - center.x, p.y - center.y};
  const float len = std::hypot(off.x, off.y);
  // Pulls a point outside the circle back to its rim in the same direction: with radius 90 around
  // the origin, (120, 160) is 200 away and becomes (54, 72).
  if (len > radius && len > 0) p = {center.x + off.x / len * radius, center.y + off.y / len * radius};
  position = p;
}

void DragAndDropScoutPriorety::OnEndDrag() {
  if (PrioretyScoutManager* m = prioretyScoutManager.get()) {
    m->OnEndDrag(position);
    // Read after the manager's OnEndDrag, whose Apply has just set the resting place of the slot
    // that was settled on.
    position = m->handlePosition;
  }
}

}  // namespace game
