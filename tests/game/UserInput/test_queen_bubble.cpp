// The queen's emotion draw with a given random source: a miss raises the
// chance, a stronger emotion on show keeps a weaker one away (and raises its
// chance twice as much), showing resets the chance, the bubble goes after
// its time; and the authored table reads.
#include <gtest/gtest.h>

#include <deque>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/UserInput/QueenBubble.h"
#include "game/Utils/TuningFile.h"

namespace uitest {
namespace {

using game::EmotionConditionType;
using game::EmotionType;

// Each row of the table holds a condition, its emotion, the default and current chance, the
// increase after a miss, the priority and the seconds on show. The first row starts at chance 0,
// the last at 100, so a test can pick a condition that must miss or must win.
class QueenBubbleTest : public ::testing::Test {
 protected:
  QueenBubbleTest() {
    eng::Log::SetEcho(false);
    bubble = game::QueenBubble::Create(nullptr);
    bubble->emotionConditions = {
        {EmotionConditionType::DeadWorker, EmotionType::Sadness, 0, 0, 10, 3, 2},
        {EmotionConditionType::EggsDestroyed, EmotionType::Fear, 50, 50, 5, 5, 2},
        {EmotionConditionType::QueenDance, EmotionType::Delight, 100, 100, 0, 5, 2},
    };
    // Draws are handed out in order in place of random numbers. Taking the front of an empty deque
    // is undefined, so a test has to queue at least as many draws as its activations use.
    bubble->random = [this] {
      const int r = draws.front();
      draws.pop_front();
      return r;
    };
  }
  const game::EmotionEventCondition& Of(int i) const { return bubble->emotionConditions[static_cast<std::size_t>(i)]; }

  eng::Engine engine;
  game::QueenBubble* bubble = nullptr;
  std::deque<int> draws;
};

TEST_F(QueenBubbleTest, AZeroChanceGrowsWithEveryMissUntilItShows) {
  draws = {0, 0, 5, 15};
  bubble->ActivateEmotionEvent(EmotionConditionType::DeadWorker);  // 0 < 0 fails
  EXPECT_EQ(Of(0).currentChance, 10);
  EXPECT_FALSE(bubble->active);
  bubble->ActivateEmotionEvent(EmotionConditionType::DeadWorker);  // 0 < 10: shown
  EXPECT_TRUE(bubble->active);
  // The current emotion is kept as an index into emotionConditions, with -1 for none, so 0 here
  // means the first row and not "nothing".
  EXPECT_EQ(bubble->currentEmotionCondition, 0);
  EXPECT_EQ(Of(0).currentChance, 0) << "back to its default once shown";
  EXPECT_EQ(Of(bubble->currentEmotionCondition).emotionType, EmotionType::Sadness);
}

TEST_F(QueenBubbleTest, AWeakerEmotionWaitsBehindAStrongerOneAndAnEqualOneReplacesIt) {
  // All three draws win: 10 is below 50, 1 is below the 40 set by hand below, and 20 is below 100.
  // What differs between the activations is therefore the priority alone.
  draws = {10, 1, 20};
  bubble->ActivateEmotionEvent(EmotionConditionType::EggsDestroyed);  // priority 5 shown
  ASSERT_EQ(bubble->currentEmotionCondition, 1);
  // Raised from 0 so that the draw of 1 wins. Being held back then adds twice the increase of 10,
  // which gives 40 + 20 = 60.
  bubble->emotionConditions[0].currentChance = 40;
  bubble->ActivateEmotionEvent(EmotionConditionType::DeadWorker);  // priority 3 wins its draw, not shown
  EXPECT_EQ(bubble->currentEmotionCondition, 1);
  EXPECT_EQ(Of(0).currentChance, 60) << "twice its increase";
  // Equal priority is enough to replace: 5 against 5 passes, where 3 against 5 was held back.
  bubble->ActivateEmotionEvent(EmotionConditionType::QueenDance);  // priority 5 replaces
  EXPECT_EQ(bubble->currentEmotionCondition, 2);
  EXPECT_EQ(Of(bubble->currentEmotionCondition).emotionType, EmotionType::Delight);
}

TEST_F(QueenBubbleTest, TheBubbleGoesAfterItsTimeOfGameTimeAndAnUnknownConditionIsReported) {
  draws = {0};
  bubble->ActivateEmotionEvent(EmotionConditionType::QueenDance);
  ASSERT_TRUE(bubble->active);
  EXPECT_TRUE(bubble->bubbleSpriteRenderer->gameObject()->activeSelf());
  eng::Time::setTimeScale(0);
  // 200 frames are about 3.3 seconds, well past the two seconds on show, but none of it counts at
  // time scale 0.
  for (int i = 0; i < 200; ++i) engine.Step(1 / 60.f);
  EXPECT_TRUE(bubble->active) << "paused, it waits";
  eng::Time::setTimeScale(1);
  // 130 frames are about 2.17 seconds, just past the two seconds, so the time has to start from
  // where the pause left it.
  for (int i = 0; i < 130; ++i) engine.Step(1 / 60.f);
  EXPECT_FALSE(bubble->active);
  EXPECT_EQ(bubble->currentEmotionCondition, -1);
  EXPECT_FALSE(bubble->bubbleSpriteRenderer->gameObject()->activeSelf());
  eng::LogCapture log;
  // This condition has no row in the fixture's table. The one queued draw is already spent, so the
  // lookup has to fail before a draw is asked for.
  bubble->ActivateEmotionEvent(EmotionConditionType::AnthillPopulationEvent5000);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "ShowEmotion '14' not Found"));
}

TEST(QueenBubbleTuning, TheAuthoredTableReadsAndAChanceAbove100IsRefusedByName) {
  game::QueenBubbleTuning t;
  std::string err;
  ASSERT_TRUE(game::ReadTuningFile(game::QueenBubbleTuning::DefaultPath(), t, err)) << err;
  EXPECT_EQ(t.emotionConditions.size(), 15u);
  // The table has just passed its checks, so this single change is what Validate refuses; the
  // message must give the row's index as well as the field.
  t.emotionConditions[4].defaultChance = 140;
  EXPECT_FALSE(t.Validate(err));
  EXPECT_NE(err.find("emotionConditions[4].defaultChance"), std::string::npos) << err;
}

}  // namespace
}  // namespace uitest
