#pragma once
// The level interface's keeper of one-time unlocks and attention marks
// (`Hints`): the upgrade, chitin-counter, workshop and perk buttons appear
// when the colony first earns them, new buttons carry a mark until used, the
// 300-ant hint shows once per level, and the player is asked once per
// qualifying map to rate the game. Unlocks that span levels live in the road
// map; the level's own flags travel in the world save under "Hints".
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "game/Common/IHints.h"
#include "game/Manager/LevelSaveRecords.h"

namespace game {

class ManagerReqest;
class Save;

class Hints : public eng::MonoBehaviour, public IHints {
 public:
  static constexpr float kRateUsDelay = 10;  // seconds of game time
  // The store page the rate-us control opens.
  std::string storePage = "https://store.example.invalid/app/ant-colony";

  eng::Ref<ManagerReqest> managerReqest;
  eng::Ref<game::Save> save;
  // Plays a flat sound by its group name; unset: the sound manager's.
  std::function<void(const std::string&)> playSound;

  // Buttons and panels that are unlocked.
  eng::Ref<eng::GameObject> improvementButton, workshopButton, chitinPanel, perkButton;
  // Attention marks.
  eng::Ref<eng::GameObject> scoutPanelAttentionMark, hintsImpruvmentPanel, hintsWorkshopBuilding, hintsPerkButton,
      hintsBuildMod;
  // The ant-limit hint and the rate-us panel, shown by their "Pressed" trigger.
  eng::Ref<eng::GameObject> limitAntPanel, rateUS;
  // Whether the perk screen still shows a perk hint (`PerkManager.CheckHintsIsActiv`).
  std::function<bool()> perkHintsActive;

  // Level flags (saved).
  bool improvementButtonbool = false;
  bool chitinCounterButtonBool = false;
  bool hintsImpruvmentPanelbool = false;
  bool hintsBuildModbool = false;
  bool threehangredAntsHint = false;
  // How often each "Pressed" trigger was set.
  int limitAntPanelPressed = 0, rateUSPressed = 0;

  void Start() override;

  // --- IHints ---
  void RenderThreehangredAntsHint() override;
  void AddButtonWorkshopBuilding(bool sound) override;
  void AddChitinPanel(bool sound) override;
  void AddButtonImpruvmentPanel(bool sound) override;
  bool ImprovementButtonUnlocked() const override { return improvementButtonbool; }
  void HintsBuildMod(bool show) override;
  void AddPerkButton(bool active) override;
  void HintsPerkButton(bool show) override;
  void ShowRateUs() override;

  void HintsImpruvmentPanel(bool show);
  void ScoutPanelOpened();
  void RemoveWorkshopButtonAttentionMark();
  void rateUSShowPanel();
  void RateUS();

  DB::HintsDB Save() const;
  void Load(const DB::HintsDB& r);

 private:
  void Play(const std::string& sound) const;
};

}  // namespace game
