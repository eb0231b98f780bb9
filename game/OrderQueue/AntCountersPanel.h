#pragma once
// The level's list of how many ants of each caste the colony has: a line per
// caste (assigned on first use), with the room limit beside the warrior and
// guard castes, and the colony's total. The total also feeds the grid's two
// route-end tolerances, and its milestones make the queen show an emotion.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/Common/AntCard.h"
#include "game/Common/IAntServices.h"
#include "game/Common/IColonyPanels.h"
#include "game/Common/ISaveble.h"

namespace game {

class ManagerReqest;
class SaveRecordStore;

class AntCountersPanel : public eng::MonoBehaviour, public IAntCounters, public IAntCountersPanel, public ISaveble {
 public:
  struct Line {
    int antCount = 0;
    AntSubType antSubType = AntSubType::Default;  // Default: a free line
    eng::Ref<eng::GameObject> line;
    eng::Ref<eng::ui::Image> icon;
    eng::Ref<eng::ui::Text> nameLine, count;
    eng::Ref<eng::GameObject> limitFirstElement, limitSecondElement;
    eng::Ref<eng::ui::Text> limitText;
  };

  int totalAnt = 0;
  eng::Ref<eng::ui::Text> totalAntText;
  std::vector<Line> lines;  // the last one is never assigned
  eng::Ref<ManagerReqest> managerReqest;
  int maxAnt = 0;  // the highest total reached in the level

  void SetZeroLines();
  void AddLines(const AntCard& card) override { AddLines(card.antSubType); }
  // The line's index, or -1 (and an error line) when no line is free.
  int AddLines(AntSubType kind);
  void UpdateLimit(AntSubType kind, int limit) override;
  void UpdateAntCount(AntSubType kind, int delta) override;
  void UpdateTotalAnt(int delta);
  void SetMaxAnt(int total);
  int ReturnAntCountIfSubType(AntSubType kind) const override;
  // The limit a limited caste has now: its rooms' cells or its hub limit.
  int CurrentLimit(AntSubType kind) const;
  static bool IsLimited(AntSubType kind);

  // The "AntCountersPanel" record.
  std::string Save() override;
  bool LoadRecord(const std::string& text, std::string* error);
  void Load(const std::string& text) override;
  void Save(SaveRecordStore& store);
  bool Load(const SaveRecordStore& store, std::string* error);

 private:
  int LineOf(AntSubType kind) const;
};

}  // namespace game
