/*
 * Checks the file layer from text to disk and back, and the path a failure takes from there to the
 * scene's error handler. Text is scrambled on its way out and unscrambled by the same function on
 * its way in, and a refused write must leave the earlier file as it was. FileSystemTest cases find
 * failures in the fixture's recorder and in its captured log lines. The SceneErrorHandlerTest
 * cases use no fixture, because they need to start with no handler registered.
 */
#include "game/DataBank/FileSystem.h"

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/services/AtomicFile.h"
#include "game/DataBank/TextCodec.h"
#include "tests/game/DataBank/FileFixture.h"

namespace game::DataBank {
namespace {

namespace fs = std::filesystem;
using testing::ErrorRecorder;
using testing::FileTest;
using testing::ReadBytes;
using testing::WriteBytes;

using testing::Note;
using testing::ReadNote;
using testing::WriteNote;

// Write gives no result, so a test learns of a failed write from recorder.errors or from the file
// itself. Read gives an empty optional on failure. Both pass a Note, so a failure seen through
// them does not come from the JSON serialiser.
class FileSystemTest : public FileTest {
 protected:
  void Write(const std::string& text, const std::string& path) {
    FileSystem::WriteToFile(Note{text}, path, WriteNote);
  }
  std::optional<Note> Read(const std::string& path) { return FileSystem::ReadFromFile<Note>(path, ReadNote); }
};

// Together these cover characters of one to four UTF-8 bytes. The four-byte ones matter because
// each becomes a surrogate pair in UTF-16, the form in which the scrambling is defined.
const char* const kTexts[] = {
    "",
    "{\"name\": \"Deck 1\", \"count\": 3}",
    "Колония муравьёв: колода №2",
    "ant \xF0\x9F\x90\x9C queen \xF0\x9D\x84\x9E end",  // U+1F41C and U+1D11E
    "\xE2\x80\x8B zero width, \xEF\xBF\xBF last of the plane, tab\tnewline\n",
};

// Every text goes to the same path, so each round after the first also replaces an existing file.
TEST_F(FileSystemTest, TextsRoundTripAndAreScrambledOnDisk) {
  for (const char* text : kTexts) {
    SCOPED_TRACE(text);
    const std::string path = Path("note.json");
    Write(text, path);
    auto back = Read(path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->text, text);
    const std::string bytes = ReadBytes(path);
    // An empty text has nothing to scramble and must give an empty file, so the check that the
    // bytes differ from the text can't apply to it.
    if (*text) {
      EXPECT_NE(bytes, text);
      EXPECT_EQ(bytes.find("Deck"), std::string::npos);
    } else {
      EXPECT_TRUE(bytes.empty());
    }
  }
  EXPECT_TRUE(recorder.errors.empty());
  EXPECT_FALSE(fs::exists(Path("note.json.tmp")));
  EXPECT_FALSE(fs::exists(eng::TemporaryPathFor(Path("note.json"))));
}

// Saving and loading share one function, so applying it twice must be the identity, for UTF-16
// units as well as for UTF-8 text. An incomplete character, such as a lone 0xC3 that promises a
// second byte, throws instead of being scrambled.
TEST(ScrambleTest, TwiceGivesTheInputBackAndKeepsTheLength) {
  for (const char* text : kTexts) {
    auto units = Utf8ToUtf16(text);
    ASSERT_TRUE(units);
    std::u16string once = FileSystem::EncryptDecrypt(*units);
    EXPECT_EQ(once.size(), units->size());
    EXPECT_EQ(FileSystem::EncryptDecrypt(once), *units);
    EXPECT_EQ(FileSystem::EncryptDecrypt(FileSystem::EncryptDecrypt(std::string_view(text))), text);
  }
  EXPECT_EQ(FileSystem::EncryptDecrypt(std::string_view("")), "");
  EXPECT_THROW(FileSystem::EncryptDecrypt(std::string_view("bad \xC3")), std::invalid_argument);
}

// The text form scrambles in one pass exactly as its UTF-16 units do, for
// characters of every length, and refuses what is not UTF-8.
TEST(ScrambleTest, TheTextFormEqualsScramblingTheUnits) {
  // Characters at the edges of the ranges: U+D7FF is the last before the surrogates, U+FFFF the
  // last that fits one UTF-16 unit, and U+10FFFF the last of all.
  const std::string texts[] = {"{\"key\": 12}", "caf\xC3\xA9 \xE2\x82\xAC", "\xF0\x9F\x90\x9C ant", "\xED\x9F\xBF\xEF\xBF\xBF",
                               "\xF4\x8F\xBF\xBF\x7F"};
  for (const std::string& text : texts) {
    auto units = Utf8ToUtf16(text);
    ASSERT_TRUE(units) << text;
    // The long way round serves as the reference: decode to units, scramble them, encode again.
    // Utf16ToUtf8 can be dereferenced here only because scrambling keeps surrogate pairs valid.
    EXPECT_EQ(FileSystem::EncryptDecrypt(std::string_view(text)), *Utf16ToUtf8(FileSystem::EncryptDecrypt(*units)));
  }
  // In order: an overlong form, an encoded surrogate, a value above U+10FFFF, a continuation byte
  // with no start, and a three-byte character cut after two.
  for (const char* bad : {"\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\x80", "\xE2\x82"})
    EXPECT_THROW(FileSystem::EncryptDecrypt(std::string_view(bad)), std::invalid_argument) << bad;
}

// With the key below 0x0400 no ordinary character turns into a surrogate and
// no surrogate changes its half, so every scrambled text stays encodable.
TEST(ScrambleTest, KeyKeepsEverySurrogateInItsHalfAndMakesNoNewOnes) {
  // A key of zero would pass the loop below while leaving every text readable.
  ASSERT_NE(kScrambleKey, 0);
  // Gives 0 for an ordinary unit, 1 for a high surrogate and 2 for a low one. For example, 0xD83D
  // gives 1, and a key below 0x0400 changes only its low ten bits, so the result stays within
  // 0xD800 to 0xDBFF.
  auto half = [](unsigned u) { return u < 0xD800 || u > 0xDFFF ? 0 : (u < 0xDC00 ? 1 : 2); };
  // The counter is wider than 16 bits on purpose: a char16_t would wrap from 0xFFFF to 0 and the
  // loop would never end.
  for (unsigned u = 0; u <= 0xFFFF; ++u) ASSERT_EQ(half(u), half(u ^ kScrambleKey)) << std::hex << u;
}

// Two folder levels are missing. Checking the outer one is enough to show that the write made
// neither, since the inner one could not exist without it.
TEST_F(FileSystemTest, WriteIntoMissingFolderReportsDirectoryNotFoundAndCreatesNothing) {
  const std::string path = Path("[Forest]/[Normal0]/Data.json");
  Write("{}", path);
  ASSERT_EQ(recorder.errors.size(), 1u);
  EXPECT_TRUE(recorder.errors[0].save);
  EXPECT_EQ(recorder.errors[0].status, FileStatus::CriticalError);
  EXPECT_EQ(recorder.errors[0].code, ErrorEnum::DirectoryNotFoundExceptionSave);
  EXPECT_FALSE(fs::exists(Path("[Forest]")));
  ASSERT_EQ(errorLines.size(), 1u);
  EXPECT_NE(errorLines[0].find("DirectoryNotFoundExceptionSave"), std::string::npos);
}

// A failed read must be visible in three places: the empty result, one report marked as a read,
// and one error line.
TEST_F(FileSystemTest, ReadingMissingFileReportsAnyLoadAndGivesNoRecord) {
  EXPECT_FALSE(Read(Path("missing.json")).has_value());
  ASSERT_EQ(recorder.errors.size(), 1u);
  EXPECT_FALSE(recorder.errors[0].save);
  EXPECT_EQ(recorder.errors[0].status, FileStatus::CriticalError);
  EXPECT_EQ(recorder.errors[0].code, ErrorEnum::AnyLoad);
  EXPECT_EQ(errorLines.size(), 1u);
}

TEST_F(FileSystemTest, LeftoverTemporaryFileDoesNotDisturbTheNextWrite) {
  const std::string path = Path("Progress.json");
  Write("old", path);
  // The leftover is far longer than the new text, so a write that reused it without truncating
  // would leave a tail of 0xFF bytes behind "new".
  WriteBytes(path + ".tmp", std::string(5000, '\xFF'));  // half-written, longer, not even text
  Write("new", path);
  EXPECT_TRUE(recorder.errors.empty());
  EXPECT_EQ(Read(path)->text, "new");
  EXPECT_FALSE(fs::exists(path + ".tmp"));
}

// The second text is longer than the first, and the write must replace the file, not append to it.
TEST_F(FileSystemTest, SecondWriteLeavesSecondContent) {
  const std::string path = Path("a.json");
  Write("first", path);
  Write("second", path);
  EXPECT_EQ(Read(path)->text, "second");
}

// The write fails after the real file existed: it reports its code and the
// real file keeps its previous content.
TEST_F(FileSystemTest, RefusedWriteReportsItsCodeAndKeepsThePreviousFile) {
  // refuse spoils the folder or the temporary name after a first good write, so the next write
  // fails while a real file is there to lose. needsOrdinaryUser marks a case that depends on
  // permission checks, which root bypasses.
  struct Case {
    const char* name;
    void (*refuse)(const fs::path& folder, const std::string& path);
    ErrorEnum code;
    bool needsOrdinaryUser;
  };
  // Each case stops the write before the real file is replaced. Without write permission the
  // folder accepts no new entry. Opening the symlinked temporary name leads to /dev/full, where
  // writing fails for lack of space. A folder under that name can't be opened for writing, and its
  // inner folder keeps a plain remove from clearing it away.
  const Case cases[] = {
      {"read-only folder",
       [](const fs::path& folder, const std::string&) {
         fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
       },
       ErrorEnum::UnauthorizedAccessExceptionSave, true},
      {"disk full",  // the temporary file lands on a device that is always full
       [](const fs::path&, const std::string& path) { fs::create_symlink("/dev/full", eng::TemporaryPathFor(path)); },
       ErrorEnum::IOExceptionSave, false},
      {"temporary name taken by a folder",
       [](const fs::path&, const std::string& path) { fs::create_directories(eng::TemporaryPathFor(path) / "inner"); },
       ErrorEnum::IOExceptionSave, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.needsOrdinaryUser && ::geteuid() == 0) continue;  // root writes anyway
    if (std::string(c.name) == "disk full" && !fs::exists("/dev/full")) continue;
    const fs::path folder = root / c.name;
    fs::create_directory(folder);
    const std::string path = (folder / "Settings.json").string();
    Write("previous", path);
    ASSERT_TRUE(recorder.errors.empty());
    // The raw bytes are kept as well as the text, so the later comparison also notices a file
    // rewritten with different bytes.
    const std::string before = ReadBytes(path);

    c.refuse(folder, path);
    Write("next", path);
    // Gives the rights back before any check, since an ASSERT that fails would leave the test at
    // once.
    fs::permissions(folder, fs::perms::owner_all);

    ASSERT_EQ(recorder.errors.size(), 1u);
    EXPECT_TRUE(recorder.errors[0].save);
    EXPECT_EQ(recorder.errors[0].status, FileStatus::CriticalError);
    EXPECT_EQ(recorder.errors[0].code, c.code);
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(Read(path)->text, "previous");
    // The recorder lives for the whole test, and each round expects an empty list before its first
    // write and exactly one entry after the second.
    recorder.errors.clear();
  }
}

// The path cases go through a real write. Running out of memory is hard to provoke that way, so
// the last two checks hand an exception straight to the classifier, where an unrecognised type
// falls back to AnySave.
TEST_F(FileSystemTest, WriteFailuresAreClassifiedByKind) {
  WriteBytes(Path("plain"), "a file, not a folder");
  struct Case {
    std::string path;
    ErrorEnum code;
  };
  // A parent that is a plain file counts as a missing directory, just like a parent that doesn't
  // exist. The 305-byte name exceeds the 255 bytes that common Linux file systems allow for one
  // name.
  const Case cases[] = {
      {Path("plain/Data.json"), ErrorEnum::DirectoryNotFoundExceptionSave},
      {Path("no/such/folder/Data.json"), ErrorEnum::DirectoryNotFoundExceptionSave},
      {Path(std::string(300, 'n') + ".json"), ErrorEnum::PathTooLongExceptionSave},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    recorder.errors.clear();
    Write("x", c.path);
    ASSERT_EQ(recorder.errors.size(), 1u);
    EXPECT_EQ(recorder.errors[0].code, c.code);
  }
  EXPECT_EQ(FileSystem::ClassifyWriteFailure(std::make_exception_ptr(std::bad_alloc())),
            ErrorEnum::OutOfMemoryExceptionSave);
  EXPECT_EQ(FileSystem::ClassifyWriteFailure(std::make_exception_ptr(std::runtime_error("x"))), ErrorEnum::AnySave);
}

TEST_F(FileSystemTest, SerialiserFailureIsAnySaveAndKeepsThePreviousFile) {
  const std::string path = Path("Quests.json");
  Write("kept", path);
  // The return type is spelled out because a lambda that only throws would be deduced to return
  // void and could not serve as a serialiser.
  FileSystem::WriteToFile(Note{"x"}, path, [](const Note&) -> std::string { throw std::runtime_error("no"); });
  // Text that is not UTF-8 cannot be scrambled: the same failure kind.
  Write("bad \xC3", path);
  ASSERT_EQ(recorder.errors.size(), 2u);
  EXPECT_EQ(recorder.errors[0].code, ErrorEnum::AnySave);
  EXPECT_EQ(recorder.errors[1].code, ErrorEnum::AnySave);
  EXPECT_EQ(Read(path)->text, "kept");
}

// Bytes that are not well-formed text fail the read; nothing is replaced by
// a substitute character and handed on as if it were the player's text.
TEST_F(FileSystemTest, DamagedTextFailsToReadWithAnyLoad) {
  const std::string path = Path("Inventory.json");
  Write("Колода", path);
  const std::string whole = ReadBytes(path);
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Each case adds one defect to bytes that were valid, so the failure can only come from that
  // defect. The last two start with the little-endian UTF-16 mark: one leaves half a unit, the
  // other holds 0xD800 with no partner. The explicit length 4 keeps the zero byte, which would
  // otherwise end the string.
  const Case cases[] = {
      {"cut inside the last character", whole.substr(0, whole.size() - 1)},
      {"stray continuation byte", "\x80" + whole},
      {"byte never in UTF-8", whole + "\xFF"},
      {"encoded surrogate", whole + "\xED\xA0\x80"},
      {"overlong slash", whole + "\xC0\xAF"},
      {"odd UTF-16 length", std::string("\xFF\xFE") + "a"},
      {"lone UTF-16 surrogate", std::string("\xFF\xFE\x00\xD8", 4)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    recorder.errors.clear();
    // Written past the file layer, which would refuse to produce such bytes.
    WriteBytes(path, c.bytes);
    EXPECT_FALSE(Read(path).has_value());
    ASSERT_EQ(recorder.errors.size(), 1u);
    EXPECT_EQ(recorder.errors[0].code, ErrorEnum::AnyLoad);
  }
}

// The same scrambled units are stored as UTF-8, little-endian and big-endian UTF-16, each behind
// its mark. All three must read back as the same text, with the mark left out of it.
TEST_F(FileSystemTest, ByteOrderMarkChoosesTheEncoding) {
  const std::string path = Path("bom.json");
  const std::u16string plain = u"Ант {1}";
  const std::u16string scrambled = FileSystem::EncryptDecrypt(plain);
  const std::string utf8 = *Utf16ToUtf8(scrambled);
  std::string le = "\xFF\xFE", be = "\xFE\xFF";
  // Splits each unit into two bytes by hand. A unit 0x0410 would go into le as 10 04 and into be
  // as 04 10.
  for (char16_t u : scrambled) {
    le += static_cast<char>(u & 0xFF), le += static_cast<char>(u >> 8);
    be += static_cast<char>(u >> 8), be += static_cast<char>(u & 0xFF);
  }
  for (const std::string& bytes : {"\xEF\xBB\xBF" + utf8, le, be}) {
    WriteBytes(path, bytes);
    auto back = Read(path);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->text, *Utf16ToUtf8(plain));
  }
  EXPECT_TRUE(recorder.errors.empty());
}

TEST_F(FileSystemTest, RefusedTextIsAReadFailureWithItsReason) {
  const std::string path = Path("WorldInfo.json");
  Write("{}", path);
  // The file itself is sound and decodes; only the reader says no. Its reason must reach both the
  // handler and the log, or nobody could tell a rejected value from a broken file.
  auto back = FileSystem::ReadFromFile<Note>(path, [](const std::string&, Note&, std::string& err) {
    err = "worldName 42 is not a world";
    return false;
  });
  EXPECT_FALSE(back.has_value());
  ASSERT_EQ(recorder.errors.size(), 1u);
  EXPECT_EQ(recorder.errors[0].code, ErrorEnum::AnyLoad);
  EXPECT_NE(recorder.errors[0].failure.find("worldName 42 is not a world"), std::string::npos);
  ASSERT_EQ(errorLines.size(), 1u);
  EXPECT_NE(errorLines[0].find("worldName 42 is not a world"), std::string::npos);
}

struct NoFields {
  ANT_RECORD(NoFields)
};
// The initial values double as the fallback for keys absent from a file, which the partial read
// below relies on.
struct Counters {
  int32_t count = 5;
  std::string name = "Колония";
  std::vector<float> factors = {1.0f, 0.5f};
  ANT_RECORD(Counters, count, name, factors)
};

// Without a serialiser argument, the calls use the one ANT_RECORD provides. Raw JSON is put on
// disk through Write, so a test can store text that the record serialiser would not produce.
TEST_F(FileSystemTest, RecordsUseTheRecordSerialiserBothWays) {
  FileSystem::WriteToFile(NoFields{}, Path("empty.json"));
  EXPECT_EQ(FileSystem::EncryptDecrypt(std::string_view(ReadBytes(Path("empty.json")))), "{}");
  EXPECT_TRUE(FileSystem::ReadFromFile<NoFields>(Path("empty.json")).has_value());

  Counters c;
  c.count = 9;
  c.name = "Муравейник";
  FileSystem::WriteToFile(c, Path("counters.json"));
  // Unscrambles the stored bytes by hand to see the JSON itself, independently of ReadFromFile.
  const std::string plain = FileSystem::EncryptDecrypt(std::string_view(ReadBytes(Path("counters.json"))));
  EXPECT_NE(plain.find("\n  \"count\": 9"), std::string::npos) << plain;  // pretty-printed
  auto back = FileSystem::ReadFromFile<Counters>(Path("counters.json"));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->count, 9);
  EXPECT_EQ(back->name, "Муравейник");

