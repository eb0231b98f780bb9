#include "game/DataBank/FileSystem.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <system_error>

#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"
#include "game/DataBank/TextCodec.h"

namespace game::DataBank {

namespace {

// A text that did not parse as the record it should be, or bytes that are not
// well-formed text: a read failure, never a write one.
class UnreadableFile : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A file that could not be read in (missing, not a plain file, too large).
class FileNotRead : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A failed write by its step and the system's error number, so it is
// classified by what really went wrong.
class WriteStepFailed : public std::system_error {
 public:
  WriteStepFailed(const eng::WriteFailure& failure, const std::string& what)
      : std::system_error(failure.errorNumber, std::generic_category(), what), step(failure.step) {}
  std::string step;
  // The rename found no temporary file although the folder is there: it was
  // taken away by someone else, the folder itself was never missing.
  bool temporaryGone = false;
};

}  // namespace

std::u16string FileSystem::EncryptDecrypt(std::u16string_view inputData) {
  std::u16string out(inputData.size(), u'\0');
  for (std::size_t i = 0; i < inputData.size(); ++i) out[i] = static_cast<char16_t>(inputData[i] ^ kScrambleKey);
  return out;
}

std::string FileSystem::EncryptDecrypt(std::string_view inputData) {
  auto units = Utf8ToUtf16(inputData);
  if (!units) throw std::invalid_argument("text is not well-formed UTF-8");
  auto out = Utf16ToUtf8(EncryptDecrypt(*units));
  // Unreachable with a key below 0x0400; kept so a changed key fails loudly.
  if (!out) throw std::logic_error("scramble produced an unpaired surrogate");
  return *out;
}

void FileSystem::WriteText(const std::string& text, const std::string& path) {
  const std::string bytes = EncryptDecrypt(std::string_view(text));
  // The engine's write goes through a temporary file of this writer's own, so
  // a second writer of the slot (another game process, a tool) never renames
  // away or truncates the file this one is writing.
  eng::WriteFailure failure;
  if (eng::WriteFileAtomically(path, bytes, nullptr, &failure)) return;
  bool temporaryGone = false;
  if (failure.step == "rename" && failure.errorNumber == ENOENT) {
    std::error_code ec;
    std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (folder.empty()) folder = ".";
    temporaryGone = std::filesystem::is_directory(folder, ec);
  }
  WriteStepFailed e(failure, failure.step + " " + path + (temporaryGone ? " (its temporary file was taken away)" : ""));
  e.temporaryGone = temporaryGone;
  throw e;
}

std::string FileSystem::ReadText(const std::string& path) {
  std::string bytes, why;
  if (!eng::ReadWholeFile(path, bytes, eng::ReadLimit::kSaveFile, &why)) throw FileNotRead(path + ": " + why);
  auto units = DecodeFileText(bytes);
  if (!units) throw UnreadableFile(path + " is not well-formed text");
  auto text = Utf16ToUtf8(EncryptDecrypt(*units));
  if (!text) throw UnreadableFile(path + " does not unscramble to well-formed text");
  return *text;
}

void FileSystem::ThrowUnreadable(const std::string& path, const std::string& why) {
  throw UnreadableFile(path + ": " + (why.empty() ? std::string("the text is not a valid record") : why));
}

bool FileSystem::FileExists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

ErrorEnum FileSystem::ClassifyWriteFailure(std::exception_ptr failure) {
  auto byErrorNumber = [](const std::error_code& c) {
    if (c.category() != std::generic_category() && c.category() != std::system_category())
      return ErrorEnum::IOExceptionSave;
    switch (c.value()) {
      case EACCES:
      case EPERM:
      case EROFS:
        return ErrorEnum::UnauthorizedAccessExceptionSave;
      case ENAMETOOLONG:
        return ErrorEnum::PathTooLongExceptionSave;
      case ENOENT:
      case ENOTDIR:
        return ErrorEnum::DirectoryNotFoundExceptionSave;
      case ENOMEM:
        return ErrorEnum::OutOfMemoryExceptionSave;
      default:
        return ErrorEnum::IOExceptionSave;
    }
  };
  try {
    std::rethrow_exception(failure);
  } catch (const WriteStepFailed& e) {
    return e.temporaryGone ? ErrorEnum::IOExceptionSave : byErrorNumber(e.code());
  } catch (const std::system_error& e) {
    return byErrorNumber(e.code());
  } catch (const std::bad_alloc&) {
    return ErrorEnum::OutOfMemoryExceptionSave;
  } catch (...) {
    return ErrorEnum::AnySave;
  }
}

std::string FileSystem::FailureText(std::exception_ptr failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const UnreadableFile& e) {
    return std::string("UnreadableFile: ") + e.what();
  } catch (const FileNotRead& e) {
    return std::string("IOError: ") + e.what();
  } catch (const std::system_error& e) {
    return std::string("IOError: ") + e.what();
  } catch (const std::bad_alloc& e) {
    return std::string("OutOfMemory: ") + e.what();
  } catch (const std::exception& e) {
    return std::string("Error: ") + e.what();
  } catch (...) {
    return "unknown failure";
  }
}

void FileSystem::RenderErrorSave(const std::string& failure, FileStatus isCritical, ErrorEnum errorCode) {
  ReportFileFailure(FailureKind::Save, failure, isCritical, errorCode);
}

void FileSystem::RenderErrorLoad(const std::string& failure, FileStatus isCritical, ErrorEnum errorCode) {
  ReportFileFailure(FailureKind::Load, failure, isCritical, errorCode);
}

// The file's own line comes first, so a handler that fails while showing it
// leaves the cause above its own failure in the log.
void FileSystem::ReportWriteFailure(std::exception_ptr failure, const std::string& path) {
  const ErrorEnum code = ClassifyWriteFailure(failure);
  const std::string text = FailureText(failure);
  eng::Log::Error("FileSystem: writing " + path + " failed (" + ToString(code) + "): " + text);
  ReportFileFailure(FailureKind::Save, text, FileStatus::CriticalError, code, /*logged=*/true);
}

void FileSystem::ReportReadFailure(std::exception_ptr failure, const std::string& path) {
  const std::string text = FailureText(failure);
  eng::Log::Error("FileSystem: reading " + path + " failed (AnyLoad): " + text);
  ReportFileFailure(FailureKind::Load, text, FileStatus::CriticalError, ErrorEnum::AnyLoad, /*logged=*/true);
}

}  // namespace game::DataBank
