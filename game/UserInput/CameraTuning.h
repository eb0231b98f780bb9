#pragma once
// How the camera rig feels, authored in assets/tuning/camera.json: the zoom
// ranges of both areas, the pan and zoom speeds per input kind, the springs
// that pull an overshooting camera back and the surface's bounds. Every value
// is checked when the file is read; a refused file leaves the defaults.
#include <string>

#include "engine/core/Math.h"
#include "engine/json/Record.h"

namespace game {

struct CameraTuning {
  eng::Vector2 zoom{5, 15};         // surface sizes: closest, widest
  eng::Vector2 dungeonZoom{1.5f, 6};  // underground; the widest follows the grid
  int maxOutputUpFacets = 2;
  float kofZoomAtDungeonSize = 0.3f;
  float dungeonBoundsCoefficient = 0.75f;
  eng::Vector2 dungeonCenter{102.72f, -22.24f};
  float dungeonBaseBufferPercentage = 0.4f;
  float dungeonMinBufferPercentage = 0.1f;
  float cameraMovementSpeedTouch = 1;
  float cameraMovementSpeedMouse = 1;
  float cameraMovementSpeedKeyboard = 0.4f;
  float speedZoomTouch = 0.02f;
  float zoomSpeedMouse = 1;
  float zoomSpeedKeyboard = 0.1f;
  float zoomDungeonSpeedCoefficient = 0.5f;
  float speedTransformToZoomKeybord = 0.01f;
  float speedTransformToZoomMouse = 0.1f;
  float speedTransformToZoomTouch = 0.002f;
  float springStrength = 15;
  float damping = 7;
  float resistanceFactor = 0.5f;
  float maxStretchDistance = 5;
  float movementSmoothing = 1;
  float softZoomLerpSpeed = 0.1f;
  // The surface around the nest entrance, centred at (0, yOffset).
  eng::Vector2 bounds{60, 40};
  float yOffset = 0;
  float baseBufferPercentage = 0.1f;
  float minBufferPercentage = 0.03f;
  // The off-screen pointers: their margin from the screen's edge as a share
  // of the screen, and how far above the entrance the underground marker aims
  // (in camera sizes).
  float indentNormalized = 0.06f;
  float UPIndevent = 0.5f;
  // The area around the camera in which a nest counts as seen, per quarter
  // of the camera's size.
  eng::Vector2 cameraAreaSize{7, 4};
  // The room panel's scale per unit of camera size, so it keeps its size on
  // screen while the camera zooms.
  float panelScaleKoff = 0.1f;
  // The scout panel: the chance in tenths that a scout takes the chosen
  // heading, how near the handle must come to a slot to select it, and how
  // far it may leave the compass's centre.
  int directionProbability = 7;
  float distanceToMagnetize = 30;
  float radius = 90;
  // The camera's and the seen-nest area's debug overlays; drawn only on
  // debug devices.
  bool debugGizmos = false;
  bool debugCameraAreaSize = false;

  ANT_RECORD(CameraTuning, zoom, dungeonZoom, maxOutputUpFacets, kofZoomAtDungeonSize, dungeonBoundsCoefficient,
             dungeonCenter, dungeonBaseBufferPercentage, dungeonMinBufferPercentage, cameraMovementSpeedTouch,
             cameraMovementSpeedMouse, cameraMovementSpeedKeyboard, speedZoomTouch, zoomSpeedMouse,
             zoomSpeedKeyboard, zoomDungeonSpeedCoefficient, speedTransformToZoomKeybord, speedTransformToZoomMouse,
             speedTransformToZoomTouch, springStrength, damping, resistanceFactor, maxStretchDistance,
             movementSmoothing, softZoomLerpSpeed, bounds, yOffset, baseBufferPercentage, minBufferPercentage,
             indentNormalized, UPIndevent, cameraAreaSize, panelScaleKoff, directionProbability,
             distanceToMagnetize, radius, debugGizmos, debugCameraAreaSize)

  // False with the field named when a value is out of its range.
  bool Validate(std::string& err) const;

  // The values in use: read from the assets on first use; a missing or
  // refused file is reported as an error line and leaves the defaults.
  static const CameraTuning& Current();
  static void SetCurrent(const CameraTuning& tuning);
  static std::string DefaultPath();
};

}  // namespace game
