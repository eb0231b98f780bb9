/*
 * Builds a self-contained showcase scene in code, with a tile map and moving sprites in world
 * space and a canvas of widgets over them. RegisterDemoScene stores a callback that runs
 * BuildWorld and then BuildInterface, so no objects are created at registration. After that the
 * motion comes from two small behaviours, one pacing the ants and one driving the ring, while the
 * button reacts through its click listener. Pictures are looked up by name in the shared sprite
 * registry, and world positions are derived from the map's size and its half-unit cells.
 */
#include "app/DemoScene.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Tilemap.h"
#include "engine/ui/UI.h"

namespace app {
namespace {

using namespace eng;

// Far from the game's own scenes, which start at 0.
constexpr int kDemoBuildIndex = 100;
// Placeholder pictures are 64 pixels across: half a world unit at this density.
constexpr float kPixelsPerUnit = 128;

// Looks the name up first, so a sprite the registry can already supply keeps its own rectangle and
// density. Otherwise a 64-pixel sprite is added under that name, and later calls find it.
const Sprite* DemoSprite(const std::string& name) {
  auto& reg = SpriteRegistry::Get();
  if (const Sprite* s = reg.Find(name)) return s;
  Sprite s;
  s.name = name;
  s.texture = name;
  s.rect = {0, 0, 64, 64};
  s.pixelsPerUnit = kPixelsPerUnit;
  return reg.Add(s);
}

// Walks to and fro along the tunnel, facing the way it goes (the pictures face up).
class DemoWalker final : public Behaviour {
 public:
  // from and to are world x positions with from below to; speed is in units per second and its
  // sign is the direction.
  float from = 0, to = 1, speed = 1;
  void Update() override {
    Vector3 p = transform()->position();
    p.x += speed * Time::deltaTime();
    // Turns only when moving outward. An ant that overshot to 5.21 with to at 5.2 may still be
    // past the end after its next, shorter step, and testing the position alone would turn it
    // round again.
    if ((speed > 0 && p.x > to) || (speed < 0 && p.x < from)) speed = -speed;
    transform()->setPosition(p);
    transform()->setAngleZ(speed > 0 ? -90.f : 90.f);
  }
};

// Fills the ring once every four seconds of game time.
class DemoProgress final : public Behaviour {
 public:
  Ref<ui::Image> ring;
  void Update() override {
    // At 5 s of game time 5 / 4 = 1.25 leaves 0.25, a quarter ring; at each multiple of 4 s it
    // drops back to empty.
    if (ring) ring->setFillAmount(std::fmod(Time::time() / 4.f, 1.f));
  }
};

// go must already have a RectTransform, as objects from CreateUIObject do. Where the two anchors
// are equal on an axis, size is the real extent; where they differ, it is added to the stretched
// span, so a negative size leaves a margin.
ui::RectTransform* Place(GameObject* go, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot, Vector2 pos, Vector2 size) {
  auto* rt = go->GetComponent<ui::RectTransform>();
  rt->setAnchorMin(anchorMin);
  rt->setAnchorMax(anchorMax);
  rt->setPivot(pivot);
  rt->setSizeDelta(size);
  rt->setAnchoredPosition(pos);
  return rt;
}

// The text fills its parent, so a label that needs its own place gets a holder object first. It
// ignores raycasts, which leaves presses to the widget beneath it.
ui::Text* Label(Transform* parent, const std::string& text, float size, ui::TextAnchor align) {
  GameObject* go = ui::CreateUIObject("Label", parent);
  go->GetComponent<ui::RectTransform>()->StretchToParent();
  auto* t = go->AddComponent<ui::Text>();
  t->setText(text);
  t->fontSize = size;
  t->alignment = align;
  t->raycastTarget = false;
  return t;
}

void BuildWorld() {
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->setTag("MainCamera");
  camGo->transform()->setPosition({0, 0, -10});
  auto* cam = camGo->AddComponent<Camera>();
  cam->orthographicSize = 3.2f;
  cam->backgroundColor = {0.16f, 0.11f, 0.07f, 1};
  camGo->AddComponent<AudioListener>();

  // The underground: soil with stones, one long tunnel and two rooms.
  constexpr int W = 26, H = 13;
  GameObject* mapGo = GameObject::Create("Tunnels");
  // Half of 26 by 13 cells of 0.5 units is 6.5 by 3.25, so this shift centres the map on the
  // world's origin.
  mapGo->transform()->setPosition({-W * 0.25f, -H * 0.25f, 0});
  auto* map = mapGo->AddComponent<Tilemap>();
  map->setCellSize({0.5f, 0.5f});
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      bool tunnel = (y == 5 && x >= 2 && x < W - 2) || (x == 12 && y >= 5 && y < H);
      bool room = (x >= 3 && x < 6 && y >= 6 && y < 8) || (x >= 18 && x < 21 && y >= 6 && y < 8);
      // The remainders scatter stones and soil variants in a fixed pattern, the same on each load.
      // The variant test runs second and can replace a stone: (1, 6) gives 133 % 5 = 3 and stays
      // stone, while (0, 0) becomes soil_0.
      std::string name = tunnel ? "tunnel_floor" : room ? "floor" : ((x * 7 + y * 13) % 17 == 0 ? "stone" : "soil");
      if (!tunnel && !room && (x * 31 + y * 17) % 5 == 0) name = "soil_" + std::to_string((x + y) % 3);
      map->SetTile({x, y}, DemoSprite(name));
    }
  map->SetTile({12, H - 1}, DemoSprite("tunnel_floor"));

