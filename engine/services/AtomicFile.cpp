#include "engine/services/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace eng {
namespace fs = std::filesystem;
namespace {
void SetError(std::string* error, std::string what) {
  if (error) *error = std::move(what);
}
std::string Errno(const char* step) { return std::string(step) + ": " + std::strerror(errno); }
}  // namespace

bool ReadWholeFile(const fs::path& file, std::string& out, std::string* error) {
  std::error_code ec;
  if (!fs::exists(file, ec)) {
    SetError(error, ec ? ec.message() : "no such file");
    return false;
  }
  if (fs::is_directory(file, ec)) {
    SetError(error, "is a folder");
    return false;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    SetError(error, "cannot be opened for reading");
    return false;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  if (in.bad()) {
    SetError(error, "read failed");
    return false;
  }
  out = std::move(ss).str();
  return true;
}

bool WriteFileAtomically(const fs::path& file, std::string_view bytes, std::string* error) {
  // The pid keeps two processes sharing a folder (parallel tests) off each other's temp file.
  fs::path tmp = file;
  tmp += ".tmp." + std::to_string(::getpid());
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    SetError(error, Errno("open"));
    return false;
  }
  auto fail = [&](const char* step) {
    SetError(error, Errno(step));
    ::close(fd);
    ::unlink(tmp.c_str());
    return false;
  };
  const char* p = bytes.data();
  std::size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail("write");
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  if (::fsync(fd) != 0) return fail("fsync");
  if (::close(fd) != 0) {
    SetError(error, Errno("close"));
    ::unlink(tmp.c_str());
    return false;
  }
  if (::rename(tmp.c_str(), file.c_str()) != 0) {
    SetError(error, Errno("rename"));
    ::unlink(tmp.c_str());
    return false;
  }
  // The rename itself must reach the disk too, or a crash can bring the old name back.
  fs::path dir = file.parent_path();
  if (dir.empty()) dir = ".";
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace eng
