#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/ui/Canvas.h"

namespace eng::ui {

void Dropdown::Set(int v, bool sendCallback) {
  if (options.empty() || v == value_) return;
  value_ = std::clamp(v, 0, static_cast<int>(options.size()) - 1);
  RefreshShownValue();
  if (sendCallback) onValueChanged.Invoke(value_);
}

void Dropdown::RefreshShownValue() {
  const OptionData* o = value_ >= 0 && value_ < static_cast<int>(options.size()) ? &options[value_] : nullptr;
  if (Text* t = captionText.get()) t->setText(o ? o->text : std::string());
  if (Image* i = captionImage.get()) i->sprite = o ? o->image : std::string();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (auto& t : texts) options.emplace_back(t);
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& data) {
  options.insert(options.end(), data.begin(), data.end());
  RefreshShownValue();
}

void Dropdown::ClearOptions() {
  options.clear();
  value_ = 0;
  RefreshShownValue();
}

void Dropdown::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerEventData::InputButton::Left) return;
  Show();
}

void Dropdown::Show() {
  if (!isActiveAndEnabled() || !IsInteractable() || IsExpanded()) return;
  Canvas* canvas = FindRootCanvas(gameObject());
  if (!canvas) return;
  RectTransform* own = rectTransform();

  // Behind the list, over everything else: a press on it only closes the list.
  GameObject* blocker = CreateUIObject("Blocker", canvas->transform());
  blocker->GetComponent<RectTransform>()->StretchToParent();
  blocker->AddComponent<Image>()->color = Color::clear();
  Ref<Dropdown> self(this);
  blocker->AddComponent<Button>()->onClick.AddListener([self] {
    if (self) self->Hide();
  });
  blocker_ = blocker;

  // The list hangs below the dropdown, as wide as it, one row per option.
  Rect ownRect = own->rect();
  float rowHeight = ownRect.height;
  GameObject* list = CreateUIObject("Dropdown List", canvas->transform());
  auto* lrt = list->GetComponent<RectTransform>();
  lrt->setPivot({0, 1});
  lrt->setSizeDelta({ownRect.width, rowHeight * static_cast<float>(options.size())});
  lrt->setPosition(own->TransformPoint({ownRect.xMin(), ownRect.yMin(), 0}));
  list->AddComponent<Image>();
  for (std::size_t i = 0; i < options.size(); ++i) {
    GameObject* item = CreateUIObject("Item " + std::to_string(i) + ": " + options[i].text, list->transform());
    auto* irt = item->GetComponent<RectTransform>();
    irt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, rowHeight * static_cast<float>(i), rowHeight);
    irt->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Left, 0, ownRect.width);
    item->AddComponent<Image>();
    int index = static_cast<int>(i);
    item->AddComponent<Button>()->onClick.AddListener([self, index] {
      if (!self) return;
      self->setValue(index);
      self->Hide();
    });
    GameObject* label = CreateUIObject("Item Label", item->transform());
    label->GetComponent<RectTransform>()->StretchToParent();
    auto* text = label->AddComponent<Text>();
    text->setText(options[i].text);
    text->raycastTarget = false;
    if (Text* caption = captionText.get()) {
      text->fontSize = caption->fontSize;
      text->color = caption->color;
    }
  }
  list_ = list;
}

void Dropdown::Hide() {
  // Hidden at once, so the same frame's next press does not meet them.
  for (GameObject* go : {list_.get(), blocker_.get()})
    if (go) {
      go->SetActive(false);
      Destroy(go);
    }
  list_.reset();
  blocker_.reset();
}

std::vector<Button*> Dropdown::itemButtons() const {
  std::vector<Button*> out;
  if (GameObject* l = list_.get())
    for (Transform* ch : l->transform()->children())
      if (auto* b = ch->gameObject()->GetComponent<Button>()) out.push_back(b);
  return out;
}

void Dropdown::OnDisable() {
  Hide();
  Selectable::OnDisable();
}

}  // namespace eng::ui
