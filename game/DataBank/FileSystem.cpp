#include "game/DataBank/FileSystem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <new>
#include <stdexcept>
#include <system_error>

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

[[noreturn]] void ThrowErrno(int err, const std::string& what) {
  throw std::system_error(err, std::generic_category(), what);
}

class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  // Closing can report a write that failed late (network or full disks).
  int Close() {
    int r = ::close(fd_);
    fd_ = -1;
    return r;
  }

 private:
  int fd_;
};

void WriteAll(int fd, const std::string& bytes, const std::string& path) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno, "write " + path);
    }
    done += static_cast<std::size_t>(n);
  }
}

// Makes the rename itself durable; a failure here loses nothing already
// written, so it is not an error of the save.
void SyncParentFolder(const std::string& path) {
  std::filesystem::path parent = std::filesystem::path(path).parent_path();
  if (parent.empty()) parent = ".";
  int fd = ::open(parent.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

std::string ReadAll(const std::string& path) {
  int raw;
  do {
    raw = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  } while (raw < 0 && errno == EINTR);
  if (raw < 0) ThrowErrno(errno, "open " + path);
  Fd fd(raw);
  std::string bytes;
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd.get(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(errno, "read " + path);
    }
    if (n == 0) break;
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  return bytes;
}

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
  const std::string tmp = path + ".tmp";
  const std::string bytes = EncryptDecrypt(std::string_view(text));

  int raw;
  do {
    raw = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  } while (raw < 0 && errno == EINTR);
  if (raw < 0) ThrowErrno(errno, "open " + tmp);
  Fd fd(raw);
  WriteAll(fd.get(), bytes, tmp);
  // The new content must be on the disk before it takes the real file's
  // place; otherwise a power loss right after the rename can leave an empty
  // file where the old save was.
  if (::fsync(fd.get()) != 0) ThrowErrno(errno, "fsync " + tmp);
  if (fd.Close() != 0) ThrowErrno(errno, "close " + tmp);

  // rename replaces an existing file in one step and keeps no backup.
  if (::rename(tmp.c_str(), path.c_str()) != 0) ThrowErrno(errno, "rename " + tmp + " to " + path);
  SyncParentFolder(path);
}

std::string FileSystem::ReadText(const std::string& path) {
  const std::string bytes = ReadAll(path);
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
  try {
    std::rethrow_exception(failure);
  } catch (const std::system_error& e) {
    const std::error_code& c = e.code();
    if (c.category() == std::generic_category() || c.category() == std::system_category()) {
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
    }
    return ErrorEnum::IOExceptionSave;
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
