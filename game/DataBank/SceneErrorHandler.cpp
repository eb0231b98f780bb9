#include "game/DataBank/SceneErrorHandler.h"

#include <algorithm>
#include <vector>

#include "game/Common/ProcessWide.h"

namespace game::DataBank {

namespace {

using Entry = process::SceneErrorHandlerEntry;

// The registrations are the process's: the file layer serves every scene.
std::vector<Entry>& Entries() { return process::sceneErrorHandlers; }

}  // namespace

SceneErrorHandlerRegistration::SceneErrorHandlerRegistration(ISceneErrorHandler* handler,
                                                             ErrorHandlerRank rank) {
  if (!handler) return;
  id_ = process::nextSceneErrorHandlerId++;
  Entries().push_back({id_, handler, rank});
}

SceneErrorHandlerRegistration::~SceneErrorHandlerRegistration() { Reset(); }

SceneErrorHandlerRegistration::SceneErrorHandlerRegistration(SceneErrorHandlerRegistration&& other) noexcept
    : id_(other.id_) {
  other.id_ = 0;
}

SceneErrorHandlerRegistration& SceneErrorHandlerRegistration::operator=(
    SceneErrorHandlerRegistration&& other) noexcept {
  if (this != &other) {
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

}  // namespace game::DataBank
