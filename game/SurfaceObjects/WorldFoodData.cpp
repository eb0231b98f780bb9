/*
 * Checks a world's authored surface food after it is read, so that later code can use its indexes
 * and counts without running past a list. Read loads the text, parses it into a WorldFoodData and
 * hands it to DropUnusable together with the sizes of the food, bush and drop template lists. The
 * checks return an empty string for a good entry or a reason for a bad one, and Drop turns each
 * reason into an error line and a removal. Big food kinds are the exception: they are marked and
 * kept, and the generators that name a bad one are removed instead.
 */
#include "game/SurfaceObjects/WorldFoodData.h"

#include <algorithm>
#include <cmath>

#include "engine/services/AtomicFile.h"
#include "engine/services/Log.h"
#include "game/Common/RecordRead.h"
#include "game/Utils/Assets.h"

namespace game {

namespace {

// Calls nest to spell a full path: At("startGenerators", 2) + ".clusters" passed in again with 0
// gives "startGenerators[2].clusters[0]".
std::string At(const std::string& list, std::size_t i) { return list + "[" + std::to_string(i) + "]"; }

bool InRange(int i, std::size_t n) { return i >= 0 && static_cast<std::size_t>(i) < n; }

// Removes the entries `why` refuses, each with an error line.
template <class T, class Why>
void Drop(const std::string& file, const std::string& list, std::vector<T>& entries, Why why) {
  // Survivors keep their order but move down to fill the gaps, so a list that others refer to by
  // index must not go through here. The index in the message counts the list as it was authored.
  std::vector<T> kept;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const std::string reason = why(entries[i], At(list, i));
    if (reason.empty())
      kept.push_back(std::move(entries[i]));
    else
      eng::Log::Error(file + ": " + reason + "; nothing is placed from it");
  }
  entries = std::move(kept);
}

std::string CheckPositions(int count, std::size_t positions, const std::string& at) {
  // Tested before the cast below, which would turn -1 into a huge count and report the wrong
  // reason. With 2 positions a count of 2 passes and 3 is refused; 0 with no positions passes.
  if (count < 0) return at + ".solidFoodCount is negative";
  if (static_cast<std::size_t>(count) > positions)
    return at + ".solidFoodCount " + std::to_string(count) + " is more than its " + std::to_string(positions) +
           " positions";
  return {};
}

// One empty group or one bad template index refuses the whole entry, not just that group.
std::string CheckCluster(const std::vector<std::vector<ClusterItem>>& groups, std::size_t foods, const std::string& at) {
  if (groups.empty()) return at + " has no group";
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (groups[g].empty()) return At(at, g) + " is empty";
    for (const ClusterItem& item : groups[g])
      if (!InRange(item.templateIndex, foods)) return At(at, g) + " names no food template";
  }
  return {};
}

}  // namespace

