/*
 * Builds a small working level around the order queue, so that a test can place orders and pay in
 * food, then read the slots, the texts and the logs. SetUp makes the hub, the grid, the sound and
 * the service doubles; a test then changes `tuning` if it needs to and calls MakeQueue, which
 * fills `objects`, `shop` and `counters`. Order and Deliver go through the shop's own calls, while
 * Fill writes a slot directly. The card table, the perk counters and the audio backend are
 * process-wide, so TearDown puts them back for the next test.
 */
#pragma once
// The order queue as the level makes it (its canvas, slots, shop cards and
// counters panel) over a small hub and grid, with a card table of known
// prices, perk slots the test fills, a queen manager that logs what the
// queue asks of her, and an ear on every sound.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/ui/CanvasSystem.h"
#include "game/AntCards/CardData.h"
#include "game/Common/IHints.h"
#include "game/Common/ProcessWide.h"
#include "game/OrderQueue/AntCountersPanel.h"
#include "game/OrderQueue/CardInGamePanels.h"
#include "game/OrderQueue/OrderQueueView.h"
#include "game/OrderQueue/QueueControls.h"
#include "game/OrderQueue/ShopManager.h"
#include "game/Sound/SFXLibrary.h"
#include "game/Sound/SFXManager.h"
#include "game/Sound/SoundSetup.h"
#include "tests/game/Support/EngineFixture.h"
#include "tests/game/Support/SoundEar.h"

namespace queuetest {

using game::AntSubType;

class PerkSlotsDouble : public eng::MonoBehaviour, public game::IUsePerk {
 public:
  // Empty by default, so a test that leaves it alone gets prices without perk factors.
  std::vector<game::PerkEnum> inSlots;
  bool CheckPerkInSlot(game::PerkEnum perk) const override {
    for (game::PerkEnum p : inSlots)
      if (p == perk) return true;
    return false;
  }
};

// Hatching stops here: a created ant is logged by caste and the method itself spawns nothing, so a
// test reads `created` to learn what a delivery bought.
class QueenManagerDouble : public eng::MonoBehaviour, public game::IManagerQueen {
 public:
  std::vector<AntSubType> created;
  // Grows with each CheckReqest, which lets a test tie the calls to the number of orders.
  int checks = 0;
  bool AddEat(int) override { return true; }
  void CreateEggs() override {}
  eng::Vector3 QueenPosition() const override { return {}; }
  void CreateNewAnt(AntSubType kind) override { created.push_back(kind); }
  void CheckReqest() override { ++checks; }
};

class QueenBubbleDouble : public eng::MonoBehaviour, public game::IQueenBubble {
 public:
  std::vector<game::EmotionConditionType> emotions;
  void ActivateEmotionEvent(game::EmotionConditionType c) override { emotions.push_back(c); }
};

// SetUp does not bind this one. A test that wants hints adds it and sets `hub->services.hints`
// itself.
class HintsDouble : public eng::MonoBehaviour, public game::IHints {
 public:
  int threeHundred = 0;
  void RenderThreehangredAntsHint() override { ++threeHundred; }
};

// Prices by caste at every workshop level; the castes' casts as the game's.
inline game::CardDataTable PriceTable(const std::vector<std::pair<AntSubType, int>>& prices) {
  game::CardDataTable t;
  // Sized by the number of kinds so that a caste's enum value can index the table directly, also
  // for castes given no price.
  t.antsCardData.resize(game::kAntKinds);
  t.antGradeSkillData.resize(game::kSkillCount);
  t.castColoredIcons = {"W", "S", "B", "L", "Q", "G", ""};
  // The same price stands at all three levels, so the expected numbers do not depend on a workshop
  // level. A caste left out of `prices` gets no workshop stats at all.
  for (auto [kind, price] : prices)
    t.antsCardData[static_cast<int>(kind)].workshopStats = {{game::AntSkills::Price, {price, price, price}}};
  using game::AntCast;
  auto casts = [&](AntSubType k, std::vector<AntCast> c) { t.antsCardData[static_cast<int>(k)].casts = std::move(c); };
  casts(AntSubType::Attacker, {AntCast::Warrior});
  casts(AntSubType::Tank, {AntCast::Warrior});
  casts(AntSubType::Builder, {AntCast::Builder});
  casts(AntSubType::Loader, {AntCast::Loader});
  casts(AntSubType::Defender, {AntCast::Guardian});
  // The two queens carry a second cast beside Queen, the one their discount can be matched
  // against.
  casts(AntSubType::SkirmishQueen, {AntCast::Queen, AntCast::Warrior});
  casts(AntSubType::QueenOfFields, {AntCast::Queen, AntCast::Builder});
  return t;
}

class QueueTest : public gametest::UndergroundTest {
 protected:
  // The price table is set first and may be replaced by a test before MakeQueue. The sound
  // managers must exist before the ear and the hub can point at them.
  void SetUp() override {
    game::CardDataTable::SetCurrent(PriceTable({{AntSubType::Loader, 5},
                                                {AntSubType::Builder, 3},
                                                {AntSubType::Attacker, 10},
                                                {AntSubType::Tank, 7},
                                                {AntSubType::Defender, 9}}));
    eng::ui::CanvasSystem::current().SetScreenSize({1280, 720});
    CreateHubAndGrid();
    sound = game::CreateSoundManagers();
    ear.sfx = sound.sfx;
    eng::Audio::system().SetBackend(&ear);
    hub->sfxManager = sound.sfx;
    eng::GameObject* services = eng::GameObject::Create("Services");
    perks = services->AddComponent<PerkSlotsDouble>();
    queen = services->AddComponent<QueenManagerDouble>();
    bubble = services->AddComponent<QueenBubbleDouble>();
    hub->services.usePerk = perks;
    hub->services.managerQueen = queen;
    hub->queenBubble = bubble;
    // Perk counters outlive a test, so they start from empty here as well as being cleared
    // afterwards.
    game::process::perks = {};
  }
  void TearDown() override {
    // The backend is a pointer to `ear`, a member of this fixture, and would dangle once the
    // fixture is destroyed.
    eng::Audio::system().SetBackend(nullptr);
    game::process::tuningInUse<game::CardDataTable>.reset();
    game::process::perks = {};
  }

