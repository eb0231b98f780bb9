// Loaders and hermits hatched on a forest level advance Newbie, scouts
// LuckyCollector; each opens at its threshold, and the level's save carries
// Newbie's count in "PerkInt" and LuckyCollector's, a lasting perk, in the
// progress file.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/json/Json.h"
#include "engine/services/Log.h"
#include "game/AntScripts/Queen.h"
#include "game/BuildingScripts/QueenRoom.h"
#include "game/Common/IAntServices.h"
#include "game/Common/Perks.h"
#include "game/Common/ProcessWide.h"
#include "game/DataBank/DataClases/PerkBD.h"
#include "game/Grid/Cell.h"
#include "game/Grid/CellManager.h"
#include "game/Scenes/Save.h"
#include "tests/game/Support/ForestLevel.h"
#include "tests/game/Support/ScopedDataFolder.h"

namespace savetest {
namespace {

using game::AntSubType;
using game::PerkEnum;

struct PerkScreenSeam : game::IPerkScreen {
  std::vector<std::pair<PerkEnum, bool>> opened;
  void OpenPerk(PerkEnum name, bool onstart) override { opened.emplace_back(name, onstart); }
  void SetHints(PerkEnum, bool) override {}
};

struct HatchCase {
  const char* name;
  int newbieBefore, luckyBefore;
  int newbieAfter, luckyAfter;
  bool newbieOpens, luckyOpens;
};

class HatchPerksLevel : public ::testing::Test {
 protected:
  void SetUp() override {
    game::process::perks = {};
    game::process::perkScreen = &screen;
    eng::Log::SetEcho(false);
  }
  void TearDown() override {
    game::process::perks = {};
    game::process::perkScreen = nullptr;
  }
  PerkScreenSeam screen;
};

TEST_F(HatchPerksLevel, HatchedLoadersHermitsAndScoutsAdvanceTheirPerksAndOpenThemAtTheThreshold) {
  // Two loaders and a hermit, three scouts of the three kinds, one builder
  // that counts for neither.
  const std::vector<AntSubType> kinds = {AntSubType::Loader,     AntSubType::Seeker, AntSubType::Hopper,
                                         AntSubType::Adventurer, AntSubType::Loader, AntSubType::Cartographer,
                                         AntSubType::Builder};
  const int newbie = game::PerkMaxInt::Threshold(PerkEnum::Newbie);
  const int lucky = game::PerkMaxInt::Threshold(PerkEnum::LuckyCollector);
  const HatchCase cases[] = {
      {"fresh", 0, 0, 3, 3, false, false},
      {"short of both thresholds", newbie - 2, lucky - 1, newbie, lucky, true, true},
  };
  for (const HatchCase& k : cases) {
    SCOPED_TRACE(k.name);
    game::process::perks = {};
    screen.opened.clear();
    gametest::ScopedDataFolder data;
    gametest::QuietMap quiet;
    eng::Engine engine;
    // Nothing here touches anything: sparse physics steps keep the run short.
    engine.time().fixedDeltaTime = 0.25f;
    eng::Random::InitState(3);
    game::ManagerReqest& hub = gametest::StartForestLevel(engine);
    game::IAntTemplates* templates = hub.services.antTemplates.get();
    ASSERT_NE(templates, nullptr);
    // The queen rests: only the start eggs and the test's hatch.
    for (game::QueenBase* queen : eng::FindObjectsOfType<game::QueenBase>()) queen->setEnabled(false);

    // Every egg laid into the level's queen rooms, room by room.
    std::vector<game::QueenRoom*> rooms;
    const game::CellIndex size = hub.cellManager->grid.widthAndHeight;
    for (int x = 0; x < size.x; ++x)
      for (int y = 0; y < size.y; ++y)
        if (game::Cell* c = hub.cellManager->grid.CellAt({x, y}))
          if (auto* room = dynamic_cast<game::QueenRoom*>(c->queenRoom.get())) rooms.push_back(room);
    ASSERT_FALSE(rooms.empty());
    int laid = 0;
    auto eggsIn = [&] {
      int n = 0;
      for (game::QueenRoom* r : rooms) n += r->GetEggsCount();
      return n;
    };
    // The start colony's eggs hatch first (they count too, as they
    // should); each case then sets its counters.
    const int startEggs = eggsIn();
    for (int s = 0; s < 30 && eggsIn() > 0; ++s) engine.RunSeconds(1, 1 / 30.f);
    ASSERT_EQ(eggsIn(), 0) << startEggs << " start eggs";
    EXPECT_GT(game::PerkOpenInt::Counter(PerkEnum::Newbie) + game::PerkOpenInt::Counter(PerkEnum::LuckyCollector),
              0)
        << "the start colony hatches loaders or scouts";
    game::PerkBool::isTutorial() = false;
    game::PerkOpenInt::Counter(PerkEnum::Newbie) = k.newbieBefore;
    game::PerkOpenInt::Counter(PerkEnum::LuckyCollector) = k.luckyBefore;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      // Wait for a free slot: the start eggs hatch within fourteen seconds.
      for (int s = 0; s < 120 && eggsIn() >= static_cast<int>(rooms.size()) * 2; ++s) engine.RunSeconds(1, 1 / 30.f);
      for (game::QueenRoom* r : rooms)
        if (r->GetEggsCount() < 2) {
          r->AddEggsStart(templates->FindAntIfType(kinds[i]));
          ++laid;
          break;
        }
    }
    ASSERT_EQ(laid, static_cast<int>(kinds.size()));
    for (int s = 0; s < 60 && eggsIn() > 0; ++s) engine.RunSeconds(1, 1 / 30.f);
    ASSERT_EQ(eggsIn(), 0);

    EXPECT_EQ(game::PerkOpenInt::Counter(PerkEnum::Newbie), k.newbieAfter);
    EXPECT_EQ(game::PerkOpenInt::Counter(PerkEnum::LuckyCollector), k.luckyAfter);
    EXPECT_EQ(game::PerkBool::Flag(PerkEnum::Newbie), k.newbieOpens);
    EXPECT_EQ(game::PerkBool::Flag(PerkEnum::LuckyCollector), k.luckyOpens);
    auto opened = [&](PerkEnum p) {
      int n = 0;
      for (const auto& [name, onstart] : screen.opened) n += name == p && !onstart;
      return n;
    };
    EXPECT_EQ(opened(PerkEnum::Newbie), k.newbieOpens ? 1 : 0);
    EXPECT_EQ(opened(PerkEnum::LuckyCollector), k.luckyOpens ? 1 : 0);

    auto* save = eng::FindObjectOfType<game::Save>();
    ASSERT_NE(save, nullptr);
    save->SaveGame();
    const std::optional<std::string> record = save->dataSet.LoadData("PerkInt");
    ASSERT_TRUE(record.has_value());
    game::PerkBD::PerkIntBD level;
    std::string why;
    ASSERT_TRUE(eng::json::Read(*record, level, &why)) << why;
    EXPECT_EQ(level.Newbie, k.newbieAfter);
    const std::optional<game::PerkBD::PerkProgress> file = game::PerkBD::PerkProgress::Load();
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(file->perkIntMax.LuckyCollector, k.luckyAfter);
    EXPECT_EQ(file->perkBool.Newbie, k.newbieOpens);
    EXPECT_EQ(file->perkBool.LuckyCollector, k.luckyOpens);
  }
}

}  // namespace
}  // namespace savetest
