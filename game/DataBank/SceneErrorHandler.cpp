/*
 * Keeps a process-wide list of failure handlers and sends each file failure to one of them or to
 * the log. A registration object owns one list entry through its id and removes it when reset,
 * destroyed or assigned over. ReportFileFailure picks the handler at the moment of the failure,
 * and a process-wide flag marks that a report is running.
 */
#include "game/DataBank/SceneErrorHandler.h"

#include <algorithm>
#include <vector>

#include "engine/services/Log.h"
#include "game/Common/ProcessWide.h"

namespace game::DataBank {

namespace {

using Entry = process::SceneErrorHandlerEntry;

// The registrations are the process's: the file layer serves every scene.
std::vector<Entry>& Entries() { return process::sceneErrorHandlers; }

}  // namespace

SceneErrorHandlerRegistration::SceneErrorHandlerRegistration(ISceneErrorHandler* handler,
                                                             ErrorHandlerRank rank) {
  // A null handler leaves id_ at 0, the inactive state, so the list holds no null handlers from
  // here and Reset has nothing to do.
  if (!handler) return;
  id_ = process::nextSceneErrorHandlerId++;
  Entries().push_back({id_, handler, rank});
}

SceneErrorHandlerRegistration::~SceneErrorHandlerRegistration() { Reset(); }

SceneErrorHandlerRegistration::SceneErrorHandlerRegistration(SceneErrorHandlerRegistration&& other) noexcept
    : id_(other.id_) {
  // The entry now belongs to the new object; if the old one kept the id, its destructor would
  // remove the entry.
  other.id_ = 0;
}

SceneErrorHandlerRegistration& SceneErrorHandlerRegistration::operator=(
    SceneErrorHandlerRegistration&& other) noexcept {
  if (this != &other) {
    // Drops the entry held so far, which would otherwise stay listed with no owner to remove it.
    // The self-assignment test keeps this from ending the object's own registration.
    Reset();
    id_ = other.id_;
    other.id_ = 0;
  }
  return *this;
}

void SceneErrorHandlerRegistration::Reset() {
  if (id_ == 0) return;
  auto& e = Entries();
  e.erase(std::remove_if(e.begin(), e.end(), [this](const Entry& x) { return x.id == id_; }), e.end());
  id_ = 0;
}

ISceneErrorHandler* CurrentSceneErrorHandler() {
  const Entry* best = nullptr;
  for (const auto& e : Entries())
    if (!best || e.rank >= best->rank) best = &e;  // later entries win ties
  return best ? best->handler : nullptr;
}

void ReportFileFailure(FailureKind kind, const std::string& failure, FileStatus status, ErrorEnum code,
                       bool logged) {
  const char* what = kind == FailureKind::Save ? "save" : "load";
  ISceneErrorHandler* handler = CurrentSceneErrorHandler();
  // If a handler's ErrorSave itself causes a file failure, the flag is still set and that second
  // failure goes to the log instead of back into the handler.
  if (process::reportingFileFailure || !handler) {
    if (logged) return;
    const std::string why = process::reportingFileFailure ? "raised while another failure was being reported"
                                                          : "with no handler to show it";
    eng::Log::Error(std::string("FileSystem: a ") + what + " failure (" + ToString(code) + ") " + why + ": " +
                    failure);
    return;
  }
  // Cleared however the handler leaves, so one failed report does not
  // silence every later one.
  struct Reporting {
    // Set just before the handler is called; the destructor clears it even when the handler
    // throws.
    Reporting() { process::reportingFileFailure = true; }
    ~Reporting() { process::reportingFileFailure = false; }
    Reporting(const Reporting&) = delete;
    Reporting& operator=(const Reporting&) = delete;
  } reporting;
  if (kind == FailureKind::Save)
    handler->ErrorSave(failure, status, code);
  else
    handler->ErrorLoad(failure, status, code);
}

}  // namespace game::DataBank
