/*
 * Keeps the stock of speed-up time and the state that the button shows. Whether double speed is on
 * is held by the manager, not here; SetState and Off set it there and then call Set_1_Timescale,
 * in that order. Update drains the stock through timer, sek and min and ends with Off, while
 * MetaLoad and MetaSave carry minutes and seconds to and from the shop record.
 */
#include "game/UserInput/SpeedUpButton.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/DataBank/DataClases/DonateShopDB.h"

namespace game {

bool SpeedUpButton::SpeedUpOn() const {
  const ISceneController* m = manager.get();
  return m && m->SpeedUp();
}

void SpeedUpButton::UpdateText() {
  char text[32];
  // Seconds take two digits: 3 minutes and 7 seconds read "3:07".
  std::snprintf(text, sizeof text, "%d:%02d", min, sek);
  timerText = text;
}

void SpeedUpButton::Create(bool viewTimer) {
  timerShown = viewTimer;
  // New or loaded time starts with double speed off; the player switches it on by a click.
  SetState(false);
  UpdateText();
}

void SpeedUpButton::SetState(bool on) {
  if (ISceneController* m = manager.get()) m->SetSpeedUp(on);
  look = on ? Look::active : Look::ready;
  timerTextOn = on;
  if (ISceneController* m = manager.get()) m->Set_1_Timescale();
}

void SpeedUpButton::Off() {
  // An unlimited speed-up is not switched off here.
  if (infinity) return;
  attenteonMark = false;
  pulse = false;
  look = Look::off;
  if (ISceneController* m = manager.get()) {
    m->SetSpeedUp(false);
    m->Set_1_Timescale();
  }
  timerShown = false;
}

void SpeedUpButton::Click() {
  pulse = false;
  attenteonMark = false;
  if (SpeedUpUsing()) {
    SetState(!SpeedUpOn());
    return;
  }
  // The level has no shop panel that lists the subscription.
  eng::Log::Error("Not able to find required panel");
}

void SpeedUpButton::OnTimer(int minut) {
  min = minut;
  sek = 0;
  attenteonMark = true;
  pulse = true;
  Create(true);
}

void SpeedUpButton::OnInfinityBuyed() {
  infinity = true;
  attenteonMark = true;
  pulse = true;
  Create(false);
}

void SpeedUpButton::OnInfinity() {
  infinity = true;
  Create(false);
}

void SpeedUpButton::Update() {
  if (infinity) return;
  const float scale = eng::Time::timeScale();
  // A paused game has a scale of 0, which must not reach the division below.
  if (!SpeedUpOn() || !(scale > 0)) return;
  // deltaTime is scaled by the game's speed, so dividing gives real time: 0.032 s at double speed
  // takes 0.016 s.
  timer -= eng::Time::deltaTime() / scale;
  // Each pass takes one second, so a long frame may take several. From 1:00 with an empty timer
  // the first pass borrows a minute and shows 0:59.
  while (timer < 0) {
    timer += 1;
    --sek;
    if (sek < 0) {
      if (min > 0) {
        sek = 59;
        --min;
      } else {
        Off();
        sek = min = 0;
        // The pass has just added 1 to the timer, and SpeedUpUsing counts a positive timer as
        // stock, so it has to be cleared along with the minutes and seconds.
        timer = 0;
        UpdateText();
        return;
      }
    }
    UpdateText();
  }
}

void SpeedUpButton::MetaSave() {
  // A level started without the menu has no shop file yet: the stock starts one.
  std::optional<Menu::DonateShopDB> shop =
      Menu::DonateShopDB::IsExist() ? Menu::DonateShopDB::Load() : std::optional<Menu::DonateShopDB>(Menu::DonateShopDB{});
  if (!shop) {
    // Writing a fresh record here would wipe the player's shop state.
    eng::Log::Error("Speed-up: " + Menu::DonateShopDB::FilePath() + " does not read; the stock is not saved");
    return;
  }
  // Only the stock's two fields are replaced; the rest of the record goes back as it was read.
  shop->speedUpMinute = min;
  shop->speedUpSeconds = sek;
  shop->Save();
}

void SpeedUpButton::MetaLoad() {
  // No shop file yet: no stock was ever stored.
  std::optional<Menu::DonateShopDB> shop =
      Menu::DonateShopDB::IsExist() ? Menu::DonateShopDB::Load() : std::optional<Menu::DonateShopDB>(Menu::DonateShopDB{});
  if (!shop) {
    eng::Log::Error("Speed-up: " + Menu::DonateShopDB::FilePath() + " does not read; the stock stays");
    return;
  }
  min = shop->speedUpMinute;
  sek = shop->speedUpSeconds;
  if (ISceneController* m = manager.get()) {
    m->SetSpeedUp(false);
    m->Set_1_Timescale();
  }
  const IPlayerInventory* inv = inventory.get();
  // Ownership is asked first, so it counts even when the stored stock is empty.
  if (inv && inv->CheckIsPurchased("InfiniteSpeedUpBoost")) {
    infinity = true;
    Create(false);
  } else if (SpeedUpUsing()) {
    Create(true);
  } else {
    look = Look::off;
    timerShown = false;
  }
}

}  // namespace game
