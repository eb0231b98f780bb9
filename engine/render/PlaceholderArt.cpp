#include "engine/render/PlaceholderArt.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <fstream>
#include <initializer_list>

#include "engine/render/Sprite.h"

namespace eng {

uint32_t Pixmap::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  const uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

int Pixmap::CountOpaque(uint8_t threshold) const {
  int n = 0;
  for (std::size_t i = 3; i < rgba.size(); i += 4) n += rgba[i] > threshold;
  return n;
}

namespace PlaceholderArt {
namespace {

constexpr float kPi = 3.14159265358979f;

// --- drawing ------------------------------------------------------------------

// Shapes are tested at 4 x 4 points per pixel, so edges come out smooth at
// the small sizes the game shows them. Coordinates are pixels, y down.
class Painter {
 public:
  Painter(int w, int h) : pm_(w, h) {}
  explicit Painter(Pixmap pm) : pm_(std::move(pm)) {}
  int w() const { return pm_.width; }
  int h() const { return pm_.height; }
  Pixmap take() { return std::move(pm_); }

  // Blends c over every pixel by the share of it that inside() covers, within the box.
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

  void Fill(Color c) {
    for (int y = 0; y < h(); ++y)
      for (int x = 0; x < w(); ++x) Blend(x, y, c, 1);
  }

  void Ellipse(Color c, float cx, float cy, float rx, float ry, float angleDeg = 0) {
    float ca = std::cos(angleDeg * kPi / 180), sa = std::sin(angleDeg * kPi / 180);
    float r = std::max(rx, ry);
    Shape(c, cx - r, cy - r, cx + r, cy + r, [=](float x, float y) {
      float dx = x - cx, dy = y - cy;
      float u = dx * ca + dy * sa, v = -dx * sa + dy * ca;
      return (u * u) / (rx * rx) + (v * v) / (ry * ry) <= 1;
    });
  }
  void Circle(Color c, float cx, float cy, float r) { Ellipse(c, cx, cy, r, r); }
  void Ring(Color c, float cx, float cy, float r, float width) {
    Shape(c, cx - r, cy - r, cx + r, cy + r, [=](float x, float y) {
      float d = std::hypot(x - cx, y - cy);
      return d <= r && d >= r - width;
    });
  }

  void RoundRect(Color c, float x0, float y0, float x1, float y1, float radius) {
    Shape(c, x0, y0, x1, y1, [=](float x, float y) {
      if (x < x0 || x > x1 || y < y0 || y > y1) return false;
      float qx = std::max({x0 + radius - x, 0.f, x - (x1 - radius)});
      float qy = std::max({y0 + radius - y, 0.f, y - (y1 - radius)});
      return qx * qx + qy * qy <= radius * radius;
    });
  }

  // A line with round ends.
  void Line(Color c, float ax, float ay, float bx, float by, float width) {
    float r = width / 2;
    float dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
    Shape(c, std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r,
          [=](float x, float y) {
            float t = len2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.f, 1.f) : 0;
            float px = ax + t * dx - x, py = ay + t * dy - y;
            return px * px + py * py <= r * r;
          });
  }

  // Any simple polygon (even-odd rule).
  void Polygon(Color c, std::initializer_list<Vector2> points) {
    std::vector<Vector2> p(points);
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (auto& v : p) {
      x0 = std::min(x0, v.x), y0 = std::min(y0, v.y), x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
    }
    Shape(c, x0, y0, x1, y1, [&](float x, float y) {
      bool in = false;
      for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        if ((p[i].y > y) != (p[j].y > y) && x < (p[j].x - p[i].x) * (y - p[i].y) / (p[j].y - p[i].y) + p[i].x) in = !in;
      return in;
    });
  }

  // Multiplies the colour of every painted pixel by 1 + amount x noise, noise in [-1, 1].
  void Grain(uint32_t seed, float amount) {
    for (int y = 0; y < h(); ++y)
      for (int x = 0; x < w(); ++x) {
        uint8_t* p = px(x, y);
        float n = Noise(seed, x, y) * 2 - 1;
        for (int k = 0; k < 3; ++k) p[k] = ToByte(p[k] / 255.0f * (1 + amount * n));
      }
  }

  // Keeps the shape (alpha) and the light and shade, drops the hue: for tinting.
  void Whiten() {
    for (int y = 0; y < h(); ++y)
      for (int x = 0; x < w(); ++x) {
        uint8_t* p = px(x, y);
        float l = (0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2]) / 255;
        uint8_t v = ToByte(0.75f + 0.25f * std::min(1.f, l * 1.6f));
        p[0] = p[1] = p[2] = v;
      }
  }

  static float Noise(uint32_t seed, int x, int y) {
    uint32_t hsh = seed ^ (static_cast<uint32_t>(x) * 0x9E3779B1u) ^ (static_cast<uint32_t>(y) * 0x85EBCA77u);
    hsh ^= hsh >> 15;
    hsh *= 0x2C1B3C6Du;
    hsh ^= hsh >> 12;
    hsh *= 0x297A2D39u;
    hsh ^= hsh >> 15;
    return (hsh & 0xffffff) / static_cast<float>(0xffffff);
  }

