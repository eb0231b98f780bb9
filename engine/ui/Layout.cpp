/*
 * Sizes and places interface objects from what their components report, one axis at a time. A
 * rebuild gathers widths from the leaves up and applies them from the root down, then does the
 * same for heights, so a height can be worked out from a width that is already set. The groups
 * keep their children and per-axis totals from the gathering step and read them back when placing,
 * so placing without gathering first would use old data. Each controller also condenses its inputs
 * into a signature, and a difference from the stored one means its layout has to run again.
 */
#include "engine/ui/Layout.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/CanvasSystem.h"

namespace eng::ui {
namespace {

// A component waiting to be destroyed counts as gone even while its object still lists it. Null is
// accepted and is not live.
bool IsLive(const Component* c) {
  if (!c || c->destroyRequested()) return false;
  return c->isActiveAndEnabled();
}

// Finds the components that implement an interface by casting each one across to T, in the
// object's component order. Liveness is asked of the component itself because the layout
// interfaces carry no such state. The pointers are not owned, and a null object gives an empty
// list.
template <class T>
std::vector<T*> LiveComponents(const GameObject* go) {
  std::vector<T*> out;
  if (!go) return out;
  for (auto& c : go->components())
    if (auto* t = dynamic_cast<T*>(c.get()))
      if (IsLive(c.get())) out.push_back(t);
  return out;
}

// Picks one value among the elements on an object: the highest priority wins, and the larger value
// wins a tie. With 50 and 80 at priority 0 the result is 80; an element at priority 1 reporting 30
// makes it 30, but one reporting -1 leaves it at 80.
template <class F>
float GetLayoutProperty(const RectTransform* rect, F&& property, float defaultValue) {
  if (!rect) return 0;
  float value = defaultValue;
  int maxPriority = INT_MIN;
  for (ILayoutElement* e : LiveComponents<ILayoutElement>(rect->gameObject())) {
    int priority = e->GetLayoutPriority();
    if (priority < maxPriority) continue;
    float prop = property(e);
    // This test must come before maxPriority is raised, or an element without an opinion would
    // hide the lower priorities that have one.
    if (prop < 0) continue;
    if (priority > maxPriority) {
      value = prop;
      maxPriority = priority;
    } else if (prop > value) {
      value = prop;
    }
  }
  return value;
}

// Returns null for a child that takes no part in layout; both recursive passes and CurrentChildren
// accept that as "skip". The transform itself must not be null.
RectTransform* ChildRect(const Transform* t) {
  GameObject* go = t->gameObject();
  if (!go->activeInHierarchy() || go->destroyRequested()) return nullptr;
  return go->GetComponent<RectTransform>();
}

// Sizes from the leaves up: children before their parents.
void PerformLayoutCalculation(RectTransform* rect, bool horizontal) {
  if (!rect) return;
  auto elements = LiveComponents<ILayoutElement>(rect->gameObject());
  bool hasGroup = !LiveComponents<ILayoutGroup>(rect->gameObject()).empty();
  // Without elements or a group here, nothing below can matter to this layout.
  if (elements.empty() && !hasGroup) return;
  auto kids = rect->transform()->children();
  // A group builds its totals from its children's values, so those must be up to date before the
  // elements here are calculated.
  for (Transform* ch : kids) PerformLayoutCalculation(ChildRect(ch), horizontal);
  for (ILayoutElement* e : elements) {
    if (horizontal)
      e->CalculateLayoutInputHorizontal();
    else
      e->CalculateLayoutInputVertical();
  }
}

// Sizes and places from the root down; an object sizes itself before it
// places its children.
void PerformLayoutControl(RectTransform* rect, bool horizontal) {
  if (!rect) return;
  auto controllers = LiveComponents<ILayoutController>(rect->gameObject());
  // The descent ends at an object without a controller, so a group below a plain object is not
  // reached from here.
  if (controllers.empty()) return;
  auto run = [&](ILayoutController* c) {
    if (horizontal)
      c->SetLayoutHorizontal();
    else
      c->SetLayoutVertical();
  };
  // A self controller changes this object's rect, which a group on the same object then reads as
  // the room for its children. The opposite tests in the two loops make each controller run
  // exactly once.
  for (auto* c : controllers)
    if (dynamic_cast<ILayoutSelfController*>(c)) run(c);
  for (auto* c : controllers)
    if (!dynamic_cast<ILayoutSelfController*>(c)) run(c);
  auto kids = rect->transform()->children();
  for (Transform* ch : kids) PerformLayoutControl(ChildRect(ch), horizontal);
}

}  // namespace

// --- LayoutUtility -------------------------------------------------------------

namespace LayoutUtility {
float GetMinSize(const RectTransform* rect, int axis) {
  return GetLayoutProperty(rect, [axis](ILayoutElement* e) { return e->GetLayoutMin(axis); }, 0);
}
float GetPreferredSize(const RectTransform* rect, int axis) {
  float pref = GetLayoutProperty(rect, [axis](ILayoutElement* e) { return e->GetLayoutPreferred(axis); }, 0);
  // A minimum of 120 with a preferred size of 80 is reported as 120. The groups rely on this order
  // when they interpolate between the two.
  return std::max(GetMinSize(rect, axis), pref);
}
float GetFlexibleSize(const RectTransform* rect, int axis) {
  return GetLayoutProperty(rect, [axis](ILayoutElement* e) { return e->GetLayoutFlexible(axis); }, 0);
}
}  // namespace LayoutUtility

// --- LayoutRebuilder -------------------------------------------------------------

namespace LayoutRebuilder {
// The four steps must stay in this order: a flexible grid, for one, counts its rows from the width
// that the second step has set. No signature is stored here.
void ForceRebuildLayoutImmediate(RectTransform* rect) {
  if (!rect) return;
  PerformLayoutCalculation(rect, true);
  PerformLayoutControl(rect, true);
  PerformLayoutCalculation(rect, false);
  PerformLayoutControl(rect, false);
}
void MarkLayoutForRebuild(RectTransform* rect) { CanvasSystem::current().MarkLayoutForRebuild(rect); }
}  // namespace LayoutRebuilder

// --- LayoutControllerBase ------------------------------------------------------------

LayoutControllerBase::LayoutControllerBase() { CanvasSystem::current().RegisterLayoutController(this); }

void LayoutControllerBase::Awake() { EnsureRectTransform(gameObject()); }

RectTransform* LayoutControllerBase::rectTransform() { return EnsureRectTransform(gameObject()); }
// The const form only looks the component up and may give null, which is why the Signature methods
// check for it.
const RectTransform* LayoutControllerBase::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

// Until the first call NeedsRebuild is true. Call it once the layout has run: the signature
// includes the object's own size, so one taken earlier would stop matching as soon as the layout
// changed that size.
void LayoutControllerBase::StoreSignature() {
  signature_ = Signature();
  hasSignature_ = true;
}

// --- LayoutGroup ---------------------------------------------------------------------

std::vector<RectTransform*> LayoutGroup::CurrentChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* ch : transform()->children()) {
    RectTransform* rt = ChildRect(ch);
    if (!rt) continue;
    bool ignore = false;
    // One live component asking to be ignored is enough to leave the child out; a disabled one has
    // no say.
    for (ILayoutIgnorer* ig : LiveComponents<ILayoutIgnorer>(ch->gameObject()))
      if (ig->IgnoresLayout()) ignore = true;
    if (!ignore) out.push_back(rt);
  }
  return out;
}

