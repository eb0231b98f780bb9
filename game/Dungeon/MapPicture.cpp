#include "game/Dungeon/MapPicture.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "engine/services/AtomicFile.h"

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

std::uint32_t BigEndian32(const unsigned char* p) {
  return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

std::uint32_t Crc32(const unsigned char* p, std::size_t n) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < n; ++i) c = table[(c ^ p[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

std::string ChunkName(const unsigned char* type) {
  std::string name;
  for (int i = 0; i < 4; ++i) {
    if (!std::isalpha(type[i])) return "with a damaged type";
    name += static_cast<char>(type[i]);
  }
  return name;
}

// The picture reader trusts what a file declares: a chunk length past the
// end of the file, an empty first image chunk or a header of enormous size
// make it read outside its buffer or ask for gigabytes before reading a
// pixel. So the chunk layout is walked first and only a file whose every
// chunk lies within it, with its checksum right, is decoded. Empty when the
// layout holds, else why not.
std::string CheckPngLayout(const std::string& file) {
  static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
  const std::size_t size = file.size();
  if (size < 8 || !std::equal(signature, signature + 8, bytes)) return "it is not a PNG picture";
  bool header = false, imageData = false;
  for (std::size_t at = 8;;) {
    if (size - at < 12) return "it ends inside a chunk (the file is cut short)";
    const std::uint32_t length = BigEndian32(bytes + at);
    const unsigned char* type = bytes + at + 4;
    const std::string name = ChunkName(type);
    const std::string chunk = "its chunk " + name + " at byte " + std::to_string(at);
    if (length > MapPicture::kMaxPngChunk)
      return chunk + " declares " + std::to_string(length) + " bytes, more than a PNG chunk may hold";
    if (length > size - at - 12)
      return chunk + " declares " + std::to_string(length) + " bytes, but the file has " +
             std::to_string(size - at - 12) + " left";
    if (Crc32(type, 4 + std::size_t{length}) != BigEndian32(type + 4 + length))
      return chunk + " fails its checksum (the file is damaged)";
    const unsigned char* data = type + 4;
    if (!header) {
      if (name != "IHDR" || length != 13) return "it does not begin with its header chunk";
      const std::uint32_t w = BigEndian32(data), h = BigEndian32(data + 4);
      if (w == 0 || h == 0 || w > MapPicture::kMaxMapSide || h > MapPicture::kMaxMapSide)
        return "its header declares " + std::to_string(w) + " x " + std::to_string(h) + " pixels, a map picture has 1 to " +
               std::to_string(MapPicture::kMaxMapSide) + " a side";
      header = true;
    } else if (name == "IDAT") {
      if (!imageData && length == 0) return "its first image data chunk is empty";
      imageData = true;
    } else if (name == "IEND") {
      return imageData ? std::string() : "it holds no image data";
    }
    at += 12 + std::size_t{length};
  }
}

}  // namespace

MapPicture::MapPicture(int width, int height, eng::Color fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)) {
  rgba_.resize(static_cast<std::size_t>(width_) * height_ * 4);
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) SetPixel(x, y, fill);
}

std::shared_ptr<const MapPicture> MapPicture::Load(const std::string& path, std::string* error) {
  auto refuse = [&](const std::string& why) -> std::shared_ptr<const MapPicture> {
    if (error) *error = path + ": cannot read the picture (" + why + ")";
    return nullptr;
  };
  std::string file, why;
  if (!eng::ReadWholeFile(path, file, eng::ReadLimit::kMapPicture, &why)) return refuse(why);
  if (why = CheckPngLayout(file); !why.empty()) return refuse(why);
  int w = 0, h = 0, channels = 0;
  stbi_uc* data = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(file.data()), static_cast<int>(file.size()),
                                        &w, &h, &channels, 4);
  if (!data) {
    // The reader does not always say why.
    const char* reason = stbi_failure_reason();
    return refuse(reason && *reason ? reason : "the picture reader gave no reason");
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
