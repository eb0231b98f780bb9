// Damaged map pictures: each is refused before it is decoded, with a line
// naming the file and what is wrong, and a level on a refused picture does
// not start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"
#include "game/Dungeon/DungeonAssets.h"
#include "game/Dungeon/DungeonView.h"
#include "game/Dungeon/MapPicture.h"
#include "game/Scenes/GameScene.h"
#include "game/Utils/Assets.h"
#include "standins/LevelStandIns.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::string;

// The smallest authored map picture: a valid PNG every damage starts from.
const char* const kPicture = "tutorial_normal_0_stone.png";

Bytes ReadBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void WriteBytes(const fs::path& p, const Bytes& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

std::uint32_t Crc32(const Bytes& b) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char byte : b) {
    c ^= byte;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFFu;
}

Bytes Be32(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

// A whole chunk: length, type, data and the checksum over type and data.
Bytes Chunk(const Bytes& type, const Bytes& data) { return Be32(static_cast<std::uint32_t>(data.size())) + type + data + Be32(Crc32(type + data)); }

// Where the first chunk of the type begins (its length field).
std::size_t FindChunk(const Bytes& png, const char* type) {
  for (std::size_t at = 8; at + 8 <= png.size();) {
    if (png.compare(at + 4, 4, type) == 0) return at;
    const auto* p = reinterpret_cast<const unsigned char*>(png.data() + at);
    at += 12 + ((std::size_t{p[0]} << 24) | (p[1] << 16) | (p[2] << 8) | p[3]);
  }
  ADD_FAILURE() << "no chunk " << type;
  return 0;
}

struct Damage {
  const char* name;
  Bytes (*make)(Bytes png);
  const char* reason;
};

const Damage kDamages[] = {
    // stb's reader fails on it without giving a reason.
    {"an image data length that overflows",
     [](Bytes png) { return png.replace(FindChunk(png, "IDAT"), 4, Be32(0xFFFFFFF4u)); },
     "more than a PNG chunk may hold"},
    // An ancillary chunk in front of the pixels declaring two gigabytes.
    {"a huge declared chunk",
     [](Bytes png) {
       return png.insert(FindChunk(png, "IDAT"), Be32(0x7FFFFFF0u) + "tEXtComment" + Be32(0));
     },
     "declares 2147483632 bytes, but the file has"},
    {"an empty first image data chunk",
     [](Bytes png) { return png.insert(FindChunk(png, "IDAT"), Chunk("IDAT", "")); },
     "its first image data chunk is empty"},
    // 180 bytes were enough to make the reader ask for gigabytes.
    {"a header claiming a huge size",
     [](Bytes png) {
       const std::size_t at = FindChunk(png, "IHDR");
       Bytes data = png.substr(at + 8, 13);
       data.replace(0, 8, Be32(100000) + Be32(100000));
       return png.replace(at, 25, Chunk("IHDR", data));
     },
     "its header declares 100000 x 100000 pixels"},
    {"a header of no pixels",
     [](Bytes png) {
       const std::size_t at = FindChunk(png, "IHDR");
       Bytes data = png.substr(at + 8, 13);
       data.replace(0, 4, Be32(0));
       return png.replace(at, 25, Chunk("IHDR", data));
     },
     "its header declares 0 x"},
    {"a changed pixel byte",
     [](Bytes png) {
       png[FindChunk(png, "IDAT") + 10] ^= 0x20;
       return png;
     },
     "fails its checksum"},
    {"a file cut short", [](Bytes png) { return png.substr(0, png.size() - 20); }, "the file has"},
    {"no end chunk", [](Bytes png) { return png.substr(0, FindChunk(png, "IEND")); }, "cut short"},
    {"no image data",
     [](Bytes png) {
       const std::size_t idat = FindChunk(png, "IDAT"), end = FindChunk(png, "IEND");
       return png.erase(idat, end - idat);
     },
     "holds no image data"},
    {"not a PNG at all", [](Bytes) { return Bytes("GIF89a, not what a map is"); }, "is not a PNG picture"},
};

class DamagedPictureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "antpictures-XXXXXX").string();
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    valid = ReadBytes(game::AssetPath(std::string("maps/") + kPicture));
    ASSERT_GT(valid.size(), 40u);
  }
  void TearDown() override { fs::remove_all(dir); }
  fs::path dir;
  Bytes valid;
};

TEST_F(DamagedPictureTest, EachDamageIsRefusedWithTheFileAndItsReason) {
  const fs::path good = dir / "good.png";
  WriteBytes(good, valid);
  std::string error;
  ASSERT_TRUE(game::MapPicture::Load(good.string(), &error)) << error;
  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.name);
    const fs::path file = dir / "damaged.png";
    WriteBytes(file, d.make(valid));
    error.clear();
    EXPECT_FALSE(game::MapPicture::Load(file.string(), &error));
    EXPECT_EQ(error.rfind(file.string() + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(d.reason), std::string::npos) << error;
  }
}

TEST_F(DamagedPictureTest, FilesThatAreNoPictureFileAreRefused) {
  const fs::path big = dir / "big.png";
  WriteBytes(big, valid);
  fs::resize_file(big, eng::ReadLimit::kMapPicture + 1);  // a valid start, then far too long
  std::string error;
  EXPECT_FALSE(game::MapPicture::Load(big.string(), &error));
  EXPECT_NE(error.find(big.string()), std::string::npos) << error;
  EXPECT_NE(error.find("a file of its kind may hold"), std::string::npos) << error;
  EXPECT_FALSE(game::MapPicture::Load("/dev/zero", &error));
  EXPECT_NE(error.find("/dev/zero: cannot read the picture (is not a regular file)"), std::string::npos) << error;
}

// The level scene reads every authored picture before it builds anything: a
// damaged one stops the level with a line naming the file, and the scene
// stays empty instead of crashing.
TEST_F(DamagedPictureTest, ALevelOnARefusedPictureDoesNotStart) {
  fs::copy(game::AssetsFolder(), dir / "assets", fs::copy_options::recursive);
  const std::optional<std::string> before =
      std::getenv("ANT_ASSETS") ? std::optional<std::string>(std::getenv("ANT_ASSETS")) : std::nullopt;
  ::setenv("ANT_ASSETS", (dir / "assets").c_str(), 1);
  struct Restore {
    const std::optional<std::string>& value;
    ~Restore() { value ? ::setenv("ANT_ASSETS", value->c_str(), 1) : ::unsetenv("ANT_ASSETS"); }
  } restore{before};

  for (const Damage& d : kDamages) {
    SCOPED_TRACE(d.name);
    const fs::path file = dir / "assets" / "maps" / kPicture;
    WriteBytes(file, d.make(valid));
    eng::Engine engine;
    eng::LogCapture log;
    game::LevelChoice choice;
    choice.world = game::World::Forest;
    EXPECT_FALSE(game::GameScene::Build(choice, game::AddLevelStandIns));
    int refusals = 0;
    for (const auto& [level, line] : log.lines())
      refusals += level == eng::LogLevel::Error && line.find(file.string() + ": cannot read the picture (") != std::string::npos &&
                  line.find(d.reason) != std::string::npos;
    EXPECT_EQ(refusals, 1) << (log.lines().empty() ? "" : log.lines().back().second);
    EXPECT_EQ(engine.FindObjectOfType<game::DungeonView>(), nullptr);
  }
}

}  // namespace