// Later steps work from this snapshot, including the vertical ones, which do not gather again. It
// holds plain pointers, so it has to be renewed at the start of each run.
void LayoutGroup::CalculateLayoutInputHorizontal() { rectChildren_ = CurrentChildren(); }

LayoutSignature LayoutGroup::Signature() const {
  LayoutSignature s;
  const RectTransform* rt = rectTransform();
  Rect r = rt ? rt->rect() : Rect{};
  s.values = {r.width, r.height};
  AppendSettings(s.values);
  // The children are looked up afresh rather than taken from rectChildren_, so one added or hidden
  // since the last run shows up. Ids are kept in child order, so swapping two children also
  // changes the signature.
  for (RectTransform* child : CurrentChildren()) {
    s.ids.push_back(child->gameObject()->GetInstanceID());
    // A grid stops at the id. Other groups add eight values per child: two from sizeDelta and
    // three for each axis.
    if (!UsesChildSizes()) continue;
    Vector2 sd = child->sizeDelta();
    s.values.push_back(sd.x);
    s.values.push_back(sd.y);
    for (int axis = 0; axis < 2; ++axis) {
      s.values.push_back(LayoutUtility::GetMinSize(child, axis));
      s.values.push_back(LayoutUtility::GetPreferredSize(child, axis));
      s.values.push_back(LayoutUtility::GetFlexibleSize(child, axis));
    }
  }
  return s;
}

