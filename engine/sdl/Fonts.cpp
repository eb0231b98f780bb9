/*
 * Finds the font files, opens fonts on demand and turns strings into cached white textures.
 * Measuring and rendering both go through Font, which opens each size and weight once. Render
 * stamps the entries it returns with the current frame number, and EndFrame advances that number
 * and drops old entries. The SDL renderer must outlive this object, since the cached textures
 * belong to it.
 */
#include "engine/sdl/Fonts.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/services/Log.h"

namespace eng::sdl {
namespace {

constexpr const char* kSystemDir = "/usr/share/fonts/truetype/dejavu";

std::string FindFont(const std::string& dir, const char* file) {
  std::error_code ec;
  for (const std::string& d : {dir, std::string(kSystemDir)}) {
    // An empty folder would leave a bare file name, looked up in the working directory.
    if (d.empty()) continue;
    std::filesystem::path p = std::filesystem::path(d) / file;
    if (std::filesystem::is_regular_file(p, ec)) return p.string();
  }
  return {};
}

int Clamp(int size) { return std::clamp(size, Fonts::kMinSize, Fonts::kMaxSize); }

}  // namespace

Fonts::Fonts(SDL_Renderer* renderer, const std::string& fontDir) : renderer_(renderer) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error(std::string("Text can not be drawn: SDL_ttf did not start (") + TTF_GetError() + ")");
    return;
  }
  ttfStarted_ = true;
  regular_ = FindFont(fontDir, "DejaVuSans.ttf");
  bold_ = FindFont(fontDir, "DejaVuSans-Bold.ttf");
  if (regular_.empty())
    Log::Error(std::string("Text can not be drawn: DejaVuSans.ttf is in neither ") +
               (fontDir.empty() ? "" : fontDir + " nor ") + kSystemDir + " (install fonts-dejavu-core)");
  // Without a bold file, bold text is drawn with the regular one instead of failing.
  if (bold_.empty()) bold_ = regular_;
}

Fonts::~Fonts() {
  for (auto& [key, tex] : cache_)
    if (tex.texture) SDL_DestroyTexture(tex.texture);
  // Fonts have to be closed before TTF_Quit shuts the library down.
  for (auto& [key, font] : fonts_)
    if (font) TTF_CloseFont(font);
  if (ttfStarted_) TTF_Quit();
}

TTF_Font* Fonts::Font(int size, bool bold) {
  if (!ok()) return nullptr;
  size = Clamp(size);
  auto key = std::make_pair(size, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont((bold ? bold_ : regular_).c_str(), size);
  if (!f) Log::Error("Font '" + (bold ? bold_ : regular_) + "' could not be opened: " + TTF_GetError());
  // A failed open is stored as null too, so the error is logged once per size and weight rather
  // than at each use.
  fonts_[key] = f;
  return f;
}

int Fonts::Width(const std::string& utf8, int size, bool bold) {
  TTF_Font* f = Font(size, bold);
  int w = 0, h = 0;
  if (!f || utf8.empty() || TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0) return 0;
  return w;
}

int Fonts::LineHeight(int size, bool bold) {
  TTF_Font* f = Font(size, bold);
  // Without a font the size itself stands in, so lines still have a height.
  return f ? TTF_FontLineSkip(f) : Clamp(size);
}

int Fonts::Ascent(int size, bool bold) {
  TTF_Font* f = Font(size, bold);
  return f ? TTF_FontAscent(f) : Clamp(size);
}

const TextTexture* Fonts::Render(const std::string& utf8, int size, bool bold) {
  if (utf8.empty()) return nullptr;
  // Clamped before the key is built, so sizes 256 and 300 share one texture.
  size = Clamp(size);
  std::string key = utf8;
  // The zero byte separates text from size. Without it, "a1" at size 12 and "a" at size 112 would
  // both give "a112r".
  key += '\0';
  key += std::to_string(size);
  key += bold ? 'b' : 'r';
  auto it = cache_.find(key);
  if (it != cache_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture ? &it->second : nullptr;
  }
  TextTexture t;
  t.lastUsed = frame_;
  if (TTF_Font* f = Font(size, bold)) {
    if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255})) {
      t.width = s->w;
      t.height = s->h;
      t.texture = SDL_CreateTextureFromSurface(renderer_, s);
      if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
      SDL_FreeSurface(s);
    }
  }
  // Failures are cached as well and not retried while the entry lives. Map entries keep their
  // address when others are added, so the returned pointer holds until EndFrame erases the entry.
  auto& slot = cache_.emplace(std::move(key), t).first->second;
  return slot.texture ? &slot : nullptr;
}

void Fonts::EndFrame() {
  ++frame_;
  // Counters and timers change their text often; keep what was drawn lately.
  constexpr std::size_t kKeep = 512;
  constexpr uint64_t kUnusedFrames = 120;
  if (cache_.size() <= kKeep) return;
  for (auto it = cache_.begin(); it != cache_.end();) {
    // A string last drawn in frame 10 goes when frame_ reaches 131. Small caches return above,
    // whatever their age.
    if (frame_ - it->second.lastUsed > kUnusedFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace eng::sdl