void WorldFoodData::DropUnusable(const std::string& file, std::size_t foods, std::size_t bushes, std::size_t drops) {
  Drop(file, "startGenerators", startGenerators, [&](const StartGeneratorData& d, const std::string& at) -> std::string {
    if (d.kind != "food" && d.kind != "bush" && d.kind != "cluster") return at + ".kind must be food, bush or cluster";
    // Asked of food and bush entries as well as clusters.
    if (d.startPoint.size() < 2)
      return at + ".startPoint has " + std::to_string(d.startPoint.size()) + " points, two are needed";
    // A cluster takes its templates from its groups, so it leaves before the generateFoodOnStart
    // checks and may have that list empty.
    if (d.kind == "cluster") return CheckCluster(d.clusters, foods, at + ".clusters");
    if (d.generateFoodOnStart.empty()) return at + ".generateFoodOnStart is empty";
    const std::size_t n = d.kind == "bush" ? bushes : foods;
    for (int t : d.generateFoodOnStart)
      if (!InRange(t, n)) return at + ".generateFoodOnStart names no " + d.kind + " template";
    return {};
  });
  // Generators name a kind by its place in bigFoodKinds. Erasing kind 0 would make index 1 mean
  // the next kind, so bad kinds stay in the list and are flagged here at the same index.
  std::vector<bool> kindOk;
  for (std::size_t k = 0; k < bigFoodKinds.size(); ++k) {
    const BigFoodKind& b = bigFoodKinds[k];
    const std::string at = At("bigFoodKinds", k);
    std::string why;
    // The first failing test gives the reason; later faults of the same kind show up after that
    // one is corrected. Comparisons written as !(x >= 0) also refuse NaN, which x < 0 would let
    // through. A drop template out of range is accepted when the maximum food drop is 0.
    if (static_cast<int>(b.solidFoodType) < 0 || static_cast<int>(b.solidFoodType) > 6) why = at + ".solidFoodType is no kind";
    else if (b.startHealse < 1) why = at + ".startHealse must be 1 or more";
    else if (!(b.radiusObject >= 0) || !(b.colliderRadius > 0)) why = at + ".radiusObject / colliderRadius must be positive";
    else if (b.sprites.size() != 2) why = at + ".sprites needs the intact and the damaged sprite";
    else if (!InRange(b.dropTemplate, drops) && b.foodDropCount.y > 0) why = at + ".dropTemplate names no drop template";
    else if (b.foodDropCount.x < 0 || b.foodDropCount.y < b.foodDropCount.x || b.chitinDropCount.x < 0 ||
             b.chitinDropCount.y < b.chitinDropCount.x)
      why = at + ".foodDropCount / chitinDropCount must be 0 <= min <= max";
    else if (b.solidFoodType == SolidFoodEnum::Snowdrift && b.variation.empty()) why = at + ".variation is empty";
    else if (b.solidFoodType == SolidFoodEnum::Flycatcher && (!(b.reactionTime >= 0) || b.headsAmount < 0 || b.headsAmount > 8))
      why = at + ".reactionTime / headsAmount out of range";
    if (!why.empty()) eng::Log::Error(file + ": " + why + "; nothing is placed from it");
    kindOk.push_back(why.empty());
  }
  for (std::size_t g = 0; g < bigFoodGenerators.size(); ++g) {
    BigFoodGeneratorData& d = bigFoodGenerators[g];
    const std::string at = At("bigFoodGenerators", g);
    // The inner lists are pruned before the generators themselves, while g still matches the
    // authored index. A generator that loses all its lists here is not refused for that.
    Drop(file, at + ".solidFoodLists", d.solidFoodLists, [](const SolidFoodLists& l, const std::string& a) {
      return CheckPositions(l.solidFoodCount, l.solidFoodPoints.size(), a);
    });
    Drop(file, at + ".snowdriftLists", d.snowdriftLists, [&](const SnowdriftLists& l, const std::string& a) -> std::string {
      const int type = static_cast<int>(l.snowdriftType);
      if (type < 0 || type > kSnowdriftTypeLast) return a + ".snowdriftType is no type";
      // Stone sprites and bushes belong to the generator, so lacking them costs it just the
      // snowdrift lists of that type.
      if (l.snowdriftType == SnowdriftType::Stone && d.stoneSprites.empty()) return a + " needs stoneSprites";
      if (l.snowdriftType == SnowdriftType::Bush) {
        if (d.foodsUnderSnow.empty()) return a + " needs foodsUnderSnow";
        for (int t : d.foodsUnderSnow)
          if (!InRange(t, bushes)) return a + ": foodsUnderSnow names no bush template";
      }
      return CheckPositions(l.solidFoodCount, l.solidFoodPoints.size(), a);
    });
    Drop(file, at + ".flycatherHeadAmountByDistances", d.flycatherHeadAmountByDistances,
         [](const FlycatherHeadAmountByDistance& e, const std::string& a) -> std::string {
           // The minimum must be strictly below the maximum: {8, 9} passes, {8, 8} and {8, 10} do
           // not.
           if (e.headsAmount.x < 0 || e.headsAmount.y <= e.headsAmount.x || e.headsAmount.y > 9)
             return a + ".headsAmount must be 0 <= min < max <= 9";
           return {};
         });
  }
  Drop(file, "bigFoodGenerators", bigFoodGenerators, [&](const BigFoodGeneratorData& d, const std::string& at) -> std::string {
    if (d.kind != "solid" && d.kind != "flycatcher" && d.kind != "snowdrift")
      return at + ".kind must be solid, flycatcher or snowdrift";
    // The range test comes first because it guards the kindOk lookup after it.
    if (!InRange(d.solidFoodObject, bigFoodKinds.size()) || !kindOk[static_cast<std::size_t>(d.solidFoodObject)])
      return at + ".solidFoodObject names no usable big food kind";
    const SolidFoodEnum t = bigFoodKinds[static_cast<std::size_t>(d.solidFoodObject)].solidFoodType;
    // Each comparison demands that both sides agree. A "solid" generator naming a snowdrift kind
    // gives false != true and is refused; "solid" passes with a kind that is neither flycatcher
    // nor snowdrift.
    if ((d.kind == "flycatcher") != (t == SolidFoodEnum::Flycatcher) || (d.kind == "snowdrift") != (t == SolidFoodEnum::Snowdrift))
      return at + ".solidFoodObject is of another kind than the generator";
    if (!(d.solidFoodAmountEndlessModeCoff >= 0)) return at + ".solidFoodAmountEndlessModeCoff is negative";
    return {};
  });
  Drop(file, "spawners", spawners, [&](const SpawnerData& s, const std::string& at) -> std::string {
    if (s.kind != "point" && s.kind != "group" && s.kind != "bush" && s.kind != "tree")
      return at + ".kind must be point, group, bush or tree";
    if (s.generateFoodTimer.empty()) return at + ".generateFoodTimer is empty";
    // A single bad interval refuses the spawner: {60, 0} is dropped whole.
    for (int t : s.generateFoodTimer)
      if (t <= 0) return at + ".generateFoodTimer holds an interval of 0 or less";
    if (!(s.generationRadius > 0)) return at + ".generationRadius must be positive";
    if (s.maxFoodInZone < 0 || s.foodOnStartCount < 0 || s.foodOnStartCountEndlessMod < 0)
      return at + ": maxFoodInZone and the start counts must not be negative";
    if (s.reloadTimerGenerateFood < 0 || s.reloadTimerNotGenerateFood < 0) return at + ": phase maxima must not be negative";
    if (!(s.generateFoodTimeNoise >= 0) || !(s.generateFoodTimeNoise < 1)) return at + ".generateFoodTimeNoise must lie in [0, 1)";
    // A group spawner uses its groups, so its templateIndex is not checked; "point" and "tree"
    // index the food templates.
    if (s.kind == "group") return CheckCluster(s.groups, foods, at + ".groups");
    if (!InRange(s.templateIndex, s.kind == "bush" ? bushes : foods)) return at + ".templateIndex names no template";
    return {};
  });
}

