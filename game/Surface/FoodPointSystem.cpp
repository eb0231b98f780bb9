/*
 * Builds paths home over random way points, picks free spots for food and counts the interval
 * steps. State comes either from `Generate` in a new game or from `LoadRecord`, and `Start` then
 * adds the fixed circles that are missing. `ApplyTuning` has to run before `Generate` and `Start`,
 * because they read the ring bands, counts and circles it sets. The pickers draw random candidates
 * and test them with `Acceptable` against `buildingPoint` and `foodPos`; they only return a spot
 * and do not record it as occupied.
 */
#include "game/Surface/FoodPointSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/services/Log.h"
#include "game/Common/RecordRead.h"
#include "game/Manager/ManagerReqest.h"
#include "game/Utils/Rand.h"

namespace game {

using Utils::Rand;

namespace {
constexpr float kTwoPi = 6.2831855f;

// Depth is left out because stored points do not share one depth rule: surface objects carry z =
// y, while way points lie at 0.
float Planar(eng::Vector2 a, eng::Vector3 b) { return eng::Vector2::Distance(a, {b.x, b.y}); }
}  // namespace

void FoodPointSystem::ApplyTuning(const SurfaceTuning& t) {
  circleRadius = t.circleRadius;
  colPointInCircle = t.colPointInCircle;
  minimalDistanceToEatAndBuilding = t.minimalDistanceToEatAndBuilding;
  reloadGenerateStepTimerMinut = t.reloadGenerateStepTimerMinut;
  // Cleared first, so applying tuning again replaces the fixed circles rather than doubling them.
  buildingPointsSize.clear();
  for (const FixedCircle& c : t.buildingPointsSize) buildingPointsSize.push_back({{c.x, c.y}, c.radius});
}

void FoodPointSystem::Start() {
  // A loaded list already holds the fixed circles: add only those missing,
  // or every save and load would append them again.
  for (const BuildingPoint& fixed : buildingPointsSize) {
    const bool held = std::any_of(buildingPoint.begin(), buildingPoint.end(), [&fixed](const BuildingPoint& b) {
      return b.position == fixed.position && b.radius == fixed.radius;
    });
    if (!held) buildingPoint.push_back(fixed);
  }
}

void FoodPointSystem::Update() {
  timerStep -= eng::Time::deltaTime();
  // The timer counts down in seconds and steps once it drops below zero. The next interval starts
  // at its full length, 300 seconds for 5 minutes, without carrying over the overshoot.
  if (timerStep >= 0) return;
  ++intervalSteps;
  timerStep = static_cast<float>(reloadGenerateStepTimerMinut) * 60.0f;
}

void FoodPointSystem::AddBuildingPosition(eng::Vector2 position, float radius) {
  buildingPoint.push_back({position, radius});
}

void FoodPointSystem::Generate() {
  if (IRain* r = rain.get()) r->Init();
  const ManagerReqest* h = hub.get();
  // A missing hub counts as not being in the tutorial, so the generators still run.
  if (!h || !h->isTraining)
    for (const Link<IFoodGenerator>& g : generators)
      if (IFoodGenerator* gen = g.get()) gen->Generate(foodPos);
  timerStep = static_cast<float>(reloadGenerateStepTimerMinut) * 60.0f;
  // Old rings are dropped, leaving one empty list per band. A band without an entry in
  // `colPointInCircle` gets no way points.
  point.assign(circleRadius.size(), {});
  for (std::size_t i = 0; i < circleRadius.size(); ++i)
    GeneratorPoint(static_cast<int>(i), i < colPointInCircle.size() ? colPointInCircle[i] : 0);
}

void FoodPointSystem::GeneratorPoint(int index, int colElement) {
  const std::size_t i = static_cast<std::size_t>(index);
  if (i >= circleRadius.size()) return;
  // Growing the list here lets a single ring be rebuilt without a full `Generate`.
  if (point.size() <= i) point.resize(i + 1);
  std::vector<eng::Vector3>& ring = point[i];
  ring.clear();
  for (int k = 0; k < colElement; ++k) {
    // A random distance within the band and a random angle scatter the points around the origin;
    // distance 4 at angle 0 gives (4, 0, 0).
    const float r = Rand::Random(circleRadius[i].min, circleRadius[i].max);
    const float a = Rand::Random(0.0f, kTwoPi);
    ring.push_back({r * std::cos(a), r * std::sin(a), 0});
  }
}

// The path is the start, then the nearest point of each ring passed on the way in, then the
// origin. With outer edges 5, 10, 15 and 20 and a start 12 from the origin, k is 2, so only ring 1
// is searched and the path has at most three points. Ring 0 is not searched.
void FoodPointSystem::CheckWay(std::vector<eng::Vector3>& path, eng::Vector2 myPos) const {
  path.push_back({myPos.x, myPos.y, 0});
  const int n = static_cast<int>(std::min(point.size(), circleRadius.size()));
  const float d = myPos.magnitude();
  int k = -1;
  // Finds the innermost band whose outer edge lies beyond the start. The last band is not tested;
  // when none fits, k stays -1 and the path runs straight to the origin.
  for (int i = 0; i <= n - 2; ++i)
    if (d < circleRadius[static_cast<std::size_t>(i)].max) {
      k = i;
      break;
    }
  if (k >= 0) {
    // The first search starts at the depth surface objects carry (z = y);
    // ring points lie at depth 0.
    eng::Vector3 current{myPos.x, myPos.y, myPos.y};
    for (int j = k - 1; j >= 1; --j) {
      double best = 2147483648.0;
      eng::Vector3 nearest = current;
      for (const eng::Vector3& p : point[static_cast<std::size_t>(j)]) {
        const double dist = eng::Vector3::Distance(current, p);
        if (dist < best) {
          best = dist;
          nearest = p;
        }
      }
      // A way point within 1 unit of the current one is not added, which avoids tiny steps, but
      // the search still goes on from it.
      if (best > 1.0 || point[static_cast<std::size_t>(j)].empty()) path.push_back(nearest);
      current = nearest;
    }
  }
  path.push_back({0, 0, 0});
}

// The comparison is strict, so a spot exactly on a circle's edge is allowed. An empty list blocks
// nothing.
bool FoodPointSystem::CheckDistenceToObject(eng::Vector2 spot, const std::vector<BuildingPoint>& circles) {
  return std::none_of(circles.begin(), circles.end(),
                      [spot](const BuildingPoint& c) { return eng::Vector2::Distance(spot, c.position) < c.radius; });
}

bool FoodPointSystem::CheckDistenceToFood(eng::Vector2 spot, const std::vector<eng::Vector3>& spots, float minDistance) {
  return std::none_of(spots.begin(), spots.end(), [&](const eng::Vector3& p) { return Planar(spot, p) < minDistance; });
}

bool FoodPointSystem::Acceptable(eng::Vector2 spot) const {
  return CheckDistenceToObject(spot, buildingPoint) && CheckDistenceToFood(spot, foodPos, minimalDistanceToEatAndBuilding);
}

eng::Vector2 FoodPointSystem::DiscCandidate(float radius, eng::Vector3 positionPoint) const {
  const float u = Rand::Random(0.0f, 1.0f);
  const float s = Rand::Random(0.0f, 1.0f);
  const float angle = kTwoPi * u;
  // The square root spreads candidates evenly over the disc's area: s = 0.25 gives half the
  // radius, and that inner disc holds a quarter of the area. Using s directly would crowd spots
  // around the centre.
  const float distance = radius * std::sqrt(s);
  const eng::Vector3 own = transform()->position();
  // `positionPoint` is an offset from this object's own position, not a world position.
  return {own.x + positionPoint.x + distance * std::cos(angle), own.y + positionPoint.y + distance * std::sin(angle)};
}

eng::Vector2 FoodPointSystem::GeneratorEat(float generationRadius, eng::Vector3 positionPoint) const {
  eng::Vector2 candidate;
  // When each try misses, the last candidate is returned although it is blocked, and the result
  // does not tell the caller.
  for (int i = 0; i < kDiscTries; ++i) {
    candidate = DiscCandidate(generationRadius, positionPoint);
    if (Acceptable(candidate)) return candidate;
  }
  return candidate;
}

eng::Vector2 FoodPointSystem::GeneratorEatLastChance(eng::Vector2 positionX, eng::Vector2 positionY) const {
  eng::Vector2 candidate;
  for (int i = 0; i < kRectangleTries; ++i) {
    // Each vector is a range, not a point: its x is the lower end and its y the upper end.
    candidate.x = Rand::Random(positionX.x, positionX.y);
    candidate.y = Rand::Random(positionY.x, positionY.y);
    if (Acceptable(candidate)) return candidate;
  }
  eng::Log::Error("OutOfRangeGenerateFoodLastChance");
  return candidate;
}

eng::Vector2 FoodPointSystem::GeneratorEatLastChance(float generationRadius, eng::Vector3 positionPoint) const {
  // A radius of 0 would never grow and never leave a blocked centre.
  float radius = std::max(generationRadius, kMinPickRadius);
  eng::Vector2 candidate;
  int counter = 0;
  for (int tries = 0; tries < kUnlimitedTryCap; ++tries) {
    ++counter;
    // The radius grows on the 501st try in a row that finds nothing, and that try already uses it.
    // Starting from 2 it becomes 3 on try 501 and 4.5 on try 1002.
    if (counter > kGrowEvery) {
      radius *= 1.5f;
      counter = 0;
    }
    candidate = DiscCandidate(radius, positionPoint);
    if (Acceptable(candidate)) return candidate;
  }
  eng::Log::Error("GeneratorEatLastChance found no free spot in " + std::to_string(kUnlimitedTryCap) +
                  " tries; the last candidate is used");
  return candidate;
}

bool FoodPointSystem::CheckMaxFood(int maxFoodInZone, float generationRadius, eng::Vector3 positionPoint) const {
  const eng::Vector2 centre{positionPoint.x, positionPoint.y};
  const auto count = std::count_if(foodPos.begin(), foodPos.end(),
                                   [&](const eng::Vector3& p) { return Planar(centre, p) < generationRadius; });
  // True while there is room for one more: with a limit of 3, two spots inside pass and three do
  // not.
  return count < maxFoodInZone;
}

void FoodPointSystem::DestroyFood(eng::GameObject* /*ob*/, eng::Vector3 pos) {
  // The match is exact on all three coordinates, so the caller must pass the very position that
  // was stored. At most one entry goes, and an unknown position changes nothing.
  auto it = std::find_if(foodPos.begin(), foodPos.end(),
                         [pos](const eng::Vector3& p) { return p.x == pos.x && p.y == pos.y && p.z == pos.z; });
  if (it != foodPos.end()) foodPos.erase(it);
}

std::string FoodPointSystem::Save() {
  DB::FoodPointSystemBD r;
  // Way points are saved because they are random and could not be rebuilt the same. The bands and
  // counts are not saved; they come from tuning.
  for (const auto& ring : point) r.point.list.push_back({ring});
  r.foodPos.list = foodPos;
  r.buildingPoint = buildingPoint;
  r.timerStep = timerStep;
  return eng::json::Write(r);
}

void FoodPointSystem::Load(const std::string& file) {
  std::string why;
  // Turns a refusal into an exception, for callers that cannot take a false result.
  if (!LoadRecord(file, why)) throw DataBank::RecordRefused("FoodSystem record refused: " + why);
}

bool FoodPointSystem::LoadRecord(const std::string& file, std::string& why) {
  DB::FoodPointSystemBD r;
  if (!DataBank::ReadSavedRecord(file, r, &why)) return false;
  for (const BuildingPoint& b : r.buildingPoint)
    if (!(b.radius >= 0)) {
      why = "buildingPoint radius " + std::to_string(b.radius) + " is negative";
      return false;
    }
  // Members are replaced only after the whole record has passed, so a refusal cannot leave
  // half-loaded state.
  point.clear();
  for (const DB::foodsystem::Vector3ListDB& ring : r.point.list) point.push_back(ring.list);
  foodPos = r.foodPos.list;
  buildingPoint = r.buildingPoint;
  timerStep = r.timerStep;
  return true;
}

}  // namespace game
