#include "game/OrderQueue/CardInGamePanels.h"

#include "engine/core/Engine.h"
#include "game/AntCards/CardData.h"

namespace game {

namespace {
const eng::Color kRarityColors[] = {
    {0.75f, 0.75f, 0.75f, 1}, {0.35f, 0.6f, 1, 1}, {0.7f, 0.4f, 1, 1}, {1, 0.75f, 0.2f, 1}};
constexpr float kHintSeconds = 2;
}  // namespace

void CardInGamePanels::SetCardData(const AntCard& data) {
  card = data;
  const auto r = static_cast<std::size_t>(data.rarity);
  if (eng::ui::Image* f = frame.get()) f->color = r < std::size(kRarityColors) ? kRarityColors[r] : kRarityColors[0];
  if (eng::ui::Text* t = nameText.get()) t->setText(ToString(data.antSubType));
  Repaint();
}

void CardInGamePanels::SetAntCount(int n) {
  if (eng::ui::Text* t = countText.get()) t->setText("x" + std::to_string(n));
}

void CardInGamePanels::SetPriceTextFood(int n) {
  if (eng::ui::Text* t = priceText.get()) t->setText("<sprite=\"MushroomIcon\" index=0> " + std::to_string(n));
}

void CardInGamePanels::SetLevel(int level) {
  workshopLevel = level;
  if (eng::ui::Text* t = levelText.get()) t->setText(std::to_string(level + 1));
}

void CardInGamePanels::SetBWCard() {
  bw = true;
  Repaint();
}

void CardInGamePanels::ResetBWCard() {
  bw = blocked;
  Repaint();
}

void CardInGamePanels::BlockCard() {
  blocked = true;
  bw = true;
  if (eng::GameObject* p = blockPanel.get()) p->SetActive(true);
  Repaint();
}

void CardInGamePanels::UnblockCard() {
  blocked = false;
  bw = false;
  if (eng::GameObject* p = blockPanel.get()) p->SetActive(false);
  Repaint();
}

void CardInGamePanels::ShowHint(const std::string& text) {
  eng::ui::Text* t = hintText.get();
  if (!t) return;
  t->setText(text);
  t->gameObject()->SetActive(true);
  hintTimer = kHintSeconds;
}

void CardInGamePanels::Update() {
  if (hintTimer <= 0) return;
  hintTimer -= eng::Time::unscaledDeltaTime();
  if (hintTimer <= 0)
    if (eng::ui::Text* t = hintText.get()) t->gameObject()->SetActive(false);
}

void CardInGamePanels::Repaint() {
  eng::ui::Image* p = picture.get();
  if (!p) return;
  const AntCardData* d = CardDataTable::Current().GetAntCardData(card);
  p->sprite = d ? (bw ? d->imageBW : d->image) : std::string{};
  p->color = bw ? eng::Color{0.55f, 0.55f, 0.55f, 1} : eng::Color{1, 1, 1, 1};
}

}  // namespace game
