#pragma once
// A localized text: a component bound to one localized string. While enabled
// it re-draws whenever the language changes or its string is refreshed, and
// hands the new text to its listeners (an interface text sets its content).
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/l10n/LocalizedString.h"

namespace eng {

class LocalizeStringEvent : public Behaviour {
 public:
  using UpdateListener = std::function<void(const std::string&)>;

  LocalizedString StringReference;

  // Called with the new text on every re-draw.
  void AddUpdateListener(UpdateListener fn) { onUpdateString_.push_back(std::move(fn)); }
  void ClearUpdateListeners() { onUpdateString_.clear(); }

  // Re-draws now (also while disabled, as a direct request).
  void RefreshString();
  // The text of the last re-draw.
  const std::string& text() const { return text_; }
  int refreshCount() const { return refreshCount_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Show(const std::string& text);
  void Unsubscribe();

  std::vector<UpdateListener> onUpdateString_;
  std::string text_;
  int refreshCount_ = 0;
  int stringListener_ = 0;
  int localeListener_ = 0;
};

}  // namespace eng
