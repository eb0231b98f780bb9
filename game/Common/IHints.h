#pragma once
// The level's hints as the colony's panels raise them (`Hints`): one-time
// unlocks of buttons, their attention marks, the 300-ant hint and the
// rate-us prompt.
namespace game {

class IHints {
 public:
  virtual ~IHints() = default;
  // The colony's ant maximum has reached 300.
  virtual void RenderThreehangredAntsHint() = 0;
  // A chitin stock was built: the workshop build button, then the chitin
  // counter; `sound`: with the unlock sound, the first time.
  virtual void AddButtonWorkshopBuilding(bool /*sound*/) {}
  virtual void AddChitinPanel(bool /*sound*/) {}
  // A workshop was built: the upgrade button, once per level.
  virtual void AddButtonImpruvmentPanel(bool /*sound*/) {}
  virtual bool ImprovementButtonUnlocked() const { return false; }
  // Shows or hides the build-mode button's attention mark.
  virtual void HintsBuildMod(bool /*show*/) {}
  // The perk button and its mark.
  virtual void AddPerkButton(bool /*active*/) {}
  virtual void HintsPerkButton(bool /*show*/) {}
  // An enemy base was ruined while more than one base of the level is.
  virtual void ShowRateUs() {}
};

}  // namespace game
