#include "game/Enemies/HealseBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "game/Utils/Assets.h"
#include "game/Utils/TuningFile.h"

namespace game {

namespace {
std::string BarTuningPath() { return AssetPath("tuning/camera.json"); }
constexpr CurrentTuning<HealseBarTuning> kTuning{"Health bar tuning", &BarTuningPath};

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// One step of a fill toward its target, never past it.
float Toward(float from, float to, float speed, float minSpeed, float dt) {
  const float gap = std::fabs(to - from);
  const float step = std::max(minSpeed, gap * speed) * dt;
  if (step >= gap) return to;
  return from + (to > from ? step : -step);
}
}  // namespace

bool HealseBarTuning::Validate(std::string& err) const {
  if (!(damageFillSpeed >= 0)) {
    err = "damageFillSpeed: must not be negative";
    return false;
  }
  if (showedTimerReload < 0) {
    err = "showedTimerReload: must not be negative";
    return false;
  }
  if (!(minAnimationSpeed > 0)) {
    err = "minAnimationSpeed: must be above 0";
    return false;
  }
  return true;
}

const HealseBarTuning& HealseBarTuning::Current() { return kTuning.Get(); }
void HealseBarTuning::SetCurrent(const HealseBarTuning& tuning) { kTuning.Set(tuning); }

float HealseBar::Ratio() const {
  // A creature without a maximum has nothing to show; never divide by it.
  if (maxHealth <= 0) return 0;
  return static_cast<float>(currentHealth) / static_cast<float>(maxHealth);
}

void HealseBar::Init(int maxHealthValue, int health, bool isHard) {
  maxHealth = maxHealthValue;
  currentHealth = health;
  fillAmount = damageFillAmount = Clamp01(Ratio());
  hardDecor = isHard;
  CalculateSize();
}

void HealseBar::CalculateSize() {
  const int s = healthPerOneSection > 0 ? currentHealth / healthPerOneSection : 0;
  const int length = std::clamp(s * deffaultSectionSize + s + 1, minLenght, std::max(minLenght, maxLenght));
  SetBarSizeAndSections(length, s);
}

void HealseBar::SetBarSizeAndSections(int length, int s) {
  if (s < 1) {
    // Less than one whole section: one section without dividers at the
    // shortest length, rather than a negative count of dividers.
    barWidth = static_cast<float>(minLenght);
    sections = 1;
    dividersPerRow = 0;
    spacing = static_cast<float>(minLenght - 2);
    return;
  }
  barWidth = static_cast<float>(length);
  sections = s;
  dividersPerRow = s - 1;
  spacing = static_cast<float>(length - s - 1) / static_cast<float>(s);
}

void HealseBar::SetDamage(int damage) {
  if (timer <= 0) appear = true;
  ++damageTriggers;
  currentHealth -= damage;
  const float r = Ratio();
  if (fillAmount >= r) fillAmount = Clamp01(r);
  timer = static_cast<float>(showedTimerReload);
}

void HealseBar::Regeneration(int health) {
  if (timer <= 0) appear = true;
  currentHealth = health;
  timer = static_cast<float>(showedTimerReload);
}

void HealseBar::OffSliderRender() {
  appear = false;
  timer = 0;
}

void HealseBar::Update() {
  const float dt = eng::Time::deltaTime();
  timer -= dt;
  if (timer <= 0) appear = false;
  const float target = Clamp01(Ratio());
  if (fillAmount < target) {
    fillAmount = Toward(fillAmount, target, damageFillSpeed, minAnimationSpeed, dt);
    timer = static_cast<float>(showedTimerReload);
    if (damageFillAmount < fillAmount) damageFillAmount = fillAmount;
  }
  if (std::fabs(damageFillAmount - fillAmount) > 1e-6f)
    damageFillAmount = Toward(damageFillAmount, fillAmount, damageFillSpeed, minAnimationSpeed, dt);
}

}  // namespace game
