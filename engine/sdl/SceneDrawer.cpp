/*
 * Paints a frame through an SDL renderer: Draw clears the target and draws the world through a
 * camera, then lays the canvas items over it. World renderers are handed by kind to a method that
 * finds their pixels with ToPixels, while canvas pictures go through Quad or Fan, which map a unit
 * square onto an item's corners. World and canvas both measure y upwards, so height_ turns it over
 * on the way to SDL; SetScreenSize must therefore follow the output size. Attach lends the canvas
 * system this drawer's sprite and text measurements.
 */
#include "engine/sdl/SceneDrawer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PlaceholderArt.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Tilemap.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/TextLayout.h"
#include "engine/sdl/Textures.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace eng::sdl {
namespace {

constexpr float kPi = 3.14159265358979f;
// Font size of a world text whose own size is 0, and world units per font
// pixel step at character size 1.
constexpr int kDefaultTextMeshSize = 13;
constexpr float kTextMeshUnitsPerSize = 0.1f;
// The picture interface images without a sprite (and plain boxes) are drawn with.
constexpr const char* kPlainTexture = "white";

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// Tint and blend mode belong to the texture, not to the draw call, and textures are shared. Set
// them before each draw, or the last user's colour shows.
void Tint(SDL_Texture* tex, Color c, bool opaque = false) {
  SDL_SetTextureColorMod(tex, Byte(c.r), Byte(c.g), Byte(c.b));
  SDL_SetTextureAlphaMod(tex, Byte(c.a));
  // An opaque picture drawn at full alpha covers what is below: copying is
  // much cheaper than blending for the software renderer.
  SDL_SetTextureBlendMode(tex, opaque && c.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}

// What a sprite name draws: its texture and the part of it (s, t from the top-left).
struct SpriteSource {
  SDL_Texture* texture = nullptr;
  bool opaque = false;
  int width = 0, height = 0;  // pixels of that part
  float s0 = 0, t0 = 0, s1 = 1, t1 = 1;
};

// The sprite's own texture name wins over the given name, and a null sprite means the whole
// picture. The texture can come back null, which callers check before drawing.
SpriteSource Source(Textures& textures, const Sprite* sprite, const std::string& name) {
  SpriteSource out;
  const std::string& texName = sprite && !sprite->texture.empty() ? sprite->texture : name;
  const TextureInfo& info = textures.Get(texName);
  out.texture = info.texture;
  out.opaque = info.opaque;
  out.width = info.width;
  out.height = info.height;
  // A generated picture is the whole sprite; a file may be an atlas, cut by the rectangle.
  if (sprite && !info.placeholder && info.width > 0 && info.height > 0) {
    // A rectangle reaching past the file is trimmed, and the far edge is clamped from the near one
    // so the size cannot go negative: x 90 and width 20 in a file 100 wide leave 90..100, 10
    // pixels.
    float x0 = std::clamp(sprite->rect.x, 0.f, static_cast<float>(info.width));
    float x1 = std::clamp(sprite->rect.xMax(), x0, static_cast<float>(info.width));
    float y0 = std::clamp(sprite->rect.y, 0.f, static_cast<float>(info.height));
    float y1 = std::clamp(sprite->rect.yMax(), y0, static_cast<float>(info.height));
    out.s0 = x0 / info.width;
    out.s1 = x1 / info.width;
    // In a file 64 high, a rectangle with y 0 and height 16 gives t0 0.75 and t1 1, the bottom
    // quarter.
    out.t0 = 1 - y1 / info.height;  // the rectangle's origin is its lower-left corner
    out.t1 = 1 - y0 / info.height;
    out.width = static_cast<int>(x1 - x0);
    out.height = static_cast<int>(y1 - y0);
  }
  return out;
}

// A name the sprite registry does not know, or any name when no engine is current, is taken as a
// texture name.
SpriteSource SourceByName(Textures& textures, const std::string& name) {
  const Sprite* sprite = nullptr;
  if (Engine::HasCurrent())
    if (auto* reg = Engine::Current().findSystem<SpriteRegistry>()) sprite = reg->Find(name);
  return Source(textures, sprite, name);
}

// The texture name of an inline sprite: the asset's first picture goes by the
// asset's name, later ones by name_index.
std::string InlineSpriteName(const ui::TextRun& run) {
  std::string asset = run.spriteAsset.empty() ? "sprite" : run.spriteAsset;
  // Asset "icons" gives "icons" for index 0 and "icons_2" for index 2. With no asset even index 0
  // keeps its number: "sprite_0".
  if (run.spriteIndex == 0 && !run.spriteAsset.empty()) return asset;
  return asset + "_" + std::to_string(run.spriteIndex);
}

// Scrambles the bits so that neighbouring inputs give unrelated outputs. It keeps no state, so the
// same input gives the same result in each frame.
uint32_t Mix(uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}

// Where a ray from c (inside the unit square) along angle a leaves the square.
Vector2 RayToSquare(Vector2 c, float a) {
  // Takes the distance to each side the ray heads for and keeps the shortest: from (0.5, 0.5) at
  // angle 0 that is 0.5, which ends at (1, 0.5). The 1e-6 limits matter when c lies on a side. A
  // ray along the bottom edge at angle pi has a sine just below 0 from rounding; without the limit
  // it would count as leaving at once, with length 0.
  float dx = std::cos(a), dy = std::sin(a);
  float t = 1e9f;
  if (dx > 1e-6f) t = std::min(t, (1 - c.x) / dx);
  if (dx < -1e-6f) t = std::min(t, -c.x / dx);
  if (dy > 1e-6f) t = std::min(t, (1 - c.y) / dy);
  if (dy < -1e-6f) t = std::min(t, -c.y / dy);
  if (t > 1e8f) t = 0;
  return {std::clamp(c.x + dx * t, 0.f, 1.f), std::clamp(c.y + dy * t, 0.f, 1.f)};
}

}  // namespace

SceneDrawer::SceneDrawer(SDL_Renderer* renderer, Textures& textures, Fonts& fonts)
    : renderer_(renderer), textures_(textures), fonts_(fonts) {}

// The hooks hold a weak pointer, so they may outlive the drawer: once it is gone sprites measure
// zero and text falls back to an estimate. The drawer must already be owned by a shared_ptr here,
// or the weak pointer is empty from the start.
void SceneDrawer::Attach() {
  if (!Engine::HasCurrent()) return;
  auto& cs = ui::CanvasSystem::current();
  std::weak_ptr<SceneDrawer> self = weak_from_this();
  cs.spriteSizeLookup = [self](const std::string& name) {
    auto d = self.lock();
    return d ? d->SpriteSize(name) : Vector2{};
  };
  cs.textMeasurer = [self](const ui::Text& text, float maxWidth) {
    auto d = self.lock();
    return d ? d->MeasureText(text, maxWidth) : ui::Text::EstimateSize(text.runs(), text.fontSize, maxWidth);
  };
}

// Both systems are told only about a real change, so this can be called every frame. A size of 0
// becomes 1. With no current engine nothing is stored, not even height_, so it has to be called
// again later.
void SceneDrawer::SetScreenSize(int width, int height) {
  if (!Engine::HasCurrent()) return;
  width_ = std::max(1, width);
  height_ = std::max(1, height);
  auto& rs = RenderSystem::Get();
  if (rs.screenWidth() != width_ || rs.screenHeight() != height_) rs.setScreenSize(width_, height_);
  auto& cs = ui::CanvasSystem::current();
  if (cs.screenSize() != Vector2{static_cast<float>(width_), static_cast<float>(height_)})
    cs.SetScreenSize({static_cast<float>(width_), static_cast<float>(height_)});
}

void SceneDrawer::TypeText(const std::string& utf8) {
  if (!Engine::HasCurrent()) return;
  if (auto* es = Engine::Current().findSystem<ui::EventSystem>()) es->TypeText(utf8);
}

// A registered sprite reports the size of its rectangle, not of the atlas it is cut from; other
// names report the whole texture. An empty name measures zero.
Vector2 SceneDrawer::SpriteSize(const std::string& name) {
  if (name.empty()) return {};
  if (auto* reg = Engine::Current().findSystem<SpriteRegistry>())
    if (const Sprite* s = reg->Find(name)) return {s->rect.width, s->rect.height};
  const TextureInfo& info = textures_.Get(name);
  return {static_cast<float>(info.width), static_cast<float>(info.height)};
}

// Lays the text out at scale 1, so the size is in canvas units. DrawText repeats the layout with
// the canvas's scale factor to get pixels.
Vector2 SceneDrawer::MeasureText(const ui::Text& text, float maxWidth) {
  TextBlock block = LayoutText(text.runs(), 1, maxWidth, fonts_, text.fontSize);
  return {block.width, block.height};
}

void SceneDrawer::Draw() {
  DrawWorld();
  DrawInterface();
}

// --- world ---------------------------------------------------------------------

SceneDrawer::Vertex2 SceneDrawer::ToPixels(const Camera& cam, Vector3 world) const {
  // Screen points count y from the bottom, SDL from the top: in a window 600 high, y 100 becomes
  // 500.
  Vector3 s = cam.WorldToScreenPoint(world);
  return {s.x, height_ - s.y};
}

// orthographicSize is half the height of the view in world units, so 600 pixels with a size of 5
// make 60 pixels per unit. A size of 0 or less gives 1 instead of a division by zero.
float SceneDrawer::PixelsPerUnit(const Camera& cam) const {
  return cam.orthographicSize > 0 ? cam.pixelHeight() / (2 * cam.orthographicSize) : 1;
}

void SceneDrawer::DrawWorld() {
  auto& rs = RenderSystem::Get();
  const Camera* cam = rs.mainCamera();
  // The comparison is strict, so of two cameras with equal depth the one listed first is kept.
  if (!cam) {
    // Without a camera tagged "MainCamera", the nearest enabled one (lowest depth) shows the world.
    for (const Camera* c : rs.cameras())
      if (c->enabled() && c->isActiveAndEnabled() && (!cam || c->depth < cam->depth)) cam = c;
  }
  // The target is cleared even with no camera, so the interface is not painted over the last
  // frame.
  SDL_Color bg = cam ? ToSdl(cam->backgroundColor) : SDL_Color{20, 16, 14, 255};
  SDL_SetRenderDrawColor(renderer_, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(renderer_);
  if (!cam) return;
  // Kept between frames so the vector's memory is reused.
  static thread_local std::vector<RenderItem> items;
  rs.CollectRenderList(items, cam);
  for (const RenderItem& item : items) {
    // The casts are unchecked and trust kind to match the real class. A kind without a case here
    // is not drawn.
    switch (item.kind) {
      case Renderer::Kind::Sprite: DrawSprite(static_cast<const SpriteRenderer&>(*item.renderer), *cam); break;
      case Renderer::Kind::Tilemap: DrawTilemap(static_cast<const Tilemap&>(*item.renderer), *cam); break;
      case Renderer::Kind::Text: DrawTextMesh(static_cast<const TextMesh&>(*item.renderer), *cam); break;
      case Renderer::Kind::Particles: DrawParticles(static_cast<const ParticleSystem&>(*item.renderer), *cam); break;
    }
  }
}

void SceneDrawer::DrawSprite(const SpriteRenderer& r, const Camera& cam) {
  const Sprite* s = r.sprite;
  if (!s) return;
  SpriteSource src = Source(textures_, s, s->name);
  if (!src.texture) return;
  const Transform* t = r.transform();
  Vector3 scale = t->lossyScale();
  Vector2 ws = s->worldSize();
  float ppu = PixelsPerUnit(cam);
  float w = ws.x * std::abs(scale.x) * ppu, h = ws.y * std::abs(scale.y) * ppu;
  // Tested before the rounding below, which would raise an almost vanished sprite to a full pixel.
  if (w < 0.05f || h < 0.05f) return;
  // Flipping mirrors the picture about the object's origin, so the pivot mirrors too.
  bool fx = r.flipX != (scale.x < 0), fy = r.flipY != (scale.y < 0);
  // flipX and a negative x scale cancel each other out. When only one holds, a pivot of 0.25
  // becomes 0.75; y works the same way.
  float px = fx ? 1 - s->pivot.x : s->pivot.x;
  float py = fy ? 1 - s->pivot.y : s->pivot.y;
  Vertex2 p = ToPixels(cam, t->position());
  // The pivot is measured from the bottom of the picture and dst from its top, hence 1 - py. With
  // pivot y 0 and h 100 the picture fills the 100 pixels above the object's position.
  SDL_FRect dst{p.x - px * w, p.y - (1 - py) * h, w, h};
  float angle = t->angleZ();
  // The edges are rounded, not the position and the width. A sprite from 10.4 to 30.7 becomes 10
  // to 31, and its neighbour starting at 30.7 starts at 31 too.
  if (angle == 0) {
    // Whole-pixel edges for upright sprites, so pieces laid edge to edge (a
    // board of tiles and the frame around it) meet without seams.
    float l = std::round(dst.x), r = std::round(dst.x + dst.w), tp = std::round(dst.y), bt = std::round(dst.y + dst.h);
    dst = {l, tp, std::max(1.f, r - l), std::max(1.f, bt - tp)};
  }
  // The turning point is relative to dst, so it is taken after the rounding has settled the size.
  SDL_FPoint center{px * dst.w, (1 - py) * dst.h};
  // Source gives the part's origin as fractions, but SDL wants whole pixels, so the full texture
  // size is needed to convert them back.
  TextureInfo full = textures_.Get(s->texture.empty() ? s->name : s->texture);
  SDL_Rect part{static_cast<int>(std::lround(src.s0 * full.width)), static_cast<int>(std::lround(src.t0 * full.height)),
                std::max(1, src.width), std::max(1, src.height)};
  Tint(src.texture, r.color, src.opaque);
  int flip = (fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0);
  // Angles grow anticlockwise in the world and clockwise on the screen.
  SDL_RenderCopyExF(renderer_, src.texture, &part, &dst, -angle, &center, static_cast<SDL_RendererFlip>(flip));
}

void SceneDrawer::DrawTilemap(const Tilemap& map, const Camera& cam) {
  Rect view = cam.viewRect();
  Vector2 cell = map.cellSize();
  Vector3 scale = map.transform()->lossyScale();
  float ppu = PixelsPerUnit(cam);
  // Shared by both walks below. It centres the sprite on the cell, so the sprite's pivot plays no
  // part, and it leaves out tiles wholly outside the view, which the walk over all tiles depends
  // on.
  auto drawTile = [&](Vector2Int at, const Tilemap::Tile& tile) {
    if (!tile.sprite) return;
    Vector3 c = map.GetCellCenterWorld(at);
    Vector2 ws = tile.sprite->worldSize();
    float hw = ws.x * std::abs(scale.x) / 2, hh = ws.y * std::abs(scale.y) / 2;
    if (c.x + hw < view.x || c.x - hw > view.xMax() || c.y + hh < view.y || c.y - hh > view.yMax()) return;
    SpriteSource src = Source(textures_, tile.sprite, tile.sprite->name);
    if (!src.texture) return;
    TextureInfo full = textures_.Get(tile.sprite->texture.empty() ? tile.sprite->name : tile.sprite->texture);
    SDL_Rect part{static_cast<int>(std::lround(src.s0 * full.width)),
                  static_cast<int>(std::lround(src.t0 * full.height)), std::max(1, src.width), std::max(1, src.height)};
    Vertex2 p = ToPixels(cam, c);
    // Whole-pixel edges, so neighbouring tiles meet without a seam.
    float l = std::round(p.x - hw * ppu), r = std::round(p.x + hw * ppu);
    float tp = std::round(p.y - hh * ppu), bt = std::round(p.y + hh * ppu);
    SDL_FRect dst{l, tp, r - l, bt - tp};
    Tint(src.texture, tile.color, src.opaque);
    SDL_RenderCopyF(renderer_, src.texture, &part, &dst);
  };
  // Walk the cells in view when there are fewer of them than tiles.
  Vector2Int a = map.WorldToCell({view.x, view.y, 0}), b = map.WorldToCell({view.xMax(), view.yMax(), 0});
  // The two corners may come out in either order, hence min and max. One more cell on each side
  // catches tiles that reach into the view from just outside.
  int x0 = std::min(a.x, b.x) - 1, x1 = std::max(a.x, b.x) + 1, y0 = std::min(a.y, b.y) - 1, y1 = std::max(a.y, b.y) + 1;
  // Counted as a double because a far zoomed-out view could overflow an int. A view of 20 by 12
  // cells is 240 lookups, well worth it against a map of 10000 tiles.
  double inView = static_cast<double>(x1 - x0 + 1) * (y1 - y0 + 1);
  if (cell.x > 0 && cell.y > 0 && inView < static_cast<double>(map.tileCount())) {
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x)
        if (const Sprite* s = map.GetTile({x, y})) drawTile({x, y}, Tilemap::Tile{s, map.GetColor({x, y})});
  } else {
    map.ForEachTile(drawTile);
  }
}

void SceneDrawer::DrawTextMesh(const TextMesh& t, const Camera& cam) {
  Vector3 scale = t.transform()->lossyScale();
  // With fontSize 0 and characterSize 1 the text is 13 * 0.1 = 1.3 units high, which at 60 pixels
  // per unit is 78 pixels.
  float worldSize = (t.fontSize > 0 ? t.fontSize : kDefaultTextMeshSize) * t.characterSize * kTextMeshUnitsPerSize *
                    std::abs(scale.y);
  float px = worldSize * PixelsPerUnit(cam);
  if (px < 2) return;
  // Fonts are rendered at a clamped size and scaled to the exact one.
  int fontPx = std::clamp(static_cast<int>(std::lround(px)), Fonts::kMinSize, Fonts::kMaxSize);
  // Makes up for the clamp: a wanted 75 pixels rendered at 50 is drawn 1.5 times as large.
  float k = px / fontPx;
  // Empty lines are kept, a last one after a closing newline too, so they count in the height used
  // for centring.
  std::vector<std::string> lines;
  std::string cur;
  for (char c : t.text) {
    if (c == '\n') {
      lines.push_back(cur);
      cur.clear();
    } else {
      cur += c;
    }
  }
  lines.push_back(cur);
  float lineH = fonts_.LineHeight(fontPx, false) * k;
  Vertex2 origin = ToPixels(cam, t.transform()->position());
  // The block is centred on the object's height: 3 lines of 20 pixels start 30 above it.
  float y = origin.y - lineH * lines.size() / 2;
  for (const std::string& line : lines) {
    // A line that yields no texture is skipped, but y still moves on below, so blank lines keep
    // their space.
    if (const TextTexture* tex = fonts_.Render(line, fontPx, false)) {
      float w = tex->width * k, h = tex->height * k;
      // The object's position marks the left edge, the middle or the right edge of each line,
      // depending on the alignment.
      float x = t.alignment == TextAlignment::Left ? origin.x
                : t.alignment == TextAlignment::Center ? origin.x - w / 2
                                                        : origin.x - w;
      SDL_FRect dst{x, y, w, h};
      Tint(tex->texture, t.color);
      SDL_RenderCopyF(renderer_, tex->texture, nullptr, &dst);
    }
    y += lineH;
  }
}

// Particles as soft dots: each one leaves the emitter at its own time, in a
// direction and speed of its own, and fades over its lifetime. They are a
// picture of the emitter's state, worked out from its clock each frame.
void SceneDrawer::DrawParticles(const ParticleSystem& p, const Camera& cam) {
  // The rate and the lifetime are divisors further down, so both must be above 0.
  if (!p.isPlaying() || p.emissionRate <= 0 || p.startLifetime <= 0) return;
  const TextureInfo& tex = textures_.Get("particle");
  if (!tex.texture) return;
  constexpr int kMaxShown = 300;
  float now = p.time();
  long last = static_cast<long>(std::floor(now * p.emissionRate));
  // Particle i is born at i / emissionRate, so the clock alone tells which ones are alive. At time
  // 3.25 with rate 10 and lifetime 2 they are 13 to 32: number 12 was born at 1.2 and is already
  // gone. When too many are alive the oldest are dropped.
  long first = std::max(last - kMaxShown, static_cast<long>(std::ceil((now - p.startLifetime) * p.emissionRate)));
  Vector3 origin = p.transform()->position();
  float ppu = PixelsPerUnit(cam);
  float size = std::max(1.f, p.startSize * ppu);
  for (long i = first; i <= last; ++i) {
    float born = i / p.emissionRate;
    // A looping emitter keeps births before time 0, so it looks as if it had been running already.
    if (born < 0 && !p.loop) continue;  // before the first cycle
    if (!p.loop && born > p.duration) continue;
    float age = now - born;
    if (age < 0 || age >= p.startLifetime) continue;
    // Seeded by the particle's number and the emitter's id: a particle keeps its path from frame
    // to frame, and two emitters do not show the same pattern.
    uint32_t h = Mix(static_cast<uint32_t>(i) * 2654435761u ^ static_cast<uint32_t>(p.GetInstanceID()));
    float angle = (h & 0xffff) / 65535.0f * 2 * kPi;
    // The low 16 bits gave the angle; the next 8 give a factor between 0.5 and 1 on startSpeed.
    float speed = p.startSpeed * (0.5f + ((h >> 16) & 0xff) / 510.0f);
    Vector3 at = origin + Vector3{std::cos(angle), std::sin(angle), 0} * (speed * age);
    Vertex2 px = ToPixels(cam, at);
    Color c = p.startColor;
    // Alpha falls in a straight line, to half at half the lifetime.
    c.a *= 1 - age / p.startLifetime;
    Tint(tex.texture, c);
    SDL_FRect dst{px.x - size / 2, px.y - size / 2, size, size};
    SDL_RenderCopyF(renderer_, tex.texture, nullptr, &dst);
  }
}

// --- interface ---------------------------------------------------------------------

void SceneDrawer::Quad(SDL_Texture* tex, const Vector3 c[4], float u0, float v0, float u1, float v1, float s0,
                       float t0, float s1, float t1, Color color) {
  // Corners run lower-left, upper-left, upper-right, lower-right. u goes from c[0] towards c[3]
  // and v from c[0] towards c[1], so turned or slanted rectangles work as well; c[2] is not read.
  auto at = [&](float u, float v) {
    Vector3 p = c[0] + (c[3] - c[0]) * u + (c[1] - c[0]) * v;
    return SDL_FPoint{p.x, height_ - p.y};
  };
  SDL_Color col = ToSdl(color);
  // t counts down the picture from its top, so the lower vertices take t1 and the upper ones t0.
  SDL_Vertex v[4] = {
      {at(u0, v0), col, {s0, t1}},  // lower-left
      {at(u0, v1), col, {s0, t0}},  // upper-left
      {at(u1, v1), col, {s1, t0}},  // upper-right
      {at(u1, v0), col, {s1, t1}},  // lower-right
  };
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  if (tex) Tint(tex, Color::white());  // the vertices carry the colour; a sprite's tint must not linger
  SDL_RenderGeometry(renderer_, tex, v, 4, idx, 6);
}

// Fills the shape spanned by the first point and the rest, which must follow the outline in order.
// uv is placed on the corners as in Quad. Fewer than three points have no area and draw nothing.
void SceneDrawer::Fan(SDL_Texture* tex, const Vector3 c[4], const std::vector<FanPoint>& points, Color color) {
  if (points.size() < 3) return;
  SDL_Color col = ToSdl(color);
  std::vector<SDL_Vertex> v;
  v.reserve(points.size());
  for (const FanPoint& fp : points) {
    Vector3 p = c[0] + (c[3] - c[0]) * fp.uv.x + (c[1] - c[0]) * fp.uv.y;
    v.push_back(SDL_Vertex{{p.x, height_ - p.y}, col, {fp.st.x, fp.st.y}});
  }
  std::vector<int> idx;
  // Each triangle starts at point 0: five points give 0 1 2, 0 2 3 and 0 3 4.
  for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
  if (tex) Tint(tex, Color::white());
  SDL_RenderGeometry(renderer_, tex, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

void SceneDrawer::DrawInterface() {
  auto* cs = Engine::Current().findSystem<ui::CanvasSystem>();
  if (!cs) return;
  for (const ui::DrawItem& d : cs->BuildDrawList()) {
    if (d.clipped) {
      const Rect& r = d.clipRect;
      SDL_Rect clip{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(height_ - r.yMax())),
                    static_cast<int>(std::ceil(r.width)), static_cast<int>(std::ceil(r.height))};
      // An empty clip hides the item entirely, so it is skipped.
      if (clip.w <= 0 || clip.h <= 0) continue;
      SDL_RenderSetClipRect(renderer_, &clip);
    }
    // Graphics of other classes fall through undrawn; a new drawable class needs its own branch.
    if (auto* img = dynamic_cast<const ui::Image*>(d.graphic))
      DrawImage(*img, d);
    else if (auto* raw = dynamic_cast<const ui::RawImage*>(d.graphic))
      DrawRawImage(*raw, d);
    else if (auto* text = dynamic_cast<const ui::Text*>(d.graphic))
      DrawText(*text, d);
    // The clip stays set on the renderer, so it is lifted before the next item.
    if (d.clipped) SDL_RenderSetClipRect(renderer_, nullptr);
  }
}

void SceneDrawer::DrawImage(const ui::Image& img, const ui::DrawItem& d) {
  SpriteSource src = img.sprite.empty() ? SourceByName(textures_, kPlainTexture) : SourceByName(textures_, img.sprite);
  if (!src.texture) return;
  const ui::RectTransform* rt = img.rectTransform();
  Rect rr = rt ? rt->rect() : Rect{0, 0, 1, 1};
  Rect dr = img.GetDrawRect();
  // The drawn part of the rectangle, 0..1 from its lower-left corner.
  float u0 = rr.width != 0 ? (dr.x - rr.x) / rr.width : 0, u1 = rr.width != 0 ? (dr.xMax() - rr.x) / rr.width : 1;
  // A rectangle 100 high from y -50 with a drawn part 50 high from -25 gives v0 0.25 and v1 0.75.
  // A rectangle with no height takes 0 and 1, which avoids dividing by zero.
  float v0 = rr.height != 0 ? (dr.y - rr.y) / rr.height : 0, v1 = rr.height != 0 ? (dr.yMax() - rr.y) / rr.height : 1;
  float s0 = src.s0, s1 = src.s1, t0 = src.t0, t1 = src.t1;
  const Color c = d.color;
  float scale = d.canvas ? d.canvas->scaleFactor() : 1;
  // Side lengths come from the corners, so they are screen pixels and hold for a turned item too.
  float pxW = Vector3::Distance(d.corners[0], d.corners[3]), pxH = Vector3::Distance(d.corners[0], d.corners[1]);
  // Without a sprite the type is ignored: even a Filled image comes out as a full plain box.
  if (img.sprite.empty() || img.type == ui::Image::Type::Simple) {
    Quad(src.texture, d.corners, u0, v0, u1, v1, s0, t0, s1, t1, c);
    return;
  }
  switch (img.type) {
    // Nine quads: the corners keep their size, the edges stretch one way and the middle stretches
    // both ways.
    case ui::Image::Type::Sliced: {
      // Without border data the outer quarter of the picture is its frame.
      float b = std::min(src.width, src.height) / 4.0f;
      float bs = (s1 - s0) * b / std::max(1, src.width), bt = (t1 - t0) * b / std::max(1, src.height);
      float drawW = pxW * (u1 - u0), drawH = pxH * (v1 - v0);
      // A border takes at most half the drawn size, so opposite borders cannot overlap. A 64 by 64
      // picture has b 16; at scale 2 that is 32 pixels, but in a box 40 wide only 20.
      float bpx = std::min({b * scale, drawW / 2, drawH / 2});
      float bu = pxW > 0 ? bpx / pxW : 0, bv = pxH > 0 ? bpx / pxH : 0;
      const float us[4] = {u0, u0 + bu, u1 - bu, u1}, vs[4] = {v0, v0 + bv, v1 - bv, v1};
      const float ss[4] = {s0, s0 + bs, s1 - bs, s1}, ts[4] = {t1, t1 - bt, t0 + bt, t0};  // t from the bottom up
      // ts runs from the bottom up while Quad takes the top t first, so ts[j + 1] is passed before
      // ts[j].
      for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
          Quad(src.texture, d.corners, us[i], vs[j], us[i + 1], vs[j + 1], ss[i], ts[j + 1], ss[i + 1], ts[j], c);
      break;
    }
    case ui::Image::Type::Tiled: {
      float tw = src.width * scale, th = src.height * scale;
      // Tiles under a pixel would give huge counts, and pxW and pxH are divisors below.
      if (tw < 1 || th < 1 || pxW <= 0 || pxH <= 0) break;
      float du = tw / pxW, dv = th / pxH;
      // Rounded up so a cut tile fills the remainder: 64-pixel tiles over 160 pixels are 2.5, so 3
      // are laid and the last has fs 0.5.
      int nx = static_cast<int>(std::ceil((u1 - u0) / du)), ny = static_cast<int>(std::ceil((v1 - v0) / dv));
      if (static_cast<long>(nx) * ny > 4096) {  // a huge rectangle: one stretched picture instead
        Quad(src.texture, d.corners, u0, v0, u1, v1, s0, t0, s1, t1, c);
        break;
      }
      for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
          float a0 = u0 + i * du, a1 = std::min(u1, a0 + du), b0 = v0 + j * dv, b1 = std::min(v1, b0 + dv);
          float fs = (a1 - a0) / du, ft = (b1 - b0) / dv;  // a cut tile shows part of the picture
          // A cut tile keeps the left and bottom of the picture, since tiling starts from the
          // lower-left corner.
          Quad(src.texture, d.corners, a0, b0, a1, b1, s0, t1 - (t1 - t0) * ft, s0 + (s1 - s0) * fs, t1, c);
        }
      break;
    }
    // The rectangle and the sprite's part are cut by the same share, so filling uncovers the
    // picture instead of squeezing it.
    case ui::Image::Type::Filled: {
      float f = std::clamp(img.fillAmount(), 0.f, 1.f);
      if (f <= 0) break;
      using FM = ui::Image::FillMethod;
      // Origin 1 fills from the right, any other value from the left: at 0.25 that is the right or
      // the left quarter.
      if (img.fillMethod == FM::Horizontal) {
        if (img.fillOrigin == 1)
          Quad(src.texture, d.corners, u1 - (u1 - u0) * f, v0, u1, v1, s1 - (s1 - s0) * f, t0, s1, t1, c);
        else
          Quad(src.texture, d.corners, u0, v0, u0 + (u1 - u0) * f, v1, s0, t0, s0 + (s1 - s0) * f, t1, c);
        break;
      }
      // Origin 1 fills from the top down, any other value from the bottom up.
      if (img.fillMethod == FM::Vertical) {
        if (img.fillOrigin == 1)
          Quad(src.texture, d.corners, u0, v1 - (v1 - v0) * f, u1, v1, s0, t0, s1, t0 + (t1 - t0) * f, c);
        else
          Quad(src.texture, d.corners, u0, v0, u1, v0 + (v1 - v0) * f, s0, t1 - (t1 - t0) * f, s1, t1, c);
        break;
      }
      // Radial: a fan from the centre (or an edge's middle, or a corner) over
      // the swept share of the turn. Angles are in the rectangle's unit square.
      int o = ((img.fillOrigin % 4) + 4) % 4;
      Vector2 center{0.5f, 0.5f};
      float sweep = 2 * kPi, start = 0;
      const float edgeAngle[4] = {-kPi / 2, 0, kPi / 2, kPi};  // bottom, right, top, left
      bool cw = img.fillClockwise;
      if (img.fillMethod == FM::Radial360) {
        start = edgeAngle[o];
      } else if (img.fillMethod == FM::Radial180) {
        sweep = kPi;
        const Vector2 mids[4] = {{0.5f, 0}, {1, 0.5f}, {0.5f, 1}, {0, 0.5f}};
        center = mids[o];
        // The sweep runs from one end of the origin edge over the inside to the other.
        start = cw ? edgeAngle[o] - kPi / 2 : edgeAngle[o] + kPi / 2;
      } else {
        // A quarter turn about a corner. Anticlockwise from the upper-left corner (o 1) it runs
        // from -90 degrees, down the left side, to 0, along the top; clockwise it starts at 0 and
        // goes the other way.
        sweep = kPi / 2;
        const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        center = corners[o];
        start = cw ? kPi / 2 - o * kPi / 2 : -o * kPi / 2;
      }
      float dir = cw ? -1.f : 1.f, span = sweep * f;
      // The arc sampled every two degrees, plus the square's corners it
      // passes, where the rim bends.
      std::vector<float> along;
      // At least two steps, so even a tiny fill has a rim. A half turn takes about 90.
      int steps = std::max(2, static_cast<int>(std::ceil(span / (kPi / 90))));
      for (int i = 0; i <= steps; ++i) along.push_back(span * i / steps);
      for (Vector2 corner : {Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}}) {
        Vector2 d = corner - center;
        // The corner the fan turns about has no direction from itself.
        if (d.sqrMagnitude() < 1e-8f) continue;
        float rel = dir * (std::atan2(d.y, d.x) - start);
        // Brings the corner's distance along the sweep into one full turn. Clockwise from the top
        // at fill 0.25, the upper-right corner lies 45 degrees along a sweep of 90 and is added.
        // The ends are left out below because the samples already hold them.
        rel = std::fmod(std::fmod(rel, 2 * kPi) + 2 * kPi, 2 * kPi);
        if (rel > 0 && rel < span) along.push_back(rel);
      }
      // The corners were added after the samples, and Fan needs its rim in order.
      std::sort(along.begin(), along.end());
      std::vector<float> angles;
      for (float a : along) angles.push_back(start + dir * a);
      // Points of the drawn part's unit square go to the item's rectangle and to the sprite's part.
      std::vector<FanPoint> fan;
      auto add = [&](Vector2 p) {
        fan.push_back({{u0 + (u1 - u0) * p.x, v0 + (v1 - v0) * p.y}, {s0 + (s1 - s0) * p.x, t1 - (t1 - t0) * p.y}});
      };
      // The centre must come first, as Fan starts its triangles there.
      add(center);
      for (float a : angles) add(RayToSquare(center, a));
      Fan(src.texture, d.corners, fan, c);
      break;
    }
    default:
      break;
  }
}

