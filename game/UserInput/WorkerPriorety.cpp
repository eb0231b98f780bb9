/*
 * Turns the player's order of six kinds of work into weights for the colony and draws the panel
 * that edits it. positions maps a kind to its row, 0 at the top; the slider's step and the table
 * switch pick a line of shares, and Weights reads that line through positions. Edits change the
 * state, redraw the panel and then call SetPtiorety, which stores the weights, lets the builders
 * choose again and sets the blocks. During a drag only the order changes, and the weights follow
 * at its end. Restore sets the state alone, so DeriveAfterLoad has to come after it.
 */
#include "game/UserInput/WorkerPriorety.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Mathf.h"
#include "engine/json/Record.h"
#include "engine/services/Log.h"
#include "engine/ui/UI.h"
#include "game/AntScripts/BuilderBase.h"
#include "game/Common/IDeckServices.h"
#include "game/Common/RecordRead.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Sound/SFXManager.h"

namespace game {

namespace {

// Indexed by kind, in the same order in which positions is filled: ant production, build, dig,
// fill, remove, update.
constexpr const char* kRowNames[WorkerPriorety::kRows] = {"Ant production", "Building", "Digging",
                                                          "Filling",        "Demolition", "Workshop upgrades"};
// kRowsTop counts down from the panel's top edge, hence the minus.
constexpr float kPanelWidth = 330, kRowsTop = -92;

void PlaySound(const char* name) {
  if (SFXManager* s = SFXManager::Instance().get()) s->PlaySound2D(name);
}

eng::ui::RectTransform* Rect(eng::GameObject* go) { return go->GetComponent<eng::ui::RectTransform>(); }

eng::GameObject* Box(eng::Transform* parent, const std::string& name, eng::Vector2 anchor, eng::Vector2 pos,
                     eng::Vector2 size) {
  eng::GameObject* go = eng::ui::CreateUIObject(name, parent);
  auto* rt = Rect(go);
  rt->setAnchorMin(anchor);
  rt->setAnchorMax(anchor);
  // One point serves as both anchors and as pivot, so pos is the distance between like corners:
  // {1, 1} with {-10, -46} puts the box's top right corner 10 left of and 46 below the parent's.
  rt->setPivot(anchor);
  rt->setSizeDelta(size);
  rt->setAnchoredPosition(pos);
  return go;
}

eng::ui::Text* Label(eng::GameObject* box, const std::string& text, eng::ui::TextAnchor align, int size = 17) {
  eng::GameObject* label = eng::ui::CreateUIObject("Label", box->transform());
  auto* rt = Rect(label);
  rt->setAnchorMin({0, 0});
  rt->setAnchorMax({1, 1});
  // The label stretches with its box, less 16 in width and 4 in height.
  rt->setSizeDelta({-16, -4});
  auto* t = label->AddComponent<eng::ui::Text>();
  t->fontSize = size;
  t->alignment = align;
  t->color = {0.98f, 0.95f, 0.86f, 1};
  // The text takes no presses, so they reach the button or row underneath.
  t->raycastTarget = false;
  t->setText(text);
  return t;
}

eng::ui::Button* MakeButton(eng::Transform* parent, const std::string& name, const std::string& text,
                            eng::Vector2 anchor, eng::Vector2 pos, eng::Vector2 size, eng::ui::Image** image) {
  eng::GameObject* go = Box(parent, name, anchor, pos, size);
  auto* img = go->AddComponent<eng::ui::Image>();
  img->color = {0.93f, 0.8f, 0.45f, 1};
  // The image is handed out only to callers that recolour it later; the others pass null.
  if (image) *image = img;
  auto* b = go->AddComponent<eng::ui::Button>();
  eng::ui::Text* t = Label(go, text, eng::ui::TextAnchor::MiddleCenter);
  t->color = {0.1f, 0.08f, 0.05f, 1};
  return b;
}

}  // namespace

// --- the model -------------------------------------------------------------------------------------

int WorkerPriorety::Step() const {
  const int n = eng::Mathf::RoundToInt(sliderValue);
  // The shorter table sets the limit, so the step fits both and the switch can be flipped at any
  // slider value.
  const int last = static_cast<int>(std::min(tuning.matrixPlato.size(), tuning.matrixExp.size())) - 1;
  // The inner max keeps the upper bound from falling to -1 when a table is empty, as clamp needs
  // bounds in order.
  return std::clamp(n, 0, std::max(0, last));
}

const DopInerface::Matrix& WorkerPriorety::Row() const {
  // Stands in for a missing line or one without six shares, so callers may index all six entries
  // unchecked.
  static const DopInerface::Matrix none{{0, 0, 0, 0, 0, 0}};
  const auto& table = plato ? tuning.matrixPlato : tuning.matrixExp;
  const auto n = static_cast<std::size_t>(Step());
  return n < table.size() && table[n].matrix.size() == kRows ? table[n] : none;
}

std::array<int, WorkerPriorety::kRows> WorkerPriorety::Weights() const {
  const DopInerface::Matrix& r = Row();
  std::array<int, kRows> w{};
  // Goes from kind to row and from row to share, then divides by 5: a share of 40 gives a weight
  // of 8. The division is whole, so a share below 5 gives 0, which ApplyBlocking treats as
  // blocked.
  for (int k = 0; k < kRows; ++k) w[static_cast<std::size_t>(k)] = r.matrix[static_cast<std::size_t>(positions[static_cast<std::size_t>(k)])] / 5;
  return w;
}

// The reverse of positions, found by search; -1 for a row that does not exist.
int WorkerPriorety::KindAt(int position) const {
  for (int k = 0; k < kRows; ++k)
    if (positions[static_cast<std::size_t>(k)] == position) return k;
  return -1;
}

void WorkerPriorety::StoreWeights(const std::array<int, kRows>& w) {
  CellManager* cm = cellManager.get();
  if (!cm) return;
  cm->coffAntsProduction = w[antsProduction];
  cm->coffBuild = w[build];
  cm->coffDig = w[dig];
  cm->coffFill = w[fill];
  cm->coffRemove = w[remove];
  cm->coffUpdate = w[update];
}

// A weight of 0 blocks the shop or the workshop, and a higher one frees it again. The other four
// kinds have no block here. Either service may be absent.
void WorkerPriorety::ApplyBlocking(const std::array<int, kRows>& w) {
  ManagerReqest* hub = managerReqest.get();
  if (!hub) return;
  if (IShopManager* shop = hub->shopManager.get()) shop->SetBlocked(w[antsProduction] == 0);
  if (IImprovement* workshop = hub->improvement.get()) workshop->SetBlocked(w[update] == 0);
}

void WorkerPriorety::SetPtiorety() {
  for (const auto& r : rows)
    if (eng::ui::RectTransform* rt = r.get()) rt->transform()->setLocalScale({1, 1, 1});
  const std::array<int, kRows> w = Weights();
  replanned = 0;
  const CellManager* cm = cellManager.get();
  // The weights last stored in the cell manager are the yardstick, so calls that change nothing,
  // such as slider values within one step, do not send the builders to choose again.
  const bool same = cm && cm->coffAntsProduction == w[antsProduction] && cm->coffBuild == w[build] &&
                    cm->coffDig == w[dig] && cm->coffFill == w[fill] && cm->coffRemove == w[remove] &&
                    cm->coffUpdate == w[update];
  if (cm && !same) {
    // Stored first, so that the builders find the new weights when they choose below.
    StoreWeights(w);
    // A copy: a builder's new task may change the grid's lists.
    const auto builders = cm->workerList;
    for (const auto& link : builders)
      if (auto* builder = dynamic_cast<BuilderBase*>(link.get())) {
        builder->SetPriority();
        ++replanned;
      }
  }
  // Runs even when the weights are unchanged, so the blocks always match the current state.
  ApplyBlocking(w);
}

// Stores the weights and sets the blocks like SetPtiorety, but leaves the builders alone, so their
// tasks are not chosen anew.
void WorkerPriorety::DeriveAfterLoad() {
  const std::array<int, kRows> w = Weights();
  StoreWeights(w);
  ApplyBlocking(w);
}

void WorkerPriorety::NewGame() {
  const WorkerRowPositions& o = tuning.startOrder;
  // The braces follow the kinds' order, as in Restore and Create; a swapped pair would give two
  // kinds each other's rows.
  positions = {o.antsProduction, o.build, o.dig, o.fill, o.remove, o.update};
  sliderValue = tuning.sliderStart;
  plato = tuning.plato;
  // Set without notice, or the slider's listener would enter SetSlider before the layout is in
  // place.
  if (eng::ui::Slider* s = slider.get()) s->SetValueWithoutNotify(sliderValue);
  ShowSwitch();
  SetLayout();
  CheckAllActive();
  ShowPercentages();
  SetPtiorety();
}

void WorkerPriorety::SetPlato(bool val) {
  plato = val;
  ShowSwitch();
  CheckAllActive();
  ShowPercentages();
  SetPtiorety();
}

void WorkerPriorety::SetSlider(float value) {
  sliderValue = std::clamp(value, static_cast<float>(tuning.sliderMin), static_cast<float>(tuning.sliderMax));
  // Writes a clamped value back to the widget. Without notice again, since this method is itself
  // called by the slider's listener.
  if (eng::ui::Slider* s = slider.get(); s && s->value() != sliderValue) s->SetValueWithoutNotify(sliderValue);
  CheckAllActive();
  ShowPercentages();
  // Mid-drag values between steps change nothing until the step changes.
  SetPtiorety();
}

void WorkerPriorety::MoveRow(int kind, int position) {
  // An unknown kind is ignored, while a position out of range is moved to the nearest end.
  if (kind < 0 || kind >= kRows) return;
  position = std::clamp(position, 0, kRows - 1);
  const int from = positions[static_cast<std::size_t>(kind)];
  for (int& p : positions) {
    // The rows between the old and the new place shift by one to fill the gap. Moving from 1 to 4
    // sends 2, 3 and 4 to 1, 2 and 3; moving from 4 to 1 sends 1, 2 and 3 to 2, 3 and 4. The moved
    // row matches neither case and is set after the loop, so each position stays taken once.
    if (from < position && p > from && p <= position) --p;
    else if (from > position && p >= position && p < from) ++p;
  }
  positions[static_cast<std::size_t>(kind)] = position;
  SetLayout();
  CheckAllActive();
  ShowPercentages();
  SetPtiorety();
}

// --- the panel -------------------------------------------------------------------------------------

void WorkerPriorety::OpenPanel() {
  if (eng::GameObject* p = panel.get()) p->SetActive(true);
  // The widgets are redrawn from the state, and no weight is applied, since opening changes none.
  SetLayout();
  CheckAllActive();
  ShowPercentages();
}

void WorkerPriorety::ClosePanel() {
  // A row may still be enlarged if the panel closes during its drag.
  for (const auto& r : rows)
    if (eng::ui::RectTransform* rt = r.get()) rt->transform()->setLocalScale({1, 1, 1});
  if (eng::GameObject* p = panel.get()) p->SetActive(false);
}

bool WorkerPriorety::PanelOpen() const {
  const eng::GameObject* p = panel.get();
  return p && p->activeSelf();
}

void WorkerPriorety::SetLayout() {
  for (int k = 0; k < kRows; ++k) {
    eng::ui::RectTransform* rt = rows[static_cast<std::size_t>(k)].get();
    // The dragged row follows the pointer and must not be pulled back to its slot; OnEndDrag
    // clears dragged before it calls this.
    if (!rt || (dragged && dragged->kind == k)) continue;
    rt->setAnchoredPosition({0, SlotY(positions[static_cast<std::size_t>(k)])});
  }
}

void WorkerPriorety::CheckAllActive() {
  // A row counts as active when its position is below the step: a step of 3 colours positions 0, 1
  // and 2 green.
  const int n = Step();
  for (int k = 0; k < kRows; ++k)
    if (eng::ui::Image* img = rowImages[static_cast<std::size_t>(k)].get())
      img->color = n > positions[static_cast<std::size_t>(k)] ? bGreen : bBlack;
}

void WorkerPriorety::ShowPercentages() {
  const DopInerface::Matrix& r = Row();
  // The shares belong to the places, not to the kinds: text i shows the share of row i, whichever
  // kind lies there.
  for (int i = 0; i < kRows; ++i)
    if (eng::ui::Text* t = percent[static_cast<std::size_t>(i)].get()) {
      const std::string text = std::to_string(r.matrix[static_cast<std::size_t>(i)]) + "%";
      if (t->text() != text) t->setText(text);
    }
  if (eng::ui::Text* t = sliderText.get()) {
    const std::string text = "Active rows: " + std::to_string(Step());
    if (t->text() != text) t->setText(text);
  }
}

void WorkerPriorety::ShowSwitch() {
  if (eng::ui::Image* i = platButtonImage.get()) i->color = plato ? orangeButton : blackButton;
  if (eng::ui::Image* i = expButtonImage.get()) i->color = plato ? blackButton : orangeButton;
  // The two captions share one spot, so exactly one of them is shown.
  if (eng::GameObject* t = linearText.get()) t->SetActive(plato);
  if (eng::GameObject* t = expText.get()) t->SetActive(!plato);
}

void WorkerPriorety::Update() {
  // The order is worked out again only while a row is being dragged in the open panel.
  const DragonDrop* d = dragged.get();
  if (!d || !PanelOpen()) return;
  // The rows by height, highest first: a row passes another once it is
  // higher than it by less than the tolerance.
  std::array<int, kRows> panels{};
  std::array<float, kRows> y{};
  for (int k = 0; k < kRows; ++k) {
    // Turns positions round, from row to kind, so the sorting starts from the present order.
    panels[static_cast<std::size_t>(positions[static_cast<std::size_t>(k)])] = k;
    const eng::ui::RectTransform* rt = rows[static_cast<std::size_t>(k)].get();
    // A row without a widget counts as standing in its own slot.
    y[static_cast<std::size_t>(k)] = rt ? rt->anchoredPosition().y : SlotY(positions[static_cast<std::size_t>(k)]);
  }
  for (std::size_t i = 0; i < panels.size(); ++i)
    for (std::size_t j = 0; j < panels.size(); ++j)
      if (y[static_cast<std::size_t>(panels[i])] > y[static_cast<std::size_t>(panels[j])] - tuning.dropKoff)
        std::swap(panels[i], panels[j]);
  bool moved = false;
  for (int i = 0; i < kRows; ++i) {
    // After the sorting the place in the array is the new position, written back to the kind that
    // stands there.
    int& p = positions[static_cast<std::size_t>(panels[static_cast<std::size_t>(i)])];
    if (p != i) moved = true;
    p = i;
  }
  if (!moved) return;
  // The other rows step aside during the drag; the weights stay as they were until OnEndDrag calls
  // SetPtiorety.
  SetLayout();
  CheckAllActive();
  ShowPercentages();
}

// --- the record ------------------------------------------------------------------------------------

DB::WorkerPrioretyDB WorkerPriorety::Record() const {
  DB::WorkerPrioretyDB r;
  r.antsProduction = positions[antsProduction];
  r.build = positions[build];
  r.dig = positions[dig];
  r.fill = positions[fill];
  r.remove = positions[remove];
  r.update = positions[update];
  r.SliderVal = sliderValue;
  r.plato = plato;
  return r;
}

std::string WorkerPriorety::Save() { return eng::json::Write(Record(), true); }

// Checks the whole record before it touches the state, so a refused record changes nothing and err
// tells the reason. On success the panel is redrawn, but no weight is stored.
bool WorkerPriorety::Restore(const DB::WorkerPrioretyDB& r, std::string& err) {
  const std::array<int, kRows> p{r.antsProduction, r.build, r.dig, r.fill, r.remove, r.update};
  bool seen[kRows] = {};
  for (int v : p) {
    // Six values within 0 to 5 and none twice means that each row is taken exactly once, which
    // Weights and Update rely on for their indexing.
    if (v < 0 || v >= kRows || seen[v]) {
      err = "the rows' positions need each of 0 to 5 once";
      return false;
    }
    seen[v] = true;
  }
  // Asked as "not inside the range", so a value that is not a number is refused as well; two plain
  // comparisons for outside would let it pass.
  if (!(r.SliderVal >= static_cast<float>(tuning.sliderMin) && r.SliderVal <= static_cast<float>(tuning.sliderMax))) {
    err = "SliderVal " + std::to_string(r.SliderVal) + " lies outside the slider's range";
    return false;
  }
  positions = p;
  sliderValue = r.SliderVal;
  plato = r.plato;
  if (eng::ui::Slider* s = slider.get()) s->SetValueWithoutNotify(sliderValue);
  ShowSwitch();
  SetLayout();
  CheckAllActive();
  ShowPercentages();
  return true;
}

void WorkerPriorety::Load(const std::string& file) {
  DB::WorkerPrioretyDB r;
  std::string err;
  // Restore runs only if the file was read, and err carries the message of whichever step failed.
  if (!DataBank::ReadRecord(file, r, &err) || !Restore(r, err))
    eng::Log::Error("WorkerPriorety not restored, the panel keeps its layout: " + err);
}

// --- the view --------------------------------------------------------------------------------------

WorkerPriorety* WorkerPriorety::Create(CellManager* cellManager, ManagerReqest* hub) {
  eng::GameObject* canvasGo = eng::ui::CreateUIObject("WorkerPrioretyCanvas");
  auto* canvas = canvasGo->AddComponent<eng::ui::Canvas>();
  canvas->uiScaleMode = eng::ui::Canvas::ScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = {1280, 720};
  canvas->matchWidthOrHeight = 0.5f;
  canvas->sortingOrder = 11;
  auto* self = canvasGo->AddComponent<WorkerPriorety>();
  self->cellManager = cellManager;
  self->managerReqest = hub;
  // The listeners hold this reference and test it on each call, so they do nothing once the
  // component is gone.
  const eng::Ref<WorkerPriorety> ref = self;

  eng::ui::Button* open = MakeButton(canvasGo->transform(), "WorkerPrioretyButton", "Workers", {0, 0}, {12, 12},
                                     {120, 40}, nullptr);
  open->onClick.AddListener([ref] {
    if (WorkerPriorety* w = ref.get()) w->PanelOpen() ? w->ClosePanel() : w->OpenPanel();
  });
  self->openButton = open->gameObject();

  // The height is 92 above the rows, the rows with their gaps, and 110 below. The caption and
  // slider end 62 under the rows and the explaining line takes the last 30, so 18 remain free.
  const float height = -kRowsTop + kRows * (kRowHeight + kRowGap) + 110;
  eng::GameObject* panel = Box(canvasGo->transform(), "WorkerPrioretyPanel", {0, 0.5f}, {12, 0}, {kPanelWidth, height});
  panel->setTag("GUINoClose");
  panel->AddComponent<eng::ui::Image>()->color = {0.16f, 0.13f, 0.1f, 0.94f};
  self->panel = panel;
  eng::GameObject* title = Box(panel->transform(), "Title", {0.5f, 1}, {0, -8}, {kPanelWidth - 20, 32});
  Label(title, "Worker priorities", eng::ui::TextAnchor::MiddleCenter, 20);

  // The table switch, with its caption.
  eng::ui::Image* platImage = nullptr;
  eng::ui::Image* expImage = nullptr;
  eng::ui::Button* plat = MakeButton(panel->transform(), "PlatButton", "Linear", {0, 1}, {14, -46}, {100, 34}, &platImage);
  eng::ui::Button* exp = MakeButton(panel->transform(), "ExpButton", "Exponential", {0, 1}, {120, -46}, {130, 34}, &expImage);
  plat->onClick.AddListener([ref] {
    if (WorkerPriorety* w = ref.get()) w->SetPlato(true);
  });
  exp->onClick.AddListener([ref] {
    if (WorkerPriorety* w = ref.get()) w->SetPlato(false);
  });
  self->platButtonImage = platImage;
  self->expButtonImage = expImage;
  eng::GameObject* close = MakeButton(panel->transform(), "CloseButton", "X", {1, 1}, {-10, -46}, {44, 34}, nullptr)->gameObject();
  close->GetComponent<eng::ui::Button>()->onClick.AddListener([ref] {
    if (WorkerPriorety* w = ref.get()) {
      // Applies the current state before hiding, also when the panel is closed with a row still
      // held.
      w->SetPtiorety();
      w->ClosePanel();
    }
  });

  // The rows, each draggable, over the six shares.
  eng::GameObject* rowsBox = Box(panel->transform(), "Rows", {0, 1}, {14, kRowsTop}, {kPanelWidth - 28, kRows * (kRowHeight + kRowGap)});
  // The shares are boxes of their own at fixed slots, so they stay in place while the rows move.
  for (int i = 0; i < kRows; ++i) {
    eng::GameObject* p = Box(rowsBox->transform(), "Percent" + std::to_string(i), {1, 1}, {0, SlotY(i)}, {64, kRowHeight});
    self->percent[static_cast<std::size_t>(i)] = Label(p, "", eng::ui::TextAnchor::MiddleRight, 18);
  }
  for (int k = 0; k < kRows; ++k) {
    // Built at slot k for now; SetLayout moves the rows to the starting order at the end. They are
    // 70 narrower than their parent, which leaves the column of 64 for the shares free.
    eng::GameObject* row = Box(rowsBox->transform(), std::string("Row ") + kRowNames[k], {0, 1}, {0, SlotY(k)},
                               {kPanelWidth - 28 - 70, kRowHeight});
    auto* img = row->AddComponent<eng::ui::Image>();
    img->color = self->bBlack;
    Label(row, std::string("= ") + kRowNames[k], eng::ui::TextAnchor::MiddleLeft);
    auto* drag = row->AddComponent<DragonDrop>();
    // The row needs its way back to the model and its kind: the drag reports through the first,
    // and SetLayout knows the held row by the second.
    drag->workerPriorety = self;
    drag->kind = k;
    drag->scaleButtonUse = self->tuning.scaleButtonUse;
    self->rows[static_cast<std::size_t>(k)] = Rect(row);
    self->rowImages[static_cast<std::size_t>(k)] = img;
  }

  // The slider: how many of the top rows are active.
  const float sliderTop = kRowsTop - kRows * (kRowHeight + kRowGap) - 6;
  eng::GameObject* caption = Box(panel->transform(), "SliderCaption", {0, 1}, {14, sliderTop}, {kPanelWidth - 28, 24});
  self->sliderText = Label(caption, "", eng::ui::TextAnchor::MiddleLeft);
  eng::GameObject* sliderGo = Box(panel->transform(), "Slider", {0, 1}, {14, sliderTop - 30}, {kPanelWidth - 28, 26});
  sliderGo->AddComponent<eng::ui::Image>()->color = {0.35f, 0.3f, 0.25f, 1};
  eng::GameObject* fill = eng::ui::CreateUIObject("Fill", sliderGo->transform());
  Rect(fill)->setSizeDelta({0, 0});
  fill->AddComponent<eng::ui::Image>()->color = {0.55f, 0.8f, 0.42f, 1};
  eng::GameObject* handle = eng::ui::CreateUIObject("Handle", sliderGo->transform());
  Rect(handle)->setSizeDelta({22, 0});
  handle->AddComponent<eng::ui::Image>()->color = {0.96f, 0.6f, 0.2f, 1};
  auto* s = sliderGo->AddComponent<eng::ui::Slider>();
  s->fillRect = Rect(fill);
  s->handleRect = Rect(handle);
  s->setMinValue(static_cast<float>(self->tuning.sliderMin));
  s->setMaxValue(static_cast<float>(self->tuning.sliderMax));
  s->setWholeNumbers(true);
  s->SetValueWithoutNotify(self->sliderValue);
  // Each change of the slider goes through SetSlider, fractions during a drag included; Step
  // rounds them.
  s->onValueChanged.AddListener([ref](float v) {
    if (WorkerPriorety* w = ref.get()) w->SetSlider(v);
  });
  // Sits on the slider's own object, so the same drag reaches both components.
  auto* snap = sliderGo->AddComponent<SliderToInt>();
  snap->slider = s;
  snap->updateRound = self->tuning.updateRound;
  snap->koff = self->tuning.koff;
  self->slider = s;
  eng::GameObject* lin = Box(panel->transform(), "LinearText", {0, 0}, {14, 8}, {kPanelWidth - 28, 22});
  Label(lin, "Linear: the active rows share alike", eng::ui::TextAnchor::MiddleLeft, 14);
  eng::GameObject* ex = Box(panel->transform(), "ExpText", {0, 0}, {14, 8}, {kPanelWidth - 28, 22});
  Label(ex, "Exponential: the top rows weigh most", eng::ui::TextAnchor::MiddleLeft, 14);
  self->linearText = lin;
  self->expText = ex;

  // The same starting state as in NewGame, but without SetPtiorety: building the panel stores no
  // weights and moves no builder.
  const WorkerRowPositions& o = self->tuning.startOrder;
  self->positions = {o.antsProduction, o.build, o.dig, o.fill, o.remove, o.update};
  self->sliderValue = self->tuning.sliderStart;
  self->plato = self->tuning.plato;
  s->SetValueWithoutNotify(self->sliderValue);
  self->ShowSwitch();
  self->SetLayout();
  self->CheckAllActive();
  self->ShowPercentages();
  // Hidden last, after every widget has its first content.
  panel->SetActive(false);
  return self;
}

// --- the row's drag --------------------------------------------------------------------------------

void DragonDrop::OnBeginDrag(eng::ui::PointerEventData& /*eventData*/) {
  WorkerPriorety* w = workerPriorety.get();
  if (!w) return;
  dragging = true;
  // From here Update sorts the rows and SetLayout leaves this one alone.
  w->dragged = this;
  transform()->setLocalScale({scaleButtonUse, scaleButtonUse, 1});
  // Drawn above the other rows while it moves.
  transform()->SetAsLastSibling();
  PlaySound("Button");
}

void DragonDrop::OnDrag(eng::ui::PointerEventData& eventData) {
  WorkerPriorety* w = workerPriorety.get();
  auto* rt = gameObject()->GetComponent<eng::ui::RectTransform>();
  if (!w || !rt || !dragging) return;
  const auto* canvas = GetComponentInParent<eng::ui::Canvas>();
  // The pointer moves in window pixels and the row in canvas units: 30 pixels at a scale of 1.5
  // are 20 units. With no canvas or a scale of 0 the movement is taken as it is.
  const float scale = canvas && canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1;
  eng::Vector2 p = rt->anchoredPosition();
  // Only the height follows the pointer, held between the last slot and the first, which stands at
  // 0.
  p.y = std::clamp(p.y + eventData.delta.y / scale, WorkerPriorety::SlotY(WorkerPriorety::kRows - 1), 0.0f);
  rt->setAnchoredPosition(p);
  w->CheckAllActive();
}

void DragonDrop::OnEndDrag(eng::ui::PointerEventData& /*eventData*/) {
  WorkerPriorety* w = workerPriorety.get();
  // The row drops its drag state and size before the model is tested, so it recovers even when the
  // model is gone.
  dragging = false;
  transform()->setLocalScale({1, 1, 1});
  if (!w) return;
  // Must come before SetLayout, which would otherwise skip this row and leave it hanging between
  // two slots.
  w->dragged = {};
  w->SetLayout();
  w->CheckAllActive();
  w->ShowPercentages();
  // The one point of a drag where weights are applied, so the builders choose again at most once
  // per drag.
  w->SetPtiorety();
  PlaySound("Switch Button");
}

// --- the slider's snapping -------------------------------------------------------------------------

void SliderToInt::OnBeginDrag(eng::ui::PointerEventData& /*eventData*/) {
  eng::ui::Slider* s = slider.get();
  if (!s) return;
  // The drag starts from a whole step; whole numbers are then switched off so that the handle can
  // glide between steps.
  s->setValue(eng::Mathf::Round(s->value()));
  s->setWholeNumbers(false);
}

void SliderToInt::OnDrag(eng::ui::PointerEventData& /*eventData*/) {
  eng::ui::Slider* s = slider.get();
  if (!s || !updateRound) return;
  const float rounded = eng::Mathf::Round(s->value());
  // Pulls the value onto a step once it is nearer than koff: with a koff of 0.2, 2.85 becomes 3
  // while 2.7 stays. A value already on the step is not set again.
  if (std::abs(s->value() - rounded) < koff && s->value() != rounded) s->setValue(rounded);
}

void SliderToInt::OnEndDrag(eng::ui::PointerEventData& /*eventData*/) {
  eng::ui::Slider* s = slider.get();
  if (!s) return;
  // Whatever the snapping did on the way, the drag ends on a whole step, and the slider takes only
  // whole numbers again.
  s->setValue(eng::Mathf::Round(s->value()));
  s->setWholeNumbers(true);
}

}  // namespace game