 private:
  static uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }
  uint8_t* px(int x, int y) { return &pm_.rgba[(static_cast<std::size_t>(y) * w() + x) * 4]; }
  void Blend(int x, int y, Color c, float coverage) {
    uint8_t* p = px(x, y);
    float a = std::clamp(c.a, 0.f, 1.f) * coverage;
    float da = p[3] / 255.0f;
    float oa = a + da * (1 - a);
    if (oa <= 0) return;
    float src[3] = {c.r, c.g, c.b};
    for (int k = 0; k < 3; ++k) p[k] = ToByte((std::clamp(src[k], 0.f, 1.f) * a + p[k] / 255.0f * da * (1 - a)) / oa);
    p[3] = ToByte(oa);
  }
  Pixmap pm_;
};

Color Shade(Color c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }
Color WithAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// Hue 0..1, saturation and value 0..1.
Color Hsv(float h, float s, float v) {
  h = (h - std::floor(h)) * 6;
  int i = static_cast<int>(h) % 6;
  float f = h - std::floor(h), p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  switch (i) {
    case 0: return {v, t, p};
    case 1: return {q, v, p};
    case 2: return {p, v, t};
    case 3: return {p, q, v};
    case 4: return {t, p, v};
    default: return {v, p, q};
  }
}

const Color kOutline{0.10f, 0.07f, 0.05f, 1};

// --- the pictures (64 x 64 unless said) -----------------------------------------------

Pixmap DrawSoil(uint32_t seed) {
  Painter p(64, 64);
  p.Fill({0.40f, 0.27f, 0.16f, 1});
  p.Grain(seed, 0.18f);
  // Pebbles kept off the edges, so tiles meet without seams.
  for (int i = 0; i < 6; ++i) {
    float x = 8 + Painter::Noise(seed, i, 1) * 48, y = 8 + Painter::Noise(seed, i, 2) * 48;
    float r = 1.5f + Painter::Noise(seed, i, 3) * 2.5f;
    p.Circle({0.30f, 0.20f, 0.12f, 1}, x, y, r + 0.8f);
    p.Circle({0.55f, 0.42f, 0.30f, 1}, x - 0.4f, y - 0.4f, r);
  }
  return p.take();
}

Pixmap DrawFloor(uint32_t seed) {
  Painter p(64, 64);
  p.Fill({0.66f, 0.52f, 0.36f, 1});
  p.Grain(seed, 0.10f);
  for (int i = 0; i < 14; ++i)
    p.Circle({0.52f, 0.39f, 0.26f, 0.8f}, 4 + Painter::Noise(seed, i, 7) * 56, 4 + Painter::Noise(seed, i, 8) * 56, 1.2f);
  return p.take();
}

Pixmap DrawStone(uint32_t seed) {
  Painter p(64, 64);
  p.Fill({0.44f, 0.44f, 0.47f, 1});
  p.Grain(seed, 0.12f);
  p.Polygon({0.55f, 0.55f, 0.58f, 1}, {{6, 10}, {30, 4}, {40, 22}, {18, 30}});
  p.Polygon({0.36f, 0.36f, 0.39f, 1}, {{34, 36}, {58, 30}, {60, 56}, {38, 60}});
  p.Line({0.25f, 0.25f, 0.28f, 1}, 10, 44, 26, 36, 1.6f);
  p.Line({0.25f, 0.25f, 0.28f, 1}, 26, 36, 30, 52, 1.6f);
  p.Line({0.25f, 0.25f, 0.28f, 1}, 44, 8, 52, 20, 1.6f);
  return p.take();
}

Pixmap DrawWall(uint32_t seed) {
  // A tunnel's edge: packed dark soil at the top, fading into the opening below.
  Painter p(64, 64);
  p.Shape({0.27f, 0.18f, 0.10f, 1}, 0, 0, 64, 40, [&](float x, float y) {
    float edge = 24 + 5 * std::sin(x * 0.35f + (seed % 7)) + 3 * std::sin(x * 0.9f + (seed % 5));
    return y <= edge;
  });
  p.Shape({0.45f, 0.31f, 0.18f, 1}, 0, 0, 64, 40, [&](float x, float y) {
    float edge = 24 + 5 * std::sin(x * 0.35f + (seed % 7)) + 3 * std::sin(x * 0.9f + (seed % 5));
    return y > edge - 3 && y <= edge;
  });
  return p.take();
}

Pixmap DrawRoom(const std::vector<std::string>& words, uint32_t seed) {
  auto has = [&](std::string_view k) {
    return std::any_of(words.begin(), words.end(), [&](const std::string& w) { return w.starts_with(k); });
  };
  Color base{0.62f, 0.50f, 0.34f, 1};
  if (has("food") || has("stock") || has("store") || has("warehouse")) base = {0.45f, 0.60f, 0.30f, 1};
  if (has("chitin") || has("scales")) base = {0.35f, 0.48f, 0.58f, 1};
  if (has("barrack")) base = {0.66f, 0.30f, 0.24f, 1};
  if (has("tank")) base = {0.46f, 0.30f, 0.60f, 1};
  if (has("workshop")) base = {0.42f, 0.44f, 0.52f, 1};
  if (has("queen")) base = {0.70f, 0.52f, 0.18f, 1};
  Painter p(64, 64);
  p.RoundRect(Shade(base, 0.55f), 2, 2, 62, 62, 10);
  p.RoundRect(base, 5, 5, 59, 59, 8);
  for (int i = 0; i < 3; ++i) p.Line(Shade(base, 0.8f), 10, 18 + i * 14.f, 54, 18 + i * 14.f, 2);
  p.Grain(seed, 0.06f);
  return p.take();
}

