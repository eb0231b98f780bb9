#include "fuzz/support/FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/services/Log.h"

namespace fuzz {

namespace {

std::string MakeFolder() {
  std::error_code ec;
  std::filesystem::path base = "/dev/shm";
  if (!std::filesystem::is_directory(base, ec) || ::access(base.c_str(), W_OK) != 0)
    base = std::filesystem::temp_directory_path();
  std::string tmpl = (base / "antfuzz-XXXXXX").string();
  if (!::mkdtemp(tmpl.data())) Fail("cannot create a scratch folder under " + base.string());
  return tmpl;
}

// Only the process that made the folder removes it: libFuzzer's -fork and
// -jobs children inherit the static, not the duty.
pid_t owner = 0;

void RemoveFolder() {
  if (::getpid() != owner) return;
  std::error_code ec;
  std::filesystem::remove_all(ScratchFolder(), ec);
}

}  // namespace

const std::string& ScratchFolder() {
  // Never destroyed: the exit handler that removes the folder still reads it.
  static const std::string* folder = [] {
    auto* f = new std::string(MakeFolder());
    owner = ::getpid();
    std::atexit(RemoveFolder);
    return f;
  }();
  return *folder;
}

std::string WriteScratch(const std::string& name, std::string_view bytes) {
  const std::string path = ScratchFolder() + "/" + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  if (!out) Fail("cannot write the scratch file " + path);
  return path;
}

void QuietLog() { eng::Log::SetEcho(false); }

void Fail(const std::string& what) {
  std::fprintf(stderr, "FUZZ FINDING: %s\n", what.c_str());
  std::fflush(stderr);
  std::abort();
}

}  // namespace fuzz
