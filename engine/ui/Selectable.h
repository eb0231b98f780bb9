#pragma once
// Widgets the player presses: the shared selectable base (interactable flag,
// colour tint per state), the button, the toggle with its group, and the slider.
#include <vector>

#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIEvent.h"

namespace eng::ui {

struct ColorBlock {
  Color normalColor{1, 1, 1, 1};
  Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1};
  Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1};
  Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5f};
  float colorMultiplier = 1;
};

class Selectable : public Behaviour,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class SelectionState { Normal, Highlighted, Pressed, Selected, Disabled };

  Selectable();

  Transition transition = Transition::ColorTint;
  ColorBlock colors;
  // Tinted by the state; defaults to the graphic on the same object.
  Ref<Graphic> targetGraphic;

  bool interactable() const { return interactable_; }
  void setInteractable(bool v);
  // Interactable, and no canvas group above forbids it.
  bool IsInteractable() const;
  SelectionState currentSelectionState() const;
  bool IsPressed() const;
  void Select();
  RectTransform* rectTransform() { return EnsureRectTransform(gameObject()); }

  // Puts the state's tint on the target graphic (the canvas system calls it
  // each frame, so a canvas group changing shows at once).
  void UpdateVisualState();

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerEnter(PointerEventData& eventData) override;
  void OnPointerExit(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  bool interactable_ = true;
  bool pointerInside_ = false;
  bool pointerDown_ = false;
  bool hasSelection_ = false;
};

class Button : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<> onClick;
  // A click as the pointer would give it: nothing when the button is inactive
  // or not interactable. (onClick.Invoke() calls the listeners regardless.)
  void Click();
  void OnPointerClick(PointerEventData& eventData) override;
};

class Toggle;

// Keeps at most one of its toggles on (exactly one unless allowSwitchOff).
class ToggleGroup : public Behaviour {
 public:
  bool allowSwitchOff = false;

  void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  Toggle* GetFirstActiveToggle() const;
  void SetAllTogglesOff(bool sendCallback = true);
  // Without allowSwitchOff, turns the first toggle on when none is.
  void EnsureValidState();

 protected:
  void OnEnable() override { EnsureValidState(); }
  void Start() override { EnsureValidState(); }

 private:
  std::vector<Ref<Toggle>> toggles_;
};

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<bool> onValueChanged;
  // Shown while on (its tint alpha 1, else 0).
  Ref<Graphic> graphic;

  bool isOn() const { return isOn_; }
  void setIsOn(bool v) { Set(v, true); }
  void SetIsOnWithoutNotify(bool v) { Set(v, false); }
  ToggleGroup* group() const { return group_.get(); }
  void setGroup(ToggleGroup* g);

  void OnPointerClick(PointerEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ToggleGroup;
  void Set(bool value, bool sendCallback);
  void SetGroupMembership(ToggleGroup* g, bool setMemberValue);
  void PlayEffect();
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  UIEvent<float> onValueChanged;
  // The fill stretches from the start to the value; the handle sits at the value.
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;

  float minValue() const { return minValue_; }
  void setMinValue(float v);
  float maxValue() const { return maxValue_; }
  void setMaxValue(float v);
  // Values round to whole numbers (halves to the even neighbour).
  bool wholeNumbers() const { return wholeNumbers_; }
  void setWholeNumbers(bool v);

  float value() const { return value_; }
  void setValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  float normalizedValue() const;
  void setNormalizedValue(float v);

  void OnPointerDown(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override;

 protected:
  void OnEnable() override;

 private:
  void Set(float input, bool sendCallback);
  float ClampValue(float input) const;
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& eventData);
  bool MayDrag(const PointerEventData& eventData) const;
  int axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
  bool reverseValue() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  float value_ = 0;
  Vector2 offset_;
};

}  // namespace eng::ui
