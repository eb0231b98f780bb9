#pragma once
// The worker-priority panel: the player ranks the six kinds of builder work
// by dragging their rows, sets with the slider how many of the top rows are
// active, and switches between the linear and the exponential table. The
// rows' order and the slider give one weight per kind, which the builders
// read when they draw their next task; the queue and the workshop show as
// blocked while their weight is 0. The panel's state is saved with the level
// ("WorkerPriorety").
#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/Common/IWorkerPriorety.h"
#include "game/Common/ISaveble.h"
#include "game/Common/Link.h"
#include "game/Manager/LevelSaveRecords.h"
#include "game/UserInput/WorkerPrioretyTuning.h"

namespace game {

class CellManager;
class ManagerReqest;
class DragonDrop;

class WorkerPriorety : public eng::MonoBehaviour, public ISaveble, public IWorkerPriorety {
 public:
  // The kinds of work in the record's order.
  enum Kind : int { antsProduction = 0, build = 1, dig = 2, fill = 3, remove = 4, update = 5 };
  static constexpr int kRows = 6;
  static constexpr float kRowHeight = 46, kRowGap = 6;

  WorkerPrioretyTuning tuning = WorkerPrioretyTuning::Current();
  eng::Ref<CellManager> cellManager;  // where the weights are stored
  eng::Ref<ManagerReqest> managerReqest;  // its builders, queue and workshop

  // --- state ---
  std::array<int, kRows> positions{};  // per kind: its row's position, 0 = top
  float sliderValue = 6;
  bool plato = false;
  // How many builders the last change of weights re-planned.
  int replanned = 0;

  // --- view ---
  eng::Ref<eng::GameObject> panel;       // shown while open
  eng::Ref<eng::GameObject> openButton;  // the level's own control that opens it
  std::array<eng::Ref<eng::ui::RectTransform>, kRows> rows;  // per kind
  std::array<eng::Ref<eng::ui::Image>, kRows> rowImages;     // per kind: bGreen / bBlack
  std::array<eng::Ref<eng::ui::Text>, kRows> percent;        // per position, top first
  eng::Ref<eng::ui::Slider> slider;
  eng::Ref<eng::ui::Text> sliderText;
  eng::Ref<eng::ui::Image> expButtonImage, platButtonImage;
  eng::Ref<eng::GameObject> linearText, expText;
  eng::Ref<DragonDrop> dragged;  // the row being dragged, if any
  eng::Color bGreen{0.55f, 0.8f, 0.42f, 1}, bBlack{0.28f, 0.25f, 0.22f, 1};
  eng::Color orangeButton{0.96f, 0.6f, 0.2f, 1}, blackButton{0.2f, 0.18f, 0.16f, 1};

  // The panel on a screen canvas of its own, anchored to the window's left
  // edge, with a button that opens it.
  static WorkerPriorety* Create(CellManager* cellManager, ManagerReqest* hub);

  // --- the model ---
  // The slider's step: its value rounded, halves to the even neighbour.
  int Step() const;
  const DopInerface::Matrix& Row() const;
  // The weights the rows and the slider give, per kind.
  std::array<int, kRows> Weights() const;
  // The kind at a position (top first).
  int KindAt(int position) const;
  // Derives and stores the weights; builders re-plan only when they changed.
  void SetPtiorety();
  // The loaded level's weights from the restored panel: stored, and the
  // queue and workshop blocked by them, but no builder re-plans, so a
  // builder loaded mid-task goes on with it.
  void DeriveAfterLoad();
  void NewGame();
  void SetPlato(bool val);
  void SetSlider(float value);
  // Moves a kind's row to a position; the rows between shift by one.
  void MoveRow(int kind, int position);

  // --- the panel ---
  void OpenPanel() override;
  void ClosePanel() override;
  bool PanelOpen() const override;
  void SetLayout();
  void CheckAllActive();
  void ShowPercentages();

  // --- the record ---
  std::string Save() override;
  void Load(const std::string& file) override;
  DB::WorkerPrioretyDB Record() const;
  // False with err set when the record's positions are not each of 0 to 5 once
  // or its slider lies outside the slider's range; nothing changes then.
  bool Restore(const DB::WorkerPrioretyDB& record, std::string& err);

  // The reorder pass while a row is dragged.
  void Update() override;
  // The panel's y of a position's slot.
  static float SlotY(int position) { return -(kRowHeight + kRowGap) * static_cast<float>(position); }

 private:
  void ApplyBlocking(const std::array<int, kRows>& w);
  void StoreWeights(const std::array<int, kRows>& w);
  void ShowSwitch();
};

// A row's drag: the row follows the pointer up and down inside the panel and
// the rows trade places as it passes them.
class DragonDrop : public eng::MonoBehaviour,
                   public eng::ui::IBeginDragHandler,
                   public eng::ui::IDragHandler,
                   public eng::ui::IEndDragHandler {
 public:
  eng::Ref<WorkerPriorety> workerPriorety;
  int kind = 0;
  float scaleButtonUse = 1.08f;
  bool dragging = false;

  void OnBeginDrag(eng::ui::PointerEventData& eventData) override;
  void OnDrag(eng::ui::PointerEventData& eventData) override;
  void OnEndDrag(eng::ui::PointerEventData& eventData) override;
};

// The slider moves smoothly while dragged and rests on whole steps.
class SliderToInt : public eng::MonoBehaviour,
                    public eng::ui::IBeginDragHandler,
                    public eng::ui::IDragHandler,
                    public eng::ui::IEndDragHandler {
 public:
  eng::Ref<eng::ui::Slider> slider;
  bool updateRound = true;
  float koff = 0.15f;

  void OnBeginDrag(eng::ui::PointerEventData& eventData) override;
  void OnDrag(eng::ui::PointerEventData& eventData) override;
  void OnEndDrag(eng::ui::PointerEventData& eventData) override;
};

}  // namespace game
