#pragma once
// Cards and decks as the menu files and the inventory keep them. A card has
// no identity beyond its kind and rarity: two equal cards are the same card,
// and ownership is a count of copies.
#include <concepts>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/json/Record.h"
#include "game/Common/AntEnums.h"

namespace game {

// A shop card as the shop's catalogue holds it.
template <class S>
concept ShopCardLike = requires(const S& s) {
  { s.antSubType } -> std::convertible_to<AntSubType>;
  { s.cardRarity } -> std::convertible_to<CardRarity>;
};

struct AntCard {
  AntSubType antSubType = AntSubType::Default;
  CardRarity rarity = CardRarity::Common;

  AntCard() = default;
  AntCard(AntSubType subType, CardRarity cardRarity) : antSubType(subType), rarity(cardRarity) {}
  AntCard(int32_t subType, int32_t cardRarity)
      : antSubType(static_cast<AntSubType>(subType)), rarity(static_cast<CardRarity>(cardRarity)) {}
  template <ShopCardLike S>
  explicit AntCard(const S& shopCard) : antSubType(shopCard.antSubType), rarity(shopCard.cardRarity) {}

  bool CheckEqual(const AntCard& other) const { return antSubType == other.antSubType && rarity == other.rarity; }
  template <ShopCardLike S>
  bool CheckEqual(const S& shopCard) const {
    return antSubType == shopCard.antSubType && rarity == shopCard.cardRarity;
  }
  bool operator==(const AntCard& other) const { return CheckEqual(other); }

  // "AntType: Builder, Rarity: Epic".
  std::string ToString() const;
  // Kind and rarity are values of their enumerations.
  bool Validate(std::string& err) const;

  ANT_RECORD(AntCard, antSubType, rarity)
};

// A named list of card slots; decks are made with eight, an empty slot holds
// a Default card.
struct AntDeck {
  std::string name;
  std::vector<AntCard> cards;

  bool Validate(std::string& err) const;

  ANT_RECORD(AntDeck, name, cards)
};

struct CardInventoryItem {
  AntCard card;
  int32_t count = 1;

  bool Validate(std::string& err) const;

  ANT_RECORD(CardInventoryItem, card, count)
};

}  // namespace game
