#pragma once
// The deck screen's cards: a collection card (one per owned copy), or the
// card standing in a deck or forge slot, and the slot itself. A collection
// card whose copy stands in a slot is hidden, and an empty cell at the end
// of its grid keeps the grid's count of cells.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/AntCards/Card.h"
#include "game/Common/AntEnums.h"

namespace game {

class CardSlot;

class CardInDeck : public Card {
 public:
  bool isDeckCard = false, isForgeCard = false;
  eng::Ref<eng::Behaviour> dragAndDropDeck;  // its drag handler, off while blocked
  eng::Ref<eng::Behaviour> forgeButton;      // on while blocked
  eng::Ref<CardSlot> cardSlot;
  eng::Ref<CardInDeck> inventoryCardReference;  // the collection card this slot card shows
  eng::Ref<eng::GameObject> emptyCardSlot;      // stands in the grid while this card is hidden

  void BlockCard() override;
  void UnblockCard() override;
  // This slot card shows cardReference's card, which is hidden meanwhile.
  void EquipCardInDeck(int idx, CardInDeck& cardReference, bool first);
  void UnequipCardFromDeck(const AntCard& data, int idx, bool moved);
  void HideCard();
  void ShowCard();
};

class CardSlot : public eng::MonoBehaviour {
 public:
  int index = 0;
  AntCast cast = AntCast::Default;
  eng::Ref<eng::GameObject> icon;  // the caste icon, kept hidden
  eng::Ref<CardInDeck> card;       // shown while the slot holds a card
  bool blocked = false;
  eng::Ref<eng::GameObject> blockedGameObject;
  eng::Ref<eng::ui::Text> warningText;
  std::vector<std::string> levelsLocalizer;  // the warning by level 0 to 2
  bool used = false;

  void Start() override { UpdateCastIcon(); }
  void SetCast(AntCast value);
  void BlockSlot(int level);
  void BlockSlot();
  void UnblockSlot();
  void ClearCard();
  void SetUsed(bool value) { used = value; }
  // A blocked slot takes no card unless it is a queen.
  void EquipCardInDeck(int idx, CardInDeck& cardReference, bool first, bool isQueen);
  void UnequipCardFromDeck(const AntCard& data, int idx, bool moved);

 private:
  void UpdateCastIcon();
};

}  // namespace game
