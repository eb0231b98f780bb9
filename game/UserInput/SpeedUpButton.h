#pragma once
// The double-speed control. The player's stock of speed-up time (minutes and
// seconds) counts down in real seconds while double speed is on and the game
// is not paused; the shop's menu file keeps it across levels. Owning the
// permanent speed-up makes it unlimited. Without time the button would open
// the shop's subscription offer.
#include <string>

#include "engine/core/Behaviour.h"
#include "game/Common/ILevelSaveNeighbours.h"
#include "game/Common/ISceneController.h"
#include "game/Common/Link.h"

namespace game {

class SpeedUpButton : public eng::MonoBehaviour, public ISpeedUpButton {
 public:
  enum class Look { off, ready, active };

  Link<ISceneController> manager;
  Link<IPlayerInventory> inventory;
  int sek = 0;
  int min = 0;
  float timer = 0;  // what is left of the running second
  bool infinity = false;

  // --- what the button shows ---
  Look look = Look::off;
  bool timerShown = false;
  bool timerTextOn = false;  // the active colour, else the off colour
  std::string timerText;
  bool pulse = false;
  bool attenteonMark = false;

  void Click();
  // A stock of minut minutes; it replaces what was left.
  void OnTimer(int minut);
  void OnInfinityBuyed();
  void OnInfinity();
  bool SpeedUpUsing() const { return min > 0 || sek > 0 || timer > 0 || infinity; }
  // The stock to and from "DonateShop.json"; a file that does not read is
  // reported and left alone.
  void MetaSave() override;
  void MetaLoad() override;

  void SetState(bool on);
  void Off();
  void UpdateText();
  void Update() override;

 private:
  void Create(bool viewTimer);
  bool SpeedUpOn() const;
};

}  // namespace game