// Overrides call this first and then add their own settings. A setting that affects placement but
// is not added here or there would not make the signature differ.
void LayoutGroup::AppendSettings(std::vector<float>& out) const {
  out.push_back(static_cast<float>(padding.left));
  out.push_back(static_cast<float>(padding.right));
  out.push_back(static_cast<float>(padding.top));
  out.push_back(static_cast<float>(padding.bottom));
  out.push_back(static_cast<float>(childAlignment.get()));
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
  totalMin_[axis] = totalMin;
  totalPreferred_[axis] = totalPreferred;
  totalFlexible_[axis] = totalFlexible;
}

// Reads the anchor's number as a cell in rows of three: the remainder is the column, the quotient
// the row, and each step is worth 0.5. The value 5 gives 1.0 across and 0.5 down.
float LayoutGroup::GetAlignmentOnAxis(int axis) const {
  int a = static_cast<int>(childAlignment.get());
  return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Shares out the room left after content and padding by the alignment. With a width of 200,
// padding of 10 on each side, content of 100 and alignment 0.5, the surplus is 80 and the start is
// 10 + 40 = 50. When the content is too large the surplus is negative and shifts the start back by
// the same fraction.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) {
  float requiredSpace =
      requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  Rect r = rectTransform()->rect();
  float available = axis == 0 ? r.width : r.height;
  float surplus = available - requiredSpace;
  return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

// Keeps the child's extent by handing its sizeDelta back as the size, for children the group may
// move but not resize.
void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos) {
  if (!rect) return;
  Vector2 sd = rect->sizeDelta();
  SetChildAlongAxis(rect, axis, pos, axis == 0 ? sd.x : sd.y);
}

