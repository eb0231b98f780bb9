#pragma once
// A text label: UTF-8 text, parsed as rich text into runs the front end draws,
// with a font size, an alignment and a colour. Bound to a localized string
// (Localize), it shows that string in the selected language and follows
// language changes and changes of the string's variables.
#include <string>
#include <vector>

#include "engine/l10n/LocalizeStringEvent.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichText.h"

namespace eng::ui {

class Text : public Graphic, public ILayoutElement {
 public:
  LayoutField<float> fontSize{this, 36.0f};
  TextAnchor alignment = TextAnchor::UpperLeft;
  LayoutField<bool> richText{this, true};
  LayoutField<bool> bold{this, false};  // the whole text
  LayoutField<bool> enableWordWrapping{this, true};
  LayoutField<std::string> font{this, std::string()};  // the front end's font name; empty for its default

  const std::string& text() const { return text_; }
  void setText(std::string s);

  // The runs to draw: the text parsed with this text's size, colour and
  // boldness (or one plain run when richText is off).
  const std::vector<TextRun>& runs() const;

  // Shows the localized string from now on, through the LocalizeStringEvent
  // on this object (added when missing); returns it, for its variables.
  LocalizeStringEvent* Localize(const LocalizedString& reference);

  float GetLayoutMin(int) const override { return 0; }
  float GetLayoutPreferred(int axis) const override;
  float GetLayoutFlexible(int) const override { return -1; }

  // The headless size estimate the canvas system falls back on.
  static Vector2 EstimateSize(const std::vector<TextRun>& runs, float fontSize, float maxWidth);

 private:
  std::string text_;
  bool bound_ = false;
  mutable std::vector<TextRun> runs_;
  mutable std::string cachedText_;
  mutable float cachedSize_ = -1;
  mutable Color cachedColor_;
  mutable bool cachedBold_ = false, cachedRich_ = true, cached_ = false;
};

}  // namespace eng::ui
