/*
 * Rolls for the queen's emotions and keeps the bubble beside her. Create copies the tuning's table
 * into the component, ActivateEmotionEvent rolls a colony event against its row's current chance,
 * and Show puts up the picture and starts the timer. Update runs that timer down, hides the
 * bubble, and moves it with the queen once it has found her through the hub. What ties these steps
 * together is currentEmotionCondition, an index into the component's own table: Show sets it, the
 * next event compares its priority against that row, and it goes back to -1 when the time is over.
 */
#include "game/UserInput/QueenBubble.h"

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/Common/RangeCheck.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Utils/Assets.h"
#include "game/Utils/Rand.h"
#include "game/Utils/TuningFile.h"

namespace game {

namespace {
constexpr CurrentTuning<QueenBubbleTuning> kTuning{"Queen bubble tuning", &QueenBubbleTuning::DefaultPath};

// One chance fills both the default and the current field, so the first roll starts from the
// default.
EmotionEventCondition Condition(EmotionConditionType c, EmotionType e, int chance, int increase, int priority,
                                float time) {
  return {c, e, chance, chance, increase, priority, time};
}

// Indexed by the value of EmotionType, so the order has to follow the enum: Fear is 3 and picks
// "ui/emotion_fear".
constexpr const char* kEmotionSprites[] = {"ui/emotion_sadness", "ui/emotion_happiness", "ui/emotion_surprise",
                                           "ui/emotion_fear",    "ui/emotion_delight",   "ui/emotion_consternation"};
}  // namespace

bool EmotionEventCondition::Validate(std::string& err) const {
  using DataBank::CheckRange;
  if (!CheckRange("conditionType", conditionType, 0, 14, err)) return false;
  // Keeps the value a valid index into the six sprite names.
  if (!CheckRange("emotionType", emotionType, 0, 5, err)) return false;
  if (!CheckRange("defaultChance", defaultChance, 0, 100, err)) return false;
  if (!CheckRange("currentChance", currentChance, 0, 100, err)) return false;
  if (!CheckRange("chanceIncreaseNumber", chanceIncreaseNumber, 0, 100, err)) return false;
  if (!CheckRange("priority", priority, 0, 100, err)) return false;
  // Written as a negated range so that a NaN, for which both comparisons are false, is refused
  // too.
  if (!(emotionTime > 0 && emotionTime <= 60)) {
    err = "emotionTime needs 0 < seconds <= 60";
    return false;
  }
  return true;
}

QueenBubbleTuning::QueenBubbleTuning() {
  using C = EmotionConditionType;
  using E = EmotionType;
  // After the two enums come chance, increase, priority and seconds. A chance of 100 with an
  // increase of 0 passes the roll every time, so for such a row priority alone decides.
  emotionConditions = {
      Condition(C::DeadWorker, E::Sadness, 20, 10, 3, 3),
      Condition(C::EggsDestroyed, E::Fear, 50, 25, 5, 3),
      Condition(C::QueenRoomDestroyed, E::Consternation, 40, 20, 4, 3),
      Condition(C::QueenRoomBuilt, E::Happiness, 60, 20, 3, 3),
      Condition(C::UndergroundMushroomFound, E::Delight, 70, 30, 4, 3),
      Condition(C::UndergroundEnemyFound, E::Fear, 70, 30, 5, 3),
      Condition(C::QueenDance, E::Delight, 100, 0, 6, 4),
      Condition(C::AttackersDefeatEnemyBaseEasy, E::Happiness, 60, 20, 4, 3),
      Condition(C::AttackersDefeatEnemyBaseHard, E::Delight, 80, 20, 5, 4),
      Condition(C::AnthillPopulationEvent100, E::Surprise, 100, 0, 6, 3),
      Condition(C::AnthillPopulationEvent250, E::Surprise, 100, 0, 6, 3),
      Condition(C::AnthillPopulationEvent500, E::Happiness, 100, 0, 6, 3),
      Condition(C::AnthillPopulationEvent1000, E::Happiness, 100, 0, 7, 4),
      Condition(C::AnthillPopulationEvent2500, E::Delight, 100, 0, 7, 4),
      Condition(C::AnthillPopulationEvent5000, E::Delight, 100, 0, 8, 5),
  };
}

bool QueenBubbleTuning::Validate(std::string& err) const {
  return DataBank::CheckEachNested("emotionConditions", emotionConditions, err);
}
std::string QueenBubbleTuning::DefaultPath() { return AssetPath("tuning/queen_bubble.json"); }
const QueenBubbleTuning& QueenBubbleTuning::Current() { return kTuning.Get(); }
void QueenBubbleTuning::SetCurrent(const QueenBubbleTuning& tuning) { kTuning.Set(tuning); }
void QueenBubbleTuning::Reset() { kTuning.Reset(); }

// --- following ------------------------------------------------------------------------------------

void RelatedObject::Related(const eng::Transform* target) { Related(target, {offset.x, offset.y}); }

// Moves in x and y and leaves the bubble its own depth; RelatedWithZ takes the depth from the
// target as well.
void RelatedObject::Related(const eng::Transform* target, eng::Vector2 offset_) {
  eng::Transform* b = bubbleParent.get();
  if (!b || !target) return;
  const eng::Vector3 t = target->position();
  b->setPosition({t.x + offset_.x, t.y + offset_.y, b->position().z});
}

void RelatedObject::RelatedWithZ(const eng::Transform* target, eng::Vector3 offset_) {
  eng::Transform* b = bubbleParent.get();
  if (!b || !target) return;
  const eng::Vector3 t = target->position();
  b->setPosition({t.x + offset_.x, t.y + offset_.y, t.z + offset_.z});
}

// --- the emotions ----------------------------------------------------------------------------------

QueenBubble* QueenBubble::Create(ManagerReqest* hub) {
  eng::GameObject* go = eng::GameObject::Create("QueenBubble");
  auto* self = go->AddComponent<QueenBubble>();
  const QueenBubbleTuning& t = QueenBubbleTuning::Current();
  self->managerReqest = hub;
  // A copy, so the chances raised during play change this table and leave the shared tuning alone.
  self->emotionConditions = t.emotionConditions;
  self->offset = t.offset;
  self->emotionsSprites.assign(std::begin(kEmotionSprites), std::end(kEmotionSprites));
  eng::GameObject* bubble = eng::GameObject::Create("Bubble", go->transform());
  bubble->transform()->setLocalScale({0.45f, 0.45f, 1});
  auto* picture = bubble->AddComponent<eng::SpriteRenderer>();
  picture->sortingOrder = 450;
  self->bubbleSpriteRenderer = picture;
  self->bubbleParent = go->transform();
  // Just the child with the picture is switched off. The component sits on the parent, so Update
  // still runs and keeps the place over the queen.
  bubble->SetActive(false);
  if (hub) hub->queenBubble = Link<IQueenBubble>::Of(self);
  return self;
}

void QueenBubble::SetActive(bool on) {
  active = on;
  if (eng::SpriteRenderer* r = bubbleSpriteRenderer.get()) r->gameObject()->SetActive(on);
}

void QueenBubble::ActivateEmotionEvent(EmotionConditionType conditionType) {
  int index = -1;
  // Stops at the first match: if a table lists a condition twice, the earlier row counts.
  for (std::size_t i = 0; i < emotionConditions.size() && index < 0; ++i)
    if (emotionConditions[i].conditionType == conditionType) index = static_cast<int>(i);
  if (index < 0) {
    eng::Log::Error("ShowEmotion '" + std::to_string(static_cast<int>(conditionType)) + "' not Found");
    return;
  }
  EmotionEventCondition& c = emotionConditions[static_cast<std::size_t>(index)];
  const int r = random ? random() : Utils::Rand::Random(0, 100);
  // With rolls of 0 to 99 the strict comparison makes a chance of 0 fail every time and one of 100
  // or more succeed every time.
  if (r < c.currentChance) {
    const bool none = currentEmotionCondition < 0;
    // An equal priority replaces the emotion on show, so a repeated event restarts its own. A
    // weaker one is not queued; its chance grows by twice the increase instead: DeadWorker,
    // blocked by EggsDestroyed, goes from 20 to 40.
    if (none || c.priority >= emotionConditions[static_cast<std::size_t>(currentEmotionCondition)].priority)
      Show(index);
    else
      c.currentChance += 2 * c.chanceIncreaseNumber;
  } else {
    // A plain miss adds the increase once: DeadWorker goes 20, 30, 40, and after eight misses in a
    // row stands at 100 and must pass its next roll.
    c.currentChance += c.chanceIncreaseNumber;
  }
}

void QueenBubble::Show(int index) {
  EmotionEventCondition& c = emotionConditions[static_cast<std::size_t>(index)];
  currentEmotionCondition = index;
  const auto e = static_cast<std::size_t>(c.emotionType);
  if (eng::SpriteRenderer* r = bubbleSpriteRenderer.get()) {
    // The cast to an unsigned type turns a negative value into a huge one, so this single test
    // catches both ends.
    if (e < emotionsSprites.size()) {
      r->setSprite(emotionsSprites[e]);
    } else {
      eng::Log::Error("Invalid emotion type - " + std::to_string(static_cast<int>(c.emotionType)));
      r->sprite = nullptr;
    }
  }
  // Being shown ends the growth: the chance falls back to its default, even if the picture was
  // missing.
  c.currentChance = c.defaultChance;
  timer = c.emotionTime;
  SetActive(true);
}

void QueenBubble::Update() {
  if (active) {
    // Game time: the bubble waits while the game is paused.
    timer -= eng::Time::deltaTime();
    if (timer < 0) {
      SetActive(false);
      // With no emotion on show, an event of any priority may appear next.
      currentEmotionCondition = -1;
    }
  }
  if (const eng::Transform* q = transformQueen.get()) {
    const eng::SpriteRenderer* s = spriteRenderer.get();
    // A flipped queen mirrors the bubble to her other side: an x offset of 0.12 becomes -0.12.
    // Without a renderer she counts as not flipped.
    const float x = s && s->flipX ? -offset.x : offset.x;
    RelatedWithZ(q, {x, offset.y, offset.z});
    return;
  }
  const ManagerReqest* hub = managerReqest.get();
  const CellManager* cm = hub ? hub->cellManager.get() : nullptr;
  // Reached while no queen is known. The frame that finds her just stores the references;
  // following starts with the next Update.
  if (cm && cm->QueenInScane) {
    eng::Component* queen = cm->QueenInScane.component();
    transformQueen = queen->transform();
    spriteRenderer = queen->GetComponent<eng::SpriteRenderer>();
    if (!spriteRenderer) spriteRenderer = queen->gameObject()->GetComponentInChildren<eng::SpriteRenderer>();
  }
}

}  // namespace game
