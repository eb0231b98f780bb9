#pragma once
// A text placed in the world (floating numbers, labels over objects). The
// front end lays it out; here it is only its fields.
#include <string>

#include "engine/render/Renderer.h"

namespace eng {

enum class TextAlignment { Left, Center, Right };

class TextMesh final : public Renderer {
 public:
  TextMesh() : Renderer(Kind::Text) {}

  std::string text;
  Color color = Color::white();
  int fontSize = 0;            // 0: the front end's default size
  float characterSize = 1;     // world scale of one font pixel step
  TextAlignment alignment = TextAlignment::Left;

  bool hasContent() const override { return !text.empty(); }
};

}  // namespace eng