  auto sprite = [](const std::string& name, Vector3 at, int order, float scale = 1) {
    GameObject* go = GameObject::Create(name);
    go->transform()->setPosition(at);
    go->transform()->setLocalScale({scale, scale, 1});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = DemoSprite(name);
    r->sortingOrder = order;
    return go;
  };
  // The middle of cell row 5: -3.25 + 2.75 = -0.5. It follows the tunnel row in the tile loop, so
  // both must move together.
  const float tunnelY = -H * 0.25f + 5.5f * 0.5f;
  const char* castes[] = {"Builder", "Loader", "Scout", "Defender", "Attacker", "Tank"};
  // Starts run from x = -5.0 to 3.5, inside the walking range. Even ants set off to the right and
  // odd ones to the left, at speeds from 0.6 to 1.35, so they pass each other.
  for (int i = 0; i < 6; ++i) {
    GameObject* ant = sprite(castes[i], {-5.0f + i * 1.7f, tunnelY, 0}, 3);
    auto* w = ant->AddComponent<DemoWalker>();
    w->from = -5.2f;
    w->to = 5.2f;
    w->speed = (i % 2 ? -1.f : 1.f) * (0.6f + 0.15f * i);
  }
  // The edge between rows 6 and 7, which is the middle height of the two-row rooms: -3.25 + 3.5 =
  // 0.25.
  const float roomY = -H * 0.25f + 7 * 0.5f;
  sprite("Queen", {-4.75f, roomY, 0}, 3, 1.6f);
  for (int i = 0; i < 3; ++i) sprite("egg", {-4.1f + i * 0.3f, roomY - 0.35f, 0}, 2, 0.5f);
  // The stock takes order 1 so that the food and chitin, at order 2, are drawn on top of it.
  sprite("stockFood", {4.75f, roomY, 0}, 1, 1.4f);
  sprite("food", {4.5f, roomY, 0}, 2, 0.8f);
  sprite("chitin", {5.0f, roomY, 0}, 2, 0.6f);
  sprite("beetle", {3.0f, -H * 0.25f + 2.5f * 0.5f, 0}, 3, 1.2f);

  GameObject* title = GameObject::Create("Title");
  title->transform()->setPosition({0, 1.2f, 0});
  auto* tm = title->AddComponent<TextMesh>();
  tm->text = "The colony";
  tm->alignment = TextAlignment::Center;
  tm->characterSize = 0.25f;
  tm->fontSize = 16;
  tm->color = {1, 0.92f, 0.75f, 1};
  tm->sortingOrder = 5;

  GameObject* sparks = GameObject::Create("Sparkles");
  sparks->transform()->setPosition({-4.75f, roomY + 0.3f, 0});
  auto* ps = sparks->AddComponent<ParticleSystem>();
  ps->startColor = {1, 0.85f, 0.3f, 1};
  ps->startLifetime = 1.2f;
  ps->startSpeed = 0.5f;
  ps->startSize = 0.12f;
  // 12 particles a second living 1.2 s each keep about 14 alive at a time.
  ps->emissionRate = 12;
  ps->sortingOrder = 4;
}

// Needs a current engine with its audio system, since the click sound is registered before any
// widget exists. Children are placed in units of the 1280x720 reference size, not in screen
// pixels.
void BuildInterface() {
  auto& audio = Engine::Current().system<AudioSystem>();
  const AudioClip* click = audio.RegisterClip("sfx_button", 0.15f);

  GameObject* canvasGo = ui::CreateUIObject("Canvas");
  auto* canvas = canvasGo->AddComponent<ui::Canvas>();
  canvas->uiScaleMode = ui::Canvas::ScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = {1280, 720};
  canvas->matchWidthOrHeight = 0.5f;
  Transform* root = canvasGo->transform();

  // The counters bar along the top.
  GameObject* bar = ui::CreateUIObject("Counters", root);
  // Stretched across the top edge and hung from it by its pivot, 64 units tall at any width.
  Place(bar, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 64});
  auto* barImage = bar->AddComponent<ui::Image>();
  barImage->sprite = "panel";
  barImage->type = ui::Image::Type::Sliced;
  Label(bar->transform(),
        "  <sprite=\"MushroomIcon\" index=0> 120    <sprite=\"ChitinIcon\" index=0> 35    "
        "<sprite=\"SugarIconSmall\" index=0> 7    <sprite=\"AntSmallIcon\" index=0> 6    "
        "<color=#ffd75a><b>Forest</b></color>",
        30, ui::TextAnchor::MiddleLeft);

