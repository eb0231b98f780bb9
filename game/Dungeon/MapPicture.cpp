#include "game/Dungeon/MapPicture.h"

#include <algorithm>
#include <cmath>

// The one place the picture reader is compiled; its own code is not held to
// our warning flags.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-but-set-variable"
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#pragma GCC diagnostic pop

namespace game {

namespace {

std::uint8_t ToByte(float v) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

MapPicture::MapPicture(int width, int height, eng::Color fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  rgba_.resize(static_cast<std::size_t>(width_) * height_ * 4);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) SetPixel(x, y, fill);
}

std::shared_ptr<const MapPicture> MapPicture::Load(const std::string& path, std::string* error) {
  int w = 0, h = 0, channels = 0;
  stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
  if (!data) {
    if (error) *error = path + ": cannot read the picture (" + stbi_failure_reason() + ")";
    return nullptr;
  }
  auto pic = std::make_shared<MapPicture>();
  pic->width_ = w;
  pic->height_ = h;
  pic->rgba_.resize(static_cast<std::size_t>(w) * h * 4);
  // The file stores its top row first; the grid counts rows from the bottom.
  const std::size_t row = static_cast<std::size_t>(w) * 4;
  for (int y = 0; y < h; ++y)
    std::copy_n(data + static_cast<std::size_t>(h - 1 - y) * row, row, pic->rgba_.begin() + y * row);
  stbi_image_free(data);
  return pic;
}

eng::Color MapPicture::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return eng::Color::clear();
  const std::uint8_t* p = &rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void MapPicture::SetPixel(int x, int y, eng::Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  p[0] = ToByte(c.r);
  p[1] = ToByte(c.g);
  p[2] = ToByte(c.b);
  p[3] = ToByte(c.a);
}

bool ColorsEqual(eng::Color a, eng::Color b) {
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  return dr * dr + dg * dg + db * db + da * da < 9.99999944e-11f;
}

}  // namespace game
