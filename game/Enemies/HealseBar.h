#pragma once
// The segmented health bar over an enemy or a nest. Its length grows with
// the creature's health in sections of fixed health; a trailing fill shows
// the health just lost and slides down after a hit; the bar shows on every
// change and hides a few seconds after the last one. The Hard difficulty
// adds decorations. The layout (width, dividers, spacing) and the animator
// flags are kept as data for the view that draws the bar.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/json/Record.h"

namespace game {

// The bar's feel, authored beside the camera's in assets/tuning/camera.json.
struct HealseBarTuning {
  float damageFillSpeed = 3;   // per second, times the gap still to cover
  int showedTimerReload = 3;   // seconds the bar stays after a change
  float minAnimationSpeed = 0.2f;  // the slowest a fill moves, per second

  ANT_RECORD(HealseBarTuning, damageFillSpeed, showedTimerReload, minAnimationSpeed)
  bool Validate(std::string& err) const;
  static const HealseBarTuning& Current();
  static void SetCurrent(const HealseBarTuning& tuning);
};

class HealseBar : public eng::MonoBehaviour {
 public:
  float damageFillSpeed = HealseBarTuning::Current().damageFillSpeed;
  int healthPerOneSection = 50;
  int deffaultSectionSize = 10;
  int minLenght = 27;
  int maxLenght = 135;
  int showedTimerReload = HealseBarTuning::Current().showedTimerReload;
  float minAnimationSpeed = HealseBarTuning::Current().minAnimationSpeed;
  int maxHealth = 0;
  int currentHealth = 0;
  float timer = 0;

  // --- what the view draws ---
  float barWidth = 0;
  int sections = 0;
  int dividersPerRow = 0;  // on the fill row and on the empty row alike
  float spacing = 0;
  float fillAmount = 0;        // the current health
  float damageFillAmount = 0;  // the trailing fill
  bool hardDecor = false;
  bool appear = false;         // the animator's "Appear"
  int damageTriggers = 0;      // how often "Damage" fired

  void Init(int maxHealthValue, int health, bool isHard);
  void SetDamage(int damage);
  void Regeneration(int health);
  void OffSliderRender();
  // The test controls of the bar.
  void DebugRestoredSliderNormal() { Init(200, 200, false); }
  void DebugRestoredSliderHard() { Init(800, 800, true); }
  void DebugSetDamage() { SetDamage(maxHealth / 10); }
  void DebugSetRegeneration() { Regeneration(currentHealth + maxHealth / 10); }

  // The health shown as a share of the maximum; 0 without a maximum.
  float Ratio() const;
  void Update() override;

 private:
  void CalculateSize();
  void SetBarSizeAndSections(int length, int s);
};

}  // namespace game
