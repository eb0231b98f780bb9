/*
 * Keeps a creature's health as two bar fills and draws them on a screen canvas that follows it.
 * Init sets both fills and the section layout; SetDamage and Regeneration change the health and
 * restart the hide timer. Update then moves the fills towards their targets and clears appear when
 * the timer runs out. LateUpdate turns that state into the view: it builds the canvas on first
 * showing, lays it out again when layoutDirty_ is set, and copies fills and position.
 */
#include "game/Enemies/HealseBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/UI.h"
#include "game/Utils/Assets.h"
#include "game/Utils/ScreenOverlay.h"
#include "game/Utils/TuningFile.h"

namespace game {

namespace {
std::string BarTuningPath() { return AssetPath("tuning/camera.json"); }
constexpr CurrentTuning<HealseBarTuning> kTuning{"Health bar tuning", &BarTuningPath};

// The bar's art, drawn without sprites: a dark case, the trailing fill in
// pale orange, the health in red, dark section dividers; the Hard level's
// gold rims and skull.
const eng::Color kCase{0.08f, 0.05f, 0.04f, 0.9f};
const eng::Color kTrail{1.0f, 0.78f, 0.45f, 1};
const eng::Color kHealth{0.86f, 0.16f, 0.12f, 1};
const eng::Color kDivider{0.08f, 0.05f, 0.04f, 1};
const eng::Color kGold{0.95f, 0.75f, 0.2f, 1};
const eng::Color kSkull{0.92f, 0.9f, 0.84f, 1};
constexpr float kBarHeight = 8;
// Below the level's panels and buttons, above nothing else of the interface.
constexpr int kBarCanvasOrder = 3;

float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// One step of a fill toward its target, never past it.
float Toward(float from, float to, float speed, float minSpeed, float dt) {
  // The step is proportional to the gap but never slower than minSpeed, so the fill really
  // arrives. With speed 3, minimum 0.2 and dt 0.1, a gap of 0.5 moves by 0.15, while a gap of 0.05
  // moves by the minimum, 0.02.
  const float gap = std::fabs(to - from);
  const float step = std::max(minSpeed, gap * speed) * dt;
  if (step >= gap) return to;
  return from + (to > from ? step : -step);
}
}  // namespace

bool HealseBarTuning::Validate(std::string& err) const {
  // Written as a negated comparison so that NaN is rejected too; a plain test for below zero would
  // let it through.
  if (!(damageFillSpeed >= 0)) {
    err = "damageFillSpeed: must not be negative";
    return false;
  }
  if (showedTimerReload < 0) {
    err = "showedTimerReload: must not be negative";
    return false;
  }
  // Zero is refused because this minimum is what closes the last of a gap in Toward, and the whole
  // gap when damageFillSpeed is 0.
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
  // Not clamped: damage beyond the remaining health makes it negative, so code that sets a fill
  // from it applies Clamp01.
  return static_cast<float>(currentHealth) / static_cast<float>(maxHealth);
}

void HealseBar::Init(int maxHealthValue, int health, bool isHard) {
  maxHealth = maxHealthValue;
  currentHealth = health;
  // Both fills start equal, so a new bar shows no trailing part. Init leaves appear and timer
  // alone and does not make the bar visible.
  fillAmount = damageFillAmount = Clamp01(Ratio());
  hardDecor = isHard;
  CalculateSize();
  layoutDirty_ = true;
}

void HealseBar::CalculateSize() {
  // Whole sections only, one unit for each divider and edge. With the defaults, 200 health gives 4
  // sections and a length of 4 * 10 + 4 + 1 = 45; 800 gives 16 and 177, cut to 135. Only Init
  // calls this, so later hits do not resize the bar.
  const int s = healthPerOneSection > 0 ? currentHealth / healthPerOneSection : 0;
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
  // not allow.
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
  // Width of one section once dividers and edges are taken off: (45 - 4 - 1) / 4 = 10, or (135 -
  // 16 - 1) / 16 = 7.375 for a bar cut to the maximum.
  spacing = static_cast<float>(length - s - 1) / static_cast<float>(s);
}

void HealseBar::SetDamage(int damage) {
  if (timer <= 0) appear = true;
  ++damageTriggers;
  currentHealth -= damage;
  const float r = Ratio();
  // The health fill drops at once while damageFillAmount stays behind for Update to slide down: 50
  // off 200 puts them at 0.75 and 1. A fill still climbing after healing and already below the new
  // ratio is left where it is.
  if (fillAmount >= r) fillAmount = Clamp01(r);
  timer = static_cast<float>(showedTimerReload);
}

// The argument is the new health itself, not the amount gained. The fill is not moved here; Update
// raises it gradually.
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
  // Each frame of climbing renews the timer, so the countdown to hiding starts only when the fill
  // has arrived.
  if (fillAmount < target) {
    fillAmount = Toward(fillAmount, target, damageFillSpeed, minAnimationSpeed, dt);
    timer = static_cast<float>(showedTimerReload);
    // Pulls the trailing fill along so that it never lags below the health fill; the slide below
    // then only has to go down.
    if (damageFillAmount < fillAmount) damageFillAmount = fillAmount;
  }
  if (std::fabs(damageFillAmount - fillAmount) > 1e-6f)
    damageFillAmount = Toward(damageFillAmount, fillAmount, damageFillSpeed, minAnimationSpeed, dt);
}

}  // namespace game