Pixmap DrawHeap(uint32_t seed) {
  Painter p(64, 64);
  p.Ellipse({0.30f, 0.20f, 0.12f, 1}, 32, 50, 28, 16);
  p.Ellipse({0.46f, 0.32f, 0.19f, 1}, 32, 48, 25, 14);
  p.Ellipse({0.55f, 0.40f, 0.26f, 1}, 26, 42, 10, 6);
  p.Grain(seed, 0.12f);
  return p.take();
}

// A see-through square with a firmer rim, coloured by the state its name gives.
Pixmap DrawOverlay(const std::vector<std::string>& words) {
  auto has = [&](std::string_view k) {
    return std::any_of(words.begin(), words.end(), [&](const std::string& w) { return w.starts_with(k); });
  };
  Color c{1, 1, 1, 1};
  if (has("place") || has("own") || has("candidate")) c = {0.35f, 0.90f, 0.35f, 1};
  if (has("order") || has("frame")) c = {1, 0.85f, 0.25f, 1};
  if (has("mark")) c = {1, 0.55f, 0.15f, 1};
  if (has("delete") || has("remove")) c = {0.95f, 0.25f, 0.2f, 1};
  Painter p(64, 64);
  p.RoundRect(WithAlpha(c, 0.85f), 1, 1, 63, 63, 6);
  Pixmap pm = p.take();
  // Hollow it out: the middle keeps a light wash of the colour.
  for (int y = 5; y < 59; ++y)
    for (int x = 5; x < 59; ++x) pm.rgba[(static_cast<std::size_t>(y) * 64 + x) * 4 + 3] = 64;
  return pm;
}

Pixmap DrawFog() {
  Painter p(64, 64);
  p.Fill({0.05f, 0.06f, 0.09f, 0.88f});
  return p.take();
}

Pixmap DrawEgg() {
  Painter p(64, 64);
  p.Ellipse(Shade({0.93f, 0.90f, 0.78f, 1}, 0.7f), 32, 33, 17, 25);
  p.Ellipse({0.96f, 0.94f, 0.84f, 1}, 32, 32, 15.5f, 23.5f);
  p.Ellipse({1, 1, 1, 0.8f}, 26, 22, 4, 7, -20);
  return p.take();
}

// An ant seen from above, facing up: head, thorax and abdomen with six legs
// and two antennae; soldiers get mandibles, loaders a bigger abdomen, scouts
// longer antennae.
Pixmap DrawAnt(Caste caste) {
  Color body = CasteColor(caste);
  Color dark = Shade(body, 0.45f);
  Painter p(64, 64);
  float abdomen = caste == Caste::Loader ? 13 : (caste == Caste::Tank ? 14 : 11);
  float head = (caste == Caste::Defender || caste == Caste::Tank || caste == Caste::Attacker) ? 8.5f : 7;
  // legs
  for (int side = -1; side <= 1; side += 2) {
    p.Line(kOutline, 32, 30, 32 + side * 18, 20, 2.2f);
    p.Line(kOutline, 32 + side * 18, 20, 32 + side * 22, 12, 2.0f);
    p.Line(kOutline, 32, 33, 32 + side * 21, 34, 2.2f);
    p.Line(kOutline, 32 + side * 21, 34, 32 + side * 26, 38, 2.0f);
    p.Line(kOutline, 32, 36, 32 + side * 16, 46, 2.2f);
    p.Line(kOutline, 32 + side * 16, 46, 32 + side * 20, 56, 2.0f);
    // antennae
    float reach = caste == Caste::Scout ? 16 : 11;
    p.Line(kOutline, 32 + side * 3, 14, 32 + side * 8, 14 - reach * 0.5f, 1.6f);
    p.Line(kOutline, 32 + side * 8, 14 - reach * 0.5f, 32 + side * (8 + reach * 0.4f), 14 - reach * 0.8f, 1.6f);
    if (head > 7) p.Line(dark, 32 + side * 4, 10, 32 + side * 1.5f, 4, 2.6f);  // mandibles
  }
  p.Ellipse(kOutline, 32, 47, abdomen * 0.8f + 1.2f, abdomen + 1.2f);
  p.Ellipse(body, 32, 47, abdomen * 0.8f, abdomen);
  p.Ellipse(kOutline, 32, 31, 5.2f, 7.2f);
  p.Ellipse(body, 32, 31, 4, 6);
  p.Circle(kOutline, 32, 16, head + 1.2f);
  p.Circle(body, 32, 16, head);
  p.Ellipse(WithAlpha({1, 1, 1, 1}, 0.35f), 29, 43, 3, 5);
  return p.take();
}

