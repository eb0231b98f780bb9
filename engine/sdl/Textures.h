#pragma once
// Textures by name for one SDL renderer: assets/sprites/<name>.png when the
// file exists, otherwise the placeholder picture of that name. Each name is
// made once and kept for the renderer's life.
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace eng {
struct Pixmap;
}

namespace eng::sdl {

struct TextureInfo {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  bool placeholder = false;  // generated, not loaded: its size says nothing of the sprite's rectangle
  bool opaque = false;       // every pixel fully opaque: drawn untinted in alpha, it needs no blending
};

class Textures {
 public:
  Textures(SDL_Renderer* renderer, std::string spritesDir);
  ~Textures();
  Textures(const Textures&) = delete;
  Textures& operator=(const Textures&) = delete;

  // Never null in texture unless the renderer refuses to make one.
  const TextureInfo& Get(const std::string& name);
  std::size_t count() const { return cache_.size(); }

 private:
  SDL_Renderer* renderer_;
  std::string dir_;
  std::unordered_map<std::string, TextureInfo> cache_;
};

// A surface over a copy of the pixmap's pixels (RGBA, top row first); free with SDL_FreeSurface.
SDL_Surface* SurfaceFromPixmap(const Pixmap& pm);

}  // namespace eng::sdl
