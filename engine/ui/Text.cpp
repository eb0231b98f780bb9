/*
 * Parses a label's text into runs, keeps them cached, and measures them for layout. runs()
 * compares its inputs with those of the last parse, setText reports a real change to the layout,
 * and Localize feeds setText from a localized string.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/CanvasSystem.h"

namespace eng::ui {

const std::vector<TextRun>& Text::runs() const {
  // The style fields are public and can change without a call to this class, so the inputs are
  // compared on each use.
  if (cached_ && cachedText_ == text_ && cachedSize_ == fontSize && cachedColor_ == color && cachedBold_ == bold &&
      cachedRich_ == richText)
    return runs_;
  if (richText) {
    runs_ = ParseRichText(text_, fontSize, color, bold);
  } else {
    runs_.clear();
    if (!text_.empty()) {
      TextRun r;
      r.text = text_;
      r.color = color;
      r.size = fontSize;
      r.bold = bold;
      runs_.push_back(std::move(r));
    }
  }
  cachedText_ = text_;
  cachedSize_ = fontSize;
  cachedColor_ = color;
  cachedBold_ = bold;
  cachedRich_ = richText;
  cached_ = true;
  return runs_;
}

void Text::setText(std::string s) {
  if (s == text_) return;
  text_ = std::move(s);
  detail::LayoutInputChanged(this);
}

LocalizeStringEvent* Text::Localize(const LocalizedString& reference) {
  auto* event = GetComponent<LocalizeStringEvent>();
  if (!event) event = gameObject()->AddComponent<LocalizeStringEvent>();
  event->StringReference = reference;
  // The listener is added once; later calls only swap the reference. It holds a Ref, so an update
  // after the label is gone does nothing.
  if (!bound_) {
    Ref<Text> self(this);
    event->AddUpdateListener([self](const std::string& s) {
      if (Text* t = self.get()) t->setText(s);
    });
    bound_ = true;
  }
  event->RefreshString();
  return event;
}

float Text::GetLayoutPreferred(int axis) const {
  auto& sys = CanvasSystem::current();
  if (axis == 0) return sys.MeasureText(*this, 0).x;
  const RectTransform* rt = rectTransform();
  // Height depends on where lines wrap, so the rectangle's width must be settled first; 0 means no
  // limit.
  float width = enableWordWrapping && rt ? rt->rect().width : 0;
  return sys.MeasureText(*this, width > 0 ? width : 0).y;
}

Vector2 Text::EstimateSize(const std::vector<TextRun>& runs, float fontSize, float maxWidth) {
  float width = 0, lineWidth = 0, lineHeight = 0, height = 0;
  bool lineHasContent = false;
  auto endLine = [&] {
    height += lineHasContent ? lineHeight : fontSize;
    width = std::max(width, lineWidth);
    lineWidth = lineHeight = 0;
    lineHasContent = false;
  };
  auto place = [&](float advance, float size) {
    // Three characters of size 20 advance 10 each: with maxWidth 25 the third wraps, giving 20 by
    // 40. An item wider than the limit is still placed, since an empty line is not ended here.
    if (maxWidth > 0 && lineHasContent && lineWidth + advance > maxWidth) endLine();
    lineWidth += advance;
    lineHeight = std::max(lineHeight, size);
    lineHasContent = true;
  };
  for (auto& r : runs) {
    if (r.isSprite) {
      place(r.size, r.size);
      continue;
    }
    for (std::size_t i = 0; i < r.text.size(); ++i) {
      unsigned char c = static_cast<unsigned char>(r.text[i]);
      if ((c & 0xC0) == 0x80) continue;  // inside a multi-byte character
      if (c == '\n') {
        // An empty line takes the run's size as its height.
        if (!lineHasContent) lineHeight = r.size;
        lineHasContent = true;
        endLine();
        continue;
      }
      place(r.size * 0.5f, r.size);
    }
  }
  if (lineHasContent) endLine();
  return {width, height};
}

}  // namespace eng::ui