Pixmap DrawQueen() {
  Color body = CasteColor(Caste::Queen);
  Painter p(64, 64);
  for (int side = -1; side <= 1; side += 2) {
    p.Ellipse({0.85f, 0.90f, 1, 0.45f}, 32 + side * 13, 30, 8, 18, side * 25.f);
    p.Line(kOutline, 32, 26, 32 + side * 17, 18, 2);
    p.Line(kOutline, 32, 29, 32 + side * 19, 30, 2);
    p.Line(kOutline, 32, 32, 32 + side * 15, 40, 2);
    p.Line(kOutline, 32 + side * 3, 10, 32 + side * 10, 3, 1.6f);
  }
  p.Ellipse(kOutline, 32, 46, 12, 17);
  p.Ellipse(body, 32, 46, 10.8f, 15.8f);
  for (int i = 0; i < 3; ++i) p.Line(Shade(body, 0.6f), 24, 42 + i * 6.f, 40, 42 + i * 6.f, 1.4f);
  p.Ellipse(kOutline, 32, 27, 5.5f, 6.5f);
  p.Ellipse(body, 32, 27, 4.3f, 5.3f);
  p.Circle(kOutline, 32, 14, 6.4f);
  p.Circle(body, 32, 14, 5.2f);
  p.Polygon({1, 0.85f, 0.2f, 1}, {{27, 9}, {29, 4}, {32, 8}, {35, 4}, {37, 9}});
  return p.take();
}

void DrawMushroom(Painter& p, float cx, float cy, float s, bool outline) {
  if (outline) {
    p.Ellipse(kOutline, cx, cy + 8 * s, 8 * s, 12 * s);
    p.Ellipse(kOutline, cx, cy - 4 * s, 22 * s, 15 * s);
  }
  p.Ellipse({0.95f, 0.90f, 0.78f, 1}, cx, cy + 8 * s, 6.5f * s, 10.5f * s);
  p.Shape({0.85f, 0.30f, 0.15f, 1}, cx - 21 * s, cy - 18 * s, cx + 21 * s, cy + 6 * s, [=](float x, float y) {
    float dx = (x - cx) / (20.5f * s), dy = (y - (cy - 4 * s)) / (13.5f * s);
    return dx * dx + dy * dy <= 1 && y <= cy + 3 * s;
  });
  p.Circle({1, 0.95f, 0.9f, 1}, cx - 9 * s, cy - 7 * s, 3 * s);
  p.Circle({1, 0.95f, 0.9f, 1}, cx + 6 * s, cy - 11 * s, 2.5f * s);
  p.Circle({1, 0.95f, 0.9f, 1}, cx + 11 * s, cy - 3 * s, 2 * s);
}

Pixmap DrawFood() {
  Painter p(64, 64);
  DrawMushroom(p, 32, 34, 1.2f, true);
  return p.take();
}

Pixmap DrawChitin(bool icon) {
  Painter p(64, 64);
  Color shell{0.22f, 0.42f, 0.40f, 1};
  if (icon) p.Polygon(kOutline, {{32, 3}, {58, 18}, {58, 46}, {32, 61}, {6, 46}, {6, 18}});
  p.Polygon(shell, {{32, 7}, {54, 20}, {54, 44}, {32, 57}, {10, 44}, {10, 20}});
  p.Polygon(Shade(shell, 1.5f), {{32, 7}, {54, 20}, {32, 32}, {10, 20}});
  p.Line(Shade(shell, 0.6f), 32, 32, 32, 57, 2);
  p.Ellipse({1, 1, 1, 0.5f}, 24, 18, 6, 3, -25);
  return p.take();
}

// A beetle-like bug facing up; its hue follows the name, so species differ.
Pixmap DrawEnemy(uint32_t seed) {
  Color shell = Hsv(0.95f + (seed % 100) / 100.0f * 0.25f, 0.75f, 0.70f);
  Painter p(64, 64);
  for (int side = -1; side <= 1; side += 2) {
    for (int i = 0; i < 3; ++i) {
      float y = 26 + i * 10.f;
      p.Line(kOutline, 32, y, 32 + side * 22, y - 6 + i * 6.f, 2.6f);
      p.Line(kOutline, 32 + side * 22, y - 6 + i * 6.f, 32 + side * 27, y + i * 4.f, 2.2f);
    }
    p.Line(kOutline, 32 + side * 3, 12, 32 + side * 12, 3, 2);
  }
  p.Ellipse(kOutline, 32, 38, 17.5f, 21.5f);
  p.Ellipse(shell, 32, 38, 16, 20);
  p.Line(Shade(shell, 0.45f), 32, 22, 32, 57, 2);
  p.Circle(Shade(shell, 0.4f), 25, 36, 3);
  p.Circle(Shade(shell, 0.4f), 39, 44, 3);
  p.Circle(Shade(shell, 0.4f), 38, 31, 2.2f);
  p.Ellipse(kOutline, 32, 16, 9, 7);
  p.Circle({1, 0.9f, 0.2f, 1}, 28, 14, 2);
  p.Circle({1, 0.9f, 0.2f, 1}, 36, 14, 2);
  p.Ellipse({1, 1, 1, 0.35f}, 25, 29, 4, 7, 20);
  return p.take();
}

Pixmap DrawEnemyBase(uint32_t seed) {
  Painter p(64, 64);
  Color mound = Hsv(0.07f + (seed % 10) / 200.0f, 0.55f, 0.45f);
  p.Ellipse(Shade(mound, 0.6f), 32, 44, 30, 20);
  p.Ellipse(mound, 32, 42, 28, 18);
  p.Ellipse(kOutline, 32, 40, 7, 5);
  p.Ellipse(kOutline, 18, 46, 4, 3);
  p.Ellipse(kOutline, 46, 47, 4, 3);
  p.Grain(seed, 0.1f);
  return p.take();
}

