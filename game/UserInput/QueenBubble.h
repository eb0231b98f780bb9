#pragma once
// The queen's emotion bubble: colony events (a worker died, eggs lost, a
// queen room built or lost, finds underground, raids won, population
// milestones) make her show an emotion with a chance that grows with every
// miss, a stronger emotion not giving way to a weaker one. The bubble
// follows her over the grid.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/json/Record.h"
#include "engine/render/Renderer.h"
#include "game/Common/IColonyPanels.h"
#include "game/Common/Link.h"

namespace game {

class ManagerReqest;

enum class EmotionType : int { Sadness = 0, Happiness = 1, Surprise = 2, Fear = 3, Delight = 4, Consternation = 5 };

struct EmotionEventCondition {
  EmotionConditionType conditionType = EmotionConditionType::DeadWorker;
  EmotionType emotionType = EmotionType::Sadness;
  int defaultChance = 0;
  int currentChance = 0;
  int chanceIncreaseNumber = 0;
  int priority = 0;
  float emotionTime = 3;

  ANT_RECORD(EmotionEventCondition, conditionType, emotionType, defaultChance, currentChance, chanceIncreaseNumber,
             priority, emotionTime)
  bool Validate(std::string& err) const;
};

// The emotion table and the bubble's place over the queen
// (assets/tuning/queen_bubble.json).
struct QueenBubbleTuning {
  std::vector<EmotionEventCondition> emotionConditions;
  eng::Vector3 offset{0.12f, 0.32f, -0.5f};

  QueenBubbleTuning();
  ANT_RECORD(QueenBubbleTuning, emotionConditions, offset)
  bool Validate(std::string& err) const;
  static const QueenBubbleTuning& Current();
  static void SetCurrent(const QueenBubbleTuning& tuning);
  static void Reset();
  static std::string DefaultPath();
};

// Moves an object after a target with an offset.
class RelatedObject : public eng::MonoBehaviour {
 public:
  eng::Vector3 offset;
  eng::Ref<eng::Transform> bubbleParent;

  void Related(const eng::Transform* target);
  void Related(const eng::Transform* target, eng::Vector2 offset_);
  void RelatedWithZ(const eng::Transform* target, eng::Vector3 offset_);
};

class QueenBubble : public RelatedObject, public IQueenBubble {
 public:
  eng::Ref<ManagerReqest> managerReqest;
  eng::Ref<eng::SpriteRenderer> spriteRenderer;        // the queen's
  eng::Ref<eng::SpriteRenderer> bubbleSpriteRenderer;  // the bubble's picture
  eng::Ref<eng::Transform> transformQueen;
  std::vector<EmotionEventCondition> emotionConditions;
  int currentEmotionCondition = -1;  // the index on show, -1 for none
  std::vector<std::string> emotionsSprites;  // by EmotionType
  float timer = 0;
  bool active = false;  // the animator's "Active"
  // Draws 0 to 99; the level's generator unless a test gives its own.
  std::function<int()> random;

  // The bubble over the queen, with its picture hidden until an emotion shows.
  static QueenBubble* Create(ManagerReqest* hub);

  void ActivateEmotionEvent(EmotionConditionType conditionType) override;
  void Update() override;

 private:
  void Show(int index);
  void SetActive(bool on);
};

}  // namespace game
