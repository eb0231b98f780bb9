/*
 * Runs the saving mark, two delayed re-layouts and the resource particles, each from a countdown
 * or clock in its own Update. A particle flight starts in PlayParticles, which plans it and resets
 * the counts; Update then emits and moves the particles, and each arrival raises the shown sugar.
 * LastParticleFinished is the one way out, reached by the last arrival, by StopParticles or at
 * once when nothing was gained, and it sets the counter to the real sugar before it runs the
 * callback.
 */
#include "game/UserInput/SmallBehaviours.h"

#include <algorithm>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/ui/UI.h"

namespace game {

namespace {
eng::ui::Canvas* ScreenCanvas(const std::string& name, int order) {
  eng::GameObject* go = eng::ui::CreateUIObject(name);
  auto* canvas = go->AddComponent<eng::ui::Canvas>();
  canvas->uiScaleMode = eng::ui::Canvas::ScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = {1280, 720};
  canvas->matchWidthOrHeight = 0.5f;
  // The order stacks the canvases: the particles' 40 lies above the saving mark's 30.
  canvas->sortingOrder = order;
  return canvas;
}
}  // namespace

// --- the saving mark -------------------------------------------------------------------------------

AnimationSaveController* AnimationSaveController::Create() {
  eng::ui::Canvas* canvas = ScreenCanvas("SaveIndicatorCanvas", 30);
  auto* self = canvas->gameObject()->AddComponent<AnimationSaveController>();
  eng::GameObject* mark = eng::ui::CreateUIObject("Saving", canvas->transform());
  auto* rt = mark->GetComponent<eng::ui::RectTransform>();
  // Over the top edge's middle, clear of the level's buttons.
  rt->setAnchorMin({0.5f, 1});
  rt->setAnchorMax({0.5f, 1});
  // With the pivot on the top edge too, the offset of -12 is the gap above the mark: being 34
  // high, it covers 12 to 46 units below the window's top.
  rt->setPivot({0.5f, 1});
  rt->setSizeDelta({130, 34});
  rt->setAnchoredPosition({0, -12});
  // A mark only: taps go through it to what lies below.
  auto* back = mark->AddComponent<eng::ui::Image>();
  back->color = {0.1f, 0.08f, 0.06f, 0.8f};
  back->raycastTarget = false;
  eng::GameObject* label = eng::ui::CreateUIObject("Label", mark->transform());
  auto* lr = label->GetComponent<eng::ui::RectTransform>();
  lr->setAnchorMin({0, 0});
  lr->setAnchorMax({1, 1});
  // Under stretched anchors the size is relative to the parent, so the label measures 122 by 30
  // inside the 130 by 34 mark.
  lr->setSizeDelta({-8, -4});
  auto* t = label->AddComponent<eng::ui::Text>();
  t->fontSize = 16;
  t->alignment = eng::ui::TextAnchor::MiddleCenter;
  t->color = {0.98f, 0.92f, 0.7f, 1};
  t->raycastTarget = false;
  t->setText("Saving...");
  mark->SetActive(false);
  // Only the mark is switched on and off. The component sits on the canvas's object, so its Update
  // goes on counting.
  self->anim = mark;
  return self;
}

void AnimationSaveController::Play() {
  if (eng::GameObject* a = anim.get()) a->SetActive(true);
  ++played;
  // A save during a running mark starts the time afresh instead of adding to it.
  left = showTime;
}

void AnimationSaveController::Stop() {
  if (eng::GameObject* a = anim.get()) a->SetActive(false);
  left = 0;
}

void AnimationSaveController::Update() {
  if (left <= 0) return;
  // Real time: a save taken while paused still clears its mark.
  left -= eng::Time::unscaledDeltaTime();
  if (left <= 0) Stop();
}

// --- delayed layouts -------------------------------------------------------------------------------

void AntAmountPanelAnimation::SetText() {
  // The shorter list sets the bound, so a missing value or widget is skipped.
  for (std::size_t i = 0; i < antText.size() && i < Ant.size(); ++i)
    if (eng::ui::Text* t = antText[i].get(); t && t->text() != Ant[i]) t->setText(Ant[i]);
}

void AntAmountPanelAnimation::UpdateVerticalFlowLayoutGroup() {
  const eng::GameObject* p = panel.get();
  // A hidden panel takes neither the texts nor a re-layout.
  if (!p || !p->activeInHierarchy()) return;
  SetText();
  // Each call restarts the wait: with 0.1 s, calls at 0 and 0.05 s give one re-layout at about
  // 0.15 s.
  waiting = time;
}

void AntAmountPanelAnimation::Update() {
  if (waiting < 0) return;
  waiting -= eng::Time::unscaledDeltaTime();
  if (waiting >= 0) return;
  // Back to idle before the rebuild, so one request leads to one re-layout; any negative value
  // means that nothing waits.
  waiting = -1;
  if (eng::GameObject* p = panel.get())
    if (auto* rt = p->GetComponent<eng::ui::RectTransform>()) eng::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
  ++relaid;
}

void LayoutGroupRefresher::Update() {
  if (waiting < 0) return;
  waiting -= eng::Time::unscaledDeltaTime();
  if (waiting >= 0) return;
  waiting = -1;
  if (auto* rt = GetComponent<eng::ui::RectTransform>()) eng::ui::LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
}

// --- resource particles ----------------------------------------------------------------------------

ParticleFlight ParticleFlight::Plan(int gained) {
  ParticleFlight f;
  f.gained = gained;
  if (gained <= 0) return f;  // nothing flies
  // Bigger gains use bigger steps, which keeps the number of particles low: 49 sugar flies as 49
  // particles, 50 as 16 of 3 each, 1000 as 50 of 20 each.
  f.step = gained < 50 ? 1 : gained < 100 ? 3 : gained < 500 ? 6 : gained < 900 ? 10 : 20;
  // The division drops the remainder: 16 particles of 3 carry 48 of 50, and LastParticleFinished
  // shows the missing 2. A positive gain gives at least one particle, as no step exceeds the
  // smallest gain of its band.
  f.count = gained / f.step;
  // Half a second up to 50 particles, then 0.01 s for each: 83 particles take 0.83 s.
  f.duration = std::max(0.5f, 0.01f * static_cast<float>(f.count));
  return f;
}

ResourceParticlesManager* ResourceParticlesManager::Create() {
  eng::ui::Canvas* canvas = ScreenCanvas("ResourceParticlesCanvas", 40);
  return canvas->gameObject()->AddComponent<ResourceParticlesManager>();
}

void ResourceParticlesManager::PlayParticles(eng::ui::RectTransform* start, eng::ui::RectTransform* end,
                                             std::function<void()> callback_, ResourceParticleType type) {
  // Stored before the flight starts, because a flight without gain runs the callback inside the
  // call below.
  callback = std::move(callback_);
  PlayParticles(start, end, type);
}

void ResourceParticlesManager::PlayParticles(eng::ui::RectTransform* start, eng::ui::RectTransform* end,
                                             ResourceParticleType type) {
  resourceParticleType = type;
  updatePosition = true;
  countBefore = sugarCountBefore ? sugarCountBefore() : 0;
  // Without a source for the real sugar the gain is 0, and the flight ends at once.
  const int real = sugarCount ? sugarCount() : countBefore;
  flight = ParticleFlight::Plan(real - countBefore);
  rate = flight.step;
  if (flight.count > 0) {
    shownSugar = countBefore;
    if (showSugar) showSugar(shownSugar);
  }
  startPosition = start;
  startTransform = start;
  endTransform = end;
  // Particles of a flight still under way are hidden and kept for reuse.
  for (Particle& p : particles_)
    if (eng::ui::RectTransform* r = p.rect.get()) {
      r->gameObject()->SetActive(false);
      free_.push_back(r);
    }
  particles_.clear();
  emitted_ = arrived_ = 0;
  clock_ = 0;
  // No gain, no particle: the counters show the real sugar at once and the
  // flight's caller goes on.
  if (flight.count == 0) LastParticleFinished();
}

void ResourceParticlesManager::UpdateSugarCountText(int value) {
  const int real = sugarCount ? sugarCount() : value;
  // The counter does not climb past the real sugar, which may have dropped since the flight was
  // planned.
  if (value > real) return;
  shownSugar = value;
  if (showSugar) showSugar(value);
}

void ResourceParticlesManager::AnyParticleFinished() {
  // countBefore serves as the running sum: from 100 with a rate of 3 the counter shows 103, 106
  // and so on.
  countBefore += rate;
  UpdateSugarCountText(countBefore);
}

void ResourceParticlesManager::LastParticleFinished() {
  for (Particle& p : particles_)
    if (eng::ui::RectTransform* r = p.rect.get()) {
      r->gameObject()->SetActive(false);
      free_.push_back(r);
    }
  particles_.clear();
  // Marks the whole flight as emitted; with the list empty, Flying() is then false even after an
  // early stop.
  emitted_ = flight.count;
  shownSugar = sugarCount ? sugarCount() : countBefore;
  if (showSugar) showSugar(shownSugar);
  updatePosition = false;
  if (callback) {
    // Once: a second stop of the same flight runs nothing.
    std::function<void()> run = std::move(callback);
    callback = nullptr;
    ++callbacksRun;
    // Runs last, when the flight's state is closed and the member is empty, so the callback may
    // itself start a new flight with a callback of its own.
    run();
  }
}

void ResourceParticlesManager::StopParticles() { LastParticleFinished(); }

void ResourceParticlesManager::Emit() {
  eng::ui::RectTransform* r = nullptr;
  // Entries whose object is gone are dropped here until a live one turns up; if none does, a new
  // particle is made.
  while (!free_.empty() && !r) {
    r = free_.back().get();
    free_.pop_back();
  }
  if (!r) {
    eng::GameObject* go = eng::ui::CreateUIObject("Particle", transform());
    go->AddComponent<eng::ui::Image>()->raycastTarget = false;
    r = go->GetComponent<eng::ui::RectTransform>();
    r->setSizeDelta({28, 28});
  }
  const auto type = static_cast<std::size_t>(resourceParticleType);
  if (auto* img = r->GetComponent<eng::ui::Image>()) img->sprite = type < particleSprites.size() ? particleSprites[type] : "";
  r->gameObject()->SetActive(true);
  if (const eng::ui::RectTransform* s = startPosition.get()) r->setPosition(s->position());
  particles_.push_back({r, 0});
  ++emitted_;
}

void ResourceParticlesManager::Update() {
  if (!updatePosition) return;
  const float dt = eng::Time::unscaledDeltaTime();
  clock_ += dt;
  // Particle i leaves at i times the interval: 16 over 0.5 s leave every 0.03125 s, the first at
  // once. The loop lets a long frame emit several.
  const float interval = flight.count > 0 ? flight.duration / static_cast<float>(flight.count) : 0;
  while (emitted_ < flight.count && clock_ >= interval * static_cast<float>(emitted_)) Emit();
  const eng::ui::RectTransform* s = startPosition.get();
  const eng::ui::RectTransform* e = endTransform.get();
  const eng::Vector3 from = s ? s->position() : eng::Vector3{};
  // Without an end the particles stay at the start, yet still age and arrive.
  const eng::Vector3 to = e ? e->position() : from;
  for (std::size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.age += dt;
    const float t = std::min(1.0f, p.age / flightTime);
    // Squaring t makes the start slow and the arrival fast: at half the time a particle has
    // covered a quarter of the way.
    if (eng::ui::RectTransform* r = p.rect.get()) r->setPosition(eng::Vector3::Lerp(from, to, t * t));
    if (t < 1) {
      ++i;
      continue;
    }
    if (eng::ui::RectTransform* r = p.rect.get()) {
      r->gameObject()->SetActive(false);
      free_.push_back(r);
    }
    // The index stays put after an erase, since the next particle has moved into this place.
    particles_.erase(particles_.begin() + static_cast<std::ptrdiff_t>(i));
    ++arrived_;
    if (arrived_ >= flight.count) {
      LastParticleFinished();
      // The call above emptied the list, and its callback may have started another flight, so the
      // loop must not go on.
      return;
    }
    AnyParticleFinished();
  }
}

}  // namespace game
