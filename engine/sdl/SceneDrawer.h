#pragma once
// Draws one frame of the current engine's scene onto an SDL renderer.
#include <string>

struct SDL_Renderer;

namespace eng::sdl {

class Fonts;
class Textures;

class SceneDrawer {
 public:
  SceneDrawer(SDL_Renderer* renderer, Textures& textures, Fonts& fonts);

  // The picture's size in pixels; the engine's screen follows it.
  void SetScreenSize(int width, int height);
  void Draw();
  // Typed text for the interface's selected input field.
  void TypeText(const std::string& utf8);

 private:
  SDL_Renderer* renderer_;
  Textures& textures_;
  Fonts& fonts_;
  int width_ = 1, height_ = 1;
};

}  // namespace eng::sdl
