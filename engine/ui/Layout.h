#pragma once
// Automatic layout: elements report minimum, preferred and flexible sizes,
// groups place their children from those, a content size fitter sizes an
// object to its own preferred size.
//
// Layout runs in two passes, widths first, then heights (so a height may
// depend on a width): sizes are gathered from the leaves up, then set from the
// root down. The canvas system re-runs a layout when anything it depends on
// changed (children added, removed, reordered, shown or hidden, their sizes
// or layout values, the group's settings or its own size); moving a child by
// hand, as a drag does, is not such a change. ForceRebuildLayoutImmediate runs
// one at once.
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/LayoutField.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

namespace eng::ui {

// axis 0 is the width, 1 the height. A value below 0 means "no opinion".
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  virtual void CalculateLayoutInputHorizontal() {}
  virtual void CalculateLayoutInputVertical() {}
  virtual float GetLayoutMin(int axis) const = 0;
  virtual float GetLayoutPreferred(int axis) const = 0;
  virtual float GetLayoutFlexible(int axis) const = 0;
  // Among the elements on one object the highest priority with an opinion wins.
  virtual int GetLayoutPriority() const { return 0; }
};

class ILayoutController {
 public:
  virtual ~ILayoutController() = default;
  virtual void SetLayoutHorizontal() = 0;
  virtual void SetLayoutVertical() = 0;
};
// Places its children.
class ILayoutGroup : public ILayoutController {};
// Sizes its own object; runs before the groups on the same object.
class ILayoutSelfController : public ILayoutController {};

class ILayoutIgnorer {
 public:
  virtual ~ILayoutIgnorer() = default;
  virtual bool IgnoresLayout() const = 0;
};

namespace LayoutUtility {
float GetMinSize(const RectTransform* rect, int axis);
float GetPreferredSize(const RectTransform* rect, int axis);  // never below the minimum
float GetFlexibleSize(const RectTransform* rect, int axis);
inline float GetMinWidth(const RectTransform* r) { return GetMinSize(r, 0); }
inline float GetMinHeight(const RectTransform* r) { return GetMinSize(r, 1); }
inline float GetPreferredWidth(const RectTransform* r) { return GetPreferredSize(r, 0); }
inline float GetPreferredHeight(const RectTransform* r) { return GetPreferredSize(r, 1); }
inline float GetFlexibleWidth(const RectTransform* r) { return GetFlexibleSize(r, 0); }
inline float GetFlexibleHeight(const RectTransform* r) { return GetFlexibleSize(r, 1); }
}  // namespace LayoutUtility

namespace LayoutRebuilder {
// Runs the layout of rect and everything below it now.
void ForceRebuildLayoutImmediate(RectTransform* rect);
// Asks for the layout that rect takes part in to run at the next update.
void MarkLayoutForRebuild(RectTransform* rect);
}  // namespace LayoutRebuilder

// Overrides the sizes an object reports, or takes it out of its group.
class LayoutElement : public Behaviour, public ILayoutElement, public ILayoutIgnorer {
 public:
  LayoutField<bool> ignoreLayout{this, false};
  LayoutField<float> minWidth{this, -1.0f}, minHeight{this, -1.0f};
  LayoutField<float> preferredWidth{this, -1.0f}, preferredHeight{this, -1.0f};
  LayoutField<float> flexibleWidth{this, -1.0f}, flexibleHeight{this, -1.0f};
  LayoutField<int> layoutPriority{this, 1};

  float GetLayoutMin(int axis) const override { return axis == 0 ? minWidth : minHeight; }
  float GetLayoutPreferred(int axis) const override { return axis == 0 ? preferredWidth : preferredHeight; }
  float GetLayoutFlexible(int axis) const override { return axis == 0 ? flexibleWidth : flexibleHeight; }
  int GetLayoutPriority() const override { return layoutPriority; }
  bool IgnoresLayout() const override { return ignoreLayout; }
};

// What a layout controller depended on when it last ran.
struct LayoutSignature {
  std::vector<int64_t> ids;
  std::vector<float> values;
  bool operator==(const LayoutSignature&) const = default;
};

