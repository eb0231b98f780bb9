/*
 * Dresses a card widget from the card tables and keeps its picture in step with its blocked state.
 * SetCardData stores the card before anything else, because ShowImage looks the kind up again from
 * the stored card. Blocking, unblocking and the grey switches all end in ShowImage, which notes
 * the last choice in bw.
 */
#include "game/AntCards/Card.h"

#include "game/AntCards/CardData.h"

namespace game {

namespace {
void SetShown(const eng::Ref<eng::GameObject>& go, bool shown) {
  if (eng::GameObject* g = go.get()) g->SetActive(shown);
}
}  // namespace

void Card::SetCardData(const AntCard& data) {
  cardData = data;
  const CardDataTable& db = CardDataTable::Current();
  if (eng::ui::Image* f = rarityFrame.get()) f->color = db.RarityColor(data.rarity);
  if (eng::ui::Image* f = rarityOuterFrame.get()) f->color = db.RarityOuterFrameColor(data.rarity);
  if (eng::ui::Image* b = cardBack.get()) b->sprite = db.RarityBackSprite(data.rarity);
  const AntCardData* kind = db.GetAntCardData(data);
  ShowImage(blocked);
  // The string tables hold no card titles yet: the kind's own name stands in.
  if (eng::ui::Text* t = antTitle.get()) t->setText(ToString(data.antSubType));
  // All marks go off first, so a widget reused for another card keeps none of the old kind's.
  for (const eng::Ref<eng::GameObject>& mark : cardCasts) SetShown(mark, false);
  if (!cardCasts.empty() && kind)
    for (AntCast c : kind->casts) {
      const auto i = static_cast<std::size_t>(c);
      if (i < cardCasts.size()) SetShown(cardCasts[i], true);
    }
}

void Card::ShowImage(bool grey) {
  bw = grey;
  eng::ui::Image* icon = antIcon.get();
  if (!icon) return;
  const AntCardData* kind = CardDataTable::Current().GetAntCardData(cardData);
  // A kind the table lacks clears the sprite, so the previous card's picture does not linger.
  icon->sprite = kind ? (grey ? kind->imageBW : kind->image) : std::string{};
  icon->color = grey ? eng::Color{0.55f, 0.55f, 0.55f, 1} : eng::Color{1, 1, 1, 1};
}

void Card::BlockCard() {
  blocked = true;
  SetShown(blockPanel, true);
  ShowImage(true);
}

void Card::UnblockCard() {
  blocked = false;
  SetShown(blockPanel, false);
  SetShown(cardBody, true);
  ShowImage(false);
}

void Card::SetBWCard() { ShowImage(true); }

void Card::ResetBWCard() {
  if (!blocked) ShowImage(false);
}

void Card::SetAttentionMark(bool value) { SetShown(attentionMark, value); }

}  // namespace game
