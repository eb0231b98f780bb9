#pragma once
// Placeholder art: a small, readable picture for any sprite name, drawn into
// an RGBA buffer at start-up, so that the game is legible before real art
// exists. The name picks the picture by its words (camel case, digits and
// separators split them): "AntSmallIcon" is an ant icon, "soil_2" a soil tile,
// "Loader" an ant in the loaders' colour. A name no rule knows becomes a
// rounded box in a colour taken from the name's hash, so every name still
// resolves and two unknown names rarely look alike.
//
// Real art replaces a picture by name (assets/sprites/<name>.png); nothing
// here knows about files or the window.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class SpriteRegistry;
struct Sprite;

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

namespace PlaceholderArt {

enum class Kind {
  Generic,
  Soil, Floor, Stone, Wall, Room, Heap, Fog, Overlay,
  Egg, Ant, Queen, Food, Chitin, Enemy, EnemyBase,
  IconFood, IconChitin, IconSugar, IconCandy, IconClock, IconDirt, IconAnt, IconTicket,
  IconCheck, IconAd, IconAmber, IconStar, IconGeneric,
  Button, Panel, Bar, Particle, Plain,
};

// The caste colours ants are drawn in.
enum class Caste { None, Builder, Loader, Scout, Defender, Attacker, Tank, Queen };

struct Style {
  Kind kind = Kind::Generic;
  Caste caste = Caste::None;
  bool white = false;  // drawn white, for a tint to colour it
};

// The lower-case words of a name: "ADTicketIconBig" -> ad, ticket, icon, big.
std::vector<std::string> Words(std::string_view name);
Style Classify(std::string_view name);
// FNV-1a of the name: stable across runs and machines.
uint32_t NameHash(std::string_view name);
// The colour a generic box of this name is drawn in.
Color HashColor(std::string_view name);
Color CasteColor(Caste caste);
const char* KindName(Kind kind);

// The picture for a name (never empty), and its size without drawing it.
Pixmap Make(std::string_view name);
Vector2Int Size(std::string_view name);

// Sprites made for names nobody registered: 64 pixels span one grid cell's
// width (0.32 world units).
inline constexpr float kPixelsPerUnit = 200;
// The sprite of that name: the size of assets' <spritesDir>/<name>.png when
// that file exists (read from its header), else the placeholder's, pivot in
// the middle. Always succeeds.
bool MakeSprite(const std::string& name, const std::string& spritesDir, Sprite& out);
// Lets the registry resolve every unknown name through MakeSprite.
void InstallSpriteFallback(SpriteRegistry& registry, const std::string& spritesDir);

// Sprite names the game's texts and tables use (inline text icons, the
// colony's pieces, the castes), so start-up can make them all at once.
const std::vector<std::string>& KnownNames();

}  // namespace PlaceholderArt
}  // namespace eng
