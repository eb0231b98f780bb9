/*
 * Builds the queue's interface objects in code and wires their components together.
 * CreateOrderQueue makes the canvas and its ShopManager first, because the slots, the drag manager
 * and the shop buttons all keep a pointer to it, and then fills the manager's own lists and widget
 * fields as the pieces are made. The small helpers place rectangles, images, texts and bars, and
 * MakeCard builds the card face shared by slots and shop. Cards, counter lines and covers that
 * depend on game state start hidden. The returned struct gives callers direct access to the parts
 * they have to reach.
 */
#include "game/OrderQueue/OrderQueueView.h"

#include <string>

#include "engine/ui/UI.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "game/OrderQueue/AntCountersPanel.h"
#include "game/OrderQueue/CardInGamePanels.h"
#include "game/OrderQueue/QueueControls.h"
#include "game/OrderQueue/ShopManager.h"

namespace game {

namespace {

// Sizes are in canvas units, measured against the 1280 by 720 reference resolution set in
// CreateOrderQueue.
constexpr float kCardW = 84, kCardH = 104, kGap = 8, kSlotW = 78, kSlotH = 96;

// Both anchors get the same point, so the rectangle keeps a fixed size instead of stretching with
// its parent, and pos is the offset of the pivot from that point.
eng::ui::RectTransform* Place(eng::GameObject* go, eng::Vector2 anchor, eng::Vector2 pivot, eng::Vector2 pos,
                              eng::Vector2 size) {
  auto* rt = go->GetComponent<eng::ui::RectTransform>();
  rt->setAnchorMin(anchor);
  rt->setAnchorMax(anchor);
  rt->setPivot(pivot);
  rt->setSizeDelta(size);
  rt->setAnchoredPosition(pos);
  return rt;
}

// The pivot is the middle, so pos names the centre of the box, whichever anchor is used. Callers
// turn raycastTarget off themselves when the image is mere decoration.
eng::ui::Image* Box(eng::Transform* parent, const std::string& name, eng::Vector2 anchor, eng::Vector2 pos,
                    eng::Vector2 size, eng::Color color) {
  eng::GameObject* go = eng::ui::CreateUIObject(name, parent);
  Place(go, anchor, {0.5f, 0.5f}, pos, size);
  auto* image = go->AddComponent<eng::ui::Image>();
  image->color = color;
  return image;
}

// Texts never take the pointer, so a press on a label reaches the control beneath it.
eng::ui::Text* Label(eng::Transform* parent, const std::string& name, eng::Vector2 anchor, eng::Vector2 pos,
                     eng::Vector2 size, int fontSize, eng::Color color = {1, 1, 1, 1}) {
  eng::GameObject* go = eng::ui::CreateUIObject(name, parent);
  Place(go, anchor, {0.5f, 0.5f}, pos, size);
  auto* text = go->AddComponent<eng::ui::Text>();
  text->fontSize = fontSize;
  text->color = color;
  text->alignment = eng::ui::TextAnchor::MiddleCenter;
  text->raycastTarget = false;
  return text;
}

// Placeholder caste marks: a small disc of the caste's colour with its initial.
constexpr eng::Color kCastColors[] = {{0.85f, 0.25f, 0.2f, 1}, {0.25f, 0.65f, 0.3f, 1}, {0.85f, 0.6f, 0.2f, 1},
                                      {0.35f, 0.5f, 0.85f, 1}, {0.8f, 0.3f, 0.75f, 1}, {0.45f, 0.45f, 0.5f, 1},
                                      {0.6f, 0.6f, 0.6f, 1}};
// Runs parallel to kCastColors: MakeCard takes its loop count from the colours and uses the same
// index here, so a new entry has to go into both tables.
constexpr const char* kCastInitials[] = {"W", "S", "B", "L", "Q", "G", "-"};

// A card face: the rarity's outer and inner frames, picture, name, caste
// marks, price or count, level.
CardInGamePanels* MakeCard(eng::GameObject* go, eng::Vector2 size, bool shopCard) {
  // Pictures and texts on the face have raycastTarget off. The pointer is caught by the
  // transparent image that the caller adds to the card object itself.
  auto* card = go->AddComponent<CardInGamePanels>();
  eng::Transform* t = go->transform();
  eng::ui::Image* outer = Box(t, "OuterFrame", {0.5f, 0.5f}, {0, 0}, size, {0.5f, 0.5f, 0.5f, 1});
  outer->raycastTarget = false;
  card->rarityOuterFrame = outer;
  eng::ui::Image* inner = Box(t, "Frame", {0.5f, 0.5f}, {0, 0}, {size.x - 6, size.y - 6}, {0.75f, 0.75f, 0.75f, 1});
  inner->raycastTarget = false;
  card->rarityFrame = inner;
  eng::ui::Image* picture = Box(t, "Picture", {0.5f, 0.5f}, {0, 4}, {size.x - 14, size.y - 40}, {1, 1, 1, 1});
  picture->raycastTarget = false;
  card->antIcon = picture;
  card->cardBody = picture->gameObject();
  card->antTitle = Label(t, "Name", {0.5f, 1}, {0, -10}, {size.x, 18}, 12, {0.1f, 0.08f, 0.05f, 1});
  // The marks wrap into two columns, filling leftwards and then down. Index 0 is at (-9, -27), 1
  // at (-22, -27), 2 at (-9, -40), and the last, 6, stands alone at (-9, -66).
  for (int c = 0; c < static_cast<int>(std::size(kCastColors)); ++c) {
    // Marks sit in a row at the card's top right, one place per caste value.
    eng::ui::Image* mark = Box(t, std::string("Cast") + kCastInitials[c], {1, 1},
                               {-9.0f - 13.0f * static_cast<float>(c % 2), -27.0f - 13.0f * static_cast<float>(c / 2)},
                               {12, 12}, kCastColors[c]);
    mark->raycastTarget = false;
    eng::ui::Text* letter = Label(mark->transform(), "Initial", {0.5f, 0.5f}, {0, 0}, {12, 12}, 9);
    letter->setText(kCastInitials[c]);
    // All marks start hidden. They are pushed in table order, so a position in cardCasts is the
    // caste's index.
    mark->gameObject()->SetActive(false);
    card->cardCasts.push_back(mark->gameObject());
  }
  // A shop card gets price, level and a cover; a slot card gets only a count. The fields of the
  // other kind are not set here, so code that handles both kinds must allow for that.
  if (shopCard) {
    card->priceText = Label(t, "Price", {0.5f, 0}, {0, 12}, {size.x, 20}, 14, {0.1f, 0.08f, 0.05f, 1});
    card->workshopLevelText = Label(t, "Level", {0, 1}, {12, -26}, {18, 18}, 12, {0.1f, 0.08f, 0.05f, 1});
    eng::ui::Image* block = Box(t, "Blocked", {0.5f, 0.5f}, {0, 0}, size, {0.1f, 0.1f, 0.1f, 0.6f});
    // The cover darkens the card but lets presses through, so the button can still answer on a
    // blocked card.
    block->raycastTarget = false;
    card->blockPanel = block->gameObject();
    block->gameObject()->SetActive(false);
  } else {
    card->antCountInSlotText = Label(t, "Count", {0.5f, 0}, {0, 12}, {size.x, 20}, 16, {0.1f, 0.08f, 0.05f, 1});
  }
  // Anchored to the top edge and centred 22 above it with a height of 24, the hint spans 10 to 34
  // units over the card and leaves the face readable.
  eng::ui::Text* hint = Label(t, "Hint", {0.5f, 1}, {0, 22}, {220, 24}, 14, {1, 0.9f, 0.6f, 1});
  card->hintText = hint;
  hint->gameObject()->SetActive(false);
  return card;
}

// A slot's delete button: held, it removes ants one by one.
class SlotDeleteButton : public eng::MonoBehaviour, public eng::ui::IPointerDownHandler,
                         public eng::ui::IPointerUpHandler {
 public:
  // Set by CreateOrderQueue right after the component is added; both handlers do nothing while it
  // is null.
  eng::Ref<AntSlotManager> slot;
  void OnPointerDown(eng::ui::PointerEventData&) override {
    if (AntSlotManager* s = slot.get()) s->TriggerDownDelete();
  }
  void OnPointerUp(eng::ui::PointerEventData&) override {
    if (AntSlotManager* s = slot.get()) s->TriggerUpDelete();
  }
};

// A display-only slider running from 0 to 1. It is not interactable, so the player cannot drag it,
// and the starting value is set without notifying listeners. The background image is the slider's
// own object and the fill is its child.
eng::ui::Slider* Bar(eng::Transform* parent, const std::string& name, eng::Vector2 pos, eng::Vector2 size,
                     eng::Color fill) {
  eng::ui::Image* back = Box(parent, name, {0.5f, 0}, pos, size, {0.15f, 0.12f, 0.1f, 0.9f});
  eng::GameObject* fillGo = eng::ui::CreateUIObject("Fill", back->transform());
  auto* fillRt = fillGo->GetComponent<eng::ui::RectTransform>();
  fillRt->StretchToParent();
  fillGo->AddComponent<eng::ui::Image>()->color = fill;
  fillGo->GetComponent<eng::ui::Image>()->raycastTarget = false;
  auto* slider = back->gameObject()->AddComponent<eng::ui::Slider>();
  slider->fillRect = fillRt;
  slider->setInteractable(false);
  slider->setMinValue(0);
  slider->setMaxValue(1);
  slider->SetValueWithoutNotify(0);
  return slider;
}

}  // namespace

// The tuning must have both position ranges filled with two numbers, as Check guarantees. Counts
// and sizes are read once here, so later changes to the tuning do not alter a queue already built.
OrderQueueObjects CreateOrderQueue(ManagerReqest* hub, CellManager* grid, const OrderQueueTuning& tuning) {
  OrderQueueObjects out;
  eng::GameObject* canvasGo = eng::ui::CreateUIObject("OrderQueueCanvas");
  auto* canvas = canvasGo->AddComponent<eng::ui::Canvas>();
  canvas->uiScaleMode = eng::ui::Canvas::ScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = {1280, 720};
  canvas->matchWidthOrHeight = 0.5f;
  canvas->sortingOrder = 5;
  eng::Transform* root = canvasGo->transform();

  auto* shop = canvasGo->AddComponent<ShopManager>();
  out.shop = shop;
  shop->managerReqest = hub;
  shop->cellManager = grid;
  shop->maxAntsCountInSlot = tuning.maxAntsCountInSlot;
  shop->fillSpeed = tuning.fillSpeed;
  shop->revertRedSliderSpeedKoff = tuning.revertRedSliderSpeedKoff;

  // The queue: the slots, the bars and the texts, above the shop cards.
  eng::GameObject* queue = eng::ui::CreateUIObject("OrderQueue", root);
  // The shop bar below is kCardH + 2 * kGap = 120 high, so the queue panel starts exactly at its
  // top edge.
  Place(queue, {0.5f, 0}, {0.5f, 0}, {0, kCardH + 2 * kGap}, {1280, kSlotH + 56});
  shop->queuePanel = queue;
  eng::Transform* q = queue->transform();
  // The last gap is taken off again, so the row is centred without its trailing space: 6 slots
  // give 6 * 86 - 8 = 508.
  const float slotsWidth = static_cast<float>(tuning.slotCount) * (kSlotW + kGap) - kGap;
  auto* drag = canvasGo->AddComponent<ShopDragManager>();
  out.drag = drag;
  drag->shopManager = shop;
  drag->minDistanceToMagnet = tuning.minDistanceToMagnet;
  for (int i = 0; i < tuning.slotCount; ++i) {
    // Centre of slot i. With 6 slots the first is at -254 + 39 = -215 and each next one is 86
    // further, which puts the last at 215.
    const float x = -slotsWidth / 2 + kSlotW / 2 + static_cast<float>(i) * (kSlotW + kGap);
    eng::ui::Image* frame = Box(q, "Slot" + std::to_string(i), {0.5f, 0}, {x, 8 + kSlotH / 2}, {kSlotW, kSlotH},
                                {0.35f, 0.3f, 0.25f, 1});
    eng::GameObject* slotGo = frame->gameObject();
    auto* slot = slotGo->AddComponent<AntSlotManager>();
    // Must equal the slot's place in drag->antSlotManagers, since DragOnDropShop passes it on as
    // the index of the dragged slot.
    slot->slotIndex = i;
    slot->shopManager = shop;
    slot->frame = frame;
    slot->pressCooldown = tuning.slotPressCooldown;
    eng::ui::Image* closed = Box(slotGo->transform(), "Closed", {0.5f, 0.5f}, {0, 0}, {kSlotW - 8, kSlotH - 8},
                                 {0.05f, 0.05f, 0.05f, 0.7f});
    slot->blocked = closed->gameObject();
    eng::GameObject* cardGo = eng::ui::CreateUIObject("SlotCard", slotGo->transform());
    Place(cardGo, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kSlotW - 8, kSlotH - 8});
    // Fully transparent, this image is there to give the pointer something to hit across the whole
    // card.
    cardGo->AddComponent<eng::ui::Image>()->color = {0, 0, 0, 0};
    slot->card = MakeCard(cardGo, {kSlotW - 8, kSlotH - 8}, false);
    auto* dragCard = cardGo->AddComponent<DragOnDropShop>();
    dragCard->rectTransform = cardGo->GetComponent<eng::ui::RectTransform>();
    dragCard->slotRect = frame->GetComponent<eng::ui::RectTransform>();
    dragCard->scaleFactor = tuning.scaleFactor;
    // The lower end goes into x and the upper into y, the order that the clamp in OnDrag expects.
    dragCard->positionMaxMinX = {tuning.positionMaxMinX[0], tuning.positionMaxMinX[1]};
    dragCard->positionMaxMinY = {tuning.positionMaxMinY[0], tuning.positionMaxMinY[1]};
    dragCard->antSlotManager = slot;
    dragCard->shopDragManager = drag;
    dragCard->container = cardGo;
    // The card's resting place is its slot's centre. Giving it up front means OnBeginDrag does not
    // have to record it, and Rest can put the card back before any drag has happened.
    dragCard->slotPosition = {0, 0};
    dragCard->hasSlotPosition = true;
    // A child of the card, so it moves and hides together with it.
    eng::ui::Image* del = Box(cardGo->transform(), "Delete", {1, 1}, {-10, -10}, {22, 22}, {0.8f, 0.2f, 0.15f, 1});
    del->sprite = "DeleteIcon";
    del->gameObject()->AddComponent<SlotDeleteButton>()->slot = slot;
    dragCard->cancleButton = del->gameObject();
    cardGo->SetActive(false);
    // These lists grow together, once per slot, so one index means the same slot in each.
    // NearestSlot relies on this when it pairs managers with rectangles.
    shop->slotCarts.push_back(slot);
    drag->antSlotManagers.push_back(slot);
    drag->antSlotManagerRectTransform.push_back(frame->GetComponent<eng::ui::RectTransform>());
    out.slotCards.push_back(dragCard);
    out.deleteButtons.push_back(del->gameObject());
    // Comes last, when the slot's frame, cover and card have all been assigned.
    slot->SetOpen(false);
  }
  // The paid-in bars of the head ant and the queue's texts.
  const float barY = 8 + kSlotH + 12;
  // The bars take the left half of the row: for 6 slots they are 254 wide and centred at -127. The
  // white one sits 14 higher, which leaves 4 units between them. The two count texts share the
  // right half.
  shop->redSlider = Bar(q, "RedBar", {-slotsWidth / 4, barY}, {slotsWidth / 2, 12}, {0.85f, 0.25f, 0.2f, 1});
  shop->whiteSlider = Bar(q, "WhiteBar", {-slotsWidth / 4, barY + 14}, {slotsWidth / 2, 8}, {0.95f, 0.95f, 0.9f, 1});
  shop->progressBarText = Label(q, "Progress", {0.5f, 0}, {-slotsWidth / 4, barY + 32}, {240, 20}, 15);
  shop->antInQueueCountText = Label(q, "AntsInQueue", {0.5f, 0}, {slotsWidth / 4 - 60, barY + 8}, {120, 20}, 15);
  shop->foodInQueueCountText = Label(q, "FoodInQueue", {0.5f, 0}, {slotsWidth / 4 + 60, barY + 8}, {120, 20}, 15);
  // This column stands to the right of the last slot. Even with the 12 slots that Check permits it
  // ends at 512 + 60 + 40 = 612, inside the canvas half-width of 640.
  shop->antInQueueTextButton = Label(q, "QueueButtonText", {0.5f, 0}, {slotsWidth / 2 + 60, 8 + kSlotH / 2}, {80, 20}, 16);
  shop->buutonShopSlider = Bar(q, "ButtonBar", {slotsWidth / 2 + 60, 8 + kSlotH / 2 - 20}, {70, 8}, {0.95f, 0.95f, 0.9f, 1});
  shop->shopButtontext = Label(q, "ShopButtonText", {0.5f, 0}, {slotsWidth / 2 + 60, 8 + kSlotH / 2 + 20}, {80, 20}, 14);

