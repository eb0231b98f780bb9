#pragma once
// Which card the player gets: the rarity is the caller's (or rolled by
// GetRandomCard), the kind is drawn so that the collection fills up and
// evens out: a kind not owned yet has a chance of its own, otherwise any
// owned kind at random or the kinds weighted against how much of each the
// player already has. It reads the live inventory at every draw.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/json/Record.h"
#include "game/Common/AntCard.h"

namespace game {

class PlayerInventory;

// The draws a card drop makes; the level's random generator unless a test
// hands its own.
class ICardDropRandom {
 public:
  virtual ~ICardDropRandom() = default;
  // An integer in [lo, hi).
  virtual int Range(int lo, int hi) = 0;
  // A float in [lo, hi], both ends included.
  virtual float Range(float lo, float hi) = 0;
};

// Per kind Seeker (0) to Tank (12): each owned copy adds 3 to the power of
// its rarity; entries with no copies left and Default cards count nothing.
std::array<int, 13> CountCardsByRarity(const std::vector<CardInventoryItem>& cards);

// The drop chances authored in assets/tuning/card_drops.json.
struct CardDropTuning {
  int32_t rareChance = 10;
  int32_t epicChance = 2;
  std::vector<float> dropNewCardChance{0.5f};
  float dropRandomCardChance = 20.0f;

  bool Validate(std::string& err) const;

  ANT_RECORD(CardDropTuning, rareChance, epicChance, dropNewCardChance, dropRandomCardChance)

  static std::string DefaultPath();
  static const CardDropTuning& Current();
};

class CardsDropManager : public eng::MonoBehaviour {
 public:
  int rareChance = 10;  // percent
  int epicChance = 2;   // percent
  // Chance of a kind not owned yet, by the number of such kinds (the last
  // entry serves for more).
  std::vector<float> dropNewCardChance;
  // Chance that a draw with no new kind picks any owned kind alike.
  float dropRandomCardChance = 20.0f;

  eng::Ref<PlayerInventory> inventory;  // whose collection the draws even out
  ICardDropRandom* random = nullptr;    // none: the game's generator

  // The level reward with a rolled rarity.
  AntCard GetRandomCard();
  AntCard GetRandomCardGame(CardRarity rarity);
  // The paid and free chests at a given rarity.
  AntCard GetRandomCardChest(int rarity);
  AntCard GetRandomCardFreeChest(int rarity);
  void ApplyTuning(const CardDropTuning& t);

 private:
  int Draw(int lo, int hi);
  float Draw01();
  // newChanceFactor: the new-kind step's factor; below 0 no new-kind step.
  AntSubType DrawKind(const std::array<int, 13>& value, float newChanceFactor);
  std::array<int, 13> Collection() const;
};

}  // namespace game
