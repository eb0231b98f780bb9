#pragma once
// How the player works the order queue: a shop card orders an ant when
// pressed and keeps ordering while held (in real time, at any game speed),
// with a warning over it when it cannot; a slot's card dragged onto another
// slot merges ants of one caste or moves the slot's ants to that place.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/EventData.h"
#include "engine/ui/RectTransform.h"

namespace game {

class AntSlotManager;
class CardInGamePanels;
class ShopManager;
class ShopDragManager;

class AntButtonManager : public eng::MonoBehaviour, public eng::ui::IPointerDownHandler,
                         public eng::ui::IPointerUpHandler {
 public:
  eng::Ref<ShopManager> shopManager;
  eng::Ref<CardInGamePanels> card;
  float timer = 0;
  bool press = false;
  float timeToPress = 0.5f;
  float pressCooldown = 0.15f;
  std::string buildMoreBarracksWarning = "Build more barracks";
  std::string noAvailableSlotsWarning = "No free slot in the queue";
  std::string upgradeThisAntWarning = "Upgrade this ant to raise its limit";
  // The button's animator triggers, last at the back ("Pressed", "CantBePressed", "Selected").
  std::vector<std::string> triggers;

  void TriggerDown();
  void TriggerUp();
  void ClickCloseCart();
  void OnPointerDown(eng::ui::PointerEventData&) override { TriggerDown(); }
  void OnPointerUp(eng::ui::PointerEventData&) override { TriggerUp(); }
  void OnEnable() override { press = false; }
  void Update() override;

 private:
  void Order(bool first);
};

// The slots' rectangles, where a dropped slot card lands, and the merge or
// move it makes.
class ShopDragManager : public eng::MonoBehaviour {
 public:
  std::vector<eng::Ref<AntSlotManager>> antSlotManagers;
  std::vector<eng::Ref<eng::ui::RectTransform>> antSlotManagerRectTransform;
  float minDistanceToMagnet = 70;
  eng::Ref<ShopManager> shopManager;
  // Slots whose "ShiftTop" highlight is up.
  std::vector<bool> shiftTop;

  // The nearest other open slot within minDistanceToMagnet of (x, y), the
  // dragged slot `index` excluded, ties to the earlier slot; -1 for none.
  int NearestSlot(float x, float y, int index) const;
  void CheckCollision(float x, float y, int index);
  void ChecheSlot(int targetID, int touchID);
  void ShiftTop(float x, float y, int index);
  void OffShiftTop();
};

// The draggable card of one slot.
class DragOnDropShop : public eng::MonoBehaviour, public eng::ui::IBeginDragHandler, public eng::ui::IDragHandler,
                       public eng::ui::IEndDragHandler {
 public:
  eng::Ref<eng::ui::RectTransform> rectTransform;
  float scaleFactor = 1.15f;
  eng::Vector2 positionMaxMinX{-520, 520}, positionMaxMinY{-10, 160};
  eng::Ref<AntSlotManager> antSlotManager;
  eng::Vector2 slotPosition;
  bool hasSlotPosition = false;
  eng::Ref<ShopDragManager> shopDragManager;
  eng::Ref<eng::GameObject> cancleButton;
  eng::Ref<eng::GameObject> container;
  float canvasScale = 1;
  // The slot's own rectangle, the card's parent: drops are measured between
  // slot positions, the card's offset added to its slot's.
  eng::Ref<eng::ui::RectTransform> slotRect;

  void OnBeginDrag(eng::ui::PointerEventData& e) override;
  void OnDrag(eng::ui::PointerEventData& e) override;
  void OnEndDrag(eng::ui::PointerEventData& e) override;
  void OnDisable() override;

 private:
  bool Draggable() const;
  eng::Vector2 AmongSlots(eng::Vector2 p) const;
  void Rest();
};

}  // namespace game
