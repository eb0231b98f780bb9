#pragma once
// Pictures drawn in code: an RGBA pixel buffer and a painter that fills
// smooth shapes into it. Placeholder art is made with these, by the engine
// for its own interface pieces and by whoever registers recipes for more.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

// Pixels as 8-bit RGBA, row by row from the top (the order image files use).
struct Pixmap {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;

  Pixmap() = default;
  Pixmap(int w, int h) : width(w), height(h), rgba(static_cast<std::size_t>(w) * h * 4, 0) {}
  bool empty() const { return width <= 0 || height <= 0; }
  // 0xRRGGBBAA; out of range reads transparent.
  uint32_t at(int x, int y) const;
  uint8_t alphaAt(int x, int y) const { return static_cast<uint8_t>(at(x, y) & 0xff); }
  // Pixels whose alpha is above the threshold.
  int CountOpaque(uint8_t threshold = 0) const;
};

// Shapes are tested at 4 x 4 points per pixel, so edges come out smooth at
// the small sizes sprites are shown at. Coordinates are pixels, y down; each
// shape is blended over what is already there.
class Painter {
 public:
  Painter(int w, int h) : pm_(w, h) {}
  explicit Painter(Pixmap pm) : pm_(std::move(pm)) {}
  int w() const { return pm_.width; }
  int h() const { return pm_.height; }
  Pixmap take() { return std::move(pm_); }

  // Blends c over every pixel of the box by the share of it that inside(x, y) covers.
  template <class F>
  void Shape(Color c, float x0, float y0, float x1, float y1, F inside) {
    int ix0 = std::max(0, static_cast<int>(std::floor(x0))), iy0 = std::max(0, static_cast<int>(std::floor(y0)));
    int ix1 = std::min(w() - 1, static_cast<int>(std::ceil(x1))), iy1 = std::min(h() - 1, static_cast<int>(std::ceil(y1)));
    for (int y = iy0; y <= iy1; ++y)
      for (int x = ix0; x <= ix1; ++x) {
        int hits = 0;
        for (int sy = 0; sy < 4; ++sy)
          for (int sx = 0; sx < 4; ++sx) hits += inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4);
        if (hits) Blend(x, y, c, hits / 16.0f);
      }
  }

  void Fill(Color c);
  void Ellipse(Color c, float cx, float cy, float rx, float ry, float angleDeg = 0);
  void Circle(Color c, float cx, float cy, float r) { Ellipse(c, cx, cy, r, r); }
  void Ring(Color c, float cx, float cy, float r, float width);
  void RoundRect(Color c, float x0, float y0, float x1, float y1, float radius);
  // A line with round ends.
  void Line(Color c, float ax, float ay, float bx, float by, float width);
  // Any simple polygon (even-odd rule).
  void Polygon(Color c, std::initializer_list<Vector2> points);
  // Multiplies the colour of every pixel by 1 + amount x noise, noise in [-1, 1].
  void Grain(uint32_t seed, float amount);
  // Keeps the shape (alpha) and the light and shade, drops the hue: for tinting.
  void Whiten();

  // Stable noise in [0, 1] for a seed and a point.
  static float Noise(uint32_t seed, int x, int y);
  static Color Shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
  static Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }
  // Hue 0..1 (wrapping), saturation and value 0..1.
  static Color Hsv(float h, float s, float v);

 private:
  uint8_t* px(int x, int y) { return &pm_.rgba[(static_cast<std::size_t>(y) * w() + x) * 4]; }
  void Blend(int x, int y, Color c, float coverage);
  Pixmap pm_;
};

}  // namespace eng
