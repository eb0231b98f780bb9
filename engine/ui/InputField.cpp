/*
 * Edits a line of UTF-8 text while the field has focus. Selection or a left click gives focus and
 * remembers the text, ProcessTyped applies the typed bytes, and Return, Escape, deselection or
 * disabling ends the edit through DeactivateInputField. Text changes pass through SetText, which
 * applies the limit and updates the label.
 */
#include "engine/ui/InputField.h"

#include "engine/ui/EventSystem.h"

namespace eng::ui {

// Counts the bytes that don't have the form 10xxxxxx, the continuation bytes: a two-byte "é"
// counts once.
int Utf8Length(const std::string& s) {
  int n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::string Utf8Truncate(const std::string& s, int characters) {
  int n = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    if ((c & 0xC0) != 0x80) {
      // Cuts just before the first character too many, so none is split.
      if (n == characters) return s.substr(0, i);
      ++n;
    }
  }
  return s;
}

void InputField::setCharacterLimit(int n) {
  // Zero means no limit, and negative values become zero.
  characterLimit_ = n < 0 ? 0 : n;
  if (characterLimit_ > 0 && Utf8Length(text_) > characterLimit_) SetText(text_, true);
}

void InputField::SetText(std::string s, bool sendCallback) {
  if (characterLimit_ > 0) s = Utf8Truncate(s, characterLimit_);
  // Unchanged text causes no callback.
  if (s == text_) return;
  text_ = std::move(s);
  UpdateLabel();
  if (sendCallback) onValueChanged.Invoke(text_);
}

void InputField::UpdateLabel() {
  if (Text* t = textComponent.get()) t->setText(text_);
  if (Graphic* p = placeholder.get()) p->setEnabled(text_.empty());
}

void InputField::ActivateInputField() {
  if (focused_ || !isActiveAndEnabled() || !IsInteractable()) return;
  // Set before Select(), so an OnSelect that leads back here returns at once.
  focused_ = true;
  original_ = text_;
  if (EventSystem::current().currentSelectedGameObject() != gameObject()) Select();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared before the callback, so ending the edit again from inside it does nothing.
  focused_ = false;
  onEndEdit.Invoke(text_);
}

void InputField::ProcessTyped(const std::string& utf8) {
  if (!focused_) return;
  // Works on a copy, so a whole batch of input gives at most one onValueChanged.
  std::string t = text_;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    if (c == '\b') {
      // Drop the whole last character, however many bytes it has.
      while (!t.empty() && (static_cast<unsigned char>(t.back()) & 0xC0) == 0x80) t.pop_back();
      if (!t.empty()) t.pop_back();
    } else if (c == '\n' || c == '\r') {
      SetText(t, true);
      DeactivateInputField();
      return;
    } else if (c == 0x1b) {
      SetText(original_, true);
      DeactivateInputField();
      return;
    } else if (c < 0x20 || c == 0x7f) {
      continue;
    } else {
      std::size_t len = 1;
      if ((c & 0xE0) == 0xC0)
        len = 2;
      else if ((c & 0xF0) == 0xE0)
        len = 3;
      else if ((c & 0xF8) == 0xF0)
        len = 4;
      if (i + len > utf8.size()) break;  // a cut-off character
      // At the limit the character is dropped, but its bytes are still skipped.
      if (characterLimit_ == 0 || Utf8Length(t) < characterLimit_) t.append(utf8, i, len);
      i += len - 1;
    }
  }
  SetText(t, true);
}

void InputField::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  ActivateInputField();
}

void InputField::OnSelect(BaseEventData& e) {
  Selectable::OnSelect(e);
  ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& e) {
  DeactivateInputField();
  Selectable::OnDeselect(e);
}

void InputField::OnDisable() {
  DeactivateInputField();
  Selectable::OnDisable();
}

}  // namespace eng::ui
