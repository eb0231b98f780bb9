// A level's map pictures (stone and solid PNGs): any file reads as a picture
// or as a refusal naming the file, never as a crash.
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
  // Every pixel reads, corners included (the grid reads them all).
  eng::Color sum{};
  for (int y = 0; y < picture->height(); ++y)
    for (int x = 0; x < picture->width(); ++x) sum.a += picture->GetPixel(x, y).a;
  if (sum.a < 0) fuzz::Fail("a pixel read below zero alpha");
  return 0;
}
