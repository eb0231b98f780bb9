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

namespace {

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// One code point scrambled as its UTF-16 units are: a pair's two halves
// each, which keeps them halves of a pair since the key is below 0x0400.
char32_t ScrambleCodePoint(char32_t c) {
  if (c < 0x10000) return c ^ kScrambleKey;
  const char32_t v = c - 0x10000;
  const char32_t hi = (0xD800 + (v >> 10)) ^ kScrambleKey;
  const char32_t lo = (0xDC00 + (v & 0x3FF)) ^ kScrambleKey;
  return 0x10000 + ((hi - 0xD800) << 10) + (lo - 0xDC00);
}

}  // namespace

// The same as scrambling the UTF-16 units, in one pass over the UTF-8 text:
// a save's whole text goes through here, so no UTF-16 copy is made.
std::string FileSystem::EncryptDecrypt(std::string_view inputData) {
  static_assert(kScrambleKey < 0x0400, "a larger key could turn a character into a surrogate");
  std::string out;
  out.reserve(inputData.size() * 2);
  const std::size_t n = inputData.size();
  std::size_t i = 0;
  while (i < n) {
    const auto b0 = static_cast<unsigned char>(inputData[i]);
    if (b0 < 0x80) {
      AppendUtf8(out, static_cast<char32_t>(b0) ^ kScrambleKey);
      ++i;
      continue;
    }
    int extra;
    char32_t c, min;
    if ((b0 & 0xE0) == 0xC0) {
      extra = 1, c = b0 & 0x1F, min = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
      extra = 2, c = b0 & 0x0F, min = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
      extra = 3, c = b0 & 0x07, min = 0x10000;
    } else {
      throw std::invalid_argument("text is not well-formed UTF-8");
    }
    if (i + static_cast<std::size_t>(extra) >= n) throw std::invalid_argument("text is not well-formed UTF-8");
    for (int k = 1; k <= extra; ++k) {
      const auto b = static_cast<unsigned char>(inputData[i + static_cast<std::size_t>(k)]);
      if ((b & 0xC0) != 0x80) throw std::invalid_argument("text is not well-formed UTF-8");
      c = (c << 6) | (b & 0x3F);
    }
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
      throw std::invalid_argument("text is not well-formed UTF-8");
    AppendUtf8(out, ScrambleCodePoint(c));
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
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