Pixmap DrawIcon(Kind kind, uint32_t seed) {
  Painter p(64, 64);
  switch (kind) {
    case Kind::IconFood:
      DrawMushroom(p, 32, 34, 1.3f, true);
      break;
    case Kind::IconChitin:
      return DrawChitin(true);
    case Kind::IconSugar: {
      // A sugar cube: three faces of an upright cube.
      p.Polygon(kOutline, {{32, 3}, {60, 17}, {60, 47}, {32, 61}, {4, 47}, {4, 17}});
      p.Polygon({1, 1, 1, 1}, {{32, 7}, {56, 19}, {32, 31}, {8, 19}});
      p.Polygon({0.78f, 0.86f, 0.96f, 1}, {{8, 19}, {32, 31}, {32, 57}, {8, 45}});
      p.Polygon({0.62f, 0.72f, 0.90f, 1}, {{56, 19}, {32, 31}, {32, 57}, {56, 45}});
      break;
    }
    case Kind::IconCandy:
      p.Polygon(kOutline, {{2, 18}, {22, 32}, {2, 46}});
      p.Polygon(kOutline, {{62, 18}, {42, 32}, {62, 46}});
      p.Polygon({0.95f, 0.55f, 0.75f, 1}, {{5, 22}, {20, 32}, {5, 42}});
      p.Polygon({0.95f, 0.55f, 0.75f, 1}, {{59, 22}, {44, 32}, {59, 42}});
      p.Circle(kOutline, 32, 32, 15);
      p.Circle({0.95f, 0.35f, 0.60f, 1}, 32, 32, 13);
      p.Line({1, 0.85f, 0.92f, 1}, 24, 38, 38, 24, 3);
      break;
    case Kind::IconClock:
      p.Circle(kOutline, 32, 32, 29);
      p.Circle({0.97f, 0.95f, 0.88f, 1}, 32, 32, 25);
      for (int i = 0; i < 12; ++i) {
        float a = i * kPi / 6;
        p.Line(kOutline, 32 + 20 * std::sin(a), 32 - 20 * std::cos(a), 32 + 23 * std::sin(a), 32 - 23 * std::cos(a), 2);
      }
      p.Line(kOutline, 32, 32, 32, 14, 3.4f);
      p.Line(kOutline, 32, 32, 44, 38, 3.4f);
      p.Circle({0.8f, 0.2f, 0.15f, 1}, 32, 32, 3);
      break;
    case Kind::IconDirt:
      p.Ellipse(kOutline, 32, 38, 27, 19);
      p.Ellipse({0.50f, 0.34f, 0.20f, 1}, 32, 38, 24.5f, 16.5f);
      p.Ellipse({0.62f, 0.45f, 0.29f, 1}, 24, 32, 8, 5);
      p.Grain(seed, 0.15f);
      break;
    case Kind::IconAnt:
      return DrawAnt(Caste::None);
    case Kind::IconTicket:
      p.RoundRect(kOutline, 2, 14, 62, 50, 6);
      p.RoundRect({0.98f, 0.78f, 0.22f, 1}, 5, 17, 59, 47, 4);
      p.Circle(kOutline, 3, 32, 6);
      p.Circle(kOutline, 61, 32, 6);
      for (int i = 0; i < 5; ++i) p.Circle(Shade({0.98f, 0.78f, 0.22f, 1}, 0.7f), 44, 21 + i * 5.5f, 1.2f);
      p.Polygon({0.85f, 0.25f, 0.2f, 1}, {{16, 24}, {32, 32}, {16, 40}});
      break;
    case Kind::IconCheck:
      p.Line(kOutline, 10, 34, 26, 50, 13);
      p.Line(kOutline, 26, 50, 54, 14, 13);
      p.Line({0.3f, 0.8f, 0.3f, 1}, 10, 34, 26, 50, 8);
      p.Line({0.3f, 0.8f, 0.3f, 1}, 26, 50, 54, 14, 8);
      break;
    case Kind::IconAd:
      p.RoundRect(kOutline, 4, 10, 60, 54, 10);
      p.RoundRect({0.25f, 0.55f, 0.95f, 1}, 7, 13, 57, 51, 8);
      p.Polygon({1, 1, 1, 1}, {{25, 20}, {44, 32}, {25, 44}});
      break;
    case Kind::IconAmber:
      p.Shape(kOutline, 8, 2, 56, 62, [](float x, float y) {
        float dx = x - 32, dy = y - 38;
        return dx * dx + dy * dy <= 22 * 22 || (y < 38 && y > 2 && std::abs(dx) < (y - 2) * 0.62f);
      });
      p.Shape({0.98f, 0.62f, 0.12f, 1}, 11, 6, 53, 59, [](float x, float y) {
        float dx = x - 32, dy = y - 38;
        return dx * dx + dy * dy <= 19 * 19 || (y < 38 && y > 6 && std::abs(dx) < (y - 6) * 0.6f);
      });
      p.Ellipse({1, 0.95f, 0.7f, 0.7f}, 25, 36, 4, 8, 15);
      break;
    case Kind::IconStar: {
      std::array<Vector2, 10> pts;
      for (int i = 0; i < 10; ++i) {
        float a = i * kPi / 5, r = i % 2 ? 12.5f : 29;
        pts[i] = {32 + r * std::sin(a), 34 - r * std::cos(a)};
      }
      p.Polygon({1, 0.82f, 0.15f, 1}, {pts[0], pts[1], pts[2], pts[3], pts[4], pts[5], pts[6], pts[7], pts[8], pts[9]});
      break;
    }
    default: {
      Color c = Hsv((seed % 360) / 360.0f, 0.6f, 0.85f);
      p.Circle(kOutline, 32, 32, 28);
      p.Circle(c, 32, 32, 25);
      p.Circle(Shade(c, 1.25f), 27, 26, 9);
      break;
    }
  }
  return p.take();
}

