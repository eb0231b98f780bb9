/*
 * Gives each interface test its own engine and one canvas on a 1000 x 2000 screen, then builds
 * rectangles at plain lower-left coordinates. UiTest::SetUp has to run before a builder is used,
 * because Box falls back on canvasGo when the parent is null. Tests send pointer events or step
 * frames, and the recorder behaviours append "name:event" words to a vector the test owns, so
 * several objects can share one ordered log.
 */
#pragma once
// A screen, a canvas and small builders for interface trees, shared by the
// interface tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "engine/ui/UI.h"

namespace uitest {

using namespace eng;
using namespace eng::ui;

// Records the events a behaviour hears, in order, as short words.
class EventLog : public Behaviour,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
 public:
  // Not owned: the vector must outlive the behaviour or at least its last event. Null records
  // nothing.
  std::vector<std::string>* sink = nullptr;
  void OnPointerEnter(PointerEventData&) override { Add("enter"); }
  void OnPointerExit(PointerEventData&) override { Add("exit"); }
  void OnPointerDown(PointerEventData&) override { Add("down"); }
  void OnPointerUp(PointerEventData&) override { Add("up"); }
  void OnPointerClick(PointerEventData&) override { Add("click"); }

 private:
  void Add(const std::string& what) {
    if (sink) sink->push_back(gameObject()->name() + ":" + what);
  }
};

class DragLog : public Behaviour, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  std::vector<std::string>* sink = nullptr;
  // One entry for each "drag" word, kept even when sink is null.
  std::vector<Vector2> deltas;
  void OnBeginDrag(PointerEventData&) override { Add("begin"); }
  void OnDrag(PointerEventData& e) override {
    Add("drag");
    deltas.push_back(e.delta);
  }
  void OnEndDrag(PointerEventData&) override { Add("end"); }

 private:
  void Add(const std::string& what) {
    if (sink) sink->push_back(gameObject()->name() + ":" + what);
  }
};

class UiTest : public ::testing::Test {
 protected:
  Engine engine;
  GameObject* canvasGo = nullptr;
  Canvas* canvas = nullptr;

  void SetUp() override {
    Log::SetEcho(false);
    CanvasSystem::current().SetScreenSize({1000, 2000});
    canvasGo = CreateUIObject("Canvas");
    canvas = canvasGo->AddComponent<Canvas>();
  }

  static CanvasSystem& canvases() { return CanvasSystem::current(); }
  static EventSystem& events() { return EventSystem::current(); }

  // An object whose lower-left corner sits at (x, y) on the canvas (its
  // parent's lower-left anchored), w x h in size.
  GameObject* Box(const std::string& name, Transform* parent, float x, float y, float w, float h) {
    GameObject* go = CreateUIObject(name, parent ? parent : canvasGo->transform());
    auto* rt = go->GetComponent<RectTransform>();
    // With both anchors on one point sizeDelta is the size itself, and with the pivot at zero
    // anchoredPosition places the lower-left corner.
    rt->setAnchorMin({0, 0});
    rt->setAnchorMax({0, 0});
    rt->setPivot({0, 0});
    rt->setSizeDelta({w, h});
    rt->setAnchoredPosition({x, y});
    return go;
  }
  Image* ImageBox(const std::string& name, Transform* parent, float x, float y, float w, float h) {
    return Box(name, parent, x, y, w, h)->AddComponent<Image>();
  }
  Button* ButtonBox(const std::string& name, Transform* parent, float x, float y, float w, float h) {
    GameObject* go = Box(name, parent, x, y, w, h);
    // The image gives raycasts something to hit and the button a graphic to tint.
    go->AddComponent<Image>();
    return go->AddComponent<Button>();
  }
  void Frame(float dt = 1 / 60.f) { engine.Step(dt); }
};

// Compares each component within eps, since layouts that divide space give values such as 133.33;
// a failure prints both rectangles.
inline ::testing::AssertionResult RectNear(const Rect& a, const Rect& b, float eps = 1e-3f) {
  if (std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.width - b.width) <= eps &&
      std::fabs(a.height - b.height) <= eps)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.width << ", " << a.height
                                       << ") vs (" << b.x << ", " << b.y << ", " << b.width << ", " << b.height << ")";
}

}  // namespace uitest
