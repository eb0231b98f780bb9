/*
 * Loads a generator's saved record and places each map's nests and first roamers. On a new level,
 * MapGenerator::LoadGame links the parts to their owner and then calls the map's PlaceContent with
 * the table of the current difficulty; a saved level goes through Load instead. The forest also
 * has two calls for the tutorial, which link the parts themselves because they do not pass through
 * LoadGame.
 */
#include "game/EnemyGenerators/MapGenerators.h"

#include "engine/services/Log.h"
#include "game/Common/RecordRead.h"
#include "game/Common/RangeCheck.h"

namespace game {

template <class Table, class Record>
bool MapGenerator<Table, Record>::LoadRecord(const std::string& file, std::string* err) {
  // Read into a local record, and both halves are checked before either is applied, so a refusal
  // leaves the generator as it was.
  Record r;
  std::string why;
  if (!DataBank::ReadSavedRecord(file, r, &why)) {
    if (err) *err = why;
    return false;
  }
  if (!r.enemyGenerator.Validate(why)) {
    if (err) *err = "enemyGenerator." + why;
    return false;
  }
  const DB::WithoutBaseEnemyDB& roamer = r.*Record::kRoamer;
  if (!roamer.Validate(why)) {
    if (err) *err = why;
    return false;
  }
  // For a Hard save, Roamer() means difficulties[1] only once this call has restored the
  // difficulty; swapped, the state could land in difficulties[0].
  ProcessLoad(r.enemyGenerator);
  Roamer().ProcessLoad(roamer);
  return true;
}

// The throwing form of LoadRecord: a refused record becomes a RecordRefused exception carrying the
// reason.
template <class Table, class Record>
void MapGenerator<Table, Record>::Load(const std::string& file) {
  std::string err;
  if (!LoadRecord(file, &err)) throw DataBank::RecordRefused("EnemyGenerator: " + err);
}

// LoadRecord and Load are defined in this file, and the header declares these instances extern, so
// a new map needs its line in both places.
template class MapGenerator<DifficultiesMap1, DB::EnemyGeneratorMap1DB>;
template class MapGenerator<DifficultiesMap2, DB::EnemyGeneratorMap2DB>;
template class MapGenerator<DifficultiesMap3, DB::EnemyGeneratorMap3DB>;
template class MapGenerator<DifficultiesMap4, DB::EnemyGeneratorMap4DB>;
template class MapGenerator<DifficultiesMap5, DB::EnemyGeneratorMap5DB>;
template class MapGenerator<DifficultiesMap6, DB::EnemyGeneratorMap6DB>;

// Searches in placing order, each object before its children, and skips null entries. An empty
// link means nothing matched.
Link<ITrainingLadybugNest> FindTrainingNest(const std::vector<eng::GameObject*>& placed) {
  for (eng::GameObject* go : placed) {
    if (!go) continue;
    if (auto l = Link<ITrainingLadybugNest>::On(go)) return l;
    for (eng::Component* c : go->GetComponentsInChildren<eng::Component>(true))
      if (auto l = Link<ITrainingLadybugNest>::Of(c)) return l;
  }
  return {};
}

// --- the forest ------------------------------------------------------------------------------------

void EnemyGeneratorMap1::PlaceContent(DifficultiesMap1& t) {
  // The tutorial places its nests itself, when it asks for them.
  if (Training()) return;
  // The table's other three placers belong to the tutorial and are left out here.
  t.beeSpawn.Generate();
  t.ladybugSpawn.Generate();
  t.darklingBeetleSpawn.Generate();
}

Link<ITrainingLadybugNest> EnemyGeneratorMap1::CreateTrainingLadybugBase(int trainingBaseHp) {
  LinkParts();
  // Generate returns the placed objects, and the nest is found among them. If there is none, the
  // error is logged and the empty link is returned, so callers must test it.
  const Link<ITrainingLadybugNest> nest = FindTrainingNest(CurrentDifficulty().ladybugSpawn1.Generate());
  if (ITrainingLadybugNest* n = nest.get())
    n->SetupTraining(trainingBaseHp);
  else
    eng::Log::Error("CreateTrainingLadybugBase: no tutorial ladybug nest was placed");
  RemoveGrass();
  return nest;
}

void EnemyGeneratorMap1::CreateTrainingEndBases() {
  LinkParts();
  DifficultiesMap1& t = CurrentDifficulty();
  t.ladybugSpawn2.Generate();
  t.beeSpawn1.Generate();
  // Comes after both placers, so that the new nests are already there when the grass is removed.
  RemoveGrass();
}

// --- the other five maps ---------------------------------------------------------------------------

void EnemyGeneratorMap2::PlaceContent(DifficultiesMap2& t) {
  t.crabSpawn.Generate();
  t.hermitCrabSpawn.Generate();
  t.spiderSpawn.Generate();
  // The roamers come last, after the nests.
  t.snailSpawn.Generate();
}

void EnemyGeneratorMap3::PlaceContent(DifficultiesMap3& t) {
  t.scorpionSpawn.Generate();
  t.termiteSpawn.Generate();
  t.camelSpiderSpawn.Generate();
  t.scarabSpawn.Generate();
}

void EnemyGeneratorMap4::PlaceContent(DifficultiesMap4& t) {
  t.mantisSpawn.Generate();
  t.hornetSpawn.Generate();
  t.firebugSpawn.Generate();
  // The cockchafers come before the rhinobug nests.
  t.cockchaferSpawn.Generate();
  t.rhinobugSpawn.Generate();
}

void EnemyGeneratorMap5::PlaceContent(DifficultiesMap5& t) {
  t.mooseFly.Generate();
  t.cockroach.Generate();
  t.brownSpider.Generate();
  t.mosquito.Generate();
}

void EnemyGeneratorMap6::PlaceContent(DifficultiesMap6& t) {
  t.weevil.Generate();
  t.goliathBeetle.Generate();
  t.ladybug2.Generate();
  t.ladybugSnow.Generate();
  t.fly.Generate();
}

// --- the unused tutorial generator -----------------------------------------------------------------

void EnemyGeneratorTraining::LinkParts() {
  // All three: the last would otherwise place nests without an owner to
  // count them.
  beeSpawn.enemyGenerator = this;
  ladybugSpawn1.enemyGenerator = this;
  ladybugSpawn2.enemyGenerator = this;
}

void EnemyGeneratorTraining::CreateTrainingEndBases() {
  LinkParts();
  ladybugSpawn2.Generate();
  beeSpawn.Generate();
}

}  // namespace game
