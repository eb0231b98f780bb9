#include "game/Utils/PlaceholderShapes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/PlaceholderArt.h"

namespace game {
namespace {

using eng::Color;
using eng::Painter;
using eng::Pixmap;
using eng::Vector2;
using eng::PlaceholderArt::NameHash;
using eng::PlaceholderArt::Words;

constexpr float kPi = 3.14159265358979f;
// Bodies are often painted twice, first in this colour and slightly larger, then in their own
// colour; the uncovered margin is the outline.
const Color kOutline{0.10f, 0.07f, 0.05f, 1};

// The colours ants are drawn in, one per caste, so a glance tells them apart.
enum class Caste { None, Builder, Loader, Scout, Defender, Attacker, Tank, Queen };

Color CasteColor(Caste caste) {
  switch (caste) {
    case Caste::Builder: return {0.80f, 0.50f, 0.20f, 1};
    case Caste::Loader: return {0.35f, 0.68f, 0.25f, 1};
    case Caste::Scout: return {0.92f, 0.80f, 0.22f, 1};
    case Caste::Defender: return {0.25f, 0.45f, 0.88f, 1};
    case Caste::Attacker: return {0.86f, 0.22f, 0.18f, 1};
    case Caste::Tank: return {0.52f, 0.30f, 0.72f, 1};
    case Caste::Queen: return {0.78f, 0.30f, 0.45f, 1};
    // None leaves the switch and gets the brown below, the colour of an ant whose name gives no
    // caste.
    case Caste::None: break;
  }
  return {0.30f, 0.20f, 0.15f, 1};
}

// --- the colony and the surface (64 x 64) -------------------------------------------------

Pixmap DrawSoil(uint32_t seed) {
  // The seed drives both the grain and the pebbles, so soils with different names differ in more
  // than tint.
  Painter p(64, 64);
  p.Fill({0.40f, 0.27f, 0.16f, 1});
  p.Grain(seed, 0.18f);
  // Pebbles kept off the edges, so tiles meet without seams.
  for (int i = 0; i < 6; ++i) {
    // With noise from 0 to 1 the centres lie in 8..56 and the radius is at most 4. The dark rim
    // adds 0.8, so a pebble stays within 3.2..60.8. The last argument differs for x, y and radius,
    // which keeps the three values independent.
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
  // Specks are centred in 4..60 with radius 1.2, so they too stay clear of the tile's edges.
  for (int i = 0; i < 14; ++i)
    p.Circle({0.52f, 0.39f, 0.26f, 0.8f}, 4 + Painter::Noise(seed, i, 7) * 56, 4 + Painter::Noise(seed, i, 8) * 56, 1.2f);
  return p.take();
}

Pixmap DrawStone(uint32_t seed) {
  Painter p(64, 64);
  p.Fill({0.44f, 0.44f, 0.47f, 1});
  // Only the grain follows the seed; the facets and cracks are the same on all stones.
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
    // The two sines move the edge by at most 5 + 3 around 24, so it stays within 16..32, well
    // inside the box that ends at 40. The seed's remainders only shift the waves sideways, which
    // gives walls different outlines.
    float edge = 24 + 5 * std::sin(x * 0.35f + (seed % 7)) + 3 * std::sin(x * 0.9f + (seed % 5));
    return y <= edge;
  });
  p.Shape({0.45f, 0.31f, 0.18f, 1}, 0, 0, 64, 40, [&](float x, float y) {
    // Must stay the same formula as above, or the lighter band would leave the edge. Where the
    // edge is at 24, the band covers the 3 pixels from 21 to 24.
    float edge = 24 + 5 * std::sin(x * 0.35f + (seed % 7)) + 3 * std::sin(x * 0.9f + (seed % 5));
    return y > edge - 3 && y <= edge;
  });
  return p.take();
}

Pixmap DrawRoom(const std::vector<std::string>& words, uint32_t seed) {
  // Matches by prefix, so "stock" also accepts a word such as "stockpile".
  auto has = [&](std::string_view k) {
    return std::any_of(words.begin(), words.end(), [&](const std::string& w) { return w.starts_with(k); });
  };
  Color base{0.62f, 0.50f, 0.34f, 1};
  // The tests run on without else, so the last match wins: a name with both "barrack" and "tank"
  // ends up in the tank colour.
  if (has("food") || has("stock") || has("store") || has("warehouse")) base = {0.45f, 0.60f, 0.30f, 1};
  if (has("chitin") || has("scales")) base = {0.35f, 0.48f, 0.58f, 1};
  if (has("barrack")) base = {0.66f, 0.30f, 0.24f, 1};
  if (has("tank")) base = {0.46f, 0.30f, 0.60f, 1};
  if (has("workshop")) base = {0.42f, 0.44f, 0.52f, 1};
  if (has("queen")) base = {0.70f, 0.52f, 0.18f, 1};
  Painter p(64, 64);
  // The darker plate reaches 3 pixels further out than the one painted over it, which leaves a
  // frame.
  p.RoundRect(Painter::Shade(base, 0.55f), 2, 2, 62, 62, 10);
  p.RoundRect(base, 5, 5, 59, 59, 8);
  for (int i = 0; i < 3; ++i) p.Line(Painter::Shade(base, 0.8f), 10, 18 + i * 14.f, 54, 18 + i * 14.f, 2);
  p.Grain(seed, 0.06f);
  return p.take();
}

Pixmap DrawHeap(uint32_t seed) {
  Painter p(64, 64);
  // The dark ellipse lies lower and wider than the brown one, so it shows as a rim that is
  // thickest at the foot.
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
  // Later matches override earlier ones, so a name with "delete" and "frame" is red rather than
  // yellow.
  if (has("place") || has("own") || has("candidate")) c = {0.35f, 0.90f, 0.35f, 1};
  if (has("order") || has("frame")) c = {1, 0.85f, 0.25f, 1};
  if (has("mark")) c = {1, 0.55f, 0.15f, 1};
  if (has("delete") || has("remove")) c = {0.95f, 0.25f, 0.2f, 1};
  Painter p(64, 64);
  // The whole square is painted firm first; the loop below then thins the middle, and what it
  // leaves untouched becomes the rim.
  p.RoundRect(Painter::WithAlpha(c, 0.85f), 1, 1, 63, 63, 6);
  Pixmap pm = p.take();
  // Hollow it out: the middle keeps a light wash of the colour.
  for (int y = 5; y < 59; ++y)
    for (int x = 5; x < 59; ++x) pm.rgba[(static_cast<std::size_t>(y) * 64 + x) * 4 + 3] = 64;
  return pm;
}

Pixmap DrawFog() {
  // One even tone with no grain or border, so neighbouring fogged cells join without a visible
  // line.
  Painter p(64, 64);
  p.Fill({0.05f, 0.06f, 0.09f, 0.88f});
  return p.take();
}

Pixmap DrawEgg() {
  Painter p(64, 64);
  // The shaded ellipse is 1.5 larger and sits 1 lower, so it shows 0.5 at the top but 2.5 at the
  // bottom, like a shadow.
  p.Ellipse(Painter::Shade({0.93f, 0.90f, 0.78f, 1}, 0.7f), 32, 33, 17, 25);
  p.Ellipse({0.96f, 0.94f, 0.84f, 1}, 32, 32, 15.5f, 23.5f);
  p.Ellipse({1, 1, 1, 0.8f}, 26, 22, 4, 7, -20);
  return p.take();
}

// An ant seen from above, facing up: head, thorax and abdomen with six legs
// and two antennae; soldiers get mandibles, loaders a bigger abdomen, scouts
// longer antennae.
Pixmap DrawAnt(Caste caste) {
  Color body = CasteColor(caste);
  Color dark = Painter::Shade(body, 0.45f);
  Painter p(64, 64);
  // The largest abdomen, 14 plus its 1.2 outline around y 47, ends at 62.2, so there is little
  // room left to enlarge it.
  float abdomen = caste == Caste::Loader ? 13 : (caste == Caste::Tank ? 14 : 11);
  // The larger head also serves as the flag for mandibles, tested below as head > 7; raising the
  // plain head above 7 would give them to all castes.
  float head = (caste == Caste::Defender || caste == Caste::Tank || caste == Caste::Attacker) ? 8.5f : 7;
  // legs
  for (int side = -1; side <= 1; side += 2) {
    // The loop runs with side -1 and 1, mirroring the limbs about x 32. Legs and antennae come
    // before the body so that the body covers their inner ends.
    p.Line(kOutline, 32, 30, 32 + side * 18, 20, 2.2f);
    p.Line(kOutline, 32 + side * 18, 20, 32 + side * 22, 12, 2.0f);
    p.Line(kOutline, 32, 33, 32 + side * 21, 34, 2.2f);
    p.Line(kOutline, 32 + side * 21, 34, 32 + side * 26, 38, 2.0f);
    p.Line(kOutline, 32, 36, 32 + side * 16, 46, 2.2f);
    p.Line(kOutline, 32 + side * 16, 46, 32 + side * 20, 56, 2.0f);
    // antennae
    float reach = caste == Caste::Scout ? 16 : 11;
    // A scout's reach of 16 puts the joint at y 6 and the tip at y 1.2; the usual 11 gives 8.5 and
    // 5.2. A reach above 17.5 would leave the canvas at the top.
    p.Line(kOutline, 32 + side * 3, 14, 32 + side * 8, 14 - reach * 0.5f, 1.6f);
    p.Line(kOutline, 32 + side * 8, 14 - reach * 0.5f, 32 + side * (8 + reach * 0.4f), 14 - reach * 0.8f, 1.6f);
    // The roots lie under the larger head, whose fill begins at y 7.5, and the tips at y 4 stick
    // out above it.
    if (head > 7) p.Line(dark, 32 + side * 4, 10, 32 + side * 1.5f, 4, 2.6f);  // mandibles
  }
  p.Ellipse(kOutline, 32, 47, abdomen * 0.8f + 1.2f, abdomen + 1.2f);
  p.Ellipse(body, 32, 47, abdomen * 0.8f, abdomen);
  p.Ellipse(kOutline, 32, 31, 5.2f, 7.2f);
  p.Ellipse(body, 32, 31, 4, 6);
  p.Circle(kOutline, 32, 16, head + 1.2f);
  p.Circle(body, 32, 16, head);
  p.Ellipse(Painter::WithAlpha({1, 1, 1, 1}, 0.35f), 29, 43, 3, 5);
  return p.take();
}

Pixmap DrawQueen() {
  Color body = CasteColor(Caste::Queen);
  Painter p(64, 64);
  for (int side = -1; side <= 1; side += 2) {
    // The wings are half transparent and come first, so the abdomen and thorax painted later lie
    // over them. The last argument takes the sign of side, which tilts the pair in opposite
    // directions.
    p.Ellipse({0.85f, 0.90f, 1, 0.45f}, 32 + side * 13, 30, 8, 18, side * 25.f);
    p.Line(kOutline, 32, 26, 32 + side * 17, 18, 2);
    p.Line(kOutline, 32, 29, 32 + side * 19, 30, 2);
    p.Line(kOutline, 32, 32, 32 + side * 15, 40, 2);
    p.Line(kOutline, 32 + side * 3, 10, 32 + side * 10, 3, 1.6f);
  }
  p.Ellipse(kOutline, 32, 46, 12, 17);
  p.Ellipse(body, 32, 46, 10.8f, 15.8f);
  for (int i = 0; i < 3; ++i) p.Line(Painter::Shade(body, 0.6f), 24, 42 + i * 6.f, 40, 42 + i * 6.f, 1.4f);
  p.Ellipse(kOutline, 32, 27, 5.5f, 6.5f);
  p.Ellipse(body, 32, 27, 4.3f, 5.3f);
  p.Circle(kOutline, 32, 14, 6.4f);
  p.Circle(body, 32, 14, 5.2f);
  // Painted last, since its base at y 9 overlaps the top of the head, which begins at y 7.6 with
  // its outline.
  p.Polygon({1, 0.85f, 0.2f, 1}, {{27, 9}, {29, 4}, {32, 8}, {35, 4}, {37, 9}});
  return p.take();
}

void DrawMushroom(Painter& p, float cx, float cy, float s, bool outline) {
  // Offsets and radii are multiples of s around (cx, cy), so the mushroom scales as a whole. The
  // outline must precede the fills, which are 1.5 * s smaller and leave that much of it showing.
  if (outline) {
    p.Ellipse(kOutline, cx, cy + 8 * s, 8 * s, 12 * s);
    p.Ellipse(kOutline, cx, cy - 4 * s, 22 * s, 15 * s);
  }
  p.Ellipse({0.95f, 0.90f, 0.78f, 1}, cx, cy + 8 * s, 6.5f * s, 10.5f * s);
  p.Shape({0.85f, 0.30f, 0.15f, 1}, cx - 21 * s, cy - 18 * s, cx + 21 * s, cy + 6 * s, [=](float x, float y) {
    // Divides the distance from the cap's centre by its radii, so the ellipse is where the squares
    // sum to at most 1. The second test cuts it flat: with cy 34 and s 1.2 the cap stops at y
    // 37.6, though the full ellipse would reach 45.4.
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
  // Only the icon gets the dark hexagon behind the shell; the piece in the world goes without a
  // border.
  if (icon) p.Polygon(kOutline, {{32, 3}, {58, 18}, {58, 46}, {32, 61}, {6, 46}, {6, 18}});
  p.Polygon(shell, {{32, 7}, {54, 20}, {54, 44}, {32, 57}, {10, 44}, {10, 20}});
  // The lighter upper facet and the darker line below meet at the centre (32, 32), which makes the
  // flat hexagon read as a solid.
  p.Polygon(Painter::Shade(shell, 1.5f), {{32, 7}, {54, 20}, {32, 32}, {10, 20}});
  p.Line(Painter::Shade(shell, 0.6f), 32, 32, 32, 57, 2);
  p.Ellipse({1, 1, 1, 0.5f}, 24, 18, 6, 3, -25);
  return p.take();
}

// A tuft of grass blades; its shade and the blades' lean follow the name.
Pixmap DrawGrass(uint32_t seed) {
  Painter p(64, 64);
  // Hue runs from 0.24 to just under 0.34 and brightness from 0.5 to 0.65, so the tufts vary but
  // stay green.
  const Color green = Painter::Hsv(0.24f + static_cast<float>(seed % 40) / 400.0f, 0.65f,
                                   0.5f + static_cast<float>(seed % 7) / 40.0f);
  for (int i = 0; i < 7; ++i) {
    const float x = 14 + static_cast<float>(i) * 6.0f;
    // Shifting the seed by i gives each blade its own remainder. With seed 20 the first blade has
    // 20 % 9 - 4 = -2 for its lean and 20 + 2 = 22 for its top, so it runs from (14, 60) to (10,
    // 22). Tips stay within x 6..58.
    const float lean = static_cast<float>((seed >> i) % 9) - 4.0f;
    const float top = 20 + static_cast<float>((seed >> (i + 3)) % 16);
    p.Line(Painter::Shade(green, 0.75f + 0.06f * static_cast<float>(i)), x, 60, x + lean * 2, top, 3);
  }
  return p.take();
}

// A dry ball of twigs.
Pixmap DrawTumbleweed() {
  Painter p(64, 64);
  const Color twig{0.62f, 0.48f, 0.28f, 1};
  // Four rings of radius 26, 20, 14 and 8, each a little lighter than the one outside it.
  for (int i = 0; i < 4; ++i) p.Ring(Painter::Shade(twig, 0.8f + 0.1f * static_cast<float>(i)), 32, 32, 26 - 6.0f * static_cast<float>(i), 2.5f);
  p.Line(twig, 10, 20, 54, 44, 2);
  p.Line(twig, 12, 46, 52, 18, 2);
  return p.take();
}

// A beetle-like bug facing up; its hue follows the name, so species differ.
Pixmap DrawEnemy(uint32_t seed) {
  // Hue starts at 0.95 and rises by less than 0.25, so it passes 1 for many names: a remainder of
  // 40 gives 1.05. This counts on Hsv taking hues above 1 as a further turn of the wheel.
  Color shell = Painter::Hsv(0.95f + (seed % 100) / 100.0f * 0.25f, 0.75f, 0.70f);
  Painter p(64, 64);
  for (int side = -1; side <= 1; side += 2) {
    for (int i = 0; i < 3; ++i) {
      // The three legs start at y 26, 36 and 46. Their knees lie at 20, 36 and 52, so the front
      // pair points forward, the middle one sideways and the back one to the rear.
      float y = 26 + i * 10.f;
      p.Line(kOutline, 32, y, 32 + side * 22, y - 6 + i * 6.f, 2.6f);
      p.Line(kOutline, 32 + side * 22, y - 6 + i * 6.f, 32 + side * 27, y + i * 4.f, 2.2f);
    }
    p.Line(kOutline, 32 + side * 3, 12, 32 + side * 12, 3, 2);
  }
  p.Ellipse(kOutline, 32, 38, 17.5f, 21.5f);
  p.Ellipse(shell, 32, 38, 16, 20);
  p.Line(Painter::Shade(shell, 0.45f), 32, 22, 32, 57, 2);
  p.Circle(Painter::Shade(shell, 0.4f), 25, 36, 3);
  p.Circle(Painter::Shade(shell, 0.4f), 39, 44, 3);
  p.Circle(Painter::Shade(shell, 0.4f), 38, 31, 2.2f);
  p.Ellipse(kOutline, 32, 16, 9, 7);
  p.Circle({1, 0.9f, 0.2f, 1}, 28, 14, 2);
  p.Circle({1, 0.9f, 0.2f, 1}, 36, 14, 2);
  p.Ellipse({1, 1, 1, 0.35f}, 25, 29, 4, 7, 20);
  return p.take();
}

Pixmap DrawEnemyBase(uint32_t seed) {
  Painter p(64, 64);
  // The hue moves only between 0.07 and 0.115, so mounds differ slightly but stay earthy.
  Color mound = Painter::Hsv(0.07f + (seed % 10) / 200.0f, 0.55f, 0.45f);
  p.Ellipse(Painter::Shade(mound, 0.6f), 32, 44, 30, 20);
  p.Ellipse(mound, 32, 42, 28, 18);
  p.Ellipse(kOutline, 32, 40, 7, 5);
  p.Ellipse(kOutline, 18, 46, 4, 3);
  p.Ellipse(kOutline, 46, 47, 4, 3);
  p.Grain(seed, 0.1f);
  return p.take();
}


// --- icons ---------------------------------------------------------------------------------

Pixmap DrawFoodIcon() {
  Painter p(64, 64);
  // Scale 1.3 nearly fills the canvas: the cap's outline spans x 3.4..60.6, so a larger factor
  // would soon be cut off.
  DrawMushroom(p, 32, 34, 1.3f, true);
  return p.take();
}

// A sugar cube: three faces of an upright cube.
Pixmap DrawSugarIcon() {
  Painter p(64, 64);
  p.Polygon(kOutline, {{32, 3}, {60, 17}, {60, 47}, {32, 61}, {4, 47}, {4, 17}});
  // The three faces share the corner (32, 31) and get darker from top to left to right, which
  // gives the cube its depth.
  p.Polygon({1, 1, 1, 1}, {{32, 7}, {56, 19}, {32, 31}, {8, 19}});
  p.Polygon({0.78f, 0.86f, 0.96f, 1}, {{8, 19}, {32, 31}, {32, 57}, {8, 45}});
  p.Polygon({0.62f, 0.72f, 0.90f, 1}, {{56, 19}, {32, 31}, {32, 57}, {56, 45}});
  return p.take();
}

Pixmap DrawCandyIcon() {
  Painter p(64, 64);
  p.Polygon(kOutline, {{2, 18}, {22, 32}, {2, 46}});
  p.Polygon(kOutline, {{62, 18}, {42, 32}, {62, 46}});
  p.Polygon({0.95f, 0.55f, 0.75f, 1}, {{5, 22}, {20, 32}, {5, 42}});
  p.Polygon({0.95f, 0.55f, 0.75f, 1}, {{59, 22}, {44, 32}, {59, 42}});
  // The ball comes after the wrapper ends and hides their inner points, which reach x 22 and 42
  // while its outline spans 17..47.
  p.Circle(kOutline, 32, 32, 15);
  p.Circle({0.95f, 0.35f, 0.60f, 1}, 32, 32, 13);
  p.Line({1, 0.85f, 0.92f, 1}, 24, 38, 38, 24, 3);
  return p.take();
}

Pixmap DrawClockIcon() {
  Painter p(64, 64);
  p.Circle(kOutline, 32, 32, 29);
  p.Circle({0.97f, 0.95f, 0.88f, 1}, 32, 32, 25);
  for (int i = 0; i < 12; ++i) {
    // Steps of 30 degrees. Sine for x and minus cosine for y put mark 0 at the top and run
    // clockwise, so mark 3 is the line from (52, 32) to (55, 32).
    float a = i * kPi / 6;
    p.Line(kOutline, 32 + 20 * std::sin(a), 32 - 20 * std::cos(a), 32 + 23 * std::sin(a), 32 - 23 * std::cos(a), 2);
  }
  p.Line(kOutline, 32, 32, 32, 14, 3.4f);
  p.Line(kOutline, 32, 32, 44, 38, 3.4f);
  p.Circle({0.8f, 0.2f, 0.15f, 1}, 32, 32, 3);
  return p.take();
}

Pixmap DrawDirtIcon(uint32_t seed) {
  Painter p(64, 64);
  p.Ellipse(kOutline, 32, 38, 27, 19);
  p.Ellipse({0.50f, 0.34f, 0.20f, 1}, 32, 38, 24.5f, 16.5f);
  p.Ellipse({0.62f, 0.45f, 0.29f, 1}, 24, 32, 8, 5);
  // The grain goes on last, so it roughens the outline and the highlight along with the mound.
  p.Grain(seed, 0.15f);
  return p.take();
}

Pixmap DrawTicketIcon() {
  Painter p(64, 64);
  p.RoundRect(kOutline, 2, 14, 62, 50, 6);
  p.RoundRect({0.98f, 0.78f, 0.22f, 1}, 5, 17, 59, 47, 4);
  // Two dark discs centred near the left and right edges bite into the yellow and read as the
  // ticket's notches.
  p.Circle(kOutline, 3, 32, 6);
  p.Circle(kOutline, 61, 32, 6);
  for (int i = 0; i < 5; ++i) p.Circle(Painter::Shade({0.98f, 0.78f, 0.22f, 1}, 0.7f), 44, 21 + i * 5.5f, 1.2f);
  p.Polygon({0.85f, 0.25f, 0.2f, 1}, {{16, 24}, {32, 32}, {16, 40}});
  return p.take();
}

Pixmap DrawCheckIcon() {
  Painter p(64, 64);
  // Both dark strokes come before both green ones; finishing one stroke at a time would draw the
  // second outline across the first fill at the bend. Widths 13 and 8 leave a rim of 2.5 on either
  // side.
  p.Line(kOutline, 10, 34, 26, 50, 13);
  p.Line(kOutline, 26, 50, 54, 14, 13);
  p.Line({0.3f, 0.8f, 0.3f, 1}, 10, 34, 26, 50, 8);
  p.Line({0.3f, 0.8f, 0.3f, 1}, 26, 50, 54, 14, 8);
  return p.take();
}

Pixmap DrawAdIcon() {
  Painter p(64, 64);
  p.RoundRect(kOutline, 4, 10, 60, 54, 10);
  p.RoundRect({0.25f, 0.55f, 0.95f, 1}, 7, 13, 57, 51, 8);
  p.Polygon({1, 1, 1, 1}, {{25, 20}, {44, 32}, {25, 44}});
  return p.take();
}

Pixmap DrawAmberIcon() {
  Painter p(64, 64);
  p.Shape(kOutline, 8, 2, 56, 62, [](float x, float y) {
    float dx = x - 32, dy = y - 38;
    // Joins a disc of radius 22 with a wedge that widens downwards from y 2. At y 10 the wedge is
    // about 5 wide to either side, while the disc only begins at y 16, so together they form a
    // drop.
    return dx * dx + dy * dy <= 22 * 22 || (y < 38 && y > 2 && std::abs(dx) < (y - 2) * 0.62f);
  });
  p.Shape({0.98f, 0.62f, 0.12f, 1}, 11, 6, 53, 59, [](float x, float y) {
    float dx = x - 32, dy = y - 38;
    // The same drop with a smaller disc and a lower tip, which leaves the dark one showing all
    // round.
    return dx * dx + dy * dy <= 19 * 19 || (y < 38 && y > 6 && std::abs(dx) < (y - 6) * 0.6f);
  });
  p.Ellipse({1, 0.95f, 0.7f, 0.7f}, 25, 36, 4, 8, 15);
  return p.take();
}

Pixmap DrawStarIcon() {
  Painter p(64, 64);
  std::array<Vector2, 10> pts;
  for (int i = 0; i < 10; ++i) {
    // Ten corners 36 degrees apart alternate between radius 29 and 12.5. The first is the upper
    // tip at (32, 5). The centre sits at y 34 because the lower tips reach down only to about
    // 57.5.
    float a = i * kPi / 5, r = i % 2 ? 12.5f : 29;
    pts[i] = {32 + r * std::sin(a), 34 - r * std::cos(a)};
  }
  p.Polygon({1, 0.82f, 0.15f, 1}, {pts[0], pts[1], pts[2], pts[3], pts[4], pts[5], pts[6], pts[7], pts[8], pts[9]});
  return p.take();
}

// A star not yet earned ("StarOffIcon"): the same star, unlit.
Pixmap DrawStarIconByName(std::string_view name) {
  const std::vector<std::string> words = Words(name);
  // Looks for the whole word "off", so a name that merely contains those letters within a longer
  // word gets the lit star.
  if (std::find(words.begin(), words.end(), "off") == words.end()) return DrawStarIcon();
  Painter p(64, 64);
  std::array<Vector2, 10> pts;
  for (int i = 0; i < 10; ++i) {
    float a = i * kPi / 5, r = i % 2 ? 12.5f : 29;
    // These corners must match those of DrawStarIcon, or a star would change shape when it lights
    // up.
    pts[i] = {32 + r * std::sin(a), 34 - r * std::cos(a)};
  }
  p.Polygon({0.36f, 0.34f, 0.30f, 1}, {pts[0], pts[1], pts[2], pts[3], pts[4], pts[5], pts[6], pts[7], pts[8], pts[9]});
  return p.take();
}

// A kind's icon before the player has met it ("..._icon_baw"): grey, so the
// colour icons of the kinds met stand out beside it.
Pixmap DrawGreyIcon() {
  Painter p(64, 64);
  const Color grey{0.55f, 0.55f, 0.55f, 1};
  p.Circle(kOutline, 32, 32, 28);
  p.Circle(grey, 32, 32, 25);
  p.Circle(Painter::Shade(grey, 1.25f), 27, 26, 9);
  return p.take();
}

// --- the pointer ---------------------------------------------------------------------------

// An arrow whose tip is the picture's top-left corner, where the pointer is;
// a held button fills it amber, so a press shows even on a still pointer.
Pixmap DrawMouseCursor(bool pressed) {
  Painter p(64, 64);
  const std::initializer_list<Vector2> arrow{{3, 3}, {3, 47}, {14, 36}, {22, 55}, {30, 51}, {22, 33}, {38, 33}};
  p.Polygon(pressed ? Color{1, 0.78f, 0.25f, 1} : Color{1, 1, 1, 1}, arrow);
  // The list is a named local, so the points behind it live until the function returns and the
  // pointer stays valid.
  const Vector2* pts = arrow.begin();
  for (std::size_t i = 0; i < arrow.size(); ++i) {
    // The remainder closes the outline: after the seventh point, (38, 33), the index returns to 0
    // and the line ends at the tip (3, 3).
    const Vector2 a = pts[i], b = pts[(i + 1) % arrow.size()];
    p.Line(kOutline, a.x, a.y, b.x, b.y, 3);
  }
  return p.take();
}

// --- the recipes -----------------------------------------------------------------------------

using eng::PlaceholderArt::Recipe;

// Named pictures drawn from a name's hash, so each name gets its own variant.
template <Pixmap (*Draw)(uint32_t)>
Pixmap Seeded(std::string_view name) {
  // The drawing function is a template argument, so Seeded<DrawHeap> is itself a plain function
  // taking a name and can stand directly in a recipe.
  return Draw(NameHash(name));
}

// In the order they are tried; `before` names the engine recipe a piece must
// beat: grid marks win over the interface's panels and bars ("OverlayBackground"
// is a mark), and the colony's pieces over sparkles ("dustHeap" is a heap).
struct Entry {
  Recipe recipe;
  std::string_view before;
};

std::vector<Entry> Entries() {
  // Order settles names with several keywords. The castes stand before "Ant", since a name like
  // "ScoutAnt" holds both words, and "EnemyBase" stands before "Enemy", so a beetle's nest is
  // drawn as a nest. A new row must go above any more general row that shares its words.
  return {
      // The game's own pointer, before the grid's marks claim the word "cursor".
      {{"MouseCursor", {"mouse"},
        [](std::string_view n) {
          const std::vector<std::string> w = Words(n);
          return DrawMouseCursor(std::find(w.begin(), w.end(), "pressed") != w.end());
        }},
       "Panel"},
      // Marks laid over the grid (build-mode overlays, outlines, order frames):
      // see-through, so the cell below shows.
      {{"Overlay",
        {"overlay", "outline", "selection", "select", "highlight", "zone", "frame", "candidate", "marker", "cursor"},
        [](std::string_view n) { return DrawOverlay(Words(n)); }},
       "Panel"},
      {{"Heap", {"heap", "drip", "pile"}, Seeded<DrawHeap>}, "Particle"},
      {{"Grass", {"grass", "tuft"}, Seeded<DrawGrass>}, "Particle"},
      {{"Tumbleweed", {"tumbleweed"}, [](std::string_view) { return DrawTumbleweed(); }}, "Particle"},
      // Rooms win over what they store or who lives there.
      {{"Room", {"room", "stock", "store", "warehouse", "barrack", "workshop", "storage"},
        [](std::string_view n) { return DrawRoom(Words(n), NameHash(n)); }},
       "Particle"},
      {{"Egg", {"egg", "cocoon", "larva", "larvae"}, [](std::string_view) { return DrawEgg(); }}, "Particle"},
      {{"Fog", {"fog", "shadow", "dark"}, [](std::string_view) { return DrawFog(); }}, "Particle"},
      {{"Soil", {"soil", "dirt", "ground", "earth"}, Seeded<DrawSoil>}, {}},
      {{"Floor", {"floor", "tunnel", "path"}, Seeded<DrawFloor>}, {}},
      {{"Stone", {"stone", "rock", "boulder", "hard"}, Seeded<DrawStone>}, {}},
      {{"Wall", {"wall", "facet", "edge", "border", "corner"}, Seeded<DrawWall>}, {}},
      {{"Queen", {"queen"}, [](std::string_view) { return DrawQueen(); }}, {}},
      // Castes by every name their kinds go by.
      {{"BuilderAnt", {"builder", "worker", "digger"}, [](std::string_view) { return DrawAnt(Caste::Builder); }}, {}},
      {{"LoaderAnt", {"loader"}, [](std::string_view) { return DrawAnt(Caste::Loader); }}, {}},
      {{"ScoutAnt", {"scout", "seeker", "adventurer", "cartographer", "hermit"},
        [](std::string_view) { return DrawAnt(Caste::Scout); }},
       {}},
      {{"DefenderAnt", {"defender", "bodyguard", "guard"}, [](std::string_view) { return DrawAnt(Caste::Defender); }},
       {}},
      {{"AttackerAnt", {"attacker", "warrior", "soldier"}, [](std::string_view) { return DrawAnt(Caste::Attacker); }},
       {}},
      {{"TankAnt", {"tank"}, [](std::string_view) { return DrawAnt(Caste::Tank); }}, {}},
      {{"Ant", {"ant"}, [](std::string_view) { return DrawAnt(Caste::None); }}, {}},
      {{"EnemyBase", {"nest", "base", "hive", "mound", "lair"}, Seeded<DrawEnemyBase>}, {}},
      {{"Enemy",
        {"enemy", "enemies", "beetle", "spider", "wasp", "hornet", "bee", "mantis", "centipede", "millipede",
         "caterpillar", "scorpion", "termite", "cockroach", "roach", "ladybug", "ladybird", "bug", "fly", "mosquito",
         "worm", "slug", "snail", "moth", "locust", "grasshopper", "cricket", "earwig", "mite", "boss", "lizard",
         "frog", "toad", "bird", "insect", "creature"},
        Seeded<DrawEnemy>},
       {}},
      {{"Chitin", {"chitin", "shell"}, [](std::string_view) { return DrawChitin(false); }}, {}},
      {{"Food",
        {"food", "mushroom", "berry", "berries", "seed", "apple", "fruit", "crumb", "leaf", "sugar", "candy", "honey",
         "meat", "bush", "flower", "grain"},
        [](std::string_view) { return DrawFood(); }},
       {}},
  };
}

// The icons inside the game's texts and counters.
std::vector<Recipe> Icons() {
  // Wraps a drawing function without arguments in a callback that ignores the name. The pointer is
  // captured by value, because the recipes outlive this function's locals.
  auto plain = [](Pixmap (*draw)()) { return [draw](std::string_view) { return draw(); }; };
  const eng::Vector2Int size{64, 64};
  // "baw" comes first so that the grey picture wins over the kind's own word in the same name,
  // such as "ant".
  return {
      {"IconGrey", {"baw"}, plain(DrawGreyIcon), size, true},
      {"IconTicket", {"ticket"}, plain(DrawTicketIcon), size, true},
      {"IconCheck", {"checkmark", "check", "tick", "done"}, plain(DrawCheckIcon), size, true},
      {"IconAmber", {"amber"}, plain(DrawAmberIcon), size, true},
      {"IconFood", {"mushroom", "food"}, plain(DrawFoodIcon), size, true},
      {"IconChitin", {"chitin", "shell"}, [](std::string_view) { return DrawChitin(true); }, size, true},
      {"IconSugar", {"sugar"}, plain(DrawSugarIcon), size, true},
      {"IconCandy", {"candy", "candies"}, plain(DrawCandyIcon), size, true},
      {"IconClock", {"clock", "timer", "time"}, plain(DrawClockIcon), size, true},
      {"IconDirt", {"dirt", "soil", "dig"}, Seeded<DrawDirtIcon>, size, true},
      {"IconAnt", {"ant"}, [](std::string_view) { return DrawAnt(Caste::None); }, size, true},
      {"IconStar", {"star"}, DrawStarIconByName, size, true},
      {"IconAd", {"ad", "ads", "video"}, plain(DrawAdIcon), size, true},
  };
}

}  // namespace

void RegisterPlaceholderShapes() {
  // The world pieces are added before the icons, in table order. The temporary vector lives until
  // its loop ends, so recipes can be moved out of it.
  for (Entry& e : Entries()) eng::PlaceholderArt::AddRecipe(std::move(e.recipe), e.before);
  for (Recipe& r : Icons()) eng::PlaceholderArt::AddRecipe(std::move(r));
}

}  // namespace game
