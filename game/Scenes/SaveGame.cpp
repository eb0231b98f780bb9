// The world save and the world load: each runs its table of steps
// (SaveSteps.cpp) under one catch-all, and ends in the level's error
// handling when a step fails.
#include <exception>

#include "engine/services/Log.h"
#include "game/DataBank/DataClases/RoadMap.h"
#include "game/DataBank/FileSystem.h"
#include "game/Scenes/Save.h"

namespace game {

using DataBank::ErrorEnum;
using DataBank::FileStatus;

void Save::SaveGame() {
  // A level that failed to save or load is on its way out: what it holds now
  // must never replace the slot's last good file.
  if (errorsHandled_ > 0) {
    eng::Log::Error("!SaveGame the level is leaving after a failure; it is not saved");
    MetaSave();
    return;
  }
  if (runOver) {
    eng::Log::Info("SaveGame: the endless run is over; it is not saved");
    return;
  }
  try {
    for (const SaveStep& step : saveSteps) {
      if (step.work) step.work(*this);
      // A write of this save that failed (the slot picture, the perk file)
      // has been reported and ends the level: the save stops there.
      if (errorsHandled_ > 0) break;
    }
  } catch (const ReportedFailure&) {
    // Said to be reported: if nothing reached the handler, it is reported
    // now, so no failure passes unseen.
    if (errorsHandled_ == 0)
      DataBank::FileSystem::RenderErrorSave(DataBank::FileSystem::FailureText(std::current_exception()),
                                            FileStatus::CriticalError, ErrorEnum::SaveIsDamaged);
  } catch (...) {
    DataBank::FileSystem::RenderErrorSave(DataBank::FileSystem::FailureText(std::current_exception()),
                                          FileStatus::CriticalError, ErrorEnum::SaveIsDamaged);
  }
  // The version file follows a whole "Data.json": the save writes the
  // newest format.
  if (wroteData && errorsHandled_ == 0) {
    currentVersion = targetVersion;
    SaveVersion();
  }
  MetaSave();
}

bool Save::LoadGame() {
  loading_ = true;
  loadFailed_ = false;
  const int before = errorsHandled_;
  try {
    for (const SaveStep& step : loadSteps) {
      if (step.work) step.work(*this);
      // A component reported its own refusal: stop at that first report.
      if (loadFailed_) break;
    }
  } catch (const ReportedFailure&) {
    // Said to be reported: if nothing reached the handler during this load,
    // it goes the one way every refusal goes.
    if (!loadFailed_ && errorsHandled_ == before) ReportLoadFailure(std::current_exception());
    loadFailed_ = true;
  } catch (...) {
    ReportLoadFailure(std::current_exception());
    loadFailed_ = true;
  }
  loading_ = false;
  MetaLoad();
  return !loadFailed_ && errorsHandled_ == before;
}

// The one way a refused load is reported: the road map's tutorial flag set
// (the menu opens the world map), then the level's error handling.
void Save::ReportLoadFailure(std::exception_ptr failure) {
  const std::string text = DataBank::FileSystem::FailureText(failure);
  if (std::optional<Menu::RoadMap> road = Menu::RoadMap::Load()) {
    road->training = true;
    road->Save();
  }
  DataBank::FileSystem::RenderErrorLoad(text, FileStatus::CriticalError, ErrorEnum::AnyLoad);
}

void Save::CardCheck(AntDeck& deck, int& passes) {
  const IPlayerInventory* inv = inventory.get();
  // Without an inventory there is nothing to compare the deck with.
  if (!inv) return;
  if (++passes > 10) return;
  const std::vector<CardInventoryItem>& owned = inv->InventoryCards();
  for (AntCard& card : deck.cards) {
    bool matched = false;
    for (const CardInventoryItem& item : owned)
      if (item.count >= 1 && item.card.CheckEqual(card)) matched = true;
    if (matched || card.antSubType == AntSubType::Default) continue;
    if (card.rarity == CardRarity::Legendary) continue;  // nothing above it
    card.rarity = static_cast<CardRarity>(static_cast<int>(card.rarity) + 1);
    updateCardsList.push_back(card);
    if (!owned.empty()) CardCheck(deck, passes);
  }
}

}  // namespace game
