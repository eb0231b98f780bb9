/*
 * Ties a test's folder, log capture and failure capture to the life of one fixture object. The
 * recorder registers as a scene error handler when the fixture is built, SetUp then creates the
 * folder and starts listening for error lines, and TearDown stops listening before it deletes the
 * folder. ReadBytes and WriteBytes go straight to the disk, so a test can inspect or damage a file
 * without the file layer.
 */
#pragma once
// A fresh temporary folder per test and a recorder standing in for the
// scene's error handler (the level's Save or the menu's error panel).
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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
  // Declared after errors, so the list exists before the handler can be called and the
  // registration ends before the list is destroyed.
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

// Temporary persistent data folder, error recorder and captured error lines.
class FileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "antsave-XXXXXX").string();
    // mkdtemp replaces the six X characters inside tmpl itself, so root may be taken from it only
    // afterwards.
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
    std::error_code ec;
    // A test may leave the folder read-only, which would stop its entries from being deleted.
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
