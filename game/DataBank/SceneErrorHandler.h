#pragma once
// Where the file layer's failures go. Each scene has at most one component
// that shows them: in a level the level's Save component (it pauses, marks
// the slot and returns to the main menu), in the menus the error panel.
// That component holds a SceneErrorHandlerRegistration as a member, so its
// registration ends with it when its scene unloads and a stale handler is
// never called.
#include <string>

#include "game/DataBank/ErrorEnum.h"

namespace game::DataBank {

class ISceneErrorHandler {
 public:
  virtual ~ISceneErrorHandler() = default;
  // failure: the failure's kind and message, one line.
  virtual void ErrorSave(const std::string& failure, FileStatus status, ErrorEnum code) = 0;
  virtual void ErrorLoad(const std::string& failure, FileStatus status, ErrorEnum code) = 0;
};

// The level's Save outranks a panel, so a level that also holds a panel
// still ends the level on a file failure.
enum class ErrorHandlerRank { ErrorPanel = 0, LevelSave = 1 };

class SceneErrorHandlerRegistration {
 public:
  SceneErrorHandlerRegistration() = default;
  SceneErrorHandlerRegistration(ISceneErrorHandler* handler, ErrorHandlerRank rank);
  ~SceneErrorHandlerRegistration();
  SceneErrorHandlerRegistration(SceneErrorHandlerRegistration&& other) noexcept;
  SceneErrorHandlerRegistration& operator=(SceneErrorHandlerRegistration&& other) noexcept;
  SceneErrorHandlerRegistration(const SceneErrorHandlerRegistration&) = delete;
  SceneErrorHandlerRegistration& operator=(const SceneErrorHandlerRegistration&) = delete;

  void Reset();
  bool active() const { return id_ != 0; }

 private:
  int id_ = 0;
};

// The handler the next failure goes to: the highest rank, and within one
// rank the latest registered; none when nothing is registered (tools, tests).
ISceneErrorHandler* CurrentSceneErrorHandler();

enum class FailureKind { Save, Load };

// Hands a failure to the current handler. A failure that no handler takes
// (none is registered, or it was raised by a handler while reporting another
// one) is written to the log instead, one line, so it is never lost and never
// recurses. `logged`: the caller has already written its own line for it.
void ReportFileFailure(FailureKind kind, const std::string& failure, FileStatus status, ErrorEnum code,
                       bool logged = false);

}  // namespace game::DataBank
