#pragma once
// The look the scenes' own panels share: one palette, and the filled bar a
// progress display is drawn with.
#include "engine/core/GameObject.h"
#include "engine/ui/UI.h"

namespace game::scenewidgets {

inline const eng::Color kInk{0.12f, 0.09f, 0.06f, 1};
inline const eng::Color kPaper{0.93f, 0.86f, 0.70f, 1};
inline const eng::Color kMark{0.95f, 0.25f, 0.15f, 1};

// `bar` as a read-only bar from 0 to `max`, filled from the left in `fill`.
inline eng::ui::Slider* ProgressBar(eng::GameObject* bar, eng::Color fill, float max) {
  eng::GameObject* fillGo = eng::ui::CreateUIObject("Fill", bar->transform());
  auto* fillRt = fillGo->GetComponent<eng::ui::RectTransform>();
  fillRt->setAnchorMin({0, 0});
  fillRt->setAnchorMax({0, 1});
  fillRt->setSizeDelta({0, 0});
  fillGo->AddComponent<eng::ui::Image>()->color = fill;
  auto* slider = bar->AddComponent<eng::ui::Slider>();
  slider->fillRect = fillRt;
  slider->setMinValue(0);
  slider->setMaxValue(max);
  slider->SetValueWithoutNotify(0);
  slider->setInteractable(false);
  return slider;
}

}  // namespace game::scenewidgets
