/*
 * Picks reward cards so that the player's collection fills up. Collection turns the live inventory
 * into one worth per kind, and DrawKind chooses a kind from those worths: a missing one, any owned
 * one, or an owned one weighted against its worth. The level reward may settle the card by fixed
 * rules before it gets that far, while the chests go straight to DrawKind and differ in the factor
 * they pass. CardDropTuning supplies the chances, which ApplyTuning copies into the manager.
 */
#include "game/Inventory/CardsDropManager.h"

#include <algorithm>
#include <numeric>

#include "game/Inventory/PlayerInventory.h"
#include "game/Common/RangeCheck.h"
#include "game/Utils/Assets.h"
#include "game/Utils/Rand.h"
#include "game/Utils/TuningFile.h"

namespace game {

namespace {
constexpr int kKinds = 13;
// The arrays leave out Default, so slot and enum value differ by one: Seeker is slot 0 and value
// 1. IndexOf gives -1 for Default, which must be filtered out before indexing.
AntSubType KindAt(int i) { return static_cast<AntSubType>(i + 1); }
int IndexOf(AntSubType kind) { return static_cast<int>(kind) - 1; }
}  // namespace

std::array<int, 13> CountCardsByRarity(const std::vector<CardInventoryItem>& cards) {
  std::array<int, 13> value{};
  for (const CardInventoryItem& item : cards) {
    const int i = IndexOf(item.card.antSubType);
    if (item.count <= 0 || i < 0 || i >= kKinds) continue;
    int worth = 1;
    // Each rarity step triples the worth: two copies at rarity value 2 add 9 * 2 = 18.
    for (int r = 0; r < static_cast<int>(item.card.rarity); ++r) worth *= 3;
    value[static_cast<std::size_t>(i)] += worth * item.count;
  }
  return value;
}

bool CardDropTuning::Validate(std::string& err) const {
  if (!DataBank::CheckRange("rareChance", rareChance, 0, 100, err) ||
      !DataBank::CheckRange("epicChance", epicChance, 0, 100, err))
    return false;
  // The range test is negated so that a NaN, which fails both comparisons, is rejected as well.
  for (std::size_t i = 0; i < dropNewCardChance.size(); ++i)
    if (!(dropNewCardChance[i] >= 0 && dropNewCardChance[i] <= 1)) {
      err = "dropNewCardChance[" + std::to_string(i) + "] lies outside 0..1";
      return false;
    }
  if (!(dropRandomCardChance >= 0 && dropRandomCardChance <= 100)) {
    err = "dropRandomCardChance lies outside 0..100";
    return false;
  }
  return true;
}

namespace {
constexpr CurrentTuning<CardDropTuning> kDropTuning{"Card drop tuning", &CardDropTuning::DefaultPath};
}  // namespace

std::string CardDropTuning::DefaultPath() { return AssetPath("tuning/card_drops.json"); }

const CardDropTuning& CardDropTuning::Current() { return kDropTuning.Get(); }

// The manager's own dropNewCardChance starts empty, and DrawKind skips the new-kind step while it
// is.
void CardsDropManager::ApplyTuning(const CardDropTuning& t) {
  rareChance = t.rareChance;
  epicChance = t.epicChance;
  dropNewCardChance = t.dropNewCardChance;
  dropRandomCardChance = t.dropRandomCardChance;
}

int CardsDropManager::Draw(int lo, int hi) { return random ? random->Range(lo, hi) : Utils::Rand::Random(lo, hi); }

float CardsDropManager::Draw01() { return random ? random->Range(0.0f, 1.0f) : Utils::Rand::Random1(); }

std::array<int, 13> CardsDropManager::Collection() const {
  const PlayerInventory* inv = inventory.get();
  // With no inventory linked each kind counts 0, so DrawKind takes them all as not owned.
  return inv ? CountCardsByRarity(inv->inventoryCards) : std::array<int, 13>{};
}

AntCard CardsDropManager::GetRandomCard() {
  const int r = Draw(0, 100);
  CardRarity rarity = CardRarity::Common;
  // The rare band is stacked on the epic one, so the order of the tests matters; what lies above
  // both is Common.
  if (r <= epicChance)
    rarity = CardRarity::Epic;
  else if (r <= epicChance + rareChance)
    rarity = CardRarity::Rare;
  return GetRandomCardGame(rarity);
}

AntSubType CardsDropManager::DrawKind(const std::array<int, 13>& value, float newChanceFactor) {
  const int max = *std::max_element(value.begin(), value.end());
  std::array<float, 13> weight{};
  std::vector<int> notOwned, owned;
  for (int i = 0; i < kKinds; ++i) {
    const int v = value[static_cast<std::size_t>(i)];
    if (v == 0) {
      notOwned.push_back(i);
    } else {
      // Integer division, and at least 1 because max is the largest worth: worths of 9 and 2 get
      // weights 1 and 4.
      weight[static_cast<std::size_t>(i)] = static_cast<float>(max / v);
      owned.push_back(i);
    }
  }
  if (!notOwned.empty() && newChanceFactor >= 0 && !dropNewCardChance.empty()) {
    // A short table serves larger counts with its last entry. With the single entry 0.5, a factor
    // of 1.5 makes the chance 0.75.
    const std::size_t at = std::min(notOwned.size(), dropNewCardChance.size() - 1);
    if (Draw01() < dropNewCardChance[at] * newChanceFactor)
      return KindAt(notOwned[static_cast<std::size_t>(Draw(0, static_cast<int>(notOwned.size())))]);
  }
  // A player who owns nothing still gets a kind, even when the step above was skipped or its draw
  // failed.
  if (owned.empty()) {
    if (notOwned.empty()) return AntSubType::Default;
    return KindAt(notOwned[static_cast<std::size_t>(Draw(0, static_cast<int>(notOwned.size())))]);
  }
  if (Draw01() < dropRandomCardChance)
    return KindAt(owned[static_cast<std::size_t>(Draw(0, static_cast<int>(owned.size())))]);
  // Walks the running sum up to x: for weights 1 and 4, an x up to 1 takes the first kind and a
  // larger one, up to 5, the second.
  const float sum = std::accumulate(weight.begin(), weight.end(), 0.0f);
  const float x = random ? random->Range(0.0f, sum) : Utils::Rand::Random(0.0f, sum);
  float running = 0;
  for (int i = 0; i < kKinds; ++i) {
    const float w = weight[static_cast<std::size_t>(i)];
    // A kind of no weight is not owned: a draw of exactly 0 must not land on it.
    if (w <= 0) continue;
    running += w;
    if (running >= x) return KindAt(i);
  }
  return KindAt(owned.back());
}

AntCard CardsDropManager::GetRandomCardGame(CardRarity rarity) {
  const std::array<int, 13> value = Collection();
  const int total = std::accumulate(value.begin(), value.end(), 0);
  // A small collection, worth less than 10 in all, gets no Epic from here.
  if (rarity >= CardRarity::Epic && total < 10) rarity = CardRarity::Rare;
  // A worth of 1 is a single Common queen. The Rare one given here lifts it to 4 once added, which
  // ends this rule; the requested rarity is ignored.
  if (value[static_cast<std::size_t>(IndexOf(AntSubType::UniversalQueen))] == 1)
    return {AntSubType::UniversalQueen, CardRarity::Rare};
  // Until one of these two kinds is owned, the reward is one of them at even odds, again whatever
  // rarity was asked for.
  if (value[static_cast<std::size_t>(IndexOf(AntSubType::Defender))] == 0 &&
      value[static_cast<std::size_t>(IndexOf(AntSubType::Bodyguard))] == 0)
    return {Draw(0, 2) == 0 ? AntSubType::Defender : AntSubType::Bodyguard, CardRarity::Common};
  return {DrawKind(value, 1.0f), rarity};
}

AntCard CardsDropManager::GetRandomCardChest(int rarity) {
  return {DrawKind(Collection(), 1.5f), static_cast<CardRarity>(std::clamp(rarity, 0, 3))};
}

AntCard CardsDropManager::GetRandomCardFreeChest(int rarity) {
  // The negative factor turns the new-kind step off, so a missing kind comes out only when nothing
  // is owned.
  return {DrawKind(Collection(), -1.0f), static_cast<CardRarity>(std::clamp(rarity, 0, 3))};
}

}  // namespace game