namespace game {

void HealseBar::BuildView() {
  eng::ui::Canvas* canvas = ScreenOverlay::MakeCanvas("HealseBarCanvas", kBarCanvasOrder);
  viewCanvas = canvas->gameObject();
  eng::ui::Image* bar = ScreenOverlay::Box(canvas->transform(), "HealseBarView", {}, {barWidth + 2, kBarHeight + 2},
                                           kCase, {0, 0}, {0.5f, 0});
  bar->raycastTarget = false;
  viewBar = bar->rectTransform();
  auto fill = [&](const std::string& name, eng::Color color) {
    eng::ui::Image* img = ScreenOverlay::Box(bar->transform(), name, {1, 1}, {barWidth, kBarHeight}, color,
                                             {0, 0}, {0, 0});
    img->type = eng::ui::Image::Type::Filled;
    img->fillMethod = eng::ui::Image::FillMethod::Horizontal;
    img->fillOrigin = 0;
    img->raycastTarget = false;
    return img;
  };
  // Both fills cover the same rectangle, and the trailing one is created first so that the health
  // fill lies over their common part.
  viewDamageFill = fill("DamageFill", kTrail);
  viewFill = fill("Fill", kHealth);
  eng::ui::Image* decor = ScreenOverlay::Box(bar->transform(), "HardDecor", {0, 0}, {0, 0}, {0, 0, 0, 0});
  decor->raycastTarget = false;
  hardDecorView_ = decor->gameObject();
  // A fresh view has no dividers or decorations yet; the flag makes LateUpdate lay it out in the
  // same frame.
  layoutDirty_ = true;
}

void HealseBar::LayOutView() {
  layoutDirty_ = false;
  eng::ui::RectTransform* bar = viewBar.get();
  if (!bar) return;
  bar->setSizeDelta({barWidth + 2, kBarHeight + 2});
  for (eng::Ref<eng::ui::Image>* f : {&viewFill, &viewDamageFill})
    if (eng::ui::Image* img = f->get()) img->rectTransform()->setSizeDelta({barWidth, kBarHeight});
  // The number of dividers can change with each Init, so the old ones are destroyed and the row is
  // built anew.
  for (const auto& d : dividers_)
    if (d) eng::Destroy(d.get());
  dividers_.clear();
  // A divider after every section but the last, one unit wide.
  for (int i = 0; i < dividersPerRow; ++i) {
    // Skips the left edge, the sections before the divider and the dividers already placed: with a
    // spacing of 10 they stand at 11, 22 and 33.
    const float x = 1 + static_cast<float>(i + 1) * spacing + static_cast<float>(i);
    eng::ui::Image* d = ScreenOverlay::Box(bar->transform(), "Divider", {x, 1}, {1, kBarHeight}, kDivider, {0, 0},
                                           {0, 0});
    d->raycastTarget = false;
    dividers_.push_back(d->gameObject());
  }
  if (eng::GameObject* decor = hardDecorView_.get()) {
    decor->SetActive(hardDecor);
    // The decorations are created once, on the first layout that needs them; later layouts find
    // them by name and only move them, so these names must match those given to place.
    if (hardDecor && decor->transform()->childCount() == 0) {
      eng::Transform* t = decor->transform();
      ScreenOverlay::Box(t, "RimTop", {0, 0}, {0, 0}, kGold)->raycastTarget = false;
      ScreenOverlay::Box(t, "RimBottom", {0, 0}, {0, 0}, kGold)->raycastTarget = false;
      ScreenOverlay::Box(t, "Skull", {0, 0}, {0, 0}, kSkull)->raycastTarget = false;
    }
    if (hardDecor) {
      const float w = barWidth + 2;
      auto place = [decor](const char* name, eng::Vector2 pos, eng::Vector2 size) {
        if (eng::Transform* c = decor->transform()->Find(name)) {
          auto* rt = c->gameObject()->GetComponent<eng::ui::RectTransform>();
          rt->setAnchorMin({0, 0});
          rt->setAnchorMax({0, 0});
          rt->setPivot({0, 0});
          rt->setSizeDelta(size);
          rt->setAnchoredPosition(pos);
        }
      };
      auto* drt = decor->GetComponent<eng::ui::RectTransform>();
      drt->setAnchorMin({0, 0});
      drt->setAnchorMax({0, 0});
      drt->setPivot({0, 0});
      drt->setSizeDelta({w, kBarHeight + 2});
      drt->setAnchoredPosition({0, 0});
      place("RimTop", {0, kBarHeight + 2}, {w, 2});
      place("RimBottom", {0, -2}, {w, 2});
      // Starts 12 units left of the bar and is 10 wide, which leaves a gap of 2.
      place("Skull", {-12, -1}, {10, kBarHeight + 4});
    }
  }
}

void HealseBar::LateUpdate() {
  eng::GameObject* canvas = viewCanvas.get();
  if (!appear) {
    // The canvas is switched off rather than destroyed, so the next showing reuses it.
    if (canvas && canvas->activeSelf()) canvas->SetActive(false);
    return;
  }
  if (!canvas) {
    BuildView();
    canvas = viewCanvas.get();
  }
  if (!canvas) return;
  if (!canvas->activeSelf()) canvas->SetActive(true);
  if (layoutDirty_) LayOutView();
  // Set only on a change, so an idle bar does not touch its images each frame.
  if (eng::ui::Image* f = viewFill.get(); f && f->fillAmount() != fillAmount) f->setFillAmount(fillAmount);
  if (eng::ui::Image* f = viewDamageFill.get(); f && f->fillAmount() != damageFillAmount)
    f->setFillAmount(damageFillAmount);
  const eng::Vector3 p = transform()->position();
  ScreenOverlay::PlaceAtWorldPoint(viewBar.get(), {p.x + worldOffset.x, p.y + worldOffset.y, p.z});
}

void HealseBar::OnDisable() {
  // A creature hidden (under snow, inside its nest) takes its bar along.
  if (eng::GameObject* canvas = viewCanvas.get(); canvas && canvas->activeSelf()) canvas->SetActive(false);
}

// The canvas is made separately from this object, so it has to be destroyed explicitly.
void HealseBar::OnDestroy() {
  if (eng::GameObject* canvas = viewCanvas.get()) eng::Destroy(canvas);
}

}  // namespace game
