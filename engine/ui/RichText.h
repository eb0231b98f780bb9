#pragma once
// Rich text: a text with inline tags, parsed into runs of one style each that
// the front end draws in order.
//
// Tags: <color=#RRGGBB> or <color=#RRGGBBAA> (or a plain colour name), <size=N>
// in canvas units or <size=N%> of the text's font size, <b>, <voffset=Nem> (N
// times the current size upwards) or <voffset=N>, <nobr> (keep on one line),
// <sprite="Asset" index=N> and <sprite=N> (a sprite of the default asset), and
// the closing forms </color>, </size>, </b>, </voffset>, </nobr>. A closing tag
// with nothing open is dropped. Anything else between < and > stays as text.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng::ui {

struct TextRun {
  std::string text;  // UTF-8; empty for a sprite
  Color color;
  float size = 0;
  bool bold = false;
  float voffset = 0;  // upwards, in canvas units
  bool noBreak = false;
  bool isSprite = false;
  std::string spriteAsset;  // empty: the default sprite asset
  int spriteIndex = 0;
  bool operator==(const TextRun&) const = default;
};

std::vector<TextRun> ParseRichText(std::string_view text, float fontSize, Color color, bool bold = false);
// The text of the runs with every tag gone (sprites leave nothing).
std::string PlainText(const std::vector<TextRun>& runs);

}  // namespace eng::ui