  Write("{\"name\": \"x\"}", Path("partial.json"));  // count and factors missing
  // Only name is in the file, so count must stay 5 and not take the 9 of the record read before
  // it.
  back = FileSystem::ReadFromFile<Counters>(Path("partial.json"));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->count, 5);
  EXPECT_EQ(back->factors, (std::vector<float>{1.0f, 0.5f}));
  EXPECT_TRUE(recorder.errors.empty());

  // This text scrambles and decodes without trouble; it fails only when parsed, and is still
  // reported as AnyLoad.
  Write("{\"count\": ", Path("broken.json"));
  EXPECT_FALSE(FileSystem::ReadFromFile<Counters>(Path("broken.json")).has_value());
  ASSERT_EQ(recorder.errors.size(), 1u);
  EXPECT_EQ(recorder.errors[0].code, ErrorEnum::AnyLoad);
}

// Rank decides before order of arrival: laterPanel registers last, yet save stays current. When
// the inner block ends, both registrations go and the first panel is current again. Status and
// code must arrive as they were passed in.
TEST(SceneErrorHandlerTest, LevelSaveOutranksThePanelAndRegistrationsEndWithTheirOwner) {
  EXPECT_EQ(CurrentSceneErrorHandler(), nullptr);
  ErrorRecorder panel(ErrorHandlerRank::ErrorPanel);
  EXPECT_EQ(CurrentSceneErrorHandler(), &panel);
  {
    ErrorRecorder save(ErrorHandlerRank::LevelSave);
    ErrorRecorder laterPanel(ErrorHandlerRank::ErrorPanel);
    EXPECT_EQ(CurrentSceneErrorHandler(), &save);
    FileSystem::RenderErrorSave("x", FileStatus::CriticalError, ErrorEnum::SaveIsDamaged);
    ASSERT_EQ(save.errors.size(), 1u);
    EXPECT_EQ(save.errors[0].code, ErrorEnum::SaveIsDamaged);
    EXPECT_TRUE(panel.errors.empty());
  }
  EXPECT_EQ(CurrentSceneErrorHandler(), &panel);
  FileSystem::RenderErrorLoad("y", FileStatus::NotCriticalError, ErrorEnum::AnyLoad);
  ASSERT_EQ(panel.errors.size(), 1u);
  EXPECT_FALSE(panel.errors[0].save);
  EXPECT_EQ(panel.errors[0].status, FileStatus::NotCriticalError);
}

