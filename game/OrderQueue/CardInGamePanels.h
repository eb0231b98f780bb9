#pragma once
// One card of the order queue's interface: a shop card (one per non-queen
// caste of the deck, tapped or held to order) or the card shown in a queue
// slot. On the card widget's face (kind, caste marks, rarity frame) it shows
// its food price or the last level's mark, the count of a slot ("x3"), its
// workshop level, and turns grey when it cannot be ordered now or is blocked
// (its caste's rooms are full).
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/AntCards/Card.h"
#include "game/Common/AntCard.h"
#include "game/Common/IColonyPanels.h"

namespace game {

class CardInGamePanels : public Card, public ICardPanel {
 public:
  int workshopLevel = 0;  // from 0; shown as level + 1
  eng::Ref<eng::ui::Text> workshopLevelText, priceText, antCountInSlotText;
  eng::Ref<eng::ui::Image> whatButton;  // the info mark, in the rarity's colour
  std::string MaxText = "MAX";          // the price at the last level
  // A plain warning over the card (the card's hint bubble).
  eng::Ref<eng::ui::Text> hintText;
  float hintTimer = 0;

  AntSubType CardSubType() const override { return cardData.antSubType; }
  void SetCardData(const AntCard& data);
  // "x" followed by n.
  void SetAntCount(int n);
  // "<sprite="MushroomIcon" index=0> {n}".
  void SetPriceTextFood(int n);
  // "<sprite="ChitinIcon" index=0> {n}".
  void SetPriceTextChitin(int n);
  // At the card database's last workshop level the price reads MaxText.
  void SetPriceTextMax();
  void SetMaxText(const std::string& text);
  void SetLevel(int level);
  int GetLevel() const { return workshopLevel; }
  int GetWorkshopStatWithRarity(const AntCard& card, AntSkills skill) const;
  void BlockCard() override;
  void UnblockCard() override;
  // Shows the warning over the card for a few real seconds.
  void ShowHint(const std::string& text);

  void Update() override;
};

// The skills of the kind's workshop rows, in data order.
std::vector<AntSkills> GetSkillsList(AntSubType kind);

}  // namespace game
