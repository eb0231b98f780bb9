#include "engine/services/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace eng {
namespace fs = std::filesystem;
namespace {
void SetError(std::string* error, std::string what) {
  if (error) *error = std::move(what);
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

int OpenRetrying(const char* path, int flags, mode_t mode = 0) {
  int fd;
  do {
    fd = ::open(path, flags, mode);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

std::string SizeText(std::size_t bytes) { return std::to_string(bytes) + " bytes"; }

// A writer is gone when the system lists no thread of its id; without /proc
// nothing can be told, and every writer counts as alive.
bool WriterIsGone(const std::string& id) {
  if (::access("/proc/self", F_OK) != 0) return false;
  return ::access(("/proc/" + id).c_str(), F_OK) != 0 && errno == ENOENT;
}
}  // namespace

bool ReadWholeFile(const fs::path& file, std::string& out, std::size_t maxBytes, std::string* error) {
  // Not blocking: opening a pipe with no writer would wait for one forever.
  const int raw = OpenRetrying(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (raw < 0) {
    SetError(error, errno == ENOENT ? std::string("no such file") : std::strerror(errno));
    return false;
  }
  Fd fd(raw);
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) {
    SetError(error, std::string("cannot be examined: ") + std::strerror(errno));
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    SetError(error, "is a folder");
    return false;
  }
  // A device or a pipe may never end; only plain files are read whole.
  if (!S_ISREG(st.st_mode)) {
    SetError(error, "is not a regular file");
    return false;
  }
  const std::string limit = "the " + SizeText(maxBytes) + " a file of its kind may hold";
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
    SetError(error, "is " + SizeText(static_cast<std::size_t>(st.st_size)) + ", more than " + limit);
    return false;
  }
  // The size is only a hint (a file can grow while it is read, and the
  // system's own files say 0), so the reading itself stops past the limit.
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  char buf[16384];
  for (;;) {
    ssize_t n = ::read(fd.get(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      SetError(error, std::string("read failed: ") + std::strerror(errno));
      return false;
    }
    if (n == 0) break;
    if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
      SetError(error, "holds more than " + limit);
      return false;
    }
    bytes.append(buf, static_cast<std::size_t>(n));
  }
  out = std::move(bytes);
  return true;
}

fs::path TemporaryPathFor(const fs::path& file) {
  fs::path tmp = file;
  tmp += ".tmp." + std::to_string(static_cast<long>(::syscall(SYS_gettid)));
  return tmp;
}

void RemoveStaleTemporaries(const fs::path& file) {
  const std::string prefix = file.filename().string() + ".tmp";
  fs::path dir = file.parent_path();
  if (dir.empty()) dir = ".";
  std::error_code ec;
  fs::directory_iterator it(dir, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string rest = name.substr(prefix.size());
    // A bare ".tmp" was every writer's shared name before each had its own.
    bool stale = rest.empty();
    if (rest.size() > 1 && rest[0] == '.' && rest.find_first_not_of("0123456789", 1) == std::string::npos)
      stale = WriterIsGone(rest.substr(1));
    if (stale) {
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
}

bool WriteFileAtomically(const fs::path& file, std::string_view bytes, std::string* error, WriteFailure* failure) {
  const fs::path tmp = TemporaryPathFor(file);
  auto fail = [&](const char* step, int err) {
    SetError(error, std::string(step) + ": " + std::strerror(err));
    if (failure) *failure = {step, err};
    return false;
  };
  const int raw = OpenRetrying(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (raw < 0) return fail("open", errno);
  Fd fd(raw);
  auto failAndRemove = [&](const char* step) {
    const int err = errno;
    fd.Close();
    ::unlink(tmp.c_str());
    return fail(step, err);
  };
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd.get(), p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return failAndRemove("write");
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  // The new content must be on the disk before it takes the target's place;
  // otherwise a power loss right after the rename can leave an empty file.
  if (::fsync(fd.get()) != 0) return failAndRemove("fsync");
  if (fd.Close() != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    return fail("close", err);
  }
  if (::rename(tmp.c_str(), file.c_str()) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    return fail("rename", err);
  }
  // The rename itself must reach the disk too, or a crash can bring the old name back.
  fs::path dir = file.parent_path();
  if (dir.empty()) dir = ".";
  const int dfd = OpenRetrying(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  RemoveStaleTemporaries(file);
  return true;
}

}  // namespace eng