  // The shop cards along the bottom.
  eng::GameObject* bar = eng::ui::CreateUIObject("ShopCards", root);
  // The same sum as for the slots: 8 cards give 8 * 92 - 8 = 728, with centres from -322 to 322.
  const float cardsWidth = static_cast<float>(tuning.shopCardCount) * (kCardW + kGap) - kGap;
  Place(bar, {0.5f, 0}, {0.5f, 0}, {0, 0}, {cardsWidth + 2 * kGap, kCardH + 2 * kGap});
  bar->AddComponent<eng::ui::Image>()->color = {0.12f, 0.09f, 0.06f, 0.85f};
  for (int i = 0; i < tuning.shopCardCount; ++i) {
    eng::GameObject* go = eng::ui::CreateUIObject("ShopCard" + std::to_string(i), bar->transform());
    const float x = -cardsWidth / 2 + kCardW / 2 + static_cast<float>(i) * (kCardW + kGap);
    Place(go, {0.5f, 0}, {0.5f, 0.5f}, {x, kGap + kCardH / 2}, {kCardW, kCardH});
    // Invisible, but needed to catch presses, because the face's own images ignore the pointer.
    go->AddComponent<eng::ui::Image>()->color = {0, 0, 0, 0};
    CardInGamePanels* card = MakeCard(go, {kCardW, kCardH}, true);
    auto* button = go->AddComponent<AntButtonManager>();
    button->shopManager = shop;
    button->card = card;
    button->timeToPress = tuning.timeToPress;
    button->pressCooldown = tuning.pressCooldown;
    // Cards and buttons are pushed in the same pass, so shop->cards[i] belongs to out.buttons[i].
    shop->cards.push_back(card);
    out.buttons.push_back(button);
    go->SetActive(false);
  }
  // Created after the cards, so it is a later sibling and lies over the whole row when switched
  // on.
  eng::ui::Image* blocked = Box(bar->transform(), "ProductionOff", {0.5f, 0.5f}, {0, 0}, {cardsWidth + 2 * kGap, kCardH + kGap},
                                {0.05f, 0.05f, 0.05f, 0.6f});
  shop->blocked = blocked->gameObject();
  blocked->gameObject()->SetActive(false);

