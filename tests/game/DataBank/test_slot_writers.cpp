// Two processes writing one save slot at once, each killed at random
// moments: the slot must always read back as one complete generation, and no
// writer may see its own write fail because of the other.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "engine/services/AtomicFile.h"
#include "game/DataBank/FileSystem.h"
#include "tests/game/DataBank/FileFixture.h"

namespace game::DataBank {
namespace {

namespace fs = std::filesystem;
using testing::FileTest;

using testing::Note;
using testing::ReadNote;
using testing::WriteNote;

// A generation's whole text: its header names it, and its length and body
// follow from the name, so a torn or mixed file never passes for one.
std::string Generation(int writer, int n) {
  std::string text = "writer " + std::to_string(writer) + " generation " + std::to_string(n) + "\n";
  const std::size_t body = 3000 + static_cast<std::size_t>(n * 37 % 4000);
  for (std::size_t i = 0; i < body; ++i) text += static_cast<char>('a' + (writer * 7 + n + i) % 26);
  return text + "\nend\n";
}

// Writes generation after generation until killed; exits 1 at the first
// failure its own file layer reports.
[[noreturn]] void Writer(int writer, const std::string& path, const testing::ErrorRecorder& recorder) {
  for (int n = 1;; ++n) {
    FileSystem::WriteToFile(Note{Generation(writer, n)}, path, WriteNote);
    if (!recorder.errors.empty()) {
      std::fprintf(stderr, "writer %d: %s\n", writer, recorder.errors[0].failure.c_str());
      ::_exit(1);
    }
  }
}

class SlotWritersTest : public FileTest {};

TEST_F(SlotWritersTest, TwoWritersKilledAtRandomLeaveOneCompleteGeneration) {
  const std::string path = Path("Data.json");
  FileSystem::WriteToFile(Note{Generation(0, 0)}, path, WriteNote);
  ASSERT_TRUE(recorder.errors.empty());

  std::mt19937_64 rng(0xA17C0105);
  std::uniform_int_distribution<int> moment(0, 4000);  // microseconds after the start
  std::set<std::string> seen;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  int cycles = 0;
  for (; cycles < 60 && std::chrono::steady_clock::now() < deadline; ++cycles) {
    SCOPED_TRACE("cycle " + std::to_string(cycles));
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
      writers[w] = ::fork();
      ASSERT_GE(writers[w], 0);
      if (writers[w] == 0) Writer(w + 1, path, recorder);
    }
    int at[2] = {moment(rng), moment(rng)};
    const int first = at[0] <= at[1] ? 0 : 1;
    std::this_thread::sleep_for(std::chrono::microseconds(at[first]));
    ::kill(writers[first], SIGKILL);
    std::this_thread::sleep_for(std::chrono::microseconds(at[1 - first] - at[first]));
    ::kill(writers[1 - first], SIGKILL);
    for (pid_t pid : writers) {
      int status = 0;
      ASSERT_EQ(::waitpid(pid, &status, 0), pid);
      EXPECT_TRUE(WIFSIGNALED(status)) << "a writer stopped on a failed write of its own";
    }

    auto back = FileSystem::ReadFromFile<Note>(path, ReadNote);
    ASSERT_TRUE(back.has_value()) << (recorder.errors.empty() ? "" : recorder.errors[0].failure);
    int writer = -1, n = -1;
    ASSERT_EQ(std::sscanf(back->text.c_str(), "writer %d generation %d", &writer, &n), 2) << back->text.substr(0, 80);
    ASSERT_EQ(back->text, Generation(writer, n)) << "the slot holds a torn or mixed generation";
    seen.insert(back->text.substr(0, back->text.find('\n')));
  }
  EXPECT_GE(cycles, 10);
  // The writers got far enough to replace the slot, so the check above saw real races.
  EXPECT_GT(seen.size(), 1u);

  // One more write clears what the killed writers left half-written.
  FileSystem::WriteToFile(Note{Generation(0, 1)}, path, WriteNote);
  for (const auto& e : fs::directory_iterator(root))
    EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
  EXPECT_TRUE(recorder.errors.empty());
}

// Someone else taking the temporary file away mid-write (here a thread that
// keeps deleting it) fails the rename with "no such file"; the folder is
// there, so it is reported as an input-output failure, not a missing folder,
// and the slot keeps its last whole content.
TEST_F(SlotWritersTest, ATemporaryFileTakenAwayIsNotAMissingFolder) {
  const std::string path = Path("Data.json");
  FileSystem::WriteToFile(Note{Generation(0, 0)}, path, WriteNote);
  const std::string tmp = eng::TemporaryPathFor(path).string();
  std::atomic<bool> stop{false};
  std::thread thief([&] {
    while (!stop.load(std::memory_order_relaxed)) ::unlink(tmp.c_str());
  });
  for (int n = 1; n <= 5000 && recorder.errors.empty(); ++n)
    FileSystem::WriteToFile(Note{Generation(0, n)}, path, WriteNote);
  stop = true;
  thief.join();
  ASSERT_FALSE(recorder.errors.empty()) << "the temporary file was never taken mid-write";
  EXPECT_EQ(recorder.errors[0].code, ErrorEnum::IOExceptionSave) << recorder.errors[0].failure;
  EXPECT_NE(recorder.errors[0].failure.find("taken away"), std::string::npos) << recorder.errors[0].failure;
  recorder.errors.clear();
  auto back = FileSystem::ReadFromFile<Note>(path, ReadNote);
  ASSERT_TRUE(back.has_value());
  int writer = -1, n = -1;
  ASSERT_EQ(std::sscanf(back->text.c_str(), "writer %d generation %d", &writer, &n), 2);
  EXPECT_EQ(back->text, Generation(writer, n));
}

}  // namespace
}  // namespace game::DataBank