// Positions count from the left or top edge of the parent, so a larger vertical position is
// further down.
void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) {
  if (!rect) return;
  rect->SetInsetAndSizeFromParentEdge(axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

// --- Horizontal and vertical groups ------------------------------------------------

void HorizontalOrVerticalLayoutGroup::AppendSettings(std::vector<float>& out) const {
  LayoutGroup::AppendSettings(out);
  out.push_back(spacing);
  out.push_back(childForceExpandWidth ? 1.0f : 0.0f);
  out.push_back(childForceExpandHeight ? 1.0f : 0.0f);
  out.push_back(childControlWidth ? 1.0f : 0.0f);
  out.push_back(childControlHeight ? 1.0f : 0.0f);
}

// Both branches set all three outputs, so callers may pass uninitialised variables. A child whose
// size is not controlled counts as rigid: its current size is both minimum and preferred.
void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize,
                                                    bool childForceExpand, float& min, float& preferred,
                                                    float& flexible) const {
  if (!controlSize) {
    Vector2 sd = child->sizeDelta();
    min = axis == 0 ? sd.x : sd.y;
    preferred = min;
    flexible = 0;
  } else {
    min = LayoutUtility::GetMinSize(child, axis);
    preferred = LayoutUtility::GetPreferredSize(child, axis);
    flexible = LayoutUtility::GetFlexibleSize(child, axis);
  }
  // This also applies to children that are not resized: they get a larger cell and are aligned
  // inside it. A flexible value of 0 becomes 1, while 3 stays 3.
  if (childForceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
  float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
  bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
  // True when the axis runs across the line of children: heights in a horizontal group, widths in
  // a vertical one.
  bool alongOtherAxis = isVertical != (axis == 1);
  for (RectTransform* child : rectChildren_) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
    // Across the line the largest child decides; along it the children add up. Minimums of 30 and
    // 50 with spacing 10 and total padding 20 give 70 across and 110 along.
    if (alongOtherAxis) {
      totalMin = std::max(min + combinedPadding, totalMin);
      totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
      totalFlexible = std::max(flexible, totalFlexible);
    } else {
      totalMin += min + spacing;
      totalPreferred += preferred + spacing;
      totalFlexible += flexible;
    }
  }
  // The loop added a gap after every child, so the last one is taken off. An empty group added
  // none and must not lose one.
  if (!alongOtherAxis && !rectChildren_.empty()) {
    totalMin -= spacing;
    totalPreferred -= spacing;
  }
  totalPreferred = std::max(totalMin, totalPreferred);
  SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
  Rect r = rectTransform()->rect();
  float size = axis == 0 ? r.width : r.height;
  bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
  bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float alignmentOnAxis = GetAlignmentOnAxis(axis);
  bool alongOtherAxis = isVertical != (axis == 1);
  float combinedPadding = static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());

  if (alongOtherAxis) {
    float innerSize = size - combinedPadding;
    for (RectTransform* child : rectChildren_) {
      float min, preferred, flexible;
      GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
      // A flexible child may fill the inner space, others stop at their preferred size. With 80
      // inside, a minimum of 30 and a preferred size of 50, the result is 80 or 50. The minimum
      // wins even if it overflows, and the inner max keeps the clamp's upper bound from falling
      // below its lower one.
      float upper = flexible > 0 ? size : preferred;
      float requiredSpace = std::clamp(innerSize, min, std::max(min, upper));
      float startOffset = GetStartOffset(axis, requiredSpace);
      if (controlSize) {
        SetChildAlongAxis(child, axis, startOffset, requiredSpace);
      } else {
        Vector2 sd = child->sizeDelta();
        float offsetInCell = (requiredSpace - (axis == 0 ? sd.x : sd.y)) * alignmentOnAxis;
        SetChildAlongAxis(child, axis, startOffset + offsetInCell);
      }
    }
    return;
  }

  float pos = static_cast<float>(axis == 0 ? padding.left : padding.top);
  float itemFlexibleMultiplier = 0;
  // Space beyond the preferred total either moves the whole line by the alignment, when no child
  // is flexible, or is divided by flexible weight. A surplus of 100 over a total weight of 2 adds
  // 50 per unit. GetStartOffset adds the padding itself, so it is taken out of the total passed
  // in.
  float surplusSpace = size - totalPreferred_[axis];
  if (surplusSpace > 0) {
    if (totalFlexible_[axis] == 0)
      pos = GetStartOffset(axis, totalPreferred_[axis] - combinedPadding);
    else if (totalFlexible_[axis] > 0)
      itemFlexibleMultiplier = surplusSpace / totalFlexible_[axis];
  }
  // Says how far all children grow from minimum to preferred. With totals of 100 and 200 and a
  // size of 150 it is 0.5, so a child of 40 to 80 gets 60. Equal totals skip the division, as
  // there is nothing to interpolate.
  float minMaxLerp = 0;
  if (totalMin_[axis] != totalPreferred_[axis])
    minMaxLerp = std::clamp((size - totalMin_[axis]) / (totalPreferred_[axis] - totalMin_[axis]), 0.0f, 1.0f);
  for (RectTransform* child : rectChildren_) {
    float min, preferred, flexible;
    GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
    float childSize = min + (preferred - min) * minMaxLerp;
    childSize += flexible * itemFlexibleMultiplier;
    if (controlSize) {
      SetChildAlongAxis(child, axis, pos, childSize);
    } else {
      Vector2 sd = child->sizeDelta();
      float offsetInCell = (childSize - (axis == 0 ? sd.x : sd.y)) * alignmentOnAxis;
      SetChildAlongAxis(child, axis, pos + offsetInCell);
    }
    // Advances by the cell rather than the child's own size, so a child that is not resized still
    // keeps its full share.
    pos += childSize + spacing;
  }
}

