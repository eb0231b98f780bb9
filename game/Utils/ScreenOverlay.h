#pragma once
// Interface widgets that stand over things in the world: a screen canvas
// scaled like the level's other canvases, and the placing of a widget at the
// screen point of a world position, so a bar or a pointer follows what it
// belongs to while the camera pans and zooms.
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/UI.h"

namespace game::ScreenOverlay {

// A root canvas that scales with the window against 1280 x 720, like the
// level's own panels; higher orders draw on top.
eng::ui::Canvas* MakeCanvas(const std::string& name, int sortingOrder);

// Anchors the widget at its canvas's lower-left corner and puts its pivot on
// the world point (plus an offset in canvas units). False, with the widget
// left where it was, without a main camera or a canvas above the widget.
bool PlaceAtWorldPoint(eng::ui::RectTransform* widget, eng::Vector3 world, eng::Vector2 offset = {});

// The world point in the canvas units of the given root canvas, from its
// lower-left corner; false without a main camera.
bool CanvasPointOf(const eng::ui::Canvas& canvas, eng::Vector3 world, eng::Vector2& out);

// A plain coloured box (no sprite) or a sprite's image, placed by its pivot.
eng::ui::Image* Box(eng::Transform* parent, const std::string& name, eng::Vector2 pos, eng::Vector2 size,
                    eng::Color color, eng::Vector2 anchor = {0.5f, 0.5f}, eng::Vector2 pivot = {0.5f, 0.5f});
// A label that takes no pointer.
eng::ui::Text* Label(eng::Transform* parent, const std::string& name, const std::string& text, eng::Vector2 pos,
                     eng::Vector2 size, float fontSize, eng::Color color,
                     eng::ui::TextAnchor alignment = eng::ui::TextAnchor::MiddleCenter);

}  // namespace game::ScreenOverlay
