#include "engine/l10n/LocalizeStringEvent.h"

#include "engine/l10n/Localization.h"

namespace eng {

void LocalizeStringEvent::RefreshString() { Show(StringReference.GetLocalizedString()); }

void LocalizeStringEvent::Show(const std::string& text) {
  text_ = text;
  ++refreshCount_;
  auto listeners = onUpdateString_;  // a listener may add others
  for (auto& fn : listeners) fn(text_);
}

void LocalizeStringEvent::OnEnable() {
  if (!stringListener_)
    stringListener_ = StringReference.AddChangedListener([this](const std::string& t) { Show(t); });
  if (!localeListener_)
    localeListener_ = Localization::Get().AddLocaleChangedListener([this] { RefreshString(); });
  // What was hidden may have missed a change of language or of a value. A
  // text given no string yet (just added, its reference set next) has
  // nothing to show and nothing missing.
  if (!StringReference.IsEmpty()) RefreshString();
}

void LocalizeStringEvent::Unsubscribe() {
  if (stringListener_) StringReference.RemoveChangedListener(stringListener_);
  stringListener_ = 0;
  if (localeListener_ && Engine::HasCurrent()) Localization::Get().RemoveLocaleChangedListener(localeListener_);
  localeListener_ = 0;
}

void LocalizeStringEvent::OnDisable() { Unsubscribe(); }
void LocalizeStringEvent::OnDestroy() { Unsubscribe(); }

}  // namespace eng