  // The queue with `slots` slots, `open` of them open, over the deck.
  void MakeQueue(std::vector<AntSubType> deck, int slots = 5, int open = 3, int maxInSlot = 4) {
    // Only these two values are overwritten; other tuning a test has set beforehand is kept and
    // reaches CreateOrderQueue.
    tuning.slotCount = slots;
    tuning.maxAntsCountInSlot = maxInSlot;
    objects = game::CreateOrderQueue(hub, cm, tuning);
    shop = objects.shop;
    counters = objects.counters;
    hub->services.antCounters = counters;
    // Cards are appended, so a second MakeQueue in one test adds to the hub's deck instead of
    // replacing it.
    for (AntSubType k : deck) hub->deck.cards.emplace_back(k, game::CardRarity::Common);
    shop->InitAntPrice();
    shop->Init();
    shop->UpdateAllPrice();
    shop->SetSlotsOpen(open);
  }

  // After a reported failure it still returns a card, since a reference has to refer to something.
  // The shop must hold at least one card.
  game::CardInGamePanels& Card(AntSubType kind) {
    for (auto& c : shop->cards)
      if (c->cardData.antSubType == kind) return *c;
    ADD_FAILURE() << "no shop card";
    return *shop->cards.front();
  }
  bool Order(AntSubType kind) { return shop->OnShopAntButtonClick(Card(kind)); }
  void Orders(std::initializer_list<AntSubType> kinds) {
    for (AntSubType k : kinds) EXPECT_TRUE(Order(k)) << game::ToString(k);
  }
  // Each slot holding ants as (caste, count), in queue order.
  std::vector<std::pair<AntSubType, int>> Slots() const {
    // Empty slots are skipped, so the result shows order but not position: a gap between two
    // filled slots cannot be seen here.
    std::vector<std::pair<AntSubType, int>> out;
    for (auto& s : shop->slotCarts)
      if (s->antsInSlotCount() > 0) out.emplace_back(s->card->cardData.antSubType, s->antsInSlotCount());
    return out;
  }
  // Puts ants in a slot without an order: nothing here checks the price, the limit or whether the
  // slot is open. The index must lie within `slotCarts`.
  void Fill(int slot, AntSubType kind, int count) {
    game::AntSlotManager* s = shop->slotCarts[static_cast<std::size_t>(slot)].get();
    s->card->SetCardData({kind, game::CardRarity::Common});
    s->setAntsInSlotCount(count);
  }
  // The queen's part in a delivery: she lowers the request, then pays in.
  void Deliver(int food) {
    // With 27 requested, a delivery of 12 leaves 15 before the shop sees the food.
    shop->foodRequest() -= food;
    shop->SendFoodToShop(food);
  }
  static std::string TextOf(const eng::Ref<eng::ui::Text>& t) { return t ? t->text() : "<none>"; }

  game::OrderQueueTuning tuning;
  game::OrderQueueObjects objects;
  // Null until MakeQueue runs, which a test can use to build the queue just once.
  game::ShopManager* shop = nullptr;
  game::AntCountersPanel* counters = nullptr;
  game::SoundObjects sound;
  gametest::SoundEar ear;
  PerkSlotsDouble* perks = nullptr;
  QueenManagerDouble* queen = nullptr;
  QueenBubbleDouble* bubble = nullptr;
};

}  // namespace queuetest