  // A button that counts its presses and clicks.
  GameObject* buttonGo = ui::CreateUIObject("Dig Button", root);
  Place(buttonGo, {1, 0}, {1, 0}, {1, 0}, {-24, 24}, {220, 72});
  auto* buttonImage = buttonGo->AddComponent<ui::Image>();
  buttonImage->sprite = "button";
  buttonImage->type = ui::Image::Type::Sliced;
  buttonImage->color = {0.95f, 0.65f, 0.25f, 1};
  auto* button = buttonGo->AddComponent<ui::Button>();
  ui::Text* label = Label(buttonGo->transform(), "<sprite=\"DirtIconWhite\" index=0> Dig", 32, ui::TextAnchor::MiddleCenter);
  label->color = {0.2f, 0.12f, 0.05f, 1};
  auto* source = buttonGo->AddComponent<AudioSource>();
  // The listener holds Refs and tests them before use, so it does nothing to a label or source
  // that is gone. The count sits behind a shared pointer so that copies of the listener share it;
  // a newly built scene starts again from 0.
  Ref<ui::Text> labelRef = label;
  Ref<AudioSource> sourceRef = source;
  auto presses = std::make_shared<int>(0);
  button->onClick.AddListener([labelRef, sourceRef, presses, click] {
    ++*presses;
    if (labelRef) labelRef->setText("<sprite=\"DirtIconWhite\" index=0> Dig x" + std::to_string(*presses));
    if (sourceRef) sourceRef->PlayOneShot(click);
  });

  // A side panel: a volume slider, a toggle and a scroll view of the castes.
  GameObject* panel = ui::CreateUIObject("Side Panel", root);
  Place(panel, {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-16, -10}, {250, 330});
  auto* panelImage = panel->AddComponent<ui::Image>();
  panelImage->sprite = "panel";
  panelImage->type = ui::Image::Type::Sliced;
  Transform* side = panel->transform();
  Label(side, "  Sound", 24, ui::TextAnchor::UpperLeft)->color = {1, 0.92f, 0.75f, 1};

  GameObject* sliderGo = ui::CreateUIObject("Volume", side);
  Place(sliderGo, {0, 1}, {0, 1}, {0, 1}, {20, -44}, {210, 16});
  auto* track = sliderGo->AddComponent<ui::Image>();
  track->sprite = "bar";
  track->type = ui::Image::Type::Sliced;
  track->color = {0.35f, 0.28f, 0.22f, 1};
  auto* slider = sliderGo->AddComponent<ui::Slider>();
  GameObject* fillArea = ui::CreateUIObject("Fill Area", sliderGo->transform());
  fillArea->GetComponent<ui::RectTransform>()->StretchToParent();
  GameObject* fill = ui::CreateUIObject("Fill", fillArea->transform());
  // No size of its own, so the fill covers exactly the span its anchors are given.
  fill->GetComponent<ui::RectTransform>()->setSizeDelta({0, 0});
  auto* fillImage = fill->AddComponent<ui::Image>();
  fillImage->sprite = "bar";
  fillImage->type = ui::Image::Type::Sliced;
  fillImage->color = {0.95f, 0.65f, 0.25f, 1};
  // Leaves presses on the filled part to the track behind it.
  fillImage->raycastTarget = false;
  GameObject* handleArea = ui::CreateUIObject("Handle Slide Area", sliderGo->transform());
  handleArea->GetComponent<ui::RectTransform>()->StretchToParent();
  GameObject* handle = ui::CreateUIObject("Handle", handleArea->transform());
  handle->GetComponent<ui::RectTransform>()->setSizeDelta({24, 12});
  handle->AddComponent<ui::Image>()->sprite = "particle";
  // Both rectangles are handed over before setValue, so the slider already has its parts when the
  // 0.7 arrives.
  slider->fillRect = fill->GetComponent<ui::RectTransform>();
  slider->handleRect = handle->GetComponent<ui::RectTransform>();
  slider->setValue(0.7f);

