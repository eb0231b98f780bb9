/*
 * Turns a sprite name into a picture, a size or a sprite description. Words splits the name, Find
 * picks the first matching recipe from one shared list, and Make runs its draw function, while
 * Size and RecipeFor read its fields without drawing. AddRecipe and ResetRecipes change that list,
 * so later lookups of the same name can give another result. MakeSprite prefers the dimensions in
 * a PNG header and falls back to Size; InstallSpriteFallback plugs it into a registry.
 */
#include "engine/render/PlaceholderArt.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <utility>

#include "engine/render/Sprite.h"

namespace eng::PlaceholderArt {
namespace {

const Color kOutline{0.10f, 0.07f, 0.05f, 1};

// --- the engine's own pictures ---------------------------------------------------------

Pixmap DrawButton(std::string_view) {
  Painter p(64, 64);
  p.RoundRect({0.30f, 0.30f, 0.32f, 1}, 0, 0, 64, 64, 14);
  // Inset by 3 with the radius also 3 smaller, so the dark border keeps an even width round the
  // corners.
  p.RoundRect({0.86f, 0.86f, 0.86f, 1}, 3, 3, 61, 61, 11);
  p.RoundRect({1, 1, 1, 1}, 3, 3, 61, 34, 11);
  return p.take();
}

Pixmap DrawPanel(std::string_view) {
  Painter p(64, 64);
  p.RoundRect({0.55f, 0.45f, 0.32f, 1}, 0, 0, 64, 64, 12);
  p.RoundRect({0.16f, 0.13f, 0.11f, 0.94f}, 3, 3, 61, 61, 9);
  return p.take();
}

Pixmap DrawBar(std::string_view) {
  Painter p(64, 16);
  p.RoundRect({1, 1, 1, 1}, 0, 0, 64, 16, 7);
  return p.take();
}

Pixmap DrawParticle(std::string_view) {
  Painter p(32, 32);
  // Eight faint discs from radius 16 down to 2 overlap, so alpha builds up inwards: 0.18 in the
  // outer band, about 1 - 0.82^8 = 0.80 in the middle.
  for (int i = 8; i >= 1; --i) p.Circle({1, 1, 1, 0.18f}, 16, 16, i * 2.f);
  return p.take();
}

Pixmap DrawPlain(std::string_view) {
  Painter p(16, 16);
  p.Fill({1, 1, 1, 1});
  return p.take();
}

// An icon no recipe claims: a lit disc in a colour of its own.
Pixmap DrawIcon(std::string_view name) {
  Painter p(64, 64);
  Color c = Painter::Hsv((NameHash(name) % 360) / 360.0f, 0.6f, 0.85f);
  p.Circle(kOutline, 32, 32, 28);
  p.Circle(c, 32, 32, 25);
  p.Circle(Painter::Shade(c, 1.25f), 27, 26, 9);
  return p.take();
}

Pixmap DrawGeneric(std::string_view name) {
  Color c = HashColor(name);
  Painter p(64, 64);
  p.RoundRect(Painter::Shade(c, 0.5f), 2, 2, 62, 62, 12);
  p.RoundRect(c, 5, 5, 59, 59, 9);
  p.RoundRect(Painter::WithAlpha({1, 1, 1, 1}, 0.25f), 9, 8, 55, 26, 7);
  return p.take();
}

// --- the recipes -------------------------------------------------------------------------

std::vector<Recipe> BuiltIn() {
  return {
      {"Button", {"button", "btn"}, DrawButton},
      {"Panel", {"panel", "background", "bg", "window", "popup"}, DrawPanel},
      {"Bar", {"bar", "fill", "slider", "progress", "handle", "knob"}, DrawBar, {64, 16}},
      {"Plain", {"white", "square", "pixel", "plain", "blank", "uisprite"}, DrawPlain, {16, 16}},
      {"Particle", {"particle", "spark", "dust", "glow", "dot", "puff", "smoke"}, DrawParticle, {32, 32}},
  };
}

const Recipe kIcon{"Icon", {}, DrawIcon, {64, 64}, true};
const Recipe kGeneric{"Generic", {}, DrawGeneric};

std::vector<Recipe>& Recipes() {
  static std::vector<Recipe> recipes = BuiltIn();
  return recipes;
}

bool Is(const std::string& w, std::string_view key) {
  if (w == key) return true;
  if (w.size() == key.size() + 1 && w.starts_with(key) && w.back() == 's') return true;  // plurals
  return key.size() >= 4 && w.starts_with(key);
}

bool HasAny(const std::vector<std::string>& words, const std::vector<std::string>& keys) {
  for (const std::string& w : words)
    for (const std::string& k : keys)
      if (Is(w, k)) return true;
  return false;
}

// List order decides, not word order: "PanelButton" goes to Button because that recipe stands
// before Panel. The reference points into the shared list, so it must not be kept across AddRecipe
// or ResetRecipes.
const Recipe& Find(const std::vector<std::string>& words) {
  const bool icon = HasAny(words, {"icon", "ico"});
  for (const Recipe& r : Recipes())
    if (r.icon == icon && HasAny(words, r.words)) return r;
  return icon ? kIcon : kGeneric;
}

}  // namespace

void AddRecipe(Recipe recipe, std::string_view before) {
  auto& recipes = Recipes();
  auto named = [&](std::string_view name) {
    return std::find_if(recipes.begin(), recipes.end(), [&](const Recipe& r) { return r.name == name; });
  };
  if (auto same = named(recipe.name); same != recipes.end()) {
    *same = std::move(recipe);
    return;
  }
  // An unknown `before` makes named return end(), so the recipe is appended just as with an empty
  // one.
  recipes.insert(before.empty() ? recipes.end() : named(before), std::move(recipe));
}

void ResetRecipes() { Recipes() = BuiltIn(); }

std::string RecipeFor(std::string_view name) { return Find(Words(name)).name; }

std::vector<std::string> Words(std::string_view name) {
  std::vector<std::string> out;
  std::string cur;
  auto flush = [&] {
    if (!cur.empty()) out.push_back(std::move(cur));
    // The string was moved from, so it is cleared to a known state before the next word.
    cur.clear();
  };
  auto cls = [](char c) {
    unsigned char u = static_cast<unsigned char>(c);
    // 1 is a digit, 2 upper case, 3 lower case, and 0 a separator that ends the word and is
    // dropped.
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
      // A non-empty cur means the previous character was kept, so i - 1 is in range and not a
      // separator.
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

uint32_t NameHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) {
    // Through unsigned char, so bytes above 127 hash the same whether plain char is signed or not.
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  return h;
}

Color HashColor(std::string_view name) {
  uint32_t h = NameHash(name);
  // Hue, saturation and value draw on different parts of the hash; the ranges, 0.45 to 0.74 and
  // 0.70 to 0.89, avoid greyish or dark boxes.
  return Painter::Hsv((h % 3600) / 3600.0f, 0.45f + ((h >> 12) % 30) / 100.0f, 0.70f + ((h >> 20) % 20) / 100.0f);
}

Pixmap Make(std::string_view name) {
  std::vector<std::string> words = Words(name);
  Pixmap pm = Find(words).draw(name);
  // Whitening is a pass over the finished picture, so "ButtonWhite" keeps the button's shape and
  // alpha.
  if (HasAny(words, {"white"})) {
    Painter p(std::move(pm));
    p.Whiten();
    pm = p.take();
  }
  return pm;
}

Vector2Int Size(std::string_view name) { return Find(Words(name)).size; }

namespace {
// Width and height from a PNG file's header chunk; false when it is not one.
bool PngSize(const std::string& path, int& w, int& h) {
  std::ifstream f(path, std::ios::binary);
  unsigned char b[24];
  // The 24 bytes are the 8-byte signature, the chunk's length and type, then width at 16 and
  // height at 20; a missing or shorter file fails here.
  if (!f.read(reinterpret_cast<char*>(b), sizeof b)) return false;
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(sig, sig + 8, b) || !std::equal(b + 12, b + 16, "IHDR")) return false;
  auto be = [&](int i) {
    return (uint32_t{b[i]} << 24) | (uint32_t{b[i + 1]} << 16) | (uint32_t{b[i + 2]} << 8) | uint32_t{b[i + 3]};
  };
  // A header claiming more than any picture the front end could load is no size to lay a sprite out by.
  constexpr uint32_t kMaxSide = 16384;
  const uint32_t pw = be(16), ph = be(20);
  // Checked while still unsigned, so the casts to int cannot overflow; w and h stay untouched on
  // failure.
  if (pw == 0 || ph == 0 || pw > kMaxSide || ph > kMaxSide) return false;
  w = static_cast<int>(pw);
  h = static_cast<int>(ph);
  return true;
}
}  // namespace

bool MakeSprite(const std::string& name, const std::string& spritesDir, Sprite& out) {
  out.name = name;
  out.texture = name;
  out.pivot = {0.5f, 0.5f};
  out.pixelsPerUnit = kPixelsPerUnit;
  int w = 0, h = 0;
  // An empty directory skips the file lookup altogether.
  if (spritesDir.empty() || !PngSize(spritesDir + "/" + name + ".png", w, h)) {
    Vector2Int size = Size(name);
    w = size.x;
    h = size.y;
  }
  out.rect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
  return true;
}

void InstallSpriteFallback(SpriteRegistry& registry, const std::string& spritesDir) {
  // The directory is captured by copy because the callback outlives this call.
  registry.SetFallback(
      [spritesDir](const std::string& name, Sprite& out) { return MakeSprite(name, spritesDir, out); });
}

}  // namespace eng::PlaceholderArt
