#pragma once
// Writing the tools' pictures: the PNG writer (its implementation lives in
// the one file that includes this, as each tool is a single file) and the
// step from a colour channel to a byte.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace imageout {

// A channel in 0..1 as a byte, out-of-range values clamped.
inline unsigned char Byte(float v) { return static_cast<unsigned char>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }

// Writes w x h RGBA pixels, top row first; false when the file cannot be written.
inline bool WritePng(const std::string& path, int w, int h, const std::vector<unsigned char>& rgba) {
  return stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4) != 0;
}

}  // namespace imageout
