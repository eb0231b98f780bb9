#pragma once
// What the ants reach outside their own classes and the grid: the fighting
// component, the ant stats and perks, the floating numbers, the counters
// panel, the play statistics and end screens, the queen and her rooms, the
// eggs in the scene, food and chitin lying in the tunnels, the workshop
// upgrade and the camera bounds. Each is a scene component implementing one
// of these; the level's set-up binds them into the hub's services
// (LevelServices.h), and with none bound the ants go on with what they have
// (no numbers shown, nothing counted, no queen).
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "game/Common/CellIndex.h"
#include "game/Common/GameEnums.h"
#include "game/Common/GridLinks.h"
#include "game/Common/Perks.h"

namespace game {

// --- fighting -------------------------------------------------------------------

// The ant's fighting component (`AntFighting`, `FightingWorker`).
class IAntFighting {
 public:
  virtual ~IAntFighting() = default;
  virtual int Health() const = 0;
  virtual void SetHealth(int health) = 0;
  virtual void SetMaxHealth(int health) = 0;
  virtual void SetCasualDamage(int damage) = 0;
  virtual int AbilitieChance() const = 0;
  virtual void SetAbilitieChance(int chance) = 0;
  // Switches every other behaviour of the fighter's object on or off.
  virtual void EnableOtherScripts(bool enable) = 0;
};

// What the fighting component calls when its owner's health runs out.
class IDeath {
 public:
  virtual ~IDeath() = default;
  virtual void Death() = 0;
};

// What the fighting component calls when a fight starts and ends.
class IStopStartFighting {
 public:
  virtual ~IStopStartFighting() = default;
  virtual void StopFighting() = 0;
  virtual void StartFighting() = 0;
};

// --- stats and perks ----------------------------------------------------------------


// A builder's values from its card, with the builder perks that sit in the
// level's perk slots already counted in.
struct BuilderStats {
  int health = 0;  // also its full health
  int damage = 0;
  int critChance = 0;
  float speed = 0;   // world units per second
  float vision = 0;  // radius of the sight circle
  int distance = 0;  // maxWalk
  int strength = 0;  // food units taken per bite
  bool perkBuilders = false;
};

// A forager's values from its card (loaders and scouts), with the forager
// perks in the level's perk slots counted in.
struct ForagerStats {
  int health = 0;  // also its full health
  int damage = 0;
  int critChance = 0;
  float speed = 0;   // world units per second
  float vision = 0;  // radius of the sight circle
  int distance = 0;  // maxWalk
  int strength = 0;  // food units taken per bite
  bool newBorn = false;  // the new-born perk: a boost for a hatched loader's first minutes
};

// A warrior's values from its card, with the warrior perks of the level's
// perk slots counted in (`AddPerkWarrior`).
struct WarriorStats {
  int health = 0;  // also its full health
  int damage = 0;
  int critChance = 0;
  float speed = 0;
  float vision = 0;
  int distance = 0;  // maxWalk
  bool siage = false;  // the siege perk doubles raid hits
};

// A defender's or bodyguard's values from its card with the defender perks
// counted in (`AddPerkDefender`), and the colony's limit of its kind.
struct DefenderStats {
  int health = 0;  // also its full health
  int damage = 0;
  int critChance = 0;
  float speed = 0;
  float vision = 0;
  int limit = 0;  // the most of this kind the colony may hold
};

// Ant stats from the deck's cards (`AntParametrManager.AddPerkBuilder`,
// `AddPerkLoader`, `AddPerkSkout`, `AddPerkWarrior`); the ant applies them to
// itself and its fighting component.
class IAntStats {
 public:
  virtual ~IAntStats() = default;
  virtual BuilderStats PerkBuilder() const = 0;
  virtual ForagerStats PerkLoader(AntSubType kind) const = 0;
  virtual ForagerStats PerkSkout(AntSubType kind) const = 0;
  virtual WarriorStats PerkWarrior(AntSubType kind) const = 0;
  virtual DefenderStats PerkDefender(AntSubType kind) const = 0;
};

// The level's equipped perks (`UsePerk`). Unlocks and progress are the perk
// tables' (Common/Perks.h); this answers only what sits in a slot. A level
// without one has every slot empty.
class IUsePerk {
 public:
  virtual ~IUsePerk() = default;
  // The perk sits in one of the level's three big perk slots.
  virtual bool CheckPerkInSlot(PerkEnum perk) const = 0;
};

// --- interface ------------------------------------------------------------------------

enum class UIType : int { attackUI = 0, biteUI = 1, earnUI = 2, spendUI = 3 };
enum class IconType : int { Default = 0, Chitin = 2, Eggs = 4, Heart = 5, Crit = 6, Sugar = 7 };

// Floating numbers (`Pool`).
class IFloatingNumbers {
 public:
  virtual ~IFloatingNumbers() = default;
  virtual void AddNumber(eng::Vector3 position, int value, UIType kind, IconType icon, bool isPositive) = 0;
  virtual void AddNumber(eng::Vector3 position, int value, UIType kind, bool isPositive) = 0;
  // A one-off floating text (`NoPoolActionText`): a value over its
  // description, such as a found hidden lump's "9/10".
  virtual void AddClickedText(eng::Vector3 /*position*/, const std::string& /*value*/,
                              const std::string& /*description*/) {}
};

// The ant counters panel (`AntCountersPanel`): counts per kind and the total,
// which it also hands to the grid manager's route-end factors.
class IAntCounters {
 public:
  virtual ~IAntCounters() = default;
  virtual void UpdateAntCount(AntSubType kind, int delta) = 0;
  virtual int ReturnAntCountIfSubType(AntSubType kind) const = 0;
};

// The ant order queue's part in egg carrying (`ShopManager.TakeEggs`).
class IEggQueueView {
 public:
  virtual ~IEggQueueView() = default;
  // A builder has taken an egg from the queen.
  virtual void TakeEggs() = 0;
};

// The camera bounds (`LocationBounds`).
class ILocationBounds {
 public:
  virtual ~ILocationBounds() = default;
  virtual eng::Vector2 MinBufferBounds() const = 0;
};

// --- game flow --------------------------------------------------------------------------

// The ants' part of the level statistics (`GameDataClass`).
class IAntStatistics {
 public:
  virtual ~IAntStatistics() = default;
  virtual void AntCreated(AntSubType kind) = 0;  // AntCreated[kind] and totalAntCreated
  virtual void AntDeath(AntSubType kind) = 0;    // AntDeath[kind] and totalAntKilled
  virtual void AddTotalFood(int amount) = 0;
  virtual void AddTotalChitin(int amount) = 0;
};

// The end screens (`GameData`).
class IGameData {
 public:
  virtual ~IGameData() = default;
  // The queen's loss when deathQueen, else the workers' loss.
  virtual void Defeat(bool deathQueen) = 0;
  // The level is won: marked won, the victory screen after a delay.
  virtual void Vicktory() = 0;
};

// --- the queen, her rooms and the eggs ---------------------------------------------------------

// The queen's manager (`ManagerQueen`).
class IManagerQueen {
 public:
  virtual ~IManagerQueen() = default;
  // Food a builder brings to the queen; false when she refuses it (no ant
  // queued, or no free egg slot), and the builder keeps it.
  virtual bool AddEat(int food) = 0;
  // The queen's birth animation as a builder takes an egg.
  virtual void CreateEggs() = 0;
  virtual eng::Vector3 QueenPosition() const = 0;
  // The order queue paid for an ant of the kind: its template joins the
  // hub's egg queue.
  virtual void CreateNewAnt(AntSubType kind) = 0;
  // The request flag again: ants queued and a free egg slot.
  virtual void CheckReqest() = 0;
};

// A queen room's egg slots (`QueenRoom`).
class IQueenRoomEggs {
 public:
  virtual ~IQueenRoomEggs() = default;
  // A slot is free.
  virtual bool ValidDropEggs() const = 0;
  // Lays the egg of the ant template into the first free slot; its hatching
  // timer starts as for an egg a builder brought.
  virtual void AddEggs(eng::Ref<eng::GameObject> ant) = 0;
  // The same for an egg of the start colony: laid in its last stage, it
  // hatches within seconds.
  virtual void AddEggsStart(eng::Ref<eng::GameObject> ant) { AddEggs(std::move(ant)); }
};

// An egg lying in the scene (`Eggs`).
class ISceneEgg {
 public:
  virtual ~ISceneEgg() = default;
  // Lies in a slot and will hatch.
  virtual bool Laid() const = 0;
  virtual AntSubType HatchKind() const = 0;
};

// Ant templates by kind (`Save.FindAntIfType`), for the ant inside a carried egg.
class IAntTemplates {
 public:
  virtual ~IAntTemplates() = default;
  // None for queens and Default.
  virtual eng::Ref<eng::GameObject> FindAntIfType(AntSubType kind) = 0;
  // The kind an egg's template hatches; Default when unknown.
  virtual AntSubType KindOf(const eng::GameObject* antTemplate) const = 0;
  // What creates the ant of the template; empty when nothing does.
  virtual eng::ObjectTemplate BuildOf(const eng::GameObject* /*antTemplate*/) const { return {}; }
};

// --- things lying in the tunnels --------------------------------------------------------------

// Food that can be bitten (a drop underground, `DropFood`).
class IFoodSource {
 public:
  virtual ~IFoodSource() = default;
  virtual int CheckEatType() const = 0;
  // Bites up to amount units off; returns the units taken.
  virtual int TakeFood(int amount) = 0;
  virtual eng::Vector3 Position() const = 0;
};

// A chitin piece lying around (`Chitin`).
class IChitinPiece {
 public:
  virtual ~IChitinPiece() = default;
  virtual bool IsTaken() const = 0;
  virtual void SetTaken() = 0;
  // The way home from where the piece lies, on the surface.
  virtual std::vector<eng::Vector3> PosPointToHome() const = 0;
};

// --- the workshop upgrade -------------------------------------------------------------------

// The builders' part of the running workshop upgrade (`Improvement`).
class IImprovementWork {
 public:
  virtual ~IImprovementWork() = default;
  // The upgrade can take another chitin piece.
  virtual bool CheckValidTask() const = 0;
  // Chitin pieces promised by builders.
  virtual int& CertificateChitin() = 0;
  // Chitin the running upgrade still needs.
  virtual int Request() const = 0;
  // A bundle of four pieces paid at the queen: the need and the promises
  // each drop by four (the promises never below none).
  virtual void AddChitin() = 0;
};

// A workshop as the builders demolishing or crafting in it see it (`Workshop`).
class IWorkshopWork {
 public:
  virtual ~IWorkshopWork() = default;
  virtual bool IsRecycling() const = 0;
  // Its crafting builder died: the work waits for another builder.
  virtual void DeathWorker() = 0;
  // A delivered piece; false when the workshop already holds four (the
  // carrier keeps its piece).
  virtual bool AddChitin() = 0;
  virtual int CheckChitinCount() const = 0;
  virtual bool IsDone() const = 0;
  // The four pieces are worked into one bundle by the builder standing there.
  virtual void StartRecycleScale() = 0;
  // One crafting step; false once the bundle is done.
  virtual bool RecycleScale() = 0;
  // Where the builder faces while crafting: the first piece's place.
  virtual eng::Vector3 FirstPiecePosition() const = 0;
};

}  // namespace game