Pixmap DrawButton() {
  Painter p(64, 64);
  p.RoundRect({0.30f, 0.30f, 0.32f, 1}, 0, 0, 64, 64, 14);
  p.RoundRect({0.86f, 0.86f, 0.86f, 1}, 3, 3, 61, 61, 11);
  p.RoundRect({1, 1, 1, 1}, 3, 3, 61, 34, 11);
  return p.take();
}

Pixmap DrawPanel() {
  Painter p(64, 64);
  p.RoundRect({0.55f, 0.45f, 0.32f, 1}, 0, 0, 64, 64, 12);
  p.RoundRect({0.16f, 0.13f, 0.11f, 0.94f}, 3, 3, 61, 61, 9);
  return p.take();
}

Pixmap DrawBar() {
  Painter p(64, 16);
  p.RoundRect({1, 1, 1, 1}, 0, 0, 64, 16, 7);
  return p.take();
}

Pixmap DrawParticle() {
  Painter p(32, 32);
  for (int i = 8; i >= 1; --i) p.Circle({1, 1, 1, 0.18f}, 16, 16, i * 2.f);
  return p.take();
}

Pixmap DrawPlain() {
  Painter p(16, 16);
  p.Fill({1, 1, 1, 1});
  return p.take();
}

Pixmap DrawGeneric(std::string_view name) {
  Color c = HashColor(name);
  Painter p(64, 64);
  p.RoundRect(Shade(c, 0.5f), 2, 2, 62, 62, 12);
  p.RoundRect(c, 5, 5, 59, 59, 9);
  p.RoundRect(WithAlpha({1, 1, 1, 1}, 0.25f), 9, 8, 55, 26, 7);
  return p.take();
}

// --- names ---------------------------------------------------------------------------

bool Is(const std::string& w, std::string_view key) {
  if (w == key) return true;
  if (w.size() == key.size() + 1 && w.starts_with(key) && w.back() == 's') return true;  // plurals
  return key.size() >= 4 && w.starts_with(key);
}

struct Rule {
  std::vector<std::string_view> keys;
  Kind kind;
  Caste caste = Caste::None;
};

}  // namespace

