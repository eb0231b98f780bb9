#pragma once
// The workshop: a two-by-two room where builders turn chitin into the
// material of the running upgrade. Four delivered pieces fill it; the builder
// bringing the fourth stays and works them, one step at a time, into one
// bundle it carries to the queen. It keeps three hub lists: the workshops
// that take chitin (`ListOfWorkshop`, anchor cell), the full ones whose
// crafting builder died (`ListOfWorkshopDeathWorker`, anchor cell) and every
// workshop cell (`totalWorkshopSlots`, which bounds the chitin promised at
// once).
#include <array>
#include <string>
#include <vector>

#include "game/BuildingScripts/Building.h"
#include "game/BuildingScripts/RoomRecords.h"
#include "game/Common/IAntServices.h"
#include "game/Common/ISaveble.h"

namespace game {

class Workshop : public Building2x2, public IWorkshopWork, public ISaveble {
 public:
  static constexpr int kPieces = 4;
  static constexpr char kSaveName[] = "Workshop";

  int recycle = 0;  // crafting steps left
  bool doRecycle = false;
  int chitin = 0;  // pieces delivered
  int recycledChitinMax = 5;
  int valueRecicleToRenderBigChitin = 3;
  eng::Ref<eng::GameObject> chitinParticl;  // shown while crafting
  bool particlePlaying = false;
  eng::Ref<eng::GameObject> bigChitin;  // the bundle, shown in the last steps
  std::array<eng::Ref<eng::GameObject>, kPieces> chitinObj;

  Workshop() { buildingType = BuildingType::workshop; }

  // The piece objects, the bundle and the crafting effect, as the template
  // makes them.
  void AddPieces(const std::vector<std::string>& pieceSprites, const std::string& bigSprite);

  void CheckList() override;
  void RemoveFromAllList() override;
  void BuildEvent() override;
  void DestroyEvent() override;

  // --- the builders' work ---
  bool IsDone() const override { return isDone; }
  bool IsRecycling() const override { return doRecycle; }
  bool AddChitin() override;
  int CheckChitinCount() const override { return chitin; }
  void StartRecycleScale() override;
  bool RecycleScale() override;
  void SendRecycleScale() { --recycle; }
  void DeathWorker() override;
  void RemoveObjectParent();
  eng::Vector3 FirstPiecePosition() const override;
  bool BigChitinShown() const;

  // --- saving ---
  DB::WorkshopDB Record() const;
  std::string Save() override;
  // The four cells come from the record; a record that does not read, or
  // whose cells do not form this room's block, is refused (error line,
  // DB::DataSetError) and nothing changes.
  void Load(const std::string& file) override;

 protected:
  void LinkAsKind(Cell& c) override;
  const char* PlanSound() const override { return "Workshop Set"; }

 private:
  void ShowPieces();
  void Effect(bool on);
  ManagerReqest* HubOfGrid() const;
};

}  // namespace game
