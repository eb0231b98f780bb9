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
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/json/Record.h"
#include "game/Common/IFightServices.h"

namespace eng::ui {
class Image;
class RectTransform;
}  // namespace eng::ui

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

class HealseBar : public eng::MonoBehaviour, public IHealseBar {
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

  // How far above the creature's origin the bar stands, in world units.
  eng::Vector2 worldOffset{0, 0.45f};

  void Init(int maxHealthValue, int health, bool isHard) override;
  void SetDamage(int damage) override;
  void Regeneration(int health) override;
  void OffSliderRender() override;
  // The test controls of the bar.
  void DebugRestoredSliderNormal() { Init(200, 200, false); }
  void DebugRestoredSliderHard() { Init(800, 800, true); }
  void DebugSetDamage() { SetDamage(maxHealth / 10); }
  void DebugSetRegeneration() { Regeneration(currentHealth + maxHealth / 10); }

  // The health shown as a share of the maximum; 0 without a maximum.
  float Ratio() const;
  void Update() override;
  // The view follows the model after every part has moved this frame.
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

  // --- the drawn bar (null until it first shows) ---
  eng::Ref<eng::GameObject> viewCanvas;
  eng::Ref<eng::ui::RectTransform> viewBar;
  eng::Ref<eng::ui::Image> viewFill, viewDamageFill;

 private:
  void CalculateSize();
  void SetBarSizeAndSections(int length, int s);
  void BuildView();
  void LayOutView();
  bool layoutDirty_ = true;
  std::vector<eng::Ref<eng::GameObject>> dividers_;
  eng::Ref<eng::GameObject> hardDecorView_;
};

}  // namespace game
