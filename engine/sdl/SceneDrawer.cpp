#include "engine/sdl/SceneDrawer.h"

#include <SDL.h>

#include "engine/sdl/Fonts.h"
#include "engine/sdl/Textures.h"

namespace eng::sdl {

SceneDrawer::SceneDrawer(SDL_Renderer* renderer, Textures& textures, Fonts& fonts)
    : renderer_(renderer), textures_(textures), fonts_(fonts) {}

void SceneDrawer::SetScreenSize(int width, int height) {
  width_ = width;
  height_ = height;
}

void SceneDrawer::Draw() {
  SDL_SetRenderDrawColor(renderer_, 49, 77, 121, 255);
  SDL_RenderClear(renderer_);
}

void SceneDrawer::TypeText(const std::string&) {}

}  // namespace eng::sdl
