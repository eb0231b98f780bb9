/*
 * Writes the texts and colours of an order card and times its hint bubble. The food price, chitin
 * price and maximum mark share one text, so the last call wins. SetPriceTextMax compares the
 * stored level, so it belongs after both SetLevel and the price.
 */
#include "game/OrderQueue/CardInGamePanels.h"

#include "engine/core/Engine.h"
#include "game/AntCards/CardData.h"

namespace game {

namespace {
constexpr float kHintSeconds = 2;
}  // namespace

void CardInGamePanels::SetCardData(const AntCard& data) {
  Card::SetCardData(data);
  if (eng::ui::Image* w = whatButton.get()) w->color = CardDataTable::Current().RarityColor(data.rarity);
}

void CardInGamePanels::SetAntCount(int n) {
  if (eng::ui::Text* t = antCountInSlotText.get()) t->setText("x" + std::to_string(n));
}

void CardInGamePanels::SetPriceTextFood(int n) {
  if (eng::ui::Text* t = priceText.get()) t->setText("<sprite=\"MushroomIcon\" index=0> " + std::to_string(n));
}

void CardInGamePanels::SetPriceTextChitin(int n) {
  if (eng::ui::Text* t = priceText.get()) t->setText("<sprite=\"ChitinIcon\" index=0> " + std::to_string(n));
}

void CardInGamePanels::SetPriceTextMax() {
  if (workshopLevel != CardDataTable::Current().maxLevel) return;
  if (eng::ui::Text* t = priceText.get()) t->setText(MaxText);
}

void CardInGamePanels::SetMaxText(const std::string& text) {
  MaxText = text;
  // Repaints at once, so a card already at the last level does not keep the old wording.
  SetPriceTextMax();
}

void CardInGamePanels::SetLevel(int level) {
  workshopLevel = level;
  if (eng::ui::Text* t = workshopLevelText.get()) t->setText(std::to_string(level + 1));
}

int CardInGamePanels::GetWorkshopStatWithRarity(const AntCard& card, AntSkills skill) const {
  // The game:: prefix is needed because this method hides the free function of the same name; the
  // card's current workshop level is passed along.
  return game::GetWorkshopStatWithRarity(CardDataTable::Current(), card, workshopLevel, skill);
}

void CardInGamePanels::BlockCard() { Card::BlockCard(); }

void CardInGamePanels::UnblockCard() { Card::UnblockCard(); }

void CardInGamePanels::ShowHint(const std::string& text) {
  eng::ui::Text* t = hintText.get();
  if (!t) return;
  t->setText(text);
  t->gameObject()->SetActive(true);
  // A second hint replaces the text and restarts the full two seconds.
  hintTimer = kHintSeconds;
}

void CardInGamePanels::Update() {
  if (hintTimer <= 0) return;
  // Unscaled time lets the hint run out even while game time is slowed or stopped.
  hintTimer -= eng::Time::unscaledDeltaTime();
  if (hintTimer <= 0)
    if (eng::ui::Text* t = hintText.get()) t->gameObject()->SetActive(false);
}

std::vector<AntSkills> GetSkillsList(AntSubType kind) {
  std::vector<AntSkills> skills;
  if (const AntCardData* d = CardDataTable::Current().GetAntCardData(kind))
    for (const WorkshopStat& w : d->workshopStats) skills.push_back(w.skill);
  return skills;
}

}  // namespace game
