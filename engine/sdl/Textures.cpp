/*
 * Resolves a sprite name to a texture through a cache, loading a PNG or generating a placeholder
 * on the first request. Either source yields a temporary surface, which is checked for opacity,
 * uploaded and freed. Entries are not removed before destruction, so the references handed out
 * stay valid until then. The destructor destroys the textures, so this object must go before its
 * renderer does.
 */
#include "engine/sdl/Textures.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <filesystem>

#include "engine/render/PlaceholderArt.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"

namespace eng::sdl {

SDL_Surface* SurfaceFromPixmap(const Pixmap& pm) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, pm.width, pm.height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return nullptr;
  // Copies row by row because the surface's pitch may be larger than width * 4.
  for (int y = 0; y < pm.height; ++y)
    std::memcpy(static_cast<uint8_t*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch,
                pm.rgba.data() + static_cast<std::size_t>(y) * pm.width * 4, static_cast<std::size_t>(pm.width) * 4);
  return s;
}

namespace {
bool IsOpaque(SDL_Surface* s) {
  if (!SDL_ISPIXELFORMAT_ALPHA(s->format->format)) return true;
  // Converting to one known byte order puts alpha in the fourth byte of each pixel, whatever the
  // source layout. If the conversion fails the answer is false, which merely keeps blending on.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) return false;
  bool opaque = true;
  for (int y = 0; y < rgba->h && opaque; ++y) {
    const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x)
      if (row[x * 4 + 3] != 255) {
        opaque = false;
        break;
      }
  }
  SDL_FreeSurface(rgba);
  return opaque;
}
}  // namespace

Textures::Textures(SDL_Renderer* renderer, std::string spritesDir) : renderer_(renderer), dir_(std::move(spritesDir)) {}

Textures::~Textures() {
  for (auto& [name, info] : cache_)
    if (info.texture) SDL_DestroyTexture(info.texture);
}

const TextureInfo& Textures::Get(const std::string& name) {
  auto it = cache_.find(name);
  if (it != cache_.end()) return it->second;
  TextureInfo info;
  SDL_Surface* surface = nullptr;
  std::error_code ec;
  std::filesystem::path file = std::filesystem::path(dir_) / (name + ".png");
  if (!dir_.empty() && !name.empty() && std::filesystem::is_regular_file(file, ec)) {
    const auto bytes = std::filesystem::file_size(file, ec);
    // A failed size query returns the largest possible value, so ec is tested first; otherwise it
    // would be reported as an oversized file. In that case loading is still tried.
    if (!ec && bytes > ReadLimit::kMediaFile)
      Log::Error("Sprite file '" + file.string() + "' is larger than " + std::to_string(ReadLimit::kMediaFile) +
                 " bytes; drawing the placeholder instead");
    else if (!(surface = IMG_Load(file.string().c_str())))
      Log::Error("Sprite file '" + file.string() + "' could not be read: " + IMG_GetError() +
                             "; drawing the placeholder instead");
  }
  if (!surface) {
    surface = SurfaceFromPixmap(PlaceholderArt::Make(name));
    info.placeholder = true;
  }
  if (surface) {
    info.opaque = IsOpaque(surface);
    info.width = surface->w;
    info.height = surface->h;
    info.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (info.texture) SDL_SetTextureBlendMode(info.texture, SDL_BLENDMODE_BLEND);
    SDL_FreeSurface(surface);
  }
  if (!info.texture) Log::Error("Texture for sprite '" + name + "' could not be made: " + SDL_GetError());
  // Failures are stored too, so a name whose texture could not be made is logged once and keeps
  // returning a null texture without another try.
  return cache_.emplace(name, info).first->second;
}

}  // namespace eng::sdl
