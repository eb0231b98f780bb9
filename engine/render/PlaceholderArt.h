#pragma once
// Placeholder art: a small, readable picture for any sprite name, drawn into
// an RGBA buffer at start-up, so that a game is legible before real art
// exists. The name picks the picture by its words (camel case, digits and
// separators split them) through an ordered list of recipes: the engine's
// own draw interface pieces ("button", "panel", "bar", "white", "particle"),
// and a game adds recipes for the things only it knows. A name no recipe
// claims becomes a rounded box in a colour taken from the name's hash, so
// every name still resolves and two unknown names rarely look alike.
//
// Real art replaces a picture by name (assets/sprites/<name>.png); nothing
// here knows about files or the window.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Painter.h"

namespace eng {

class SpriteRegistry;
struct Sprite;

namespace PlaceholderArt {

// How to draw the names that hold one of a recipe's words. A word matches a
// key when it equals it, is its plural (key + "s"), or, for keys of four
// letters or more, starts with it: "sliders" matches "slider", "sparkles"
// matches "spark", "dotted" does not match "dot".
struct Recipe {
  std::string name;                // reported by RecipeFor; what `before` refers to
  std::vector<std::string> words;  // lower-case keys
  std::function<Pixmap(std::string_view spriteName)> draw;
  Vector2Int size{64, 64};  // what draw returns, known without drawing
  // Names with the word "icon" (or "ico") are drawn only by icon recipes, and
  // icon recipes draw only those: "ButtonIcon" is an icon, not a button.
  bool icon = false;
};

// Recipes are tried in order and the first whose words a name holds draws
// it. A new recipe goes just before the one named `before` (last when there
// is none); one with a name already listed replaces that one in its place,
// so registering the same set twice changes nothing.
void AddRecipe(Recipe recipe, std::string_view before = {});
// Back to the engine's own recipes only.
void ResetRecipes();

// The recipe that draws the name: "Icon" for icons and "Generic" for other
// names no recipe claims.
std::string RecipeFor(std::string_view name);

// The lower-case words of a name: "UIButtonIconBig" -> ui, button, icon, big.
std::vector<std::string> Words(std::string_view name);
// FNV-1a of the name: stable across runs and machines.
uint32_t NameHash(std::string_view name);
// The colour a generic box of this name is drawn in.
Color HashColor(std::string_view name);

// The picture for a name (never empty), and its size without drawing it. A
// name with the word "white" is drawn in white with its light and shade
// kept, for a tint to colour it.
Pixmap Make(std::string_view name);
Vector2Int Size(std::string_view name);

// Sprites made for names nobody registered: 64 pixels span 0.32 world units.
inline constexpr float kPixelsPerUnit = 200;
// The sprite of that name: the size of assets' <spritesDir>/<name>.png when
// that file exists (read from its header), else the placeholder's, pivot in
// the middle. Always succeeds.
bool MakeSprite(const std::string& name, const std::string& spritesDir, Sprite& out);
// Lets the registry resolve every unknown name through MakeSprite.
void InstallSpriteFallback(SpriteRegistry& registry, const std::string& spritesDir);

}  // namespace PlaceholderArt
}  // namespace eng
