/*
 * Splits rich text into tokens, then packs them greedily into lines with the positions and heights
 * a drawer needs. A word is measured whole before any of it is placed, and spaces wait in a
 * pending list until a word follows, so a wrap can still drop them. The placed pieces point into
 * the caller's runs, which must therefore outlive the returned block.
 */
#include "engine/sdl/TextLayout.h"

#include <algorithm>
#include <cmath>

namespace eng::sdl {
namespace {

struct Token {
  enum Kind { Glyphs, Space, Newline, Sprite } kind;
  const ui::TextRun* run;
  std::string text;
};

// Rounds to the nearest pixel but never below 1, so 12 at scale 0.04 (0.48) still gives size 1.
int PixelSize(float size, float scale) { return std::max(1, static_cast<int>(std::lround(size * scale))); }

}  // namespace

TextBlock LayoutText(const std::vector<ui::TextRun>& runs, float scale, float maxWidth, GlyphMetrics& metrics,
                     float emptySize) {
  // 1. Tokens: sprites, line breaks, breakable spaces, and everything else.
  std::vector<Token> tokens;
  for (const ui::TextRun& run : runs) {
    if (run.isSprite) {
      tokens.push_back({Token::Sprite, &run, {}});
      continue;
    }
    std::string cur;
    auto flush = [&] {
      if (!cur.empty()) tokens.push_back({Token::Glyphs, &run, std::move(cur)});
      cur.clear();
    };
    for (char c : run.text) {
      if (c == '\n') {
        flush();
        tokens.push_back({Token::Newline, &run, {}});
      } else if (c == ' ' && !run.noBreak) {
        flush();
        tokens.push_back({Token::Space, &run, " "});
      } else if (c != '\r') {
        cur += c;
      }
    }
    // The end of a run is no word boundary: "ab" and "cd" from two adjacent runs become two glyph
    // tokens, which the word loop below joins into one word.
    flush();
  }

  TextBlock block;
  TextLine line;
  const ui::TextRun* lastRun = runs.empty() ? nullptr : &runs.back();
  auto measure = [&](const Token& t, int& size) -> float {
    size = PixelSize(t.run->size, scale);
    if (t.kind == Token::Sprite) return static_cast<float>(size);
    return static_cast<float>(metrics.Width(t.text, size, t.run->bold));
  };
  auto grow = [&](TextLine& l, const ui::TextRun* run) {
    int size = PixelSize(run ? run->size : emptySize, scale);
    bool bold = run && run->bold;
    l.height = std::max(l.height, static_cast<float>(metrics.LineHeight(size, bold)));
    l.ascent = std::max(l.ascent, static_cast<float>(metrics.Ascent(size, bold)));
  };
  auto finish = [&](const ui::TextRun* sizeRun) {
    // A line without pieces takes its height from the given run, or from emptySize when there is
    // none, so blank lines still take up room.
    if (line.pieces.empty()) grow(line, sizeRun);
    block.width = std::max(block.width, line.width);
    block.height += line.height;
    block.lines.push_back(std::move(line));
    line = TextLine{};
  };

  // 2. Greedy lines: a word that does not fit starts a new line; the spaces
  // before it are dropped there.
  float x = 0;
  std::vector<PlacedPiece> pendingSpaces;
  float pendingWidth = 0;
  std::size_t i = 0;
  while (i < tokens.size()) {
    const Token& t = tokens[i];
    if (t.kind == Token::Newline) {
      finish(t.run);
      x = 0;
      pendingSpaces.clear();
      pendingWidth = 0;
      ++i;
      continue;
    }
    if (t.kind == Token::Space) {
      int size = 0;
      float w = measure(t, size);
      pendingSpaces.push_back({t.run, t.text, false, size, 0, w, t.run->voffset * scale});
      pendingWidth += w;
      ++i;
      continue;
    }
    // A word: glyph and sprite tokens up to the next space or break.
    std::vector<PlacedPiece> word;
    float wordWidth = 0;
    for (; i < tokens.size() && (tokens[i].kind == Token::Glyphs || tokens[i].kind == Token::Sprite); ++i) {
      int size = 0;
      float w = measure(tokens[i], size);
      word.push_back({tokens[i].run, tokens[i].text, tokens[i].kind == Token::Sprite, size, 0, w,
                      tokens[i].run->voffset * scale});
      wordWidth += w;
    }
    // Half a pixel of excess is tolerated: at a limit of 100, a total of 100.4 stays and 101
    // wraps. A line with no pieces never wraps, so a word wider than the limit overflows instead
    // of leaving an empty line above it.
    if (maxWidth > 0 && !line.pieces.empty() && x + pendingWidth + wordWidth > maxWidth + 0.5f) {
      finish(word.front().run);
      x = 0;
      pendingSpaces.clear();
      pendingWidth = 0;
    }
    for (auto& s : pendingSpaces) {
      s.x = x;
      x += s.width;
      grow(line, s.run);
      line.pieces.push_back(std::move(s));
    }
    pendingSpaces.clear();
    pendingWidth = 0;
    for (auto& p : word) {
      p.x = x;
      x += p.width;
      grow(line, p.run);
      line.pieces.push_back(std::move(p));
    }
    line.width = x;
  }
  // Closes the last line even when it is empty, so the block has at least one line and a text
  // ending in a break gets a blank one.
  finish(lastRun);
  return block;
}

}  // namespace eng::sdl
