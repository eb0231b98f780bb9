#pragma once
// A dropdown: a caption showing the chosen option; a click opens a list of
// the options over everything else, with a blocker behind it that closes the
// list when the player presses anywhere else.
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace eng::ui {

class Dropdown : public Selectable, public IPointerClickHandler {
 public:
  struct OptionData {
    OptionData() = default;
    explicit OptionData(std::string t, std::string img = {}) : text(std::move(t)), image(std::move(img)) {}
    std::string text;
    std::string image;  // sprite name, may be empty
  };

  std::vector<OptionData> options;
  UIEvent<int> onValueChanged;
  Ref<Text> captionText;
  Ref<Image> captionImage;

  int value() const { return value_; }
  void setValue(int v) { Set(v, true); }
  void SetValueWithoutNotify(int v) { Set(v, false); }
  void RefreshShownValue();
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(std::initializer_list<std::string> texts) { AddOptions(std::vector<std::string>(texts)); }
  void AddOptions(const std::vector<OptionData>& data);
  void ClearOptions();

  // The open list: one button per option, in option order.
  void Show();
  void Hide();
  bool IsExpanded() const { return static_cast<bool>(list_); }
  GameObject* list() const { return list_.get(); }
  std::vector<Button*> itemButtons() const;

  void OnPointerClick(PointerEventData& eventData) override;

 protected:
  void OnDisable() override;

 private:
  void Set(int v, bool sendCallback);
  Ref<GameObject> list_;
  Ref<GameObject> blocker_;
  int value_ = 0;
};

}  // namespace eng::ui
