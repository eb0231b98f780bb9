#pragma once
// A fresh temporary folder per test and a recorder standing in for the
// scene's error handler (the level's Save or the menu's error panel).
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/DataFolder.h"
#include "engine/services/Log.h"
#include "game/DataBank/PersistentData.h"
#include "game/DataBank/SceneErrorHandler.h"

namespace game::DataBank::testing {

struct ReportedError {
  bool save;  // false: a read
  std::string failure;
  FileStatus status;
  ErrorEnum code;
};

class ErrorRecorder : public ISceneErrorHandler {
 public:
  explicit ErrorRecorder(ErrorHandlerRank rank = ErrorHandlerRank::ErrorPanel) : registration_(this, rank) {}
  void ErrorSave(const std::string& failure, FileStatus status, ErrorEnum code) override {
    errors.push_back({true, failure, status, code});
  }
  void ErrorLoad(const std::string& failure, FileStatus status, ErrorEnum code) override {
    errors.push_back({false, failure, status, code});
  }
  std::vector<ReportedError> errors;

 private:
  SceneErrorHandlerRegistration registration_;
};

inline std::string ReadBytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteBytes(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Every write flushes to disk; a memory-backed folder keeps the suite fast
// on slow disks without changing what the file layer does.
inline std::filesystem::path TempBase() {
  std::error_code ec;
  if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

// Temporary persistent data folder, error recorder and captured error lines.
// A record whose text is written as it is, so a test sees the file layer
// alone, without the JSON serialiser.
struct Note {
  std::string text;
};
inline std::string WriteNote(const Note& n) { return n.text; }
inline bool ReadNote(const std::string& text, Note& out, std::string&) {
  out.text = text;
  return true;
}

class FileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (TempBase() / "antsave-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    root = tmpl;
    SetPersistentDataPath(root.string());
    eng::Log::SetEcho(false);
    listener_ = eng::Log::AddListener([this](eng::LogLevel level, const std::string& line) {
      if (level == eng::LogLevel::Error) errorLines.push_back(line);
    });
  }
  void TearDown() override {
    eng::Log::RemoveListener(listener_);
    eng::DataFolder::Reset();
    std::error_code ec;
    std::filesystem::permissions(root, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(root, ec);
  }
  std::string Path(const std::string& rel) const { return (root / rel).string(); }

  std::filesystem::path root;
  ErrorRecorder recorder;
  std::vector<std::string> errorLines;

 private:
  int listener_ = 0;
};

}  // namespace game::DataBank::testing
