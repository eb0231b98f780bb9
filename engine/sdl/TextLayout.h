#pragma once
// Lays rich-text runs out in lines: words wrap at a width (a <nobr> run keeps
// its spaces), "\n" breaks a line, inline sprites are as wide as their size,
// and each line is as tall as its largest piece. Sizes are in pixels of the
// measuring font; the caller scales canvas units to pixels first.
#include <string>
#include <vector>

#include "engine/ui/RichText.h"

namespace eng::sdl {

// What layout needs from a font.
class GlyphMetrics {
 public:
  virtual ~GlyphMetrics() = default;
  virtual int Width(const std::string& utf8, int size, bool bold) = 0;
  virtual int LineHeight(int size, bool bold) = 0;
  virtual int Ascent(int size, bool bold) = 0;
};

struct PlacedPiece {
  const ui::TextRun* run = nullptr;
  std::string text;      // empty for a sprite
  bool sprite = false;
  int size = 0;          // font pixel size
  float x = 0;           // from the line's left end
  float width = 0;
  float rise = 0;        // upwards from the baseline (voffset)
};

struct TextLine {
  std::vector<PlacedPiece> pieces;
  float width = 0;    // without trailing spaces
  float height = 0;   // line skip
  float ascent = 0;   // baseline below the line's top
};

struct TextBlock {
  std::vector<TextLine> lines;
  float width = 0, height = 0;
};

// scale turns the runs' sizes and offsets (canvas units) into pixels;
// maxWidth (pixels) wraps lines when above 0. emptySize is the font size of a
// text with no runs (its one empty line still has a height).
TextBlock LayoutText(const std::vector<ui::TextRun>& runs, float scale, float maxWidth, GlyphMetrics& metrics,
                     float emptySize);

}  // namespace eng::sdl
