#pragma once
// The game's process-wide state, all of it. Whatever a level or a scene owns
// lives in that level's or scene's objects and reaches its parts through the
// level's set-up, so two levels in one process see each other in nothing but
// what is declared here. What is here either outlives every scene (the
// components kept across scene loads, the choice handed from one scene to the
// next) or belongs to the process itself (the platform's callbacks, the
// handlers of the file layer, data read once from assets).
//
// Nothing here is a level's state; a new entry needs a reason of that kind,
// written beside it.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "game/Common/Perks.h"

namespace game {

class SFXManager;
class MusicManager;
struct LevelChoice;
namespace DataBank {
class ISceneErrorHandler;
enum class ErrorHandlerRank;
}  // namespace DataBank

namespace process {

// --- components kept across scene loads ----------------------------------------

// The live instance of each single-instance component kind (Utils/Singleton.h).
// The kinds that use these bases are the ones whose object survives scene loads
// (the back-key handler, the real-time clock) or is one per process by nature;
// a level's parts are handed their objects instead.
template <class T>
inline eng::Ref<T> singletonInstance;

// The sound: one player of effects and one of music for the whole run, so a
// sound started in one scene plays on through the next one's load.
inline eng::Ref<SFXManager> sfxManager;
inline eng::Ref<MusicManager> musicManager;

// --- the platform --------------------------------------------------------------

// Closes the donate shop when the back key reaches its panel. The shop is
// a platform purchase screen over whatever scene is loaded; it binds this.
inline std::function<void()> donateShopClose;

// Told whether the device clock could be read: the connection is the
// device's, not a scene's. The shop binds these.
inline std::function<void()> connectionRestored;
inline std::function<void()> connectionLost;

// --- the file layer ------------------------------------------------------------

// Where the file layer's failures go (DataBank/SceneErrorHandler.h). The file
// layer serves every scene and outlives them; each scene's handler registers
// here for as long as it lives. Ids count from 1 so 0 marks "not registered".
struct SceneErrorHandlerEntry {
  int id;
  DataBank::ISceneErrorHandler* handler;
  DataBank::ErrorHandlerRank rank;
};
inline std::vector<SceneErrorHandlerEntry> sceneErrorHandlers;
inline int nextSceneErrorHandlerId = 1;

// Set while a failure is being handed to a handler. A handler that writes
// (marking the slot damaged on a full disk) can fail in turn; that failure
// must reach the log, not the same handler again from inside its own report.
// The report in progress belongs to the file layer, so to the process.
inline bool reportingFileFailure = false;

// --- the perk state -------------------------------------------------------------

// The perk tables (Common/Perks.h): unlocks, counters and hint marks are the
// colony's across levels, so they outlive every scene; the perk progress file
// writes and restores them.
inline PerkTables perks;

// The world scene's perk screen, set by it for as long as it lives; outside
// that scene there is none and unlocks reach no screen.
inline IPerkScreen* perkScreen = nullptr;

// --- handed from one scene to the next ---------------------------------------

// The level the "Game" scene starts when it next loads (Scenes/GameScene.h):
// set before the load, by the menu or the command line, read by the scene's
// set-up, so it must outlive the scene that set it.
inline std::shared_ptr<const LevelChoice> pendingLevelChoice;

// --- data read once from assets ------------------------------------------------

// The values in use of each kind of authored tuning (Utils/TuningFile.h): the
// file under assets/tuning/ read on first use and the same for every level of
// the run. The game never writes them; tests and benchmarks put their own.
template <class T>
inline std::optional<T> tuningInUse;

// --- identities ------------------------------------------------------------------

// The versions path grids are stamped with (PathFinder/PathGrid.h). A search
// cache knows a grid by its version, and a grid moved in from another keeps
// its version, so versions must never repeat across grids: they are drawn
// from one counter for the run. They are identities only; no level reads
// another's grids through them.
inline std::atomic<std::uint64_t> pathGridVersions{0};

}  // namespace process

}  // namespace game
