#pragma once
// Card stats the ant tests count with, whatever assets/cards.json says. A
// test's fixture holds a CardStatsScope: it starts from the authored tables,
// the fixture sets the few stats it counts on, and the authored tables come
// back when the scope ends.
#include <cstddef>
#include <initializer_list>

#include "game/AntCards/CardData.h"

namespace gametest {

// The kind's stat reads `value` at every workshop level: its workshop and
// default rows of the skill take the value, or a default row is added.
inline void SetCardStat(game::CardDataTable& table, game::AntSubType kind, game::AntSkills skill, int value) {
  game::AntCardData& d = table.antsCardData[static_cast<std::size_t>(kind)];
  bool found = false;
  for (game::WorkshopStat& w : d.workshopStats)
    if (w.skill == skill) {
      for (int32_t& v : w.values) v = value;
      found = true;
    }
  for (game::DefaultStat& s : d.defaultStats)
    if (s.skill == skill) {
      s.value = value;
      found = true;
    }
  if (!found) d.defaultStats.push_back({skill, value});
}

// One kind's stats as the ant tunings of earlier builds gave them (speed and
// sight in tenths of world units).
struct CardStatValues {
  int Health = 10;
  int Speed = 10;
  int Vision = 10;
  int Damage = 1;
  int Strength = 1;
  int Distance = 10;
  int CritChance = 0;
  int MaxLimit = 10;
};

class CardStatsScope {
 public:
  CardStatsScope() {
    game::CardDataTable::Reset();
    table = game::CardDataTable::Current();
  }
  ~CardStatsScope() { game::CardDataTable::Reset(); }
  CardStatsScope(const CardStatsScope&) = delete;
  CardStatsScope& operator=(const CardStatsScope&) = delete;

  // The kinds take the values, in use at once.
  void Set(std::initializer_list<game::AntSubType> kinds, const CardStatValues& v) {
    using game::AntSkills;
    for (game::AntSubType k : kinds) {
      SetCardStat(table, k, AntSkills::Health, v.Health);
      SetCardStat(table, k, AntSkills::Speed, v.Speed);
      SetCardStat(table, k, AntSkills::Vision, v.Vision);
      SetCardStat(table, k, AntSkills::Damage, v.Damage);
      SetCardStat(table, k, AntSkills::Strength, v.Strength);
      SetCardStat(table, k, AntSkills::Distance, v.Distance);
      SetCardStat(table, k, AntSkills::CritChance, v.CritChance);
      SetCardStat(table, k, AntSkills::MaxLimit, v.MaxLimit);
    }
    game::CardDataTable::SetCurrent(table);
  }

  game::CardDataTable table;
};

}  // namespace gametest