  GameObject* toggleGo = ui::CreateUIObject("Speed Toggle", side);
  Place(toggleGo, {0, 1}, {0, 1}, {0, 1}, {20, -76}, {32, 32});
  toggleGo->AddComponent<ui::Image>()->sprite = "button";
  auto* toggle = toggleGo->AddComponent<ui::Toggle>();
  GameObject* mark = ui::CreateUIObject("Checkmark", toggleGo->transform());
  mark->GetComponent<ui::RectTransform>()->StretchToParent();
  auto* markImage = mark->AddComponent<ui::Image>();
  markImage->sprite = "CheckmarkIconSmall";
  markImage->raycastTarget = false;
  // Assigned before setIsOn, so the toggle knows its mark when the state is set.
  toggle->graphic = markImage;
  toggle->setIsOn(true);
  GameObject* toggleLabel = ui::CreateUIObject("Toggle Label", side);
  Place(toggleLabel, {0, 1}, {0, 1}, {0, 1}, {62, -76}, {170, 32});
  Label(toggleLabel->transform(), "Speed up", 22, ui::TextAnchor::MiddleLeft)->color = {1, 0.92f, 0.75f, 1};

  GameObject* view = ui::CreateUIObject("Castes", side);
  // The width of -28 in a 250-unit panel leaves 222, with 14 free on each side and below.
  Place(view, {0, 0}, {1, 0}, {0.5f, 0}, {0, 14}, {-28, 200});
  auto* viewImage = view->AddComponent<ui::Image>();
  viewImage->color = {0, 0, 0, 0.35f};
  view->AddComponent<ui::RectMask2D>();
  auto* scroll = view->AddComponent<ui::ScrollRect>();
  scroll->horizontal = false;
  GameObject* content = ui::CreateUIObject("Content", view->transform());
  // Seven rows of 40 make 280 units inside a view of 200, leaving 80 to scroll. The top pivot
  // makes the list start at its first row.
  auto* contentRect = Place(content, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 7 * 40.f});
  scroll->content = contentRect;
  const char* rows[] = {"Builder", "Loader", "Scout", "Defender", "Attacker", "Tank", "Queen"};
  // The count here, the rows array and the content height must agree. Row 6 starts at -240 and
  // ends at -280, the content's lower edge.
  for (int i = 0; i < 7; ++i) {
    GameObject* row = ui::CreateUIObject(rows[i], content->transform());
    Place(row, {0, 1}, {1, 1}, {0, 1}, {8, -40.f * i}, {-16, 40});
    GameObject* icon = ui::CreateUIObject("Icon", row->transform());
    Place(icon, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {34, 34});
    auto* iconImage = icon->AddComponent<ui::Image>();
    iconImage->sprite = rows[i];
    iconImage->raycastTarget = false;
    GameObject* name = ui::CreateUIObject("Name", row->transform());
    // Starts 42 units in, past the 34-unit icon and a gap of 8, and is narrower by the same 42 so
    // that it ends at the row's right edge.
    Place(name, {0, 0}, {1, 1}, {0, 0.5f}, {42, 0}, {-42, 0});
    Label(name->transform(), rows[i], 22, ui::TextAnchor::MiddleLeft);
  }

  // A progress ring filling clockwise from the top.
  GameObject* ringGo = ui::CreateUIObject("Progress", root);
  Place(ringGo, {0, 0}, {0, 0}, {0, 0}, {24, 24}, {72, 72});
  auto* ring = ringGo->AddComponent<ui::Image>();
  ring->sprite = "ClockIcon";
  ring->type = ui::Image::Type::Filled;
  ring->fillMethod = ui::Image::FillMethod::Radial360;
  ring->fillOrigin = 2;
  ring->raycastTarget = false;
  ringGo->AddComponent<DemoProgress>()->ring = ring;
}

}  // namespace

// Calling it again is harmless because a scene already registered under the name is kept. It has
// to run before the scene is looked up or loaded by name.
void RegisterDemoScene(eng::Engine& engine) {
  if (engine.HasScene(kDemoSceneName)) return;
  engine.RegisterScene(kDemoSceneName, kDemoBuildIndex, [] {
    BuildWorld();
    BuildInterface();
  });
}

}  // namespace app