std::vector<std::string> Words(std::string_view name) {
  std::vector<std::string> out;
  std::string cur;
  auto flush = [&] {
    if (!cur.empty()) out.push_back(std::move(cur));
    cur.clear();
  };
  auto cls = [](char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return std::isdigit(u) ? 1 : std::isupper(u) ? 2 : std::islower(u) ? 3 : 0;
  };
  for (std::size_t i = 0; i < name.size(); ++i) {
    char c = name[i];
    int k = cls(c);
    if (k == 0) {
      flush();
      continue;
    }
    if (!cur.empty()) {
      int prev = cls(name[i - 1]);
      bool nextLower = i + 1 < name.size() && cls(name[i + 1]) == 3;
      if ((k == 1) != (prev == 1)) flush();                 // letters meet digits
      else if (k == 2 && prev == 3) flush();                // camelCase
      else if (k == 2 && prev == 2 && nextLower) flush();   // "ADTicket": the T starts a word
    }
    cur += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  flush();
  return out;
}

Style Classify(std::string_view name) {
  std::vector<std::string> words = Words(name);
  auto any = [&](const std::vector<std::string_view>& keys) {
    for (auto& w : words)
      for (auto k : keys)
        if (Is(w, k)) return true;
    return false;
  };
  Style s;
  s.white = any({"white"});

  // Icons first: "AntSmallIcon" is an icon, not an ant.
  if (any({"icon", "ico"})) {
    static const Rule icons[] = {
        {{"ticket"}, Kind::IconTicket},
        {{"checkmark", "check", "tick", "done"}, Kind::IconCheck},
        {{"amber"}, Kind::IconAmber},
        {{"mushroom", "food"}, Kind::IconFood},
        {{"chitin", "shell"}, Kind::IconChitin},
        {{"sugar"}, Kind::IconSugar},
        {{"candy", "candies"}, Kind::IconCandy},
        {{"clock", "timer", "time"}, Kind::IconClock},
        {{"dirt", "soil", "dig"}, Kind::IconDirt},
        {{"ant"}, Kind::IconAnt},
        {{"star"}, Kind::IconStar},
        {{"ad", "ads", "video"}, Kind::IconAd},
    };
    s.kind = Kind::IconGeneric;
    for (const Rule& r : icons)
      if (any(r.keys)) {
        s.kind = r.kind;
        break;
      }
    return s;
  }
  static const Rule rules[] = {
      {{"button", "btn"}, Kind::Button},
      // Marks laid over the grid (build-mode overlays, outlines, order frames):
      // see-through, so the cell below shows.
      {{"overlay", "outline", "selection", "select", "highlight", "zone", "frame", "candidate", "marker", "cursor"},
       Kind::Overlay},
      {{"panel", "background", "bg", "window", "popup"}, Kind::Panel},
      {{"bar", "fill", "slider", "progress", "handle", "knob"}, Kind::Bar},
      {{"white", "square", "pixel", "plain", "blank", "uisprite"}, Kind::Plain},
      {{"heap", "drip", "pile"}, Kind::Heap},
      {{"room", "stock", "store", "warehouse", "barrack", "workshop", "storage"}, Kind::Room},
      {{"egg", "cocoon", "larva", "larvae"}, Kind::Egg},
      {{"fog", "shadow", "dark"}, Kind::Fog},
      {{"particle", "spark", "dust", "glow", "dot", "puff", "smoke"}, Kind::Particle},
      {{"soil", "dirt", "ground", "earth"}, Kind::Soil},
      {{"floor", "tunnel", "path"}, Kind::Floor},
      {{"stone", "rock", "boulder", "hard"}, Kind::Stone},
      {{"wall", "facet", "edge", "border", "corner"}, Kind::Wall},
      {{"queen"}, Kind::Queen, Caste::Queen},
      {{"builder", "worker", "digger"}, Kind::Ant, Caste::Builder},
      {{"loader"}, Kind::Ant, Caste::Loader},
      {{"scout", "seeker", "adventurer", "cartographer", "hermit"}, Kind::Ant, Caste::Scout},
      {{"defender", "bodyguard", "guard"}, Kind::Ant, Caste::Defender},
      {{"attacker", "warrior", "soldier"}, Kind::Ant, Caste::Attacker},
      {{"tank"}, Kind::Ant, Caste::Tank},
      {{"ant"}, Kind::Ant},
      {{"nest", "base", "hive", "mound", "lair"}, Kind::EnemyBase},
      {{"enemy", "enemies", "beetle", "spider", "wasp", "hornet", "bee", "mantis", "centipede", "millipede",
        "caterpillar", "scorpion", "termite", "cockroach", "roach", "ladybug", "ladybird", "bug", "fly", "mosquito",
        "worm", "slug", "snail", "moth", "locust", "grasshopper", "cricket", "earwig", "mite", "boss", "lizard",
        "frog", "toad", "bird", "insect", "creature"},
       Kind::Enemy},
      {{"chitin", "shell"}, Kind::Chitin},
      {{"food", "mushroom", "berry", "berries", "seed", "apple", "fruit", "crumb", "leaf", "sugar", "candy", "honey",
        "meat", "bush", "flower", "grain"},
       Kind::Food},
  };
  for (const Rule& r : rules)
    if (any(r.keys)) {
      s.kind = r.kind;
      s.caste = r.caste;
      return s;
    }
  return s;
}

uint32_t NameHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return h;
}

Color HashColor(std::string_view name) {
  uint32_t h = NameHash(name);
  return Hsv((h % 3600) / 3600.0f, 0.45f + ((h >> 12) % 30) / 100.0f, 0.70f + ((h >> 20) % 20) / 100.0f);
}

Color CasteColor(Caste caste) {
  switch (caste) {
    case Caste::Builder: return {0.80f, 0.50f, 0.20f, 1};
    case Caste::Loader: return {0.35f, 0.68f, 0.25f, 1};
    case Caste::Scout: return {0.92f, 0.80f, 0.22f, 1};
    case Caste::Defender: return {0.25f, 0.45f, 0.88f, 1};
    case Caste::Attacker: return {0.86f, 0.22f, 0.18f, 1};
    case Caste::Tank: return {0.52f, 0.30f, 0.72f, 1};
    case Caste::Queen: return {0.78f, 0.30f, 0.45f, 1};
    case Caste::None: break;
  }
  return {0.30f, 0.20f, 0.15f, 1};
}

const char* KindName(Kind kind) {
  switch (kind) {
    case Kind::Generic: return "Generic";
    case Kind::Soil: return "Soil";
    case Kind::Floor: return "Floor";
    case Kind::Stone: return "Stone";
    case Kind::Wall: return "Wall";
    case Kind::Room: return "Room";
    case Kind::Heap: return "Heap";
    case Kind::Fog: return "Fog";
    case Kind::Overlay: return "Overlay";
    case Kind::Egg: return "Egg";
    case Kind::Ant: return "Ant";
    case Kind::Queen: return "Queen";
    case Kind::Food: return "Food";
    case Kind::Chitin: return "Chitin";
    case Kind::Enemy: return "Enemy";
    case Kind::EnemyBase: return "EnemyBase";
    case Kind::IconFood: return "IconFood";
    case Kind::IconChitin: return "IconChitin";
    case Kind::IconSugar: return "IconSugar";
    case Kind::IconCandy: return "IconCandy";
    case Kind::IconClock: return "IconClock";
    case Kind::IconDirt: return "IconDirt";
    case Kind::IconAnt: return "IconAnt";
    case Kind::IconTicket: return "IconTicket";
    case Kind::IconCheck: return "IconCheck";
    case Kind::IconAd: return "IconAd";
    case Kind::IconAmber: return "IconAmber";
    case Kind::IconStar: return "IconStar";
    case Kind::IconGeneric: return "IconGeneric";
    case Kind::Button: return "Button";
    case Kind::Panel: return "Panel";
    case Kind::Bar: return "Bar";
    case Kind::Particle: return "Particle";
    case Kind::Plain: return "Plain";
  }
  return "?";
}