// Shared by the layout groups and the content size fitter: the canvas system
// asks each whether it must run again.
class LayoutControllerBase : public Behaviour {
 public:
  LayoutControllerBase();
  RectTransform* rectTransform();
  const RectTransform* rectTransform() const;
  bool NeedsRebuild() const { return !hasSignature_ || Signature() != signature_; }
  void StoreSignature();

 protected:
  virtual LayoutSignature Signature() const = 0;
  void Awake() override;

 private:
  LayoutSignature signature_;
  bool hasSignature_ = false;
};

class LayoutGroup : public LayoutControllerBase, public ILayoutElement, public ILayoutGroup {
 public:
  LayoutField<RectOffset> padding{this, RectOffset{}};
  LayoutField<TextAnchor> childAlignment{this, TextAnchor::UpperLeft};

  // Gathers the children the group places: active, with a RectTransform, not ignoring layout.
  void CalculateLayoutInputHorizontal() override;
  float GetLayoutMin(int axis) const override { return totalMin_[axis]; }
  float GetLayoutPreferred(int axis) const override { return totalPreferred_[axis]; }
  float GetLayoutFlexible(int axis) const override { return totalFlexible_[axis]; }

  const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

 protected:
  LayoutSignature Signature() const override;
  virtual void AppendSettings(std::vector<float>& out) const;
  // Whether the children's own sizes feed the layout (a grid ignores them).
  virtual bool UsesChildSizes() const { return true; }
  std::vector<RectTransform*> CurrentChildren() const;

  void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
  float GetStartOffset(int axis, float requiredSpaceWithoutPadding);
  float GetAlignmentOnAxis(int axis) const;
  void SetChildAlongAxis(RectTransform* rect, int axis, float pos);
  void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size);

  std::vector<RectTransform*> rectChildren_;
  float totalMin_[2] = {0, 0};
  float totalPreferred_[2] = {0, 0};
  float totalFlexible_[2] = {0, 0};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  LayoutField<float> spacing{this, 0.0f};
  LayoutField<bool> childForceExpandWidth{this, true};
  LayoutField<bool> childForceExpandHeight{this, true};
  LayoutField<bool> childControlWidth{this, true};
  LayoutField<bool> childControlHeight{this, true};

 protected:
  void AppendSettings(std::vector<float>& out) const override;
  void CalcAlongAxis(int axis, bool isVertical);
  void SetChildrenAlongAxis(int axis, bool isVertical);

 private:
  void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool childForceExpand, float& min,
                     float& preferred, float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
 public:
  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;
};

class GridLayoutGroup : public LayoutGroup {
 public:
  enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
  enum class Axis { Horizontal, Vertical };
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

  LayoutField<Vector2> cellSize{this, Vector2{100, 100}};
  LayoutField<Vector2> spacing{this, Vector2{0, 0}};
  LayoutField<Corner> startCorner{this, Corner::UpperLeft};
  LayoutField<Axis> startAxis{this, Axis::Horizontal};
  LayoutField<Constraint> constraint{this, Constraint::Flexible};
  LayoutField<int> constraintCount{this, 2};

  void CalculateLayoutInputHorizontal() override;
  void CalculateLayoutInputVertical() override;
  void SetLayoutHorizontal() override;
  void SetLayoutVertical() override;

 protected:
  void AppendSettings(std::vector<float>& out) const override;
  bool UsesChildSizes() const override { return false; }

 private:
  void SetCellsAlongAxis(int axis);
};

class ContentSizeFitter : public LayoutControllerBase, public ILayoutSelfController {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  LayoutField<FitMode> horizontalFit{this, FitMode::Unconstrained};
  LayoutField<FitMode> verticalFit{this, FitMode::Unconstrained};

  void SetLayoutHorizontal() override { HandleSelfFitting(0); }
  void SetLayoutVertical() override { HandleSelfFitting(1); }

 protected:
  LayoutSignature Signature() const override;

 private:
  void HandleSelfFitting(int axis);
};

}  // namespace eng::ui
