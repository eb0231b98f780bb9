/*
 * Runs the two kinds of weather as timed components, each with a factory that builds its objects,
 * an Update that drives it and a Save and Load pair. Rain waits out one timer, then plays a fixed
 * length during which curves shape the dark panel, the sound and the particles. The blizzard
 * alternates between quiet and blowing; while blowing it walks a route point by point and refills
 * damaged snowdrifts near it. Tuning must be applied before either is started or loaded, because
 * the timers and route checks read it.
 */
#include "game/Surface/Weather.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/services/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/Common/RecordRead.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Sound/SFXManager.h"
#include "game/Utils/Rand.h"

namespace game {

using Utils::Rand;

// --- rain --------------------------------------------------------------------------------------

void Rain::ApplyTuning(const RainTuning& t) {
  rainTimerReload = t.rainTimerReload;
  fillTimer = t.fillTimer;
  spawnKoff = t.eatSpawnKoff;
  alphaColor = t.alphaColor;
  soundVolume = t.soundVolume;
  rait = t.rait;
  particlSpeed = t.particlSpeed;
  maxAlpha = t.maxAlpha;
  maxRait = t.maxRait;
  maxSpeed = t.maxSpeed;
}

// An explicitly bound sound manager wins over the shared instance. Either may be missing, so
// callers test the result for null.
SFXManager* Rain::Sounds() const {
  if (SFXManager* s = sounds.get()) return s;
  return SFXManager::Instance().get();
}

// The first wait is shorter than later ones: with rainTimerReload.x at 90 it is drawn between 30
// and 90, while Update draws later waits from the whole range.
void Rain::Init() { rainTimer = static_cast<float>(Rand::Random(rainTimerReload.x / 3, rainTimerReload.x)); }

// Sets the colour even while the panel is hidden, so it is right when shown again. SetActive is
// called just on a change, because RenderRain comes here each frame.
void Rain::ShowPanel(bool shown, float alpha) {
  if (eng::ui::Image* image = rainPanelImage.get()) image->color = {0, 0, 0, alpha};
  if (eng::GameObject* panel = rainPanel.get())
    if (panel->activeSelf() != shown) panel->SetActive(shown);
}

// The wait is redrawn when a rain starts, not when it ends, so it includes the rain itself: a wait
// of 300 with a rain of 60 leaves 240 dry seconds.
void Rain::Update() {
  rainTimer -= eng::Time::deltaTime();
  if (rainTimer <= 0) {
    // Set before StartRain, which logs the length from timer.
    timer = static_cast<float>(fillTimer);
    StartRain();
    rainTimer = static_cast<float>(Rand::Random(rainTimerReload));
  }
  if (raining) RenderRain();
}

// Does not touch timer, because Load calls it too and must resume with the remaining time it has
// just read.
void Rain::StartRain() {
  eng::Log::Info("Rain: " + std::to_string(static_cast<int>(std::ceil(timer))) + " s of rain");
  if (SFXManager* s = Sounds()) s->StartRain();
  raining = true;
  if (eng::ParticleSystem* p = rainSystem.get()) p->Play();
  ShowPanel(true, 0);
}

// Works in whole steps of 1/255, with maxAlpha as the step count at a curve value of 1. A curve
// value of 0.5 with maxAlpha 100 gives 50 steps, an alpha of about 0.196. The remainder wraps at
// 256 rather than clamping.
float Rain::PanelAlpha(float p) const {
  const int steps = static_cast<int>(alphaColor.Evaluate(p) * static_cast<float>(maxAlpha)) % 256;
  return static_cast<float>(steps) / 255.0f;
}

void Rain::RenderRain() {
  const eng::GameObject* cam = mainCamera.get();
  // Without a camera the view counts as the surface. Past the edge just the panel is hidden; the
  // timer, sound and particles carry on, so the rain is at the right point when the view returns.
  const bool surface = !cam || cam->transform()->position().x <= kSurfaceEdgeX;
  timer -= eng::Time::deltaTime();
  // A rain of no length is over at once rather than dividing by zero.
  const float length = fillTimer > 0 ? static_cast<float>(fillTimer) : 0;
  // The share of the rain still to come, falling from 1 to 0, while p rises from 0 to 1. With 15
  // of 60 seconds remaining, left is 0.25 and p is 0.75.
  const float left = length > 0 ? timer / length : 0;
  const float p = 1 - left;
  ShowPanel(surface, PanelAlpha(p));
  if (SFXManager* s = Sounds()) s->SetRainVolume(soundVolume.Evaluate(p));
  if (eng::ParticleSystem* ps = rainSystem.get()) {
    ps->emissionRate = rait.Evaluate(p) * static_cast<float>(maxRait);
    // This curve is read by the time left, not the time passed, so it runs from its end at 1 back
    // to 0. The result scales both ends of the speed range before a value is drawn.
    const float q = particlSpeed.Evaluate(left);
    ps->startSpeed = Rand::Random(q * maxSpeed.x, q * maxSpeed.y);
  }
  // Ends the rain after the last frame was drawn, so hiding the panel here overrides the ShowPanel
  // above. The length test covers a rain of no length, whose timer may still be positive.
  if (timer < 0 || length <= 0) {
    timer = 0;
    raining = false;
    ShowPanel(false, 0);
    if (eng::ParticleSystem* ps = rainSystem.get()) ps->Stop();
    if (SFXManager* s = Sounds()) s->StopRain();
  }
}

std::string Rain::Save() {
  DB::RainDB r;
  r.rainTimer = rainTimer;
  r.timer = timer;
  r.rain = raining;
  return eng::json::Write(r);
}

// A refused record throws before any field changes, so the current rain stays as it was.
void Rain::Load(const std::string& text) {
  DB::RainDB r;
  std::string err;
  if (!DataBank::ReadSavedRecord(text, r, &err)) throw DataBank::RecordRefused("!Rain load: " + err);
  rainTimer = r.rainTimer;
  timer = r.timer;
  raining = r.rain;
  // Sound, particles and panel are not in the record, so a saved rain has to be started again to
  // bring them back.
  if (raining) StartRain();
}

// Builds the rain idle. The first wait is drawn by Init or read by Load, and neither is called
// here.
Rain* CreateRain(const RainTuning& tuning, eng::Ref<eng::GameObject> camera) {
  eng::GameObject* go = eng::GameObject::Create("Rain");
  auto* rain = go->AddComponent<Rain>();
  rain->ApplyTuning(tuning);
  rain->mainCamera = camera;
  eng::GameObject* particles = eng::GameObject::Create("RainParticles", go->transform());
  particles->transform()->setPosition({0, 8, -20});
  auto* ps = particles->AddComponent<eng::ParticleSystem>();
  // The particle system stays still until StartRain plays it, and its rate stays 0 until
  // RenderRain sets one from the curve.
  ps->playOnAwake = false;
  ps->emissionRate = 0;
  ps->startColor = {0.7f, 0.78f, 0.95f, 0.7f};
  ps->startLifetime = 2;
  ps->startSize = 0.05f;
  ps->sortingOrder = 200;
  rain->rainSystem = ps;

  // Over the view, behind every panel, and never in the way of a tap.
  eng::GameObject* canvasGo = eng::ui::CreateUIObject("RainCanvas");
  auto* canvas = canvasGo->AddComponent<eng::ui::Canvas>();
  canvas->sortingOrder = -10;
  eng::GameObject* panel = eng::ui::CreateUIObject("RainPanel", canvasGo->transform());
  eng::ui::EnsureRectTransform(panel)->StretchToParent();
  auto* image = panel->AddComponent<eng::ui::Image>();
  image->color = {0, 0, 0, 0};
  image->raycastTarget = false;
  panel->SetActive(false);
  rain->rainPanel = panel;
  rain->rainPanelImage = image;
  return rain;
}

// --- blizzard ----------------------------------------------------------------------------------

namespace {
// currentList returns a reference, so the empty answer needs an object that outlives the call.
const std::vector<eng::Vector2> kNoRoute;
}

// Builds the objects and registers the blizzard in the hub, but picks no route or position;
// InitNewGame or Load does that.
Blizzard* Blizzard::Create(ManagerReqest& hub, const BlizzardTuning& tuning, int map) {
  eng::GameObject* go = eng::GameObject::Create("Blizzard");
  auto* b = go->AddComponent<Blizzard>();
  b->ApplyTuning(tuning, map);
  eng::GameObject* look = eng::GameObject::Create("BlizzardView", go->transform());
  auto* sprite = look->AddComponent<eng::SpriteRenderer>();
  sprite->setSprite("weather/blizzard_fog");
  sprite->sortingOrder = 150;
  look->transform()->setLocalScale({6, 6, 1});
  sprite->setEnabled(false);
  b->view = sprite;
  // A root object rather than a child, so the sound source does not travel with the blizzard.
  // Start places it.
  eng::GameObject* audio = eng::GameObject::Create("BlizzardAudio");
  b->blizzardAudioSource = audio->AddComponent<eng::AudioSource>();
  b->blizzardAudioSource->loop = true;
  hub.services.blizzard = b;
  return b;
}

void Blizzard::ApplyTuning(const BlizzardTuning& t, int map) {
  // An out-of-range map takes the nearest entry: with three maps, 7 becomes 2 and -1 becomes 0.
  // The empty test must come first, since std::clamp is undefined when its upper bound, here -1,
  // is below the lower.
  const std::size_t m = t.maps.empty() ? 0 : static_cast<std::size_t>(std::clamp(map, 0, static_cast<int>(t.maps.size()) - 1));
  pointsList = t.maps.empty() ? std::vector<BlizzardRoute>{} : t.maps[m].routes;
  baseSpeed = t.baseSpeed;
  accuracy = t.accuracy;
  blizzardTime = t.blizzardTime;
  notBlizzardTime = t.notBlizzardTime;
  tickTimeReload = t.tickTimeReload;
  distanceWhichSweepsSnowdrifts = t.distanceWhichSweepsSnowdrifts;
  countHealseAddedInTick = t.countHealseAddedInTick;
}

// An index outside the routes yields the empty route. The callers then find their point index out
// of range and do nothing, so no separate test for a missing route is needed.
const std::vector<eng::Vector2>& Blizzard::currentList() const {
  if (pointListIndex < 0 || pointListIndex >= static_cast<int>(pointsList.size())) return kNoRoute;
  return pointsList[static_cast<std::size_t>(pointListIndex)].points;
}

eng::Vector2 Blizzard::Position() const {
  const eng::Vector3 p = transform()->position();
  return {p.x, p.y};
}

// The position is recorded once with the link, and AddSnow measures from this copy.
void Blizzard::AddSnowdrift(Link<ISnowdrift> snowdrift, eng::Vector2 position) {
  snowdriftList.push_back({std::move(snowdrift), position});
}

// The picture follows the trigger name: "Deactivate" hides it, any other trigger shows it.
void Blizzard::Trigger(const char* name) {
  lastTrigger = name;
  if (eng::Animator* a = animator.get()) a->SetTrigger(name);
  if (eng::SpriteRenderer* v = view.get()) v->setEnabled(lastTrigger != "Deactivate");
}

void Blizzard::PlaySound(bool play) {
  eng::AudioSource* s = blizzardAudioSource.get();
  if (!s) return;
  if (play)
    s->Play();
  else
    s->Stop();
}

// Jumps to the current point but keeps the depth, as routes are flat. An index outside the route
// leaves the position alone.
void Blizzard::PutOnCurrentPoint() {
  const std::vector<eng::Vector2>& route = currentList();
  if (currentPointIndex < 0 || currentPointIndex >= static_cast<int>(route.size())) return;
  const eng::Vector2 p = route[static_cast<std::size_t>(currentPointIndex)];
  transform()->setPosition({p.x, p.y, transform()->position().z});
}

// Standing on point 0 makes the speed 0. With timer at 0 and active false, the first Update that
// takes time off the timer starts a blizzard.
void Blizzard::InitNewGame() {
  pointListIndex = pointsList.empty() ? 0 : Rand::Random(0, static_cast<int>(pointsList.size()));
  currentPointIndex = 0;
  PutOnCurrentPoint();
  Trigger("Activate");
  UpdateSpeed();
  active = false;
  timer = 0;
}

// Speed is proportional to the leg's length at the moment of the call, so legs take about equal
// time: a leg of 4 with baseSpeed 0.1 gives 0.4 a second, ten seconds in all. Call it whenever the
// target changes.
void Blizzard::UpdateSpeed() {
  const std::vector<eng::Vector2>& route = currentList();
  if (currentPointIndex < 0 || currentPointIndex >= static_cast<int>(route.size())) {
    currentSpeed = 0;
    return;
  }
  currentSpeed = eng::Vector2::Distance(Position(), route[static_cast<std::size_t>(currentPointIndex)]) * baseSpeed;
}

// Skips drifts that are gone or undamaged. The distance test is strict, so a drift exactly at the
// limit gets nothing.
void Blizzard::AddSnow() {
  const eng::Vector2 here = Position();
  for (Snowdrift& s : snowdriftList) {
    ISnowdrift* d = s.snowdrift.get();
    if (!d || !d->Damaged()) continue;
    if (eng::Vector2::Distance(here, s.position) < distanceWhichSweepsSnowdrifts) d->AddHealth(countHealseAddedInTick);
  }
}

// Gives the sound manager this source and places it once, beside where the blizzard stands at that
// moment.
void Blizzard::Start() {
  SFXManager* s = sounds.get() ? sounds.get() : SFXManager::Instance().get();
  if (s) s->blizzardSource = blizzardAudioSource;
  if (eng::AudioSource* a = blizzardAudioSource.get()) {
    const eng::Vector3 p = transform()->position();
    a->transform()->setPosition({p.x - 2.2f, p.y, -100});
  }
}

// The timer runs in both states and flips them when it drops below zero. Movement and refilling
// happen just while blowing.
void Blizzard::Update() {
  const float dt = eng::Time::deltaTime();
  timer -= dt;
  if (timer < 0) {
    if (active) {
      Trigger("Deactivate");
      active = false;
      PlaySound(false);
      timer = static_cast<float>(Rand::Random(notBlizzardTime));
    } else {
      Trigger("Activate");
      active = true;
      PlaySound(true);
      timer = static_cast<float>(Rand::Random(blizzardTime));
      // The blizzard jumps to the point it was heading for when it last stopped, so its speed is
      // 0. It is already within reach of that point, so the walk below moves on to the next one
      // and sets a real speed.
      PutOnCurrentPoint();
      UpdateSpeed();
    }
  }
  if (!active) return;
  tickTimer -= dt;
  // This countdown pauses while the weather is quiet, because the early return above skips it.
  if (tickTimer < 0) {
    tickTimer = Rand::Random(tickTimeReload);
    AddSnow();
  }
  const std::vector<eng::Vector2>& route = currentList();
  if (currentPointIndex < 0 || currentPointIndex >= static_cast<int>(route.size())) return;
  const eng::Vector2 target = route[static_cast<std::size_t>(currentPointIndex)];
  const eng::Vector2 next = eng::Vector2::MoveTowards(Position(), target, currentSpeed * dt);
  transform()->setPosition({next.x, next.y, transform()->position().z});
  // Arrival means closer than accuracy, not an exact hit. The next leg's speed is then measured
  // from where the blizzard really stands.
  if (eng::Vector2::Distance(next, target) < accuracy) {
    if (currentPointIndex + 1 < static_cast<int>(route.size())) {
      ++currentPointIndex;
      UpdateSpeed();
    } else {
      // The route is done: quiet until the period would have ended, then
      // from the first point again.
      Trigger("Deactivate");
      // The timer is left running, so its remainder becomes part of the quiet time.
      PlaySound(false);
      currentPointIndex = 0;
      active = false;
    }
  }
}

// The speed is saved rather than worked out again, since it depends on where the leg began.
// Halfway along a leg of 4 with baseSpeed 0.1, a fresh calculation would give 0.2 instead of 0.4.
std::string Blizzard::Save() {
  DB::Blizzard r;
  r.position = transform()->position();
  r.pointListIndex = pointListIndex;
  r.currentPointIndex = currentPointIndex;
  r.currentSpeed = currentSpeed;
  r.timer = timer;
  r.active = active;
  return eng::json::Write(r);
}

// Both indexes are checked against the tuned routes before anything is assigned, so a refused
// record leaves the blizzard unchanged. ApplyTuning must have filled the routes by then.
void Blizzard::Load(const std::string& text) {
  DB::Blizzard r;
  std::string err;
  if (!DataBank::ReadSavedRecord(text, r, &err)) throw DataBank::RecordRefused("!Blizzard load: " + err);
  const int routes = static_cast<int>(pointsList.size());
  if (r.pointListIndex < 0 || r.pointListIndex >= routes) {
    throw DataBank::RecordRefused("!Blizzard load: pointListIndex " + std::to_string(r.pointListIndex) +
                                  " is outside the " + std::to_string(routes) + " routes");
  }
  // Safe to index now that the route number has passed its check; with four points, 0 to 3 are
  // accepted.
  const int points = static_cast<int>(pointsList[static_cast<std::size_t>(r.pointListIndex)].points.size());
  if (r.currentPointIndex < 0 || r.currentPointIndex >= points) {
    throw DataBank::RecordRefused("!Blizzard load: currentPointIndex " + std::to_string(r.currentPointIndex) +
                                  " is outside the " + std::to_string(points) + " points of its route");
  }
  transform()->setPosition(r.position);
  pointListIndex = r.pointListIndex;
  currentPointIndex = r.currentPointIndex;
  currentSpeed = r.currentSpeed;
  timer = r.timer;
  active = r.active;
  // The refill countdown is not saved: a blowing blizzard refills at once.
  tickTimer = 0;
  // Picture and sound are not saved, so a blowing blizzard has to switch them on again.
  if (active) {
    Trigger("ActivateInstantly");
    PlaySound(true);
  }
}

}  // namespace game
