/*
 * Builds a screen canvas with two buttons in its top right corner and the room panel's view, then
 * keeps the speed-up label current. Create makes and wires everything in one call. After that a
 * press runs a button's callback, which tests that its target still exists before calling it, and
 * Update reads the speed-up control's state back into the label.
 */
#include "game/UserInput/LevelControls.h"

#include "engine/ui/UI.h"
#include "game/UserInput/RoomPanel.h"
#include "game/UserInput/RoomPanelView.h"
#include "game/UserInput/SpeedUpButton.h"

namespace game {

namespace {

constexpr float kWidth = 150, kHeight = 44, kGap = 12;

// Anchors and pivot all sit at the top right, so pos offsets that corner from the parent's and
// negative values move the box inward.
eng::GameObject* Box(eng::Transform* parent, const std::string& name, eng::Vector2 pos, eng::Vector2 size) {
  eng::GameObject* go = eng::ui::CreateUIObject(name, parent);
  auto* rt = go->GetComponent<eng::ui::RectTransform>();
  rt->setAnchorMin({1, 1});
  rt->setAnchorMax({1, 1});
  rt->setPivot({1, 1});
  rt->setSizeDelta(size);
  rt->setAnchoredPosition(pos);
  return go;
}

eng::ui::Text* Label(eng::GameObject* box, const std::string& text) {
  eng::GameObject* label = eng::ui::CreateUIObject("Label", box->transform());
  auto* rt = label->GetComponent<eng::ui::RectTransform>();
  rt->setAnchorMin({0, 0});
  rt->setAnchorMax({1, 1});
  // With the anchors stretched over the box, the negative delta shrinks the text area: 150 by 44
  // becomes 142 by 36.
  rt->setSizeDelta({-8, -8});
  auto* t = label->AddComponent<eng::ui::Text>();
  t->fontSize = 17;
  t->alignment = eng::ui::TextAnchor::MiddleCenter;
  t->color = {0.1f, 0.08f, 0.05f, 1};
  t->raycastTarget = false;
  t->setText(text);
  return t;
}

eng::ui::Button* MakeButton(eng::Transform* parent, const std::string& name, const std::string& text, eng::Vector2 pos,
                            eng::ui::Text** label) {
  eng::GameObject* go = Box(parent, name, pos, {kWidth, kHeight});
  go->AddComponent<eng::ui::Image>()->color = {0.93f, 0.8f, 0.45f, 1};
  auto* b = go->AddComponent<eng::ui::Button>();
  eng::ui::Text* t = Label(go, text);
  if (label) *label = t;
  return b;
}

}  // namespace

LevelControls* LevelControls::Create(ISceneController* manager, SpeedUpButton* speedUp, RoomPanel* roomPanel) {
  eng::GameObject* canvasGo = eng::ui::CreateUIObject("LevelInterfaceCanvas");
  auto* canvas = canvasGo->AddComponent<eng::ui::Canvas>();
  canvas->uiScaleMode = eng::ui::Canvas::ScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = {1280, 720};
  canvas->matchWidthOrHeight = 0.5f;
  canvas->sortingOrder = 9;
  auto* self = canvasGo->AddComponent<LevelControls>();
  self->speedUp = speedUp;
  self->roomPanel = roomPanel;
  // A null manager, or one that is not a component, leaves the link empty and the area button
  // without effect.
  if (auto* m = dynamic_cast<eng::Component*>(manager)) self->manager = Link<ISceneController>::Of(m);
  const Link<ISceneController> link = self->manager;

  eng::ui::Button* area = MakeButton(canvasGo->transform(), "AreaButton", "Surface / Nest", {-kGap, -kGap}, nullptr);
  area->onClick.AddListener([link] {
    if (ISceneController* m = link.get()) m->Buttn();
  });
  self->areaButton = area;

  eng::ui::Text* speedText = nullptr;
  // The y offset is -2 * 12 - 44 = -68; the first button ends at -56, which leaves one gap.
  eng::ui::Button* speed =
      MakeButton(canvasGo->transform(), "SpeedUpButton", "x2", {-kGap, -2 * kGap - kHeight}, &speedText);
  const eng::Ref<SpeedUpButton> speedRef = speedUp;
  speed->onClick.AddListener([speedRef] {
    if (SpeedUpButton* s = speedRef.get()) s->Click();
  });
  self->speedUpButton = speed;
  self->speedUpText = speedText;

  self->roomPanelView = RoomPanelView::Create(canvasGo->transform(), roomPanel);
  return self;
}

void LevelControls::Update() {
  if (const SpeedUpButton* s = speedUp.get(); s && speedUpText) {
    // The timer text needs both a look other than off and timerShown; the active look then puts ">
    // " in front of the whole label.
    std::string label = "x2";
    if (s->look != SpeedUpButton::Look::off && s->timerShown) label += "  " + s->timerText;
    if (s->look == SpeedUpButton::Look::active) label = "> " + label;
    if (speedUpText->text() != label) speedUpText->setText(label);
  }
}

}  // namespace game
