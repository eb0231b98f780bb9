/*
 * Draws short-lived world-space numbers with icons and lends out status-icon holders, reusing the
 * objects of both. An AddNumber call checks its settings switch, picks a place near the given
 * point and ends in Show, which takes an object from the free list or builds one. DamageText then
 * animates itself and, when its time is up, goes through the PoolManager on the same object back
 * to RemuveNumber. Holders move likewise between GetEffect and DeactivateEffect, but come back
 * when a caller asks and not by a timer. The double text stays outside both lists.
 */
#include "game/UserInput/Pool.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/Sprite.h"
#include "engine/services/Log.h"
#include "game/DataBank/DataClases/Settings.h"
#include "game/Utils/Assets.h"
#include "game/Utils/TuningFile.h"

namespace game {

namespace {
constexpr CurrentTuning<PoolTuning> kTuning{"Floating number tuning", &PoolTuning::DefaultPath};

bool Refuse(std::string& err, const char* field, const char* why) {
  err = std::string(field) + ": " + why;
  return false;
}

// Numbers draw over the world's sprites.
constexpr int kNumberSortingOrder = 500;

}  // namespace

// Stops at the first value out of range, so err names one field even when several are bad. The
// float checks are written as !(in range) because a NaN fails every comparison: "below 0 or above
// 10" would let it through, while this form refuses it. numberLifetime must be above zero because
// a number's progress is its age divided by it.
bool PoolTuning::Validate(std::string& err) const {
  if (!(numberNoiseX >= 0 && numberNoiseX <= 5)) return Refuse(err, "numberNoiseX", "needs 0 to 5");
  if (!(numberLifetime > 0 && numberLifetime <= 10)) return Refuse(err, "numberLifetime", "needs 0 < value <= 10");
  if (!(numberRise >= 0 && numberRise <= 10)) return Refuse(err, "numberRise", "needs 0 to 10");
  if (!(characterSize > 0 && characterSize <= 1)) return Refuse(err, "characterSize", "needs 0 < value <= 1");
  if (fontSize < 4 || fontSize > 200) return Refuse(err, "fontSize", "needs 4 to 200");
  if (!(clickedTextLifetime > 0 && clickedTextLifetime <= 10))
    return Refuse(err, "clickedTextLifetime", "needs 0 < value <= 10");
  return true;
}
std::string PoolTuning::DefaultPath() { return AssetPath("tuning/floating_numbers.json"); }
const PoolTuning& PoolTuning::Current() { return kTuning.Get(); }
// Reaches pools built afterwards: a Pool copies Current() into its tuning field when constructed,
// so an existing one keeps its old values.
void PoolTuning::SetCurrent(const PoolTuning& tuning) { kTuning.Set(tuning); }
void PoolTuning::Reset() { kTuning.Reset(); }

// --- a number ------------------------------------------------------------------------------------

void DamageText::Create(eng::Transform* parent, const std::string& sign, int damage, const eng::Sprite* sprite,
                        bool showIcon, eng::Color c) {
  transform()->SetParent(parent, true);
  // Update measures the rise from this fixed point and not from the last frame's place, so
  // rounding does not add up.
  start = transform()->position();
  // A reused object still has the age at which it was handed back; without the reset it would end
  // on its next Update.
  age = 0;
  color = c;
  if (eng::TextMesh* t = tmpro.get()) {
    t->text = sign + std::to_string(damage);
    t->color = c;
  }
  if (eng::GameObject* i = icon.get()) {
    i->SetActive(showIcon);
    if (auto* r = i->GetComponent<eng::SpriteRenderer>()) r->sprite = sprite;
  }
}

void DamageText::Update() {
  // Game time: a paused fight's numbers stay where they are.
  age += eng::Time::deltaTime();
  // Progress from 0 to 1. The floor under lifetime prevents a division by zero, and the min stops
  // a long frame from carrying the number past its top.
  const float t = std::min(1.0f, age / std::max(lifetime, 1e-3f));
  // Fast at first, slowing toward the top: with a rise of 0.6, half the lifetime gives 1 - 0.5 *
  // 0.5 = 0.75 of the way, or 0.45 units up.
  transform()->setPosition({start.x, start.y + rise * (1 - (1 - t) * (1 - t)), start.z});
  // Opaque for the first 60 percent of the life, then a straight fade: t = 0.8 gives 1 - 0.2 / 0.4
  // = 0.5, and t = 1 gives 0.
  const float alpha = t < 0.6f ? 1 : 1 - (t - 0.6f) / 0.4f;
  if (eng::TextMesh* m = tmpro.get()) m->color = {color.r, color.g, color.b, color.a * alpha};
  if (eng::GameObject* i = icon.get())
    if (auto* r = i->GetComponent<eng::SpriteRenderer>()) r->color = {1, 1, 1, alpha};
  // The animation's end event.
  if (age >= lifetime)
    if (auto* m = GetComponent<PoolManager>()) m->PoolVoid();
}

void PoolManager::PoolVoid() {
  if (Pool* p = pool.get()) p->RemuveNumber(GetComponent<DamageText>());
}

// --- the pool ------------------------------------------------------------------------------------

void Pool::LoadSettings() {
  if (!Menu::Settings::IsExist()) return;
  if (std::optional<Menu::Settings> s = Menu::Settings::Load()) {
    attackUI = s->attackUI;
    biteUI = s->biteUI;
    earnUI = s->earnUI;
    spendUI = s->spendUI;
  }
}

bool Pool::CheckUISettings(UIType UItype) const {
  switch (UItype) {
    case UIType::attackUI: return attackUI;
    case UIType::biteUI: return biteUI;
    case UIType::earnUI: return earnUI;
    case UIType::spendUI: return spendUI;
  }
  // Reached only by a value outside the four cases. The false makes callers drop the number, as if
  // its category were switched off.
  eng::Log::Error("Invalid UI type - " + std::to_string(static_cast<int>(UItype)));
  return false;
}

const eng::Sprite* Pool::GetIcon(IconType textIcon) const {
  const std::string* name = nullptr;
  // Zero means no icon and returns quietly, while an unknown value leaves name null and is logged
  // below.
  switch (static_cast<int>(textIcon)) {
    case 0: return nullptr;
    case 1: name = &IconFood; break;
    case 2: name = &IconChitin; break;
    case 3: name = &IconRecicleChitin; break;
    case 4: name = &IconEggs; break;
    case 5: name = &IconHeart; break;
    case 6: name = &IconCrit; break;
    case 7: name = &IconSugar; break;
    case 8: name = &IconCandy; break;
    default: break;
  }
  if (!name) {
    eng::Log::Error("Invalid Icon type - " + std::to_string(static_cast<int>(textIcon)));
    return nullptr;
  }
  return eng::SpriteRegistry::Get().Get(*name);
}

// Draws points in the square from -1 to 1 and retries until one falls inside the unit circle,
// which keeps the spread even. Draws of 0.95 and 0.95 give (0.9, 0.9), whose squares sum to 1.62,
// so they are thrown away; 0.75 and 0.5 give (0.5, 0), which a radius of 2 turns into (1, 0). The
// source must vary within 0 to 1: one stuck at 1 would loop forever.
eng::Vector2 Pool::GetRandomPosInSpawnArea(float radius, const std::function<double()>& random) {
  double u = 0, v = 0;
  do {
    u = 2 * random() - 1;
    v = 2 * random() - 1;
  } while (u * u + v * v >= 1);
  return {static_cast<float>(u) * radius, static_cast<float>(v) * radius};
}

// Shifts x only. The spread comes from the pool's own numberNoiseX, copied at construction, so
// changing tuning alone later does not alter it.
eng::Vector3 Pool::Jittered(eng::Vector3 pos) {
  std::uniform_real_distribution<float> noise(-numberNoiseX, numberNoiseX);
  return {pos.x + noise(random), pos.y, pos.z};
}

// Folds the lower half of the disc onto the upper with abs, so a number starts at or above pos,
// never below it.
eng::Vector3 Pool::InDisc(eng::Vector3 pos, float radius) {
  std::uniform_real_distribution<double> uniform(0, 1);
  const eng::Vector2 d = GetRandomPosInSpawnArea(radius, [&] { return uniform(random); });
  return {pos.x + d.x, pos.y + std::abs(d.y), pos.z};
}

void Pool::Show(eng::Vector3 pos, const std::string& sign, int damage, const eng::Sprite* icon, bool showIcon,
                eng::Color color) {
  DamageText* number = nullptr;
  // Takes the number that has been free longest. Entries whose object is gone are dropped on the
  // way, until a live one turns up or the list is empty.
  while (!masDontUseNumber.empty() && !number) {
    number = masDontUseNumber.front().get();
    masDontUseNumber.erase(masDontUseNumber.begin());
  }
  if (!number) {
    eng::GameObject* go = eng::GameObject::Create("DamageText", transform());
    go->transform()->setPosition(transform()->position());
    auto* text = go->AddComponent<eng::TextMesh>();
    // Font values are set only when an object is made, whereas lifetime and rise are set again on
    // each showing.
    text->fontSize = tuning.fontSize;
    text->characterSize = tuning.characterSize;
    text->alignment = eng::TextAlignment::Center;
    text->sortingOrder = kNumberSortingOrder;
    eng::GameObject* iconGo = eng::GameObject::Create("Icon", go->transform());
    iconGo->transform()->setLocalPosition({-0.22f, 0.06f, 0});
    iconGo->transform()->setLocalScale({0.3f, 0.3f, 1});
    iconGo->AddComponent<eng::SpriteRenderer>()->sortingOrder = kNumberSortingOrder;
    number = go->AddComponent<DamageText>();
    number->tmpro = text;
    number->icon = iconGo;
    go->AddComponent<PoolManager>()->pool = this;
    ++numbersMade;
  }
  // Counts reused objects too, so numbersShown minus numbersMade is how often the free list saved
  // a creation.
  ++numbersShown;
  number->lifetime = tuning.numberLifetime;
  number->rise = tuning.numberRise;
  // Places the object at pos before Create hangs it under the pool again and reads its position as
  // the start of the rise.
  number->transform()->SetParent(nullptr, false);
  number->transform()->setPosition(pos);
  masUseNumber.push_back(number);
  number->gameObject()->SetActive(true);
  number->Create(transform(), sign, damage, icon, showIcon, color);
}

// Only a number on the in-use list is taken back, so a second call for the same one returns early
// and cannot enter it twice in the free list.
void Pool::RemuveNumber(DamageText* number) {
  if (!number) return;
  auto it = std::find_if(masUseNumber.begin(), masUseNumber.end(),
                         [number](const eng::Ref<DamageText>& r) { return r.get() == number; });
  if (it == masUseNumber.end()) return;
  masUseNumber.erase(it);
  masDontUseNumber.push_back(number);
  number->gameObject()->SetActive(false);
}

void Pool::AddNumber(eng::Vector3 pos, int damage, eng::Color color, UIType UItype, float radius, IconType textIcon,
                     bool isPositive) {
  // Checked before a place is drawn, so a switched-off category uses up neither random values nor
  // an object.
  if (!CheckUISettings(UItype)) return;
  Show(InDisc(pos, radius), isPositive ? "+" : "-", damage, GetIcon(textIcon), true, color);
}

void Pool::AddNumber(eng::Vector3 pos, int damage, float radius) {
  if (!attackUI) return;
  Show(InDisc(pos, radius), "-", damage, nullptr, false, eng::Color::white());
}

void Pool::AddNumber(eng::Vector3 pos, int damage, eng::Color color, IconType iconType) {
  if (!attackUI) return;
  Show(Jittered(pos), "-", damage, GetIcon(iconType), true, color);
}

void Pool::AddNumber(eng::Vector3 pos, int damage, UIType UItype, IconType textIcon, bool isPositive) {
  if (!CheckUISettings(UItype)) return;
  Show(Jittered(pos), isPositive ? "+" : "-", damage, GetIcon(textIcon), true, eng::Color::white());
}

void Pool::AddNumber(eng::Vector3 pos, int damage, UIType UItype, bool isPositive) {
  if (!CheckUISettings(UItype)) return;
  // This overload takes no icon, so the food icon stands beside the amount whatever the category.
  Show(Jittered(pos), isPositive ? "+" : "-", damage, GetIcon(kIconFood), true, eng::Color::white());
}

void Pool::AddNumberClickedText(eng::Vector3 pos, int damage, IconType iconType) {
  Show(Jittered(pos), "+", damage, GetIcon(iconType), true, eng::Color::white());
}

void Pool::AddClickedText(eng::Vector3 position, const std::string& value, const std::string& description) {
  eng::GameObject* go = eng::GameObject::Create("NoPoolActionText");
  go->transform()->setPosition(position);
  auto* t = go->AddComponent<NoPoolActionText>();
  t->lifetime = tuning.clickedTextLifetime;
  auto make = [&](const char* name, float y, int size) {
    eng::GameObject* line = eng::GameObject::Create(name, go->transform());
    line->transform()->setLocalPosition({0, y, 0});
    auto* m = line->AddComponent<eng::TextMesh>();
    m->fontSize = size;
    m->characterSize = tuning.characterSize;
    m->alignment = eng::TextAlignment::Center;
    m->sortingOrder = kNumberSortingOrder;
    return m;
  };
  // Sizes follow the numbers' font: a fontSize of 28 gives 34 for the value and 24 for the
  // description below it.
  t->text = make("Value", 0.25f, tuning.fontSize + 6);
  t->description = make("Description", 0, tuning.fontSize - 4);
  t->ShowDoubletext(value, description);
}

// --- effect holders ------------------------------------------------------------------------------

Link<IEffectsGUI> Pool::GetEffect(eng::Transform* effectParent) {
  // Reuses a parked holder if one is still alive, else builds one. The holder's own object carries
  // the component, and a child carries the stars, so the stars can be hidden without switching the
  // holder off.
  EffectsGUI* e = nullptr;
  while (!effectsActiveObjects.empty() && !e) {
    e = effectsActiveObjects.front().get();
    effectsActiveObjects.erase(effectsActiveObjects.begin());
  }
  if (!e) {
    eng::GameObject* go = eng::GameObject::Create("EffectsGUI", transform());
    e = go->AddComponent<EffectsGUI>();
    eng::GameObject* visible = eng::GameObject::Create("Effects", go->transform());
    visible->transform()->setLocalPosition({0, 0.35f, 0});
    visible->transform()->setLocalScale({0.25f, 0.25f, 1});
    auto* stars = visible->AddComponent<eng::SpriteRenderer>();
    stars->setSprite("ui/icon_stun_star");
    stars->sortingOrder = kNumberSortingOrder - 1;
    e->parent = visible;
    e->_effectList = visible->transform();
    visible->SetActive(false);
  }
  // Serves both paths: a new holder's child was made hidden, and a parked one was hidden by
  // DeactivateEffect.
  if (eng::GameObject* p = e->parent.get()) p->SetActive(true);
  e->gameObject()->SetActive(true);
  e->transform()->SetParent(effectParent, false);
  // Zeroed after the change of parent, so the holder sits on the fighter's origin and the stars
  // 0.35 above it in local units.
  e->transform()->setLocalPosition({0, 0, 0});
  effectsDisactivatedObjects.push_back(e);
  return Link<IEffectsGUI>::Of(e);
}

// Null or another implementation of the interface fails the cast and is ignored. The holder
// forgets the fighter's sprite, hides its stars and moves back under the pool before it joins the
// free list.
void Pool::DeactivateEffect(IEffectsGUI* effect) {
  auto* e = dynamic_cast<EffectsGUI*>(effect);
  if (!e) return;
  e->ResetSpriteRendere();
  if (eng::GameObject* p = e->parent.get()) p->SetActive(false);
  e->transform()->SetParent(transform(), false);
  auto it = std::find_if(effectsDisactivatedObjects.begin(), effectsDisactivatedObjects.end(),
                         [e](const eng::Ref<EffectsGUI>& r) { return r.get() == e; });
  if (it != effectsDisactivatedObjects.end()) effectsDisactivatedObjects.erase(it);
  effectsActiveObjects.push_back(e);
}

void EffectsGUI::Appear() {
  ++appeared;
  // Starts the swelling that Update plays out; a call during a running one begins it afresh.
  pop = 0.25f;
}

void EffectsGUI::Load() { ++loaded; }

void EffectsGUI::SetSpriteRenderer(eng::SpriteRenderer* sprite, eng::Transform* effectList) {
  _spriteRenderer = sprite;
  // A null list keeps the one already set.
  if (effectList) _effectList = effectList;
}

// Drops the borrowed sprite, so Update stops following its flip, and points the list back at the
// holder's own visible object.
void EffectsGUI::ResetSpriteRendere() {
  _spriteRenderer = {};
  if (eng::GameObject* p = parent.get()) _effectList = p->transform();
}

void EffectsGUI::Update() {
  eng::GameObject* p = parent.get();
  if (!p || !p->activeSelf()) return;
  // Cancels any turn inherited from the fighter, each frame.
  p->transform()->setRotation(eng::Quaternion::identity());
  if (const eng::SpriteRenderer* s = _spriteRenderer.get())
    if (eng::Transform* list = _effectList.get()) {
      eng::Vector3 l = list->localPosition();
      // Sets the sign from the flip and keeps the distance, so repeating it is harmless: an x of
      // 0.2 becomes -0.2 unflipped and 0.2 flipped.
      l.x = s->flipX ? std::abs(l.x) : -std::abs(l.x);
      list->setLocalPosition(l);
    }
  if (pop > 0) {
    // Clamped at zero so that the last step lands on the resting scale of 0.25. From a pop of 0.25
    // the scale begins near 0.25 * 1.5 = 0.375 and shrinks.
    pop = std::max(0.0f, pop - eng::Time::deltaTime());
    const float s = 0.25f * (1 + pop * 2);
    p->transform()->setLocalScale({s, s, 1});
  }
}

// --- the one-off text ----------------------------------------------------------------------------

void NoPoolActionText::ShowDoubletext(const std::string& textValue, const std::string& discription) {
  if (eng::TextMesh* t = text.get()) t->text = textValue;
  if (eng::TextMesh* d = description.get()) d->text = discription;
  age = 0;
}

void NoPoolActionText::DestroyTextObject() { eng::Destroy(gameObject()); }

void NoPoolActionText::Update() {
  age += eng::Time::deltaTime();
  eng::Vector3 p = transform()->position();
  p.y += 0.3f * eng::Time::deltaTime();
  transform()->setPosition(p);
  if (age >= lifetime) {
    DestroyTextObject();
    // Keeps Update from running again and asking for a second destruction while the object still
    // exists.
    setEnabled(false);
  }
}

}  // namespace game