Pixmap Make(std::string_view name) {
  Style s = Classify(name);
  uint32_t seed = NameHash(name);
  Pixmap pm;
  switch (s.kind) {
    case Kind::Soil: pm = DrawSoil(seed); break;
    case Kind::Floor: pm = DrawFloor(seed); break;
    case Kind::Stone: pm = DrawStone(seed); break;
    case Kind::Wall: pm = DrawWall(seed); break;
    case Kind::Room: pm = DrawRoom(Words(name), seed); break;
    case Kind::Heap: pm = DrawHeap(seed); break;
    case Kind::Fog: pm = DrawFog(); break;
    case Kind::Overlay: pm = DrawOverlay(Words(name)); break;
    case Kind::Egg: pm = DrawEgg(); break;
    case Kind::Ant: pm = DrawAnt(s.caste); break;
    case Kind::Queen: pm = DrawQueen(); break;
    case Kind::Food: pm = DrawFood(); break;
    case Kind::Chitin: pm = DrawChitin(false); break;
    case Kind::Enemy: pm = DrawEnemy(seed); break;
    case Kind::EnemyBase: pm = DrawEnemyBase(seed); break;
    case Kind::Button: pm = DrawButton(); break;
    case Kind::Panel: pm = DrawPanel(); break;
    case Kind::Bar: pm = DrawBar(); break;
    case Kind::Particle: pm = DrawParticle(); break;
    case Kind::Plain: pm = DrawPlain(); break;
    case Kind::Generic: pm = DrawGeneric(name); break;
    default: pm = DrawIcon(s.kind, seed); break;
  }
  if (s.white && s.kind != Kind::Plain) {
    Painter p(std::move(pm));
    p.Whiten();
    pm = p.take();
  }
  return pm;
}

Vector2Int Size(std::string_view name) {
  switch (Classify(name).kind) {
    case Kind::Bar: return {64, 16};
    case Kind::Particle: return {32, 32};
    case Kind::Plain: return {16, 16};
    default: return {64, 64};
  }
}

namespace {
// Width and height from a PNG file's header chunk; false when it is not one.
bool PngSize(const std::string& path, int& w, int& h) {
  std::ifstream f(path, std::ios::binary);
  unsigned char b[24];
  if (!f.read(reinterpret_cast<char*>(b), sizeof b)) return false;
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(sig, sig + 8, b) || !std::equal(b + 12, b + 16, "IHDR")) return false;
  auto be = [&](int i) { return (b[i] << 24) | (b[i + 1] << 16) | (b[i + 2] << 8) | b[i + 3]; };
  w = be(16);
  h = be(20);
  return w > 0 && h > 0;
}
}  // namespace

bool MakeSprite(const std::string& name, const std::string& spritesDir, Sprite& out) {
  out.name = name;
  out.texture = name;
  out.pivot = {0.5f, 0.5f};
  out.pixelsPerUnit = kPixelsPerUnit;
  int w = 0, h = 0;
  if (spritesDir.empty() || !PngSize(spritesDir + "/" + name + ".png", w, h)) {
    Vector2Int size = Size(name);
    w = size.x;
    h = size.y;
  }
  out.rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
  return true;
}

void InstallSpriteFallback(SpriteRegistry& registry, const std::string& spritesDir) {
  registry.SetFallback(
      [spritesDir](const std::string& name, Sprite& out) { return MakeSprite(name, spritesDir, out); });
}

const std::vector<std::string>& KnownNames() {
  static const std::vector<std::string> names = {
      // Icons inside the game's texts.
      "MushroomIcon", "MushroomIconBig", "MushroomIconSmallWhite", "MushroomSmallIcon", "ChitinIcon", "ChitinIconBig",
      "DirtIconWhite", "SugarIconSmall", "SugarIconBig", "SugarIconOutline", "CandyIcon", "CandyIconSmall",
      "ClockIcon", "CheckmarkIconSmall", "AntSmallIcon", "AntBig", "ADTicketIconBig", "ADTicketIconSmall",
      "EndlessTicketIconBig", "EndlessTicketIconMed", "AdMedIcon", "AmberIcon",
      // The underground and the colony.
      "soil", "soil_hard", "floor", "tunnel_floor", "stone", "rock", "wall", "wall_facet", "dripHeap", "fog",
      "egg", "room", "stockFood", "stockScales", "barracks", "tankBarrack", "workshop", "queenRoomEggs",
      "queenRoomFoodEggs",
      // Ants by caste.
      "Builder", "Loader", "Scout", "Seeker", "Adventurer", "Cartographer", "Hermit", "Defender", "Bodyguard",
      "Attacker", "Tank", "Queen", "UniversalQueen", "QueenOfFields", "SkirmishQueen",
      // The surface.
      "food", "mushroom", "chitin", "enemy", "enemyBase", "particle",
      // The interface.
      "button", "panel", "bar", "white",
  };
  return names;
}

}  // namespace PlaceholderArt
}  // namespace eng