std::string WorldFoodData::PathOf(World world) {
  // The order follows the numeric values of World: 2 gives worldfood/forest.json. A new world
  // needs its name here and a higher bound below, otherwise it falls back to "default".
  static constexpr const char* kNames[] = {"default", "field",  "forest", "tropics", "semidesert",
                                           "mountains", "swamp", "tundra", "beach",   "volcano"};
  const int i = static_cast<int>(world);
  const char* name = i >= 0 && i < 10 ? kNames[i] : "default";
  return AssetPath(std::string("worldfood/") + name + ".json");
}

// The three counts must be those of the template lists the data will be used with, since every
// index is checked against them.
WorldFoodData WorldFoodData::Read(const std::string& path, std::size_t foods, std::size_t bushes, std::size_t drops) {
  WorldFoodData data;
  std::string text, why;
  if (!eng::ReadWholeFile(path, text, eng::ReadLimit::kTuning, &why)) {
    eng::Log::Error("World food not read, the surface starts bare: cannot open " + path + ": " + why);
    return {};
  }
  if (!DataBank::ReadRecord(text, data, &why)) {
    eng::Log::Error("World food not read, the surface starts bare: " + path + ": " + why);
    // Returns a fresh object instead of `data`, so nothing a failed parse may have filled in
    // reaches the caller.
    return {};
  }
  data.DropUnusable(path, foods, bushes, drops);
  return data;
}

}  // namespace game
