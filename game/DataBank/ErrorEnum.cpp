/*
 * Turns error codes and file statuses into their enumerator names, which the file layer puts in
 * its log lines. The results are string literals, so callers never free them and may keep the
 * pointers.
 */
#include "game/DataBank/ErrorEnum.h"

namespace game::DataBank {

const char* ToString(ErrorEnum e) {
  switch (e) {
    case ErrorEnum::NoError: return "NoError";
    case ErrorEnum::UnauthorizedAccessExceptionSave: return "UnauthorizedAccessExceptionSave";
    case ErrorEnum::PathTooLongExceptionSave: return "PathTooLongExceptionSave";
    case ErrorEnum::DirectoryNotFoundExceptionSave: return "DirectoryNotFoundExceptionSave";
    case ErrorEnum::IOExceptionSave: return "IOExceptionSave";
    case ErrorEnum::OutOfMemoryExceptionSave: return "OutOfMemoryExceptionSave";
    case ErrorEnum::AnySave: return "AnySave";
    case ErrorEnum::AnyLoad: return "AnyLoad";
    case ErrorEnum::SaveINotWrited: return "SaveINotWrited";
    case ErrorEnum::SaveIsDamaged: return "SaveIsDamaged";
  }
  // Reached when the number matches no enumerator, which a cast from a stored integer can produce,
  // such as 10. Having no default label lets compilers warn about an unhandled enumerator.
  return "?";
}

const char* ToString(FileStatus s) {
  switch (s) {
    case FileStatus::Normal: return "Normal";
    case FileStatus::NotCriticalError: return "NotCriticalError";
    case FileStatus::Oldsave: return "Oldsave";
    case FileStatus::CriticalError: return "CriticalError";
  }
  return "?";
}

}  // namespace game::DataBank
