/*
 * Fills shapes into an RGBA byte buffer and adjusts pixels already there. Most shapes hand Shape a
 * bounding box and an inside test; Shape samples the test and passes the covered share to Blend,
 * which composites one pixel. Fill calls Blend directly at full coverage. Grain and Whiten rewrite
 * colour bytes and leave alpha alone, so they act on whatever was drawn before them.
 */
#include "engine/render/Painter.h"

namespace eng {

uint32_t Pixmap::at(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return 0;
  const uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

int Pixmap::CountOpaque(uint8_t threshold) const {
  int n = 0;
  // Alpha is the fourth byte of a pixel, so the walk starts at 3; the comparison is strict, and a
  // threshold of 255 counts nothing.
  for (std::size_t i = 3; i < rgba.size(); i += 4) n += rgba[i] > threshold;
  return n;
}

namespace {
constexpr float kPi = 3.14159265358979f;
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }
}  // namespace

void Painter::Fill(Color c) {
  for (int y = 0; y < h(); ++y)
    for (int x = 0; x < w(); ++x) Blend(x, y, c, 1);
}

void Painter::Ellipse(Color c, float cx, float cy, float rx, float ry, float angleDeg) {
  float ca = std::cos(angleDeg * kPi / 180), sa = std::sin(angleDeg * kPi / 180);
  // The larger radius gives a square box that holds the ellipse at any angle.
  float r = std::max(rx, ry);
  Shape(c, cx - r, cy - r, cx + r, cy + r, [=](float x, float y) {
    float dx = x - cx, dy = y - cy;
    float u = dx * ca + dy * sa, v = -dx * sa + dy * ca;
    return (u * u) / (rx * rx) + (v * v) / (ry * ry) <= 1;
  });
}

void Painter::Ring(Color c, float cx, float cy, float r, float width) {
  Shape(c, cx - r, cy - r, cx + r, cy + r, [=](float x, float y) {
    float d = std::hypot(x - cx, y - cy);
    return d <= r && d >= r - width;
  });
}

void Painter::RoundRect(Color c, float x0, float y0, float x1, float y1, float radius) {
  Shape(c, x0, y0, x1, y1, [=](float x, float y) {
    if (x < x0 || x > x1 || y < y0 || y > y1) return false;
    // Distance past the inner rectangle on each axis, zero within it: with x0 = 0 and radius 14, x
    // = 4 gives 10.
    float qx = std::max({x0 + radius - x, 0.f, x - (x1 - radius)});
    float qy = std::max({y0 + radius - y, 0.f, y - (y1 - radius)});
    return qx * qx + qy * qy <= radius * radius;
  });
}

void Painter::Line(Color c, float ax, float ay, float bx, float by, float width) {
  float r = width / 2;
  float dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
  Shape(c, std::min(ax, bx) - r, std::min(ay, by) - r, std::max(ax, bx) + r, std::max(ay, by) + r,
        [=](float x, float y) {
          // Nearest point of the segment as a fraction of its length; two equal ends give t = 0, a
          // dot, instead of dividing by zero.
          float t = len2 > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / len2, 0.f, 1.f) : 0;
          float px = ax + t * dx - x, py = ay + t * dy - y;
          return px * px + py * py <= r * r;
        });
}

void Painter::Polygon(Color c, std::initializer_list<Vector2> points) {
  std::vector<Vector2> p(points);
  // An empty list leaves this box inverted, so Shape never runs the test and p.size() - 1 is not
  // evaluated.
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

void Painter::Grain(uint32_t seed, float amount) {
  for (int y = 0; y < h(); ++y)
    for (int x = 0; x < w(); ++x) {
      uint8_t* p = px(x, y);
      float n = Noise(seed, x, y) * 2 - 1;
      for (int k = 0; k < 3; ++k) p[k] = ToByte(p[k] / 255.0f * (1 + amount * n));
    }
}

void Painter::Whiten() {
  for (int y = 0; y < h(); ++y)
    for (int x = 0; x < w(); ++x) {
      uint8_t* p = px(x, y);
      float l = (0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2]) / 255;
      // Output spans 0.75 to 1, bytes 191 to 255; a lightness of 0.625 or more becomes full white.
      uint8_t v = ToByte(0.75f + 0.25f * std::min(1.f, l * 1.6f));
      p[0] = p[1] = p[2] = v;
    }
}

float Painter::Noise(uint32_t seed, int x, int y) {
  uint32_t hsh = seed ^ (static_cast<uint32_t>(x) * 0x9E3779B1u) ^ (static_cast<uint32_t>(y) * 0x85EBCA77u);
  hsh ^= hsh >> 15;
  hsh *= 0x2C1B3C6Du;
  hsh ^= hsh >> 12;
  hsh *= 0x297A2D39u;
  hsh ^= hsh >> 15;
  return (hsh & 0xffffff) / static_cast<float>(0xffffff);
}

Color Painter::Hsv(float h, float s, float v) {
  // The fraction wraps any hue: -0.25 becomes 0.75, then 4.5, sector 4. The remainder by 6 catches
  // a fraction that rounds up to 1.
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

// Source-over on unmultiplied colour, hence the division by oa. Half coverage of opaque white on a
// clear pixel gives a = 0.5, oa = 0.5 and colour 0.5 / 0.5 = 1: white with alpha 128, no dark
// fringe.
void Painter::Blend(int x, int y, Color c, float coverage) {
  uint8_t* p = px(x, y);
  float a = std::clamp(c.a, 0.f, 1.f) * coverage;
  float da = p[3] / 255.0f;
  float oa = a + da * (1 - a);
  if (oa <= 0) return;
  float src[3] = {c.r, c.g, c.b};
  for (int k = 0; k < 3; ++k) p[k] = ToByte((std::clamp(src[k], 0.f, 1.f) * a + p[k] / 255.0f * da * (1 - a)) / oa);
  p[3] = ToByte(oa);
}

}  // namespace eng