// The base call must come first, because it fills the list that CalcAlongAxis walks.
void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, false);
}
void HorizontalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, false); }
void HorizontalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, false); }
void HorizontalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, false); }

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() { CalcAlongAxis(1, true); }
void VerticalLayoutGroup::SetLayoutHorizontal() { SetChildrenAlongAxis(0, true); }
void VerticalLayoutGroup::SetLayoutVertical() { SetChildrenAlongAxis(1, true); }

// --- Grid --------------------------------------------------------------------------

void GridLayoutGroup::AppendSettings(std::vector<float>& out) const {
  LayoutGroup::AppendSettings(out);
  out.insert(out.end(), {cellSize.x, cellSize.y, spacing.x, spacing.y, static_cast<float>(startCorner.get()),
                         static_cast<float>(startAxis.get()), static_cast<float>(constraint.get()),
                         static_cast<float>(constraintCount)});
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
  LayoutGroup::CalculateLayoutInputHorizontal();
  int count = static_cast<int>(rectChildren_.size());
  int minColumns = 0, preferredColumns = 0;
  // A count below 1 is treated as 1, which keeps the divisions by it valid.
  int cc = std::max(1, constraintCount.get());
  if (constraint == Constraint::FixedColumnCount) {
    minColumns = preferredColumns = cc;
  } else if (constraint == Constraint::FixedRowCount) {
    // The small subtraction stops rounding error from adding a column to an exact division: 6
    // children in 3 rows need 2 columns, 7 need 3.
    minColumns = preferredColumns = static_cast<int>(std::ceil(static_cast<float>(count) / cc - 0.001f));
  } else {
    // Without a constraint the grid can shrink to one column but prefers a roughly square shape:
    // 10 children ask for 4 columns.
    minColumns = 1;
    preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  }
  float h = static_cast<float>(padding.horizontal());
  // One gap is removed because none follows the last column: 3 columns of 100 with spacing 10 take
  // 320 plus padding. The flexible value of -1 means no opinion.
  SetLayoutInputForAxis(h + (cellSize.x + spacing.x) * minColumns - spacing.x,
                        h + (cellSize.x + spacing.x) * preferredColumns - spacing.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
  int count = static_cast<int>(rectChildren_.size());
  int cc = std::max(1, constraintCount.get());
  int minRows = 0;
  if (constraint == Constraint::FixedColumnCount) {
    minRows = static_cast<int>(std::ceil(static_cast<float>(count) / cc - 0.001f));
  } else if (constraint == Constraint::FixedRowCount) {
    minRows = cc;
  } else {
    // Uses the width set by the horizontal pass. One gap is added before dividing since the last
    // column needs none: a width of 320 without padding, cells of 100 and spacing 10 give 330 /
    // 110 = 3 columns, so 7 children need 3 rows.
    float width = rectTransform()->rect().width;
    int cellCountX = std::max(1, static_cast<int>(std::floor((width - padding.horizontal() + spacing.x + 0.001f) /
                                                             (cellSize.x + spacing.x))));
    minRows = static_cast<int>(std::ceil(static_cast<float>(count) / cellCountX));
  }
  float minSpace = static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * minRows - spacing.y;
  SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() { SetCellsAlongAxis(0); }
void GridLayoutGroup::SetLayoutVertical() { SetCellsAlongAxis(1); }

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
  int count = static_cast<int>(rectChildren_.size());
  if (axis == 0) {
    // Only the sizes here; positions need both axes and come with the second pass.
    for (RectTransform* child : rectChildren_) {
      child->setAnchorMin({0, 1});
      child->setAnchorMax({0, 1});
      child->setSizeDelta(cellSize);
    }
    return;
  }
  Rect r = rectTransform()->rect();
  int cc = std::max(1, constraintCount.get());
  int cellCountX = 1, cellCountY = 1;
  auto fit = [](float space, int pad, float cell, float gap) {
    if (cell + gap <= 0) return INT_MAX;
    return std::max(1, static_cast<int>(std::floor((space - pad + gap + 0.001f) / (cell + gap))));
  };
  // The constrained count is taken as given even if it does not fit, and the other is rounded up
  // from the children: 7 in 3 columns make 3 rows.
  if (constraint == Constraint::FixedColumnCount) {
    cellCountX = cc;
    if (count > cellCountX) cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
  } else if (constraint == Constraint::FixedRowCount) {
    cellCountY = cc;
    if (count > cellCountY) cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
  } else {
    cellCountX = fit(r.width, padding.horizontal(), cellSize.x, spacing.x);
    cellCountY = fit(r.height, padding.vertical(), cellSize.y, spacing.y);
  }
  // Splits the corner's number into a right-hand flag and a lower flag: UpperRight is 1 and gives
  // 1 and 0, LowerLeft is 2 and gives 0 and 1.
  int cornerX = static_cast<int>(startCorner.get()) % 2;
  int cornerY = static_cast<int>(startCorner.get()) / 2;
  int cellsPerMainAxis, actualX, actualY;
  auto ceilDiv = [](int a, int b) { return b <= 0 ? 1 : (a + b - 1) / b; };
  if (startAxis == Axis::Horizontal) {
    cellsPerMainAxis = cellCountX;
    // Counts only the columns and rows in use, so the alignment moves the occupied block and not
    // the empty cells. Two children in a row with room for five give a block of 2 by 1.
    actualX = std::clamp(cellCountX, 1, std::max(1, count));
    actualY = std::clamp(cellCountY, 1, std::max(1, ceilDiv(count, cellsPerMainAxis)));
  } else {
    cellsPerMainAxis = cellCountY;
    actualY = std::clamp(cellCountY, 1, std::max(1, count));
    actualX = std::clamp(cellCountX, 1, std::max(1, ceilDiv(count, cellsPerMainAxis)));
  }
  Vector2 required{actualX * cellSize.x + (actualX - 1) * spacing.x, actualY * cellSize.y + (actualY - 1) * spacing.y};
  Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
  for (int i = 0; i < count; ++i) {
    int px, py;
    // With three cells along the main axis, child 5 lands in column 2, row 1 when filling rows,
    // and in column 1, row 2 when filling columns.
    if (startAxis == Axis::Horizontal) {
      px = i % cellsPerMainAxis;
      py = i / cellsPerMainAxis;
    } else {
      px = i / cellsPerMainAxis;
      py = i % cellsPerMainAxis;
    }
    // Mirrors the index within the used block, so with 3 columns the first child goes to column 2
    // and filling runs leftwards.
    if (cornerX == 1) px = actualX - 1 - px;
    if (cornerY == 1) py = actualY - 1 - py;
    SetChildAlongAxis(rectChildren_[i], 0, start.x + (cellSize.x + spacing.x) * px, cellSize.x);
    SetChildAlongAxis(rectChildren_[i], 1, start.y + (cellSize.y + spacing.y) * py, cellSize.y);
  }
}

// --- ContentSizeFitter -------------------------------------------------------------

LayoutSignature ContentSizeFitter::Signature() const {
  LayoutSignature s;
  const RectTransform* rt = rectTransform();
  RectTransform* parent = rt ? rt->parentRect() : nullptr;
  // The parent's size is an input because anchors can tie this object's rect to it. Without a
  // parent rect it counts as zero.
  Rect pr = parent ? parent->rect() : Rect{};
  s.values = {static_cast<float>(horizontalFit.get()), static_cast<float>(verticalFit.get()), pr.width, pr.height};
  if (rt) {
    Rect r = rt->rect();
    s.values.insert(s.values.end(), {r.width, r.height});
    // Flexible sizes are left out because HandleSelfFitting does not use them.
    for (int axis = 0; axis < 2; ++axis) {
      s.values.push_back(LayoutUtility::GetMinSize(rt, axis));
      s.values.push_back(LayoutUtility::GetPreferredSize(rt, axis));
    }
  }
  return s;
}

// Applies the size reported by the elements on this same object, so they must have been calculated
// for this axis already. An unconstrained axis is left as it is.
void ContentSizeFitter::HandleSelfFitting(int axis) {
  FitMode fit = axis == 0 ? horizontalFit : verticalFit;
  if (fit == FitMode::Unconstrained) return;
  RectTransform* rt = rectTransform();
  float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
  rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

}  // namespace eng::ui