void SceneDrawer::DrawRawImage(const ui::RawImage& img, const ui::DrawItem& d) {
  const TextureInfo& tex = textures_.Get(img.texture.empty() ? std::string(kPlainTexture) : img.texture);
  if (!tex.texture) return;
  const Rect& uv = img.uvRect;
  // uvRect has its origin at the lower left, so t is turned over: y 0.5 with height 0.5 gives t 0
  // to 0.5, the upper half of the picture.
  Quad(tex.texture, d.corners, 0, 0, 1, 1, uv.x, 1 - uv.yMax(), uv.xMax(), 1 - uv.y, d.color);
}

void SceneDrawer::DrawText(const ui::Text& text, const ui::DrawItem& d) {
  float scale = d.canvas ? d.canvas->scaleFactor() : 1;
  float x0 = d.corners[0].x, x1 = x0, y0 = d.corners[0].y, y1 = y0;
  for (const Vector3& c : d.corners) {
    // The box is the upright bounds of the corners, so text in a turned item is still drawn level.
    x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
  }
  float boxW = x1 - x0, boxH = y1 - y0;
  TextBlock block = LayoutText(text.runs(), scale, text.enableWordWrapping ? boxW : 0, fonts_, text.fontSize);
  // The alignment value counts along rows of three: 5 is column 2, right, in row 1, middle.
  int column = static_cast<int>(text.alignment) % 3, row = static_cast<int>(text.alignment) / 3;
  float top = height_ - y1;
  if (row == 1) top += (boxH - block.height) / 2;
  if (row == 2) top += boxH - block.height;
  // Runs carry the text's own colour; the widget tint and the groups' alpha come on top.
  Color tint = text.canvasRendererColor;
  tint.a *= ui::GroupAlpha(text.gameObject());
  // Alpha is also passed on its own because inline sprites take it but not the tint's colour.
  DrawBlock(block, x0, top, boxW, column, tint, tint.a);
}

