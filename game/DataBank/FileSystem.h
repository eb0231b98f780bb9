#pragma once
// The one reader and writer of the game's state files. A record becomes JSON
// text, the text is scrambled, written to a temporary file of this writer's
// own beside the real one, flushed to disk and renamed over the real file, so
// a crash leaves the old or the new content, never a torn file, even with a
// second writer of the same file at work. Every failure is caught here, turned into an error code
// and handed to the scene's error handler (see SceneErrorHandler.h); a write
// tells its caller nothing, a failed read yields no record. Nothing is cached.
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/json/Record.h"
#include "game/DataBank/ErrorEnum.h"
#include "game/Common/RecordRead.h"
#include "game/DataBank/SceneErrorHandler.h"

namespace game::DataBank {

// Every reader and writer scrambles with this value. It stays below 0x0400 so
// that the exclusive or only touches the low ten bits of a UTF-16 unit: a
// surrogate stays a surrogate of the same half and nothing else becomes one,
// so every scrambled text is still well-formed Unicode.
inline constexpr char16_t kScrambleKey = 0x03A5;

class FileSystem {
 public:
  // serializeFunction: const T& -> std::string.
  template <class T, class F>
  static void WriteToFile(const T& content, const std::string& path, F&& serializeFunction) {
    try {
      std::string text = serializeFunction(content);
      WriteText(text, path);
    } catch (...) {
      ReportWriteFailure(std::current_exception(), path);
    }
  }

  // Pretty-printed record JSON.
  template <class T>
  static void WriteToFile(const T& content, const std::string& path) {
    WriteToFile(content, path, [](const T& c) { return eng::json::Write(c, true); });
  }

  // The record parser: a fresh record with its defaults, members it does not
  // know ignored; then the record's own range checks (RecordRead.h).
  template <class T>
  static std::optional<T> ReadFromFile(const std::string& path) {
    return ReadFromFile<T>(path, [](const std::string& text, T& out, std::string& err) {
      return ReadRecord(text, out, &err);
    });
  }

  // serializeFunction: (const std::string& text, T& out, std::string& err) -> bool,
  // filling a default-constructed out; false with err set refuses the text.
  template <class T, class F>
  static std::optional<T> ReadFromFile(const std::string& path, F&& serializeFunction) {
    try {
      std::string text = ReadText(path);
      T out{};
      std::string err;
      if (!serializeFunction(text, out, err)) ThrowUnreadable(path, err);
      return out;
    } catch (...) {
      ReportReadFailure(std::current_exception(), path);
      return std::nullopt;
    }
  }

  // The scramble; the same call scrambles and unscrambles.
  static std::u16string EncryptDecrypt(std::u16string_view inputData);
  // The same on UTF-8 text; throws std::invalid_argument when the input is
  // not well-formed UTF-8.
  static std::string EncryptDecrypt(std::string_view inputData);

  // Hand a failure to the scene's error handler, or to the log when no
  // handler takes it (SceneErrorHandler.h: ReportFileFailure). The world
  // save reports its own failures through these too.
  static void RenderErrorSave(const std::string& failure, FileStatus isCritical, ErrorEnum errorCode);
  static void RenderErrorLoad(const std::string& failure, FileStatus isCritical, ErrorEnum errorCode);

  // The code a failed write is reported with.
  static ErrorEnum ClassifyWriteFailure(std::exception_ptr failure);
  // "<kind>: <message>" of a caught failure.
  static std::string FailureText(std::exception_ptr failure);

  static bool FileExists(const std::string& path);

 private:
  // Scramble and replace; throws on any failure.
  static void WriteText(const std::string& text, const std::string& path);
  // Read and unscramble; throws on any failure.
  static std::string ReadText(const std::string& path);
  [[noreturn]] static void ThrowUnreadable(const std::string& path, const std::string& why);
  static void ReportWriteFailure(std::exception_ptr failure, const std::string& path);
  static void ReportReadFailure(std::exception_ptr failure, const std::string& path);
};

}  // namespace game::DataBank
