#pragma once
// A map picture: the stone or solid picture a level's grid is read from. One
// pixel per grid cell, read with the origin at the lower left corner.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace game {

class MapPicture {
 public:
  MapPicture() = default;
  // Every pixel the given colour.
  MapPicture(int width, int height, eng::Color fill = eng::Color::white());

  // The largest side a map picture may have; maps are a few hundred cells.
  static constexpr std::uint32_t kMaxMapSide = 4096;
  // The most a PNG chunk may declare, by the PNG format itself.
  static constexpr std::uint32_t kMaxPngChunk = 0x7FFFFFFFu;

  // Reads a PNG; null with a reason naming the file in *error when it
  // cannot. A file too large for a map picture, with a chunk reaching past
  // its end or failing its checksum, an empty first image data chunk or a
  // header larger than kMaxMapSide is refused before it is decoded.
  static std::shared_ptr<const MapPicture> Load(const std::string& path, std::string* error);

  int width() const { return width_; }
  int height() const { return height_; }
  // Pixel (x, y) counted from the lower left; outside the picture reads clear.
  eng::Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, eng::Color c);

 private:
  int width_ = 0, height_ = 0;
  std::vector<std::uint8_t> rgba_;  // rows bottom first
};

// The engine's colour equality: the squared differences of red, green, blue
// and alpha sum to less than 9.99999944e-11.
bool ColorsEqual(eng::Color a, eng::Color b);

}  // namespace game
