/*
 * Keeps a line per ant kind and a running total, and pushes each change outwards. UpdateAntCount
 * finds or assigns the kind's line, then passes the same delta to UpdateTotalAnt, which informs
 * the stock and lets SetMaxAnt announce totals reached for the first time. Loading replays the
 * saved counts through that same path, so the total is rebuilt rather than stored.
 */
#include "game/OrderQueue/AntCountersPanel.h"

#include "engine/services/Log.h"
#include "game/AntCards/CardData.h"
#include "game/Common/IHints.h"
#include "game/Common/RecordRead.h"
#include "game/Grid/CellManager.h"
#include "game/Manager/ColonyStock.h"
#include "game/Manager/LevelSaveRecords.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Utils/LocalizerManager.h"

namespace game {

namespace {

struct Milestone {
  int total;
  EmotionConditionType emotion;
};
// 300 opens a hint instead of a queen emotion.
constexpr int kHintTotal = 300;
constexpr Milestone kMilestones[] = {
    {100, EmotionConditionType::AnthillPopulationEvent100},   {250, EmotionConditionType::AnthillPopulationEvent250},
    {500, EmotionConditionType::AnthillPopulationEvent500},   {1000, EmotionConditionType::AnthillPopulationEvent1000},
    {2500, EmotionConditionType::AnthillPopulationEvent2500}, {5000, EmotionConditionType::AnthillPopulationEvent5000},
};

void Show(const eng::Ref<eng::GameObject>& go, bool on) {
  if (eng::GameObject* g = go.get()) g->SetActive(on);
}

}  // namespace

bool AntCountersPanel::IsLimited(AntSubType k) {
  return k == AntSubType::Attacker || k == AntSubType::Defender || k == AntSubType::Bodyguard || k == AntSubType::Tank;
}

void AntCountersPanel::SetZeroLines() {
  for (Line& l : lines) Show(l.line, false);
}

int AntCountersPanel::LineOf(AntSubType kind) const {
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (lines[i].antSubType == kind) return static_cast<int>(i);
  return -1;
}

// Takes the first free line in list order and marks it with the kind, so LineOf finds it
// afterwards. The bound is written i + 1 < size because size - 1 would wrap to a huge number on an
// empty list; five lines give four usable ones.
int AntCountersPanel::AddLines(AntSubType kind) {
  // The last element of the list is never assigned.
  for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
    Line& l = lines[i];
    if (l.antSubType != AntSubType::Default) continue;
    Show(l.line, true);
    Show(l.limitFirstElement, IsLimited(kind));
    Show(l.limitSecondElement, IsLimited(kind));
    l.antSubType = kind;
    const CardDataTable& data = CardDataTable::Current();
    if (eng::ui::Image* icon = l.icon.get()) icon->sprite = data.GetColoredIcon(kind);
    if (eng::ui::Text* name = l.nameLine.get()) {
      const AntCardData* d = data.GetAntCardData(kind);
      // A kind without card data or with an empty title shows its plain ToString text, not a
      // localized one.
      if (d && !d->title.empty())
        name->Localize(LocalizerManager::GetLocalization(d->title));
      else
        name->setText(ToString(kind));
    }
    return static_cast<int>(i);
  }
  eng::Log::Error("Nulleble Line in ant counter panel");
  return -1;
}

// A limit can arrive before the first ant of its kind; the line is then assigned here.
void AntCountersPanel::UpdateLimit(AntSubType kind, int limit) {
  int i = LineOf(kind);
  if (i < 0) i = AddLines(kind);
  if (i < 0) return;
  if (eng::ui::Text* t = lines[static_cast<std::size_t>(i)].limitText.get()) t->setText(std::to_string(limit));
}

void AntCountersPanel::UpdateAntCount(AntSubType kind, int delta) {
  int i = LineOf(kind);
  if (i < 0) i = AddLines(kind);
  if (i < 0) return;
  Line& l = lines[static_cast<std::size_t>(i)];
  // An assigned line may have been hidden by SetZeroLines, and AddLines shows a line only when it
  // assigns it.
  Show(l.line, true);
  l.antCount += delta;
  UpdateTotalAnt(delta);
  if (eng::ui::Text* t = l.count.get()) t->setText(std::to_string(l.antCount));
}