// A handler that shows a failure by writing (marking the slot damaged) can
// fail itself when the disk is what failed.
class WritingHandler : public ISceneErrorHandler {
 public:
  explicit WritingHandler(std::string markPath) : markPath_(std::move(markPath)) {}
  void ErrorSave(const std::string&, FileStatus, ErrorEnum) override { Show(); }
  void ErrorLoad(const std::string&, FileStatus, ErrorEnum) override { Show(); }
  int shown = 0;

 private:
  // Raises two further failures during a report, one from a write that can fail and one directly.
  // If either were delivered to the handler again, Show would call itself without end.
  void Show() {
    ++shown;
    Counters mark;
    FileSystem::WriteToFile(mark, markPath_);
    FileSystem::RenderErrorLoad("the slot mark could not be read back", FileStatus::CriticalError,
                                ErrorEnum::SaveIsDamaged);
  }
  std::string markPath_;
  // Declared last, so markPath_ and shown are ready before a report can arrive, and registration
  // ends before they are destroyed. Its rank puts it ahead of the fixture's recorder.
  SceneErrorHandlerRegistration registration_{this, ErrorHandlerRank::LevelSave};
};

// Neither the handler itself nor the lower-ranked recorder may receive the nested failures; the
// log is the only place they appear.
TEST_F(FileSystemTest, AFailureWhileOneIsReportedIsLoggedOnceAndNotReportedAgain) {
  WritingHandler save(Path("no-folder/mark.json"));
  FileSystem::WriteToFile(Counters{}, Path("missing/Data.json"));
  EXPECT_EQ(save.shown, 1);
  EXPECT_TRUE(recorder.errors.empty());
  // The failure itself, then one line for each failure the handler raised.
  ASSERT_EQ(errorLines.size(), 3u);
  EXPECT_NE(errorLines[0].find("missing/Data.json"), std::string::npos) << errorLines[0];
  EXPECT_NE(errorLines[1].find("no-folder/mark.json"), std::string::npos) << errorLines[1];
  EXPECT_NE(errorLines[2].find("while another failure was being reported"), std::string::npos) << errorLines[2];
  EXPECT_NE(errorLines[2].find("the slot mark could not be read back"), std::string::npos) << errorLines[2];

  // The report is over: the next failure reaches the handler again.
  errorLines.clear();
  Write("{\"count\": ", Path("broken.json"));
  EXPECT_FALSE(FileSystem::ReadFromFile<Counters>(Path("broken.json")).has_value());
  // Fails if the state that blocks nested reports were left set after the first one. The three
  // lines are again the failure itself and the two raised by Show.
  EXPECT_EQ(save.shown, 2);
  EXPECT_EQ(errorLines.size(), 3u);
}

