// A slot's scrambled world save (Data.json) read into the record store, as a
// level load starts: the file reads as a dictionary or as a store that
// refuses every use; a dictionary it read is written and read back alike,
// and each record reads as a position list or is refused.
#include <cstdint>
#include <filesystem>
#include <string>

#include "fuzz/support/FuzzSupport.h"
#include "game/DataBank/DataSet.h"
#include "game/DataBank/SaveRecordStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  const std::string folder = fuzz::ScratchFolder() + "/";
  fuzz::WriteScratch("Data.json", fuzz::Bytes(data, size));

  game::SaveRecordStore store;
  store.dataSet.Read(folder);
  if (!store.dataSet.HasDictionary()) {
    try {
      store.dataSet.Write(folder + "never/");
    } catch (const game::DB::DataSetError&) {
      return 0;
    }
    fuzz::Fail("a store without a dictionary wrote a file");
  }

  const auto entries = store.dataSet.Entries();
  for (const auto& [key, value] : entries) {
    try {
      store.LoadPosition(key);
    } catch (const game::DB::DataSetError&) {
      // A record that is no position list.
    }
  }

  const std::string copy = folder + "copy/";
  std::filesystem::create_directories(copy);
  store.dataSet.Write(copy);
  game::DB::DataSet back;
  back.Read(copy);
  if (!back.HasDictionary()) fuzz::Fail("the store's own file does not read back");
  if (back.Entries() != entries) fuzz::Fail("the records changed across a write and a read");
  return 0;
}
