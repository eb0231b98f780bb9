#pragma once
// A folder of one's own under the temporary folder for as long as this object
// lives: new and empty (mkdtemp names it, so two test processes, two build
// folders or two checkouts never meet in it), removed afterwards with
// whatever the test wrote, read-only parts included.
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace testsupport {

class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix = "anttest") {
    std::string tmpl = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(tmpl.data())) path_ = tmpl;
  }
  ~TempFolder() {
    // A forked child (a death test) leaves its parent's folder alone.
    if (path_.empty() || ::getpid() != owner_) return;
    std::error_code ec;
    const auto all = std::filesystem::perms::owner_all;
    std::filesystem::permissions(path_, all, std::filesystem::perm_options::add, ec);
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
      std::filesystem::permissions(it->path(), all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // Empty when the folder could not be made.
  const std::filesystem::path& path() const { return path_; }
  // A file name inside the folder.
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
  pid_t owner_ = ::getpid();
};

// One folder for the whole test process, made on first use and removed as
// the process ends: for files with fixed names that tests of one process
// write one after another.
inline const TempFolder& ProcessTempFolder() {
  static const TempFolder folder("anttests");
  return folder;
}

}  // namespace testsupport
