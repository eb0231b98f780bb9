#pragma once
// The card widget every card on screen is made of: its kind's picture and
// title, its rarity's frame colours and back, one mark per caste the kind
// counts as, and a blocked overlay that greys the picture. The widgets that
// show cards in the deck screen, the forge and a level build on it.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/Common/AntCard.h"

namespace game {

class Card : public eng::MonoBehaviour {
 public:
  // Each optional: a card without one shows the rest.
  eng::Ref<eng::ui::Image> rarityFrame, rarityOuterFrame, cardBack;
  eng::Ref<eng::ui::Image> antIcon;
  eng::Ref<eng::ui::Text> antTitle;
  // One mark per caste value; those of the kind's castes are shown.
  std::vector<eng::Ref<eng::GameObject>> cardCasts;
  eng::Ref<eng::GameObject> blockPanel, cardBody;
  eng::Ref<eng::GameObject> attentionMark;  // the merge hint
  AntCard cardData;
  bool blocked = false;
  bool bw = false;  // the picture shows grey

  void SetCardData(const AntCard& data);
  virtual void BlockCard();
  virtual void UnblockCard();
  // The grey picture without blocking, and back to colour unless blocked.
  void SetBWCard();
  void ResetBWCard();
  void SetAttentionMark(bool value);

 private:
  void ShowImage(bool grey);
};

}  // namespace game
