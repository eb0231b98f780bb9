#pragma once
// Whether the pointer is free of the interface, for world objects that take
// taps (cells, the anthill).
namespace game::UIOverride {

// True when no interface element lies under the pointer (the first touch, or
// the mouse), not counting hits on objects that carry a 2D box collider and,
// with ignoreTitles, on objects named "Title".
bool IsMouseOverIgnorUI(bool ignoreTitles = false);

}  // namespace game::UIOverride
