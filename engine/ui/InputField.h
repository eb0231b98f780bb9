#pragma once
// A one-line text entry. Pressing it selects it and starts editing; typed text
// (EventSystem::TypeText) is appended up to the character limit; Enter ends the
// edit, Escape ends it and puts back the text it started with, and so does
// selecting something else (keeping the text).
#include <string>

#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace eng::ui {

class InputField : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onEndEdit;
  // Shows the text; the placeholder shows instead while the text is empty.
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;

  const std::string& text() const { return text_; }
  void setText(const std::string& s) { SetText(s, true); }
  void SetTextWithoutNotify(const std::string& s) { SetText(s, false); }
  // In characters (not bytes); 0 is no limit.
  int characterLimit() const { return characterLimit_; }
  void setCharacterLimit(int n);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();
  // Typed text while focused: '\b' erases the last character, '\n' or '\r'
  // ends the edit, '\x1b' cancels it; other control characters are ignored.
  void ProcessTyped(const std::string& utf8);

  void OnPointerClick(PointerEventData& eventData) override;
  void OnSelect(BaseEventData& eventData) override;
  void OnDeselect(BaseEventData& eventData) override;

 protected:
  void OnEnable() override { UpdateLabel(); }
  void OnDisable() override;

 private:
  void SetText(std::string s, bool sendCallback);
  void UpdateLabel();
  std::string text_;
  std::string original_;
  int characterLimit_ = 0;
  bool focused_ = false;
};

// UTF-8 helpers the field uses, exposed for callers that count the same way.
int Utf8Length(const std::string& s);
std::string Utf8Truncate(const std::string& s, int characters);

}  // namespace eng::ui
