#pragma once
// Whether the interface, as the marked layout updates left it, is what a full
// layout from scratch gives: every rectangle's fields, size and Transform are
// taken before and after CanvasSystem::FullLayout and compared. A change that
// reached the interface without marking it shows up as a rectangle the full
// layout moves or resizes.
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/UI.h"

namespace uicheck {

struct RectState {
  const eng::ui::RectTransform* rect;
  std::string name;
  float values[16];
};

inline std::vector<RectState> TakeRects(eng::Engine& engine) {
  std::vector<RectState> out;
  for (auto& go : engine.objects()) {
    if (!go || go->destroyRequested()) continue;
    auto* rt = go->GetComponent<eng::ui::RectTransform>();
    if (!rt) continue;
    eng::Rect r = rt->rect();
    eng::Vector2 ap = rt->anchoredPosition(), sd = rt->sizeDelta(), a0 = rt->anchorMin(), a1 = rt->anchorMax();
    eng::Vector3 lp = go->transform()->localPosition(), ls = go->transform()->localScale();
    out.push_back({rt, go->name(), {r.x, r.y, r.width, r.height, ap.x, ap.y, sd.x, sd.y, a0.x, a0.y, a1.x, a1.y,
                                    lp.x, lp.y, ls.x, ls.y}});
  }
  return out;
}

// Empty when the full layout changes nothing; else the first rectangles it changed.
inline std::string FullLayoutChanges(eng::Engine& engine) {
  auto before = TakeRects(engine);
  engine.system<eng::ui::CanvasSystem>().FullLayout();
  auto after = TakeRects(engine);
  std::ostringstream why;
  int shown = 0;
  if (before.size() != after.size()) return "the number of rectangles changed";
  for (std::size_t i = 0; i < before.size() && shown < 5; ++i)
    for (int k = 0; k < 16; ++k) {
      float a = before[i].values[k], b = after[i].values[k];
      float d = a > b ? a - b : b - a;
      if (d > 1e-3f) {
        why << before[i].name << " value " << k << ": " << a << " then " << b << "; ";
        ++shown;
        break;
      }
    }
  return why.str();
}

}  // namespace uicheck
