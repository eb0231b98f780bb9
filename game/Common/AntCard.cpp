/*
 * Gives cards a readable text form and checks that stored cards, alone or nested in decks and
 * inventory entries, hold known values.
 */
#include "game/Common/AntCard.h"

#include "game/Common/RangeCheck.h"

namespace game {

namespace {
// A value outside 0 to last prints as its number, so rarity 7 gives "7" rather than the "?" of the
// free ToString.
template <class E>
std::string Name(E v, int32_t last) {
  const auto n = static_cast<int32_t>(v);
  return n >= 0 && n <= last ? ToString(v) : std::to_string(n);
}
}  // namespace

std::string AntCard::ToString() const {
  return "AntType: " + Name(antSubType, kAntSubTypeLast) + ", Rarity: " + Name(rarity, kCardRarityLast);
}

bool AntCard::Validate(std::string& err) const {
  return DataBank::CheckRange("antSubType", antSubType, 0, kAntSubTypeLast, err) &&
         DataBank::CheckRange("rarity", rarity, 0, kCardRarityLast, err);
}

bool AntDeck::Validate(std::string& err) const { return DataBank::CheckEachNested("cards", cards, err); }

bool CardInventoryItem::Validate(std::string& err) const { return DataBank::CheckNested("card", card, err); }

}  // namespace game
