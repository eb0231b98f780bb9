#pragma once
// The interface's part of the engine: the screen size, the lists of canvases
// and layouts, the layout update each frame, and the draw list the front end
// reads. Lookups the front end can plug in (sprite sizes, text measuring) live
// here too, so the model needs no assets.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/LayoutField.h"
#include "engine/ui/Rect.h"

namespace eng::ui {

class Canvas;
class Graphic;
class LayoutControllerBase;
class RectTransform;
class Selectable;
class Text;

// One graphic to draw, in draw order (later items on top). The front end
// reads the graphic's own fields for the rest: an Image's sprite, type, fill
// (method, amount, origin, direction) and GetDrawRect(); a RawImage's texture
// and uvRect; a Text's runs(), alignment, font and enableWordWrapping. The
// corners and the clip rectangle are in screen pixels, origin lower-left.
struct DrawItem {
  Graphic* graphic = nullptr;  // Image, RawImage or Text: the front end reads its fields
  Canvas* canvas = nullptr;    // the root canvas it belongs to
  Vector3 corners[4];          // screen pixels: lower-left, upper-left, upper-right, lower-right
  Color color;                 // colour x tint x canvas-group alpha
  bool clipped = false;        // a mask above clips it to clipRect (screen pixels)
  Rect clipRect;
};

class CanvasSystem : public EngineSystem {
 public:
  static CanvasSystem& current();

  // The screen in pixels; canvases cover it.
  Vector2 screenSize() const { return screenSize_; }
  void SetScreenSize(Vector2 size);

  // Sprite sizes in pixels by name (zero when unknown): preferred sizes and
  // preserveAspect use them.
  LayoutLookup<Vector2(const std::string&)> spriteSizeLookup;
  Vector2 SpriteSize(const std::string& name) const;

  // Measures a text's parsed runs, wrapped at maxWidth when that is above 0.
  // Without one, a headless estimate: half the font size per character, a
  // sprite as wide as its size, lines as tall as their largest size.
  LayoutLookup<Vector2(const Text&, float maxWidth)> textMeasurer;
  Vector2 MeasureText(const Text& text, float maxWidth) const;

  // Runs the layouts that changes marked since the last update, and nothing
  // when nothing was marked. Runs each frame after LateUpdate and before
  // input is dispatched. A change of a rectangle's size, anchors or pivot, of
  // a text, a layout setting, an object's activity, parent, children or
  // components, or of a canvas's scale marks what it affects.
  void UpdateLayouts();
  void MarkLayoutForRebuild(RectTransform* rect);
  // Every layout of every canvas and every Transform, from scratch: what the
  // marked update must always agree with.
  void FullLayout();

  // Counts of the work done by layout updates, so tests and benchmarks can
  // see that an unchanged interface costs nothing.
  struct Stats {
    std::uint64_t rebuilds = 0;  // layouts run
    std::uint64_t syncs = 0;     // branches whose Transforms were written
  };
  const Stats& stats() const { return stats_; }
  bool HasMarks() const { return !marked_.empty() || !syncRoots_.empty(); }

  // Moves on with every change to any rectangle's geometry or to the
  // interface's hierarchy; rectangles, root canvases and scale factors keep
  // what they computed while it stays the same.
  std::uint64_t geometryEpoch() const { return geometryEpoch_; }
  void GeometryChanged() { ++geometryEpoch_; }

  // Enabled root canvases of active objects, in draw order.
  std::vector<Canvas*> RootCanvases() const;
  // Every graphic to draw, back to front.
  std::vector<DrawItem> BuildDrawList() const;
  // The same graphics without geometry, back to front.
  std::vector<Graphic*> GraphicsInDrawOrder() const;

  void OnLateUpdate() override;
  void OnCreated(Engine& engine) override;
  void OnHierarchyChanged(GameObject* go) override;

  // A layout input of a component changed (LayoutField).
  void InputChanged(Component* owner);
  // Every layout may need to run again (a front-end look-up changed).
  void MarkEverything();

  void RegisterCanvas(Canvas* c);
  void RegisterLayoutController(LayoutControllerBase* c);
  void RegisterSelectable(Selectable* s);

 private:
  Vector2 screenSize_{1080, 1920};
  std::vector<Ref<Canvas>> canvases_;
  std::vector<Ref<LayoutControllerBase>> layouts_;
  std::vector<Ref<Selectable>> selectables_;
  void Mark(RectTransform* rect);
  std::vector<Ref<RectTransform>> marked_;
  std::vector<Ref<RectTransform>> syncRoots_;  // branches moved under another parent
  bool updating_ = false;
  std::uint64_t geometryEpoch_ = 1;
  Stats stats_;
};

}  // namespace eng::ui
