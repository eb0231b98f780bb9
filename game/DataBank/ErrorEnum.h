#pragma once
// Error codes and file statuses of the file layer and the world save. The
// same numbers are kept on save slot pictures, in the progress file and in
// the analytics error event, so the values never change.
#include <cstdint>

namespace game::DataBank {

enum class ErrorEnum : int32_t {
  NoError = 0,
  UnauthorizedAccessExceptionSave = 1,
  PathTooLongExceptionSave = 2,
  DirectoryNotFoundExceptionSave = 3,
  IOExceptionSave = 4,
  OutOfMemoryExceptionSave = 5,
  AnySave = 6,
  AnyLoad = 7,
  SaveINotWrited = 8,
  SaveIsDamaged = 9,
};
inline constexpr int32_t kErrorEnumLast = 9;

enum class FileStatus : int32_t {
  Normal = 0,
  NotCriticalError = 1,
  Oldsave = 2,
  CriticalError = 3,
};
inline constexpr int32_t kFileStatusLast = 3;

const char* ToString(ErrorEnum e);
const char* ToString(FileStatus s);

}  // namespace game::DataBank
