// The main menu's scrambled state files in the data folder, each read by its
// own record: a file reads whole or is refused (the refusal reported), and a
// record that read is saved and read back the same.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/json/Record.h"
#include "fuzz/support/FuzzSupport.h"
#include "game/DataBank/DataClases/DonateShopDB.h"
#include "game/DataBank/DataClases/ProductQueue.h"
#include "game/DataBank/DataClases/Progress.h"
#include "game/DataBank/DataClases/QuestsDB.h"
#include "game/DataBank/DataClases/RoadMap.h"
#include "game/DataBank/DataClases/SaveImages.h"
#include "game/DataBank/DataClases/Settings.h"
#include "game/DataBank/DataClases/WorldInfo.h"
#include "game/DataBank/PersistentData.h"

namespace {

template <class T>
void Check(std::string_view bytes) {
  const std::string path = T::FilePath();
  {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || std::fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size() || std::fclose(f) != 0)
      fuzz::Fail("cannot write " + path);
  }
  std::optional<T> record = T::Load();
  if (!record) return;
  const std::string text = eng::json::Write(*record);
  record->Save();
  std::optional<T> back = T::Load();
  if (!back) fuzz::Fail(path + ": the record's own file does not read back");
  if (eng::json::Write(*back) != text) fuzz::Fail(path + ": the record changed across a save and a load");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  game::DataBank::SetPersistentDataPath(fuzz::ScratchFolder());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = fuzz::Bytes(data, size);
  using namespace game::Menu;
  Check<DonateShopDB>(bytes);
  Check<ProductQueue>(bytes);
  Check<Progress>(bytes);
  Check<QuestsDB>(bytes);
  Check<RoadMap>(bytes);
  Check<SaveImages>(bytes);
  Check<Settings>(bytes);
  Check<WorldInfo>(bytes);
  return 0;
}
