#pragma once
// Where a helper writes a text (a timer's time left, a localized label): an
// engine object plus the way to hand it the text. Writes stop once the object
// is destroyed, so a text that died with its scene is never touched.
#include <functional>
#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace game {

class TextRef {
 public:
  TextRef() = default;
  TextRef(eng::Object* owner, std::function<void(const std::string&)> set) : owner_(owner), set_(std::move(set)) {}
  // An interface text.
  TextRef(eng::ui::Text* text)  // NOLINT: a text is what callers hand over
      : owner_(text), set_([text](const std::string& s) { text->setText(s); }) {}

  void Set(const std::string& s) const {
    if (owner_ && set_) set_(s);
  }
  explicit operator bool() const { return owner_ && set_; }
  eng::Object* owner() const { return owner_.get(); }

 private:
  eng::Ref<eng::Object> owner_;
  std::function<void(const std::string&)> set_;
};

}  // namespace game
