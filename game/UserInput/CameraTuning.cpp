/*
 * Checks the camera's tuning values and gives access to the set in use. Validate goes through the
 * fields in order and stops at the first bad one, whose name and reason Refuse leaves in err.
 * Current and SetCurrent work on the same holder, which gets DefaultPath as the place of the
 * authored file.
 */
#include "game/UserInput/CameraTuning.h"

#include "game/Utils/Assets.h"
#include "game/Utils/TuningFile.h"

namespace game {

namespace {
// Authored data read once, the same for every level of the run.
constexpr CurrentTuning<CameraTuning> kTuning{"Camera tuning", &CameraTuning::DefaultPath};

// The result is always false, so a check can fill err and fail in one return statement.
bool Refuse(std::string& err, const char* field, const char* why) {
  err = std::string(field) + ": " + why;
  return false;
}
}  // namespace

bool CameraTuning::Validate(std::string& err) const {
  // The range is written as a negated "is inside" test because comparisons with NaN are false: a
  // NaN zoom is refused here instead of slipping through.
  if (!(zoom.x > 0 && zoom.x < zoom.y)) return Refuse(err, "zoom", "needs 0 < smallest < largest");
  if (!(dungeonZoom.x > 0 && dungeonZoom.x < dungeonZoom.y))
    return Refuse(err, "dungeonZoom", "needs 0 < smallest < largest");
  if (maxOutputUpFacets < 0) return Refuse(err, "maxOutputUpFacets", "must not be negative");
  if (!(kofZoomAtDungeonSize > 0)) return Refuse(err, "kofZoomAtDungeonSize", "must be above 0");
  if (!(dungeonBoundsCoefficient > 0)) return Refuse(err, "dungeonBoundsCoefficient", "must be above 0");
  const float speeds[] = {cameraMovementSpeedTouch, cameraMovementSpeedMouse, cameraMovementSpeedKeyboard,
                          speedZoomTouch, zoomSpeedMouse, zoomSpeedKeyboard, zoomDungeonSpeedCoefficient,
                          speedTransformToZoomKeybord, speedTransformToZoomMouse, speedTransformToZoomTouch};
  // Zero passes; a negative speed would turn its movement around.
  for (float s : speeds)
    if (!(s >= 0)) return Refuse(err, "speeds", "a speed must not be negative");
  if (!(springStrength > 0)) return Refuse(err, "springStrength", "must be above 0");
  if (!(damping >= 0)) return Refuse(err, "damping", "must not be negative");
  // InputController::MovementBounds divides by this distance, so zero must not get through.
  if (!(maxStretchDistance > 0)) return Refuse(err, "maxStretchDistance", "must be above 0");
  // This is the share of the way a pan covers per call: 0 would hold the camera still, 1 lands on
  // the target at once.
  if (!(movementSmoothing > 0 && movementSmoothing <= 1)) return Refuse(err, "movementSmoothing", "needs 0 < value <= 1");
  if (!(softZoomLerpSpeed >= 0 && softZoomLerpSpeed <= 1)) return Refuse(err, "softZoomLerpSpeed", "needs 0..1");
  if (!(bounds.x > 0 && bounds.y > 0)) return Refuse(err, "bounds", "width and height must be above 0");
  const float pcts[] = {dungeonBaseBufferPercentage, dungeonMinBufferPercentage, baseBufferPercentage,
                        minBufferPercentage};
  // The share is added to the bounds' full size, so 0.1 makes a width of 60 into 66 and the
  // largest value, 2, triples it.
  for (float p : pcts)
    if (!(p >= 0 && p <= 2)) return Refuse(err, "buffer percentages", "need 0..2");
  // At 0.5 the margins from opposite edges would meet in the middle of the screen.
  if (!(indentNormalized >= 0 && indentNormalized < 0.5f)) return Refuse(err, "indentNormalized", "needs 0 <= value < 0.5");
  if (!(UPIndevent >= 0)) return Refuse(err, "UPIndevent", "must not be negative");
  if (!(cameraAreaSize.x > 0 && cameraAreaSize.y > 0)) return Refuse(err, "cameraAreaSize", "must be above 0");
  if (!(panelScaleKoff > 0)) return Refuse(err, "panelScaleKoff", "must be above 0");
  if (directionProbability < 0 || directionProbability > 10) return Refuse(err, "directionProbability", "needs 0..10");
  if (!(distanceToMagnetize > 0)) return Refuse(err, "distanceToMagnetize", "must be above 0");
  if (!(radius > 0)) return Refuse(err, "radius", "must be above 0");
  return true;
}

std::string CameraTuning::DefaultPath() { return AssetPath("tuning/camera.json"); }

const CameraTuning& CameraTuning::Current() { return kTuning.Get(); }

void CameraTuning::SetCurrent(const CameraTuning& tuning) { kTuning.Set(tuning); }

}  // namespace game
