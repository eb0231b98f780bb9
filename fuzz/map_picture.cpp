// A level's map pictures (stone and solid PNGs): any file reads as a picture
// or as a refusal naming the file, never as a crash.
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "fuzz/support/FuzzSupport.h"
#include "game/Dungeon/MapPicture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WriteScratch("map.png", fuzz::Bytes(data, size));
  std::string error;
  auto picture = game::MapPicture::Load(path, &error);
  if (!picture) {
    if (error.find(path) == std::string::npos) fuzz::Fail("a refused picture's reason does not name it: " + error);
    return 0;
  }
  if (picture->width() <= 0 || picture->height() <= 0) fuzz::Fail("a picture was read with no pixels");
  // The pixels read, the last row and column included (the grid reads them
  // all; a sample of at most 257 x 257 keeps a large picture quick).
  const int w = picture->width(), h = picture->height();
  const int sx = std::max(1, w / 256), sy = std::max(1, h / 256);
  for (int y = 0; y < h + sy; y += sy)
    for (int x = 0; x < w + sx; x += sx) {
      const eng::Color c = picture->GetPixel(std::min(x, w - 1), std::min(y, h - 1));
      if (!(c.a >= 0 && c.a <= 1 && c.r >= 0 && c.r <= 1)) fuzz::Fail("a pixel reads outside 0..1");
    }
  return 0;
}