// The error lines written while it lives.
struct ErrorLog {
  std::vector<std::string> lines;
  int id = eng::Log::AddListener([this](eng::LogLevel level, const std::string& line) {
    if (level == eng::LogLevel::Error) lines.push_back(line);
  });
  ErrorLog() { eng::Log::SetEcho(false); }
  ~ErrorLog() {
    eng::Log::RemoveListener(id);
    eng::Log::SetEcho(true);
  }
  ErrorLog(const ErrorLog&) = delete;
  ErrorLog& operator=(const ErrorLog&) = delete;
};

// With no handler, the log line is the only trace of a failure, so it has to carry the direction,
// the code and the full reason.
TEST(SceneErrorHandlerTest, AFailureNoHandlerTakesIsLoggedOnce) {
  ASSERT_EQ(CurrentSceneErrorHandler(), nullptr);
  ErrorLog log;
  FileSystem::RenderErrorLoad("ManagerReqestDB: defenderCount: expected an integer", FileStatus::CriticalError,
                              ErrorEnum::SaveIsDamaged);
  FileSystem::RenderErrorSave("IOError: write: No space left on device", FileStatus::CriticalError,
                              ErrorEnum::IOExceptionSave);
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_NE(log.lines[0].find("load failure (SaveIsDamaged) with no handler to show it: ManagerReqestDB: "
                              "defenderCount: expected an integer"),
            std::string::npos)
      << log.lines[0];
  EXPECT_NE(log.lines[1].find("save failure (IOExceptionSave)"), std::string::npos) << log.lines[1];
  // The file layer's own failures carry their line already.
  log.lines.clear();
  // ReadFromFile logs the failure with its path, and the missing handler must not add a second
  // line for it.
  EXPECT_FALSE(FileSystem::ReadFromFile<Counters>("/nonexistent-folder/Data.json").has_value());
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("/nonexistent-folder/Data.json"), std::string::npos) << log.lines[0];
}

// After the move, a must no longer stand for the handler, or its destruction could end a
// registration that b now owns. Reset ends it early, while b is still in scope.
TEST(SceneErrorHandlerTest, MovedRegistrationStaysOneRegistration) {
  struct Silent : ISceneErrorHandler {
    void ErrorSave(const std::string&, FileStatus, ErrorEnum) override {}
    void ErrorLoad(const std::string&, FileStatus, ErrorEnum) override {}
  } handler;
  SceneErrorHandlerRegistration a(&handler, ErrorHandlerRank::LevelSave);
  SceneErrorHandlerRegistration b(std::move(a));
  EXPECT_FALSE(a.active());
  EXPECT_EQ(CurrentSceneErrorHandler(), &handler);
  b.Reset();
  EXPECT_EQ(CurrentSceneErrorHandler(), nullptr);
}

}  // namespace
}  // namespace game::DataBank