void AntCountersPanel::UpdateTotalAnt(int delta) {
  totalAnt += delta;
  if (eng::ui::Text* t = totalAntText.get()) t->setText("<sprite=\"AntBig\" index=0> " + std::to_string(totalAnt));
  const ManagerReqest* hub = managerReqest.get();
  if (CellManager* cm = hub ? hub->cellManager.get() : nullptr)
    if (cm->stock) {
      cm->stock->SetLastPointKoffWorker(totalAnt);
      cm->stock->SetLastPointKoffLoader(totalAnt);
    }
  SetMaxAnt(totalAnt);
}

void AntCountersPanel::SetMaxAnt(int total) {
  // Also stops repeats: after reaching 100 and falling to 99, a return to 100 is silent because
  // maxAnt is still 100.
  if (maxAnt >= total) return;
  const ManagerReqest* hub = managerReqest.get();
  if (total == kHintTotal) {
    if (IHints* hints = hub ? hub->services.hints.get() : nullptr) hints->RenderThreehangredAntsHint();
  }
  for (const Milestone& m : kMilestones)
    if (m.total == total) {
      if (IQueenBubble* bubble = hub ? hub->queenBubble.get() : nullptr) bubble->ActivateEmotionEvent(m.emotion);
    }
  maxAnt = total;
}

int AntCountersPanel::ReturnAntCountIfSubType(AntSubType kind) const {
  const int i = LineOf(kind);
  return i < 0 ? 0 : lines[static_cast<std::size_t>(i)].antCount;
}

int AntCountersPanel::CurrentLimit(AntSubType kind) const {
  const ManagerReqest* hub = managerReqest.get();
  if (!hub) return 0;
  // Attackers and tanks are limited by how many entries the hub lists for them, defenders and
  // bodyguards by a number it holds.
  switch (kind) {
    case AntSubType::Attacker: return static_cast<int>(hub->ListOfBarracks.size());
    case AntSubType::Tank: return static_cast<int>(hub->ListOfTankBarrack.size());
    case AntSubType::Defender: return hub->defenderMaxLimit;
    case AntSubType::Bodyguard: return hub->bodyguardMaxLimit;
    default: return 0;
  }
}

std::string AntCountersPanel::Save() {
  DB::AntCountPanel r;
  // Free lines are left out, but an assigned line is saved even at count 0, so it comes back on
  // load.
  for (const Line& l : lines)
    if (l.antSubType != AntSubType::Default) r.antCounts.emplace_back(l.antSubType, l.antCount);
  r.maxAnt = maxAnt;
  return eng::json::Write(r);
}

bool AntCountersPanel::LoadRecord(const std::string& text, std::string* error) {
  DB::AntCountPanel r;
  std::string why;
  // Read into a local record first, so a refused one leaves the panel unchanged.
  if (!DataBank::ReadSavedRecord(text, r, &why)) {
    if (error) *error = "AntCountersPanel: " + why;
    return false;
  }
  SetZeroLines();
  // The highest total first: the replayed counts must not reach a milestone
  // again.
  maxAnt = r.maxAnt;
  // On a fresh panel, counts of 250 and 20 with a saved maximum of 300 replay as totals 250 and
  // 270; both are below 300, so SetMaxAnt returns early each time.
  for (const DB::AntCountDB& e : r.antCounts) {
    UpdateAntCount(e.antSubType, e.count);
    // The limit comes from the hub as it stands now, not from the record, so rooms added later
    // need another UpdateLimit.
    if (IsLimited(e.antSubType)) UpdateLimit(e.antSubType, CurrentLimit(e.antSubType));
  }
  maxAnt = std::max(maxAnt, r.maxAnt);
  return true;
}

void AntCountersPanel::Load(const std::string& text) {
  std::string error;
  if (!LoadRecord(text, &error)) throw DataBank::RecordRefused(error);
}

}  // namespace game