  // The counters panel, top left.
  eng::GameObject* panelGo = eng::ui::CreateUIObject("AntCountersPanel", root);
  const float lineH = 22;
  // One extra line is counted for the total at the top. With 12 lines the height is 22 * 13 + 8 =
  // 294.
  Place(panelGo, {0, 1}, {0, 1}, {10, -10}, {210, lineH * static_cast<float>(tuning.counterLines + 1) + 8});
  panelGo->AddComponent<eng::ui::Image>()->color = {0.1f, 0.08f, 0.06f, 0.7f};
  auto* counters = panelGo->AddComponent<AntCountersPanel>();
  out.counters = counters;
  counters->managerReqest = hub;
  counters->totalAntText = Label(panelGo->transform(), "Total", {0, 1}, {80, -14}, {150, lineH}, 16);
  counters->totalAntText->setText("<sprite=\"AntBig\" index=0> 0");
  for (int i = 0; i < tuning.counterLines; ++i) {
    AntCountersPanel::Line line;
    eng::GameObject* row = eng::ui::CreateUIObject("Line" + std::to_string(i), panelGo->transform());
    // Row i starts at -22 * (i + 1) - 4, so the first is at -26, just under the total, and the
    // twelfth ends at -290, 4 units above the panel's bottom.
    Place(row, {0, 1}, {0, 1}, {4, -lineH * static_cast<float>(i + 1) - 4}, {202, lineH});
    line.line = row;
    line.icon = Box(row->transform(), "Icon", {0, 0.5f}, {11, 0}, {18, 18}, {1, 1, 1, 1});
    line.nameLine = Label(row->transform(), "Name", {0, 0.5f}, {70, 0}, {96, lineH}, 13);
    line.count = Label(row->transform(), "Count", {0, 0.5f}, {136, 0}, {36, lineH}, 14);
    eng::ui::Text* slash = Label(row->transform(), "Slash", {0, 0.5f}, {160, 0}, {12, lineH}, 14);
    slash->setText("/");
    // The slash and the limit are separate objects from the count, so they can be switched off
    // while the count stays visible.
    line.limitFirstElement = slash->gameObject();
    line.limitText = Label(row->transform(), "Limit", {0, 0.5f}, {184, 0}, {36, lineH}, 14);
    line.limitSecondElement = line.limitText->gameObject();
    row->SetActive(false);
    counters->lines.push_back(line);
  }
  shop->antCountersPanel = counters;
  return out;
}

}  // namespace game
