#pragma once
// Draws one frame of the current engine's scene onto an SDL renderer: the
// world through the main camera (the render list: sprites, tilemaps, world
// texts, particles), then every canvas of the interface on top.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {
class Camera;
class ParticleSystem;
class SpriteRenderer;
class TextMesh;
class Tilemap;
namespace ui {
class Image;
class RawImage;
class Text;
struct DrawItem;
}  // namespace ui
}  // namespace eng

namespace eng::sdl {

class Fonts;
class Textures;
struct TextBlock;

class SceneDrawer : public std::enable_shared_from_this<SceneDrawer> {
 public:
  SceneDrawer(SDL_Renderer* renderer, Textures& textures, Fonts& fonts);

  // Plugs sprite sizes and text measuring into the interface model; they fall
  // back to the model's own estimates once this drawer is gone.
  void Attach();
  // The picture's size in pixels; the engine's screen follows it.
  void SetScreenSize(int width, int height);
  void Draw();
  // Typed text for the interface's selected input field.
  void TypeText(const std::string& utf8);

  // Pixel size of a sprite by name, as the interface sizes images.
  Vector2 SpriteSize(const std::string& name);
  // A text's size in canvas units, laid out as it will be drawn.
  Vector2 MeasureText(const ui::Text& text, float maxWidth);

 private:
  struct Vertex2 {
    float x, y;  // screen pixels, origin top-left
  };
  // World
  void DrawWorld();
  void DrawSprite(const SpriteRenderer& r, const Camera& cam);
  void DrawTilemap(const Tilemap& map, const Camera& cam);
  void DrawTextMesh(const TextMesh& t, const Camera& cam);
  void DrawParticles(const ParticleSystem& p, const Camera& cam);
  Vertex2 ToPixels(const Camera& cam, Vector3 world) const;
  float PixelsPerUnit(const Camera& cam) const;
  // Interface
  void DrawInterface();
  void DrawImage(const ui::Image& img, const ui::DrawItem& d);
  void DrawRawImage(const ui::RawImage& img, const ui::DrawItem& d);
  void DrawText(const ui::Text& text, const ui::DrawItem& d);
  // A part of the item's rectangle (u, v in 0..1 from its lower-left corner)
  // showing a part of the texture (s, t in 0..1 from its top-left corner).
  void Quad(SDL_Texture* tex, const Vector3 corners[4], float u0, float v0, float u1, float v1, float s0, float t0,
            float s1, float t1, Color color);
  // A triangle fan around the first point; uv places a point in the item's
  // rectangle, st in the texture (from the top-left).
  struct FanPoint {
    Vector2 uv, st;
  };
  void Fan(SDL_Texture* tex, const Vector3 corners[4], const std::vector<FanPoint>& points, Color color);
  void DrawBlock(const TextBlock& block, float left, float top, float boxWidth, int column, Color tint,
                 float spriteAlpha);

  SDL_Renderer* renderer_;
  Textures& textures_;
  Fonts& fonts_;
  int width_ = 1, height_ = 1;
};

}  // namespace eng::sdl