void SceneDrawer::DrawBlock(const TextBlock& block, float left, float top, float boxWidth, int column, Color tint,
                            float spriteAlpha) {
  float y = top;
  for (const TextLine& line : block.lines) {
    // Each line is aligned by its own width within the box.
    float lx = left + (column == 1 ? (boxWidth - line.width) / 2 : column == 2 ? boxWidth - line.width : 0);
    // Pieces hang from a common baseline, so sizes can be mixed in a line.
    float baseline = y + line.ascent;
    for (const PlacedPiece& p : line.pieces) {
      if (p.sprite) {
        SpriteSource src = SourceByName(textures_, InlineSpriteName(*p.run));
        if (!src.texture) continue;
        float s = static_cast<float>(p.size);
        // Inline icons keep their own colours and sit a little below the baseline, as a glyph would.
        Vector3 corners[4] = {{lx + p.x, height_ - (baseline + s * 0.2f - p.rise), 0},
                              {lx + p.x, height_ - (baseline - s * 0.8f - p.rise), 0},
                              {lx + p.x + s, height_ - (baseline - s * 0.8f - p.rise), 0},
                              {lx + p.x + s, height_ - (baseline + s * 0.2f - p.rise), 0}};
        // The corners were given with y upwards because Quad turns it over again. An icon of size
        // 20 reaches 16 pixels above the baseline and 4 below.
        Quad(src.texture, corners, 0, 0, 1, 1, src.s0, src.t0, src.s1, src.t1,
             {1, 1, 1, p.run->color.a * spriteAlpha});
        continue;
      }
      const TextTexture* tex = fonts_.Render(p.text, p.size, p.run->bold);
      if (!tex) continue;
      // A text texture is placed by its top edge, so the font's ascent is taken off the baseline.
      // A positive rise lifts the piece.
      SDL_FRect dst{lx + p.x, baseline - fonts_.Ascent(p.size, p.run->bold) - p.rise, static_cast<float>(tex->width),
                    static_cast<float>(tex->height)};
      Tint(tex->texture, p.run->color * tint);
      SDL_RenderCopyF(renderer_, tex->texture, nullptr, &dst);
    }
    y += line.height;
  }
}

}  // namespace eng::sdl
