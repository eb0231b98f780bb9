#pragma once
// The operations every menu file record carries. A record lives for one
// operation: Load parses a fresh record from the disk, the caller changes it
// and saves at once, so the file is always the truth and no two callers share
// a record. There is no cache.
//
//   struct RoadMap : MenuFile<RoadMap> {
//     static constexpr char kFile[] = "/[menu]/RoadMap.json";
//     ...fields...
//     ANT_RECORD(RoadMap, ...)
//   };
#include <optional>
#include <string>

#include "game/DataBank/FileSystem.h"
#include "game/DataBank/PersistentData.h"

namespace game::Menu {

template <class T>
struct MenuFile {
  // The persistent data folder followed by the record's file literal.
  static std::string FilePath() { return DataBank::PersistentDataPath() + T::kFile; }

  // Nothing after a failed read; the failure has been reported.
  static std::optional<T> Load() { return DataBank::FileSystem::ReadFromFile<T>(FilePath()); }
  static bool IsExist() { return DataBank::FileSystem::FileExists(FilePath()); }
  void Save() const { DataBank::FileSystem::WriteToFile(static_cast<const T&>(*this), FilePath()); }
  static void Save(const T& record) { record.Save(); }
};

}  // namespace game::Menu
