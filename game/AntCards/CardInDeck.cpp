/*
 * Moves cards between an inventory grid and the deck by showing and hiding widgets. A slot passes
 * an equip on to its own card widget, which copies the inventory card's data, remembers that card
 * and hides it; unequipping hides the slot's widget and shows the remembered card again. A hidden
 * card leaves an empty cell in its grid until it is shown.
 */
#include "game/AntCards/CardInDeck.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {
void SetShown(eng::GameObject* go, bool shown) {
  if (go) go->SetActive(shown);
}
}  // namespace

void CardInDeck::BlockCard() {
  Card::BlockCard();
  // Dragging and the forge button are switched as opposites; a card without a drag component
  // leaves its forge button untouched.
  if (eng::Behaviour* drag = dragAndDropDeck.get()) {
    drag->setEnabled(false);
    if (eng::Behaviour* forge = forgeButton.get()) forge->setEnabled(true);
  }
}

void CardInDeck::UnblockCard() {
  Card::UnblockCard();
  if (eng::Behaviour* drag = dragAndDropDeck.get()) {
    drag->setEnabled(true);
    if (eng::Behaviour* forge = forgeButton.get()) forge->setEnabled(false);
  }
}

void CardInDeck::EquipCardInDeck(int /*idx*/, CardInDeck& cardReference, bool /*first*/) {
  SetCardData(cardReference.cardData);
  SetShown(gameObject(), true);
  inventoryCardReference = &cardReference;
  cardReference.HideCard();
}

void CardInDeck::UnequipCardFromDeck(const AntCard& /*data*/, int /*idx*/, bool /*moved*/) {
  SetShown(gameObject(), false);
  if (CardInDeck* ref = inventoryCardReference.get()) ref->ShowCard();
}

void CardInDeck::HideCard() {
  // Hiding twice must not add a second empty cell, as only one is remembered for removal.
  if (!emptyCardSlot) {
    // The empty cell joins the end of the grid the card stands in.
    eng::Transform* grid = transform()->parent();
    emptyCardSlot = eng::ui::CreateUIObject("EmptyCard", grid);
  }
  SetShown(gameObject(), false);
}

void CardInDeck::ShowCard() {
  if (eng::GameObject* empty = emptyCardSlot.get()) eng::Destroy(empty);
  emptyCardSlot.reset();
  SetShown(gameObject(), true);
}

void CardSlot::UpdateCastIcon() { SetShown(icon.get(), false); }

void CardSlot::SetCast(AntCast value) {
  cast = value;
  UpdateCastIcon();
}

void CardSlot::BlockSlot(int level) {
  // Comes first because the plain block hides the warning text that is shown next. A level outside
  // levelsLocalizer keeps the text already there.
  BlockSlot();
  if (eng::ui::Text* t = warningText.get()) {
    SetShown(t->gameObject(), true);
    if (level >= 0 && static_cast<std::size_t>(level) < levelsLocalizer.size())
      t->setText(levelsLocalizer[static_cast<std::size_t>(level)]);
  }
}

void CardSlot::BlockSlot() {
  blocked = true;
  SetShown(blockedGameObject.get(), true);
  if (eng::ui::Text* t = warningText.get()) SetShown(t->gameObject(), false);
}

void CardSlot::UnblockSlot() {
  blocked = false;
  SetShown(blockedGameObject.get(), false);
}

// Unlike unequipping, this does not bring the inventory card back into its grid.
void CardSlot::ClearCard() {
  if (CardInDeck* c = card.get()) SetShown(c->gameObject(), false);
  used = false;
  blocked = false;
}

void CardSlot::EquipCardInDeck(int idx, CardInDeck& cardReference, bool first, bool isQueen) {
  // A queen may enter a blocked slot. For others the call changes nothing, so the inventory card
  // stays visible.
  if (!isQueen && blocked) return;
  used = true;
  if (CardInDeck* c = card.get()) c->EquipCardInDeck(idx, cardReference, first);
}

void CardSlot::UnequipCardFromDeck(const AntCard& data, int idx, bool moved) {
  used = false;
  if (CardInDeck* c = card.get()) c->UnequipCardFromDeck(data, idx, moved);
}

}  // namespace game
