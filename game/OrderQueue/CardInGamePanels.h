#pragma once
// One card of the order queue's interface: a shop card (one per non-queen
// caste of the deck, tapped or held to order) or the card shown in a queue
// slot. It shows the card's kind and rarity, its food price, the count of a
// slot ("x3"), its workshop level, and turns grey when it cannot be ordered
// now or is blocked (its caste's rooms are full).
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/Common/AntCard.h"
#include "game/Common/IColonyPanels.h"

namespace game {

class CardInGamePanels : public eng::MonoBehaviour, public ICardPanel {
 public:
  AntCard card;
  int workshopLevel = 0;  // from 0; shown as level + 1
  bool blocked = false;
  bool bw = false;  // shown grey
  eng::Ref<eng::ui::Image> picture;
  eng::Ref<eng::ui::Image> frame;      // takes the rarity colour
  eng::Ref<eng::GameObject> blockPanel;
  eng::Ref<eng::ui::Text> priceText, countText, levelText, nameText;
  // A plain warning over the card (the card's hint bubble).
  eng::Ref<eng::ui::Text> hintText;
  float hintTimer = 0;

  AntSubType CardSubType() const override { return card.antSubType; }
  void SetCardData(const AntCard& data);
  // "x" followed by n.
  void SetAntCount(int n);
  // "<sprite="MushroomIcon" index=0> {n}".
  void SetPriceTextFood(int n);
  void SetLevel(int level);
  void SetBWCard();
  // Colour again unless blocked.
  void ResetBWCard();
  void BlockCard() override;
  void UnblockCard() override;
  // Shows the warning over the card for a few real seconds.
  void ShowHint(const std::string& text);

  void Update() override;

 private:
  void Repaint();
};

}  // namespace game
