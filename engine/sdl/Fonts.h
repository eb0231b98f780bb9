#pragma once
// Text through SDL_ttf with DejaVu Sans (regular and bold): fonts opened once
// per pixel size, each string rendered once per size and weight and kept
// while it is in use. Strings are rendered white; drawing tints them.
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/sdl/TextLayout.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace eng::sdl {

struct TextTexture {
  SDL_Texture* texture = nullptr;
  int width = 0, height = 0;
  uint64_t lastUsed = 0;
};

class Fonts final : public GlyphMetrics {
 public:
  // Looks for DejaVuSans.ttf and DejaVuSans-Bold.ttf in fontDir first, then in
  // the system's DejaVu folder. Without them every text is measured as empty
  // and one error line says why.
  Fonts(SDL_Renderer* renderer, const std::string& fontDir = {});
  ~Fonts() override;
  Fonts(const Fonts&) = delete;
  Fonts& operator=(const Fonts&) = delete;

  bool ok() const { return !regular_.empty(); }
  static constexpr int kMinSize = 4, kMaxSize = 256;

  // Sizes are font pixel sizes, clamped to [kMinSize, kMaxSize].
  int Width(const std::string& utf8, int size, bool bold) override;
  int LineHeight(int size, bool bold) override;
  int Ascent(int size, bool bold) override;
  // Null for an empty string or without fonts.
  const TextTexture* Render(const std::string& utf8, int size, bool bold);

  // Forgets strings not drawn for a while (called once per frame).
  void EndFrame();
  std::size_t cachedCount() const { return cache_.size(); }

 private:
  TTF_Font* Font(int size, bool bold);
  SDL_Renderer* renderer_;
  std::string regular_, bold_;  // file paths
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::unordered_map<std::string, TextTexture> cache_;
  uint64_t frame_ = 0;
  bool ttfStarted_ = false;
};

}  // namespace eng::sdl
