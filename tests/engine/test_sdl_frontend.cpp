// The front end drawn off-screen into a small picture, read back pixel by
// pixel: the world through the camera, the interface on top, input from SDL
// events, screenshots and the frame loop.
#include <gtest/gtest.h>

#ifdef ANT_HAVE_SDL
#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Tilemap.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/FrontEnd.h"
#include "engine/sdl/KeyMap.h"
#include "engine/services/Device.h"
#include "engine/services/Log.h"
#include "engine/ui/UI.h"

namespace {

using namespace eng;
using namespace eng::sdl;
namespace fs = std::filesystem;

constexpr uint32_t kBackground = 0x102030ff;

bool IsRed(uint32_t p) { return (p >> 24) > 200 && ((p >> 16) & 0xff) < 60 && ((p >> 8) & 0xff) < 60; }
bool IsBackground(uint32_t p) { return p == kBackground; }

// A 160 x 90 picture; the camera shows 16 x 9 world units, 10 pixels each,
// with world (0, 0) at pixel (80, 45).
class FrontEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    dir = fs::temp_directory_path() / ("antcolony-sdl-test-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir / "sprites");
    FrontEndOptions o;
    o.mode = FrontEndOptions::Mode::Offscreen;
    o.width = 160;
    o.height = 90;
    o.assetsDir = dir.string();
    ASSERT_TRUE(front().Open(o)) << front().error();
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->setTag("MainCamera");
    camGo->transform()->setPosition({0, 0, -10});
    cam = camGo->AddComponent<Camera>();
    cam->orthographicSize = 4.5f;
    cam->backgroundColor = {0x10 / 255.f, 0x20 / 255.f, 0x30 / 255.f, 0};
    Square("white");
  }
  void TearDown() override {
    front().Close();
    fs::remove_all(dir);
  }

  FrontEnd& front() { return engine.system<FrontEnd>(); }
  void Frame() { engine.Step(1 / 60.f); }
  uint32_t Pixel(int x, int y) { return front().ReadPixel(x, y); }

  // A sprite of one world unit (10 x 10 pixels at 10 per unit).
  const Sprite* Square(const std::string& name, Vector2 pivot = {0.5f, 0.5f}) {
    Sprite s;
    s.name = name + (pivot.x != 0.5f ? "-left" : "");
    s.texture = name;
    s.rect = {0, 0, 10, 10};
    s.pixelsPerUnit = 10;
    s.pivot = pivot;
    return SpriteRegistry::Get().Add(s);
  }
  SpriteRenderer* Put(const Sprite* s, Vector3 at, Color c, int order = 0) {
    GameObject* go = GameObject::Create("thing");
    go->transform()->setPosition(at);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = s;
    r->color = c;
    r->sortingOrder = order;
    return r;
  }
  // An interface box with its lower-left corner at (x, y) pixels.
  GameObject* Box(Transform* parent, float x, float y, float w, float h) {
    if (!canvasGo) {
      canvasGo = ui::CreateUIObject("Canvas");
      canvasGo->AddComponent<ui::Canvas>();
    }
    GameObject* go = ui::CreateUIObject("box", parent ? parent : canvasGo->transform());
    auto* rt = go->GetComponent<ui::RectTransform>();
    rt->setAnchorMin({0, 0});
    rt->setAnchorMax({0, 0});
    rt->setPivot({0, 0});
    rt->setSizeDelta({w, h});
    rt->setAnchoredPosition({x, y});
    return go;
  }
  ui::Image* ImageBox(Transform* parent, float x, float y, float w, float h, Color c) {
    auto* img = Box(parent, x, y, w, h)->AddComponent<ui::Image>();
    img->color = c;
    return img;
  }

  Engine engine;
  fs::path dir;
  Camera* cam = nullptr;
  GameObject* canvasGo = nullptr;
};

TEST_F(FrontEndTest, TheEngineScreenFollowsThePicture) {
  Frame();
  EXPECT_EQ(RenderSystem::Get().screenWidth(), 160);
  EXPECT_EQ(RenderSystem::Get().screenHeight(), 90);
  EXPECT_EQ(ui::CanvasSystem::current().screenSize(), Vector2(160, 90));
}

TEST_F(FrontEndTest, SpritesLandWhereTheCameraSeesThemInTheirTint) {
  Put(SpriteRegistry::Get().Find("white"), {2, 1, 0}, {1, 0, 0, 1});
  Frame();
  EXPECT_TRUE(IsRed(Pixel(100, 35)));  // world (2, 1)
  EXPECT_TRUE(IsRed(Pixel(96, 31)));
  EXPECT_TRUE(IsBackground(Pixel(80, 45)));
  EXPECT_TRUE(IsBackground(Pixel(107, 35)));
}

TEST_F(FrontEndTest, SortingOrderComesFirstThenTheNearerDepth) {
  const Sprite* w = SpriteRegistry::Get().Find("white");
  Put(w, {0, 0, 0}, {1, 0, 0, 1}, 1);
  Put(w, {0, 0, -5}, {0, 0, 1, 1}, 0);  // nearer, but a lower order
  Put(w, {4, 0, 5}, {0, 0, 1, 1});      // farther: drawn first
  Put(w, {4, 0, 0}, {1, 0, 0, 1});
  Frame();
  EXPECT_TRUE(IsRed(Pixel(80, 45)));
  EXPECT_TRUE(IsRed(Pixel(120, 45)));
}

TEST_F(FrontEndTest, FlipMirrorsAboutThePivotAndRotationTurnsAnticlockwise) {
  const Sprite* left = Square("white", {0, 0.5f});
  SpriteRenderer* r = Put(left, {0, 0, 0}, {1, 0, 0, 1});
  Frame();
  EXPECT_TRUE(IsRed(Pixel(85, 45)));
  EXPECT_TRUE(IsBackground(Pixel(75, 45)));
  r->flipX = true;
  Frame();
  EXPECT_TRUE(IsBackground(Pixel(85, 45)));
  EXPECT_TRUE(IsRed(Pixel(75, 45)));
  r->flipX = false;
  r->transform()->setAngleZ(90);  // pointing up from the pivot
  Frame();
  EXPECT_TRUE(IsRed(Pixel(80, 40)));
  EXPECT_TRUE(IsBackground(Pixel(85, 50)));
}

TEST_F(FrontEndTest, TilemapsDrawEachTileInItsCell) {
  GameObject* go = GameObject::Create("map");
  go->transform()->setPosition({-3, -2, 0});
  auto* map = go->AddComponent<Tilemap>();
  map->SetTile({0, 0}, SpriteRegistry::Get().Find("white"));
  map->SetTile({2, 1}, SpriteRegistry::Get().Find("white"));
  map->SetColor({2, 1}, {1, 0, 0, 1});
  Frame();
  EXPECT_FALSE(IsBackground(Pixel(55, 60)));   // cell (0, 0): world (-2.5, -1.5)
  EXPECT_TRUE(IsRed(Pixel(75, 50)));           // cell (2, 1): world (-0.5, -0.5)
  EXPECT_TRUE(IsBackground(Pixel(65, 60)));    // cell (1, 0) is empty
}

TEST_F(FrontEndTest, FilesUnderSpritesReplaceThePlaceholderAndBadFilesFallBack) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 0, 255, 255));
  ASSERT_EQ(IMG_SavePNG(s, (dir / "sprites" / "bluebox.png").string().c_str()), 0);
  SDL_FreeSurface(s);
  std::ofstream(dir / "sprites" / "broken.png") << "not a picture";
  Sprite blue{"bluebox", "bluebox", {0, 0, 4, 4}, {0.5f, 0.5f}, 4};
  Sprite broken{"broken", "broken", {0, 0, 10, 10}, {0.5f, 0.5f}, 10};
  Put(SpriteRegistry::Get().Add(blue), {-4, 0, 0}, Color::white());
  Put(SpriteRegistry::Get().Add(broken), {4, 0, 0}, Color::white());
  LogCapture log;
  Frame();
  EXPECT_EQ(Pixel(40, 45), 0x0000ffffu);
  EXPECT_FALSE(IsBackground(Pixel(120, 45)));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "broken.png' could not be read"));
}

TEST_F(FrontEndTest, ASpritesTintDoesNotColourTheInterfaceSharingItsPicture) {
  Put(SpriteRegistry::Get().Find("white"), {0, 0, 0}, {1, 0, 0, 1});
  ui::Image* img = ImageBox(nullptr, 0, 0, 40, 20, {0, 0, 1, 0.5f});
  img->sprite = "white";
  Frame();
  uint32_t p = Pixel(10, 80);  // half blue over the background
  EXPECT_NEAR(static_cast<int>(p >> 24), 0x10 / 2, 2);
  EXPECT_NEAR(static_cast<int>((p >> 8) & 0xff), (0x30 + 255) / 2, 2);
}

TEST_F(FrontEndTest, TheInterfaceDrawsOverTheWorldAndMasksClipIt) {
  Put(SpriteRegistry::Get().Find("white"), {-7, -3.5f, 0}, {0, 1, 0, 1});
  ImageBox(nullptr, 0, 0, 40, 20, {1, 0, 0, 1});
  GameObject* viewport = Box(nullptr, 100, 0, 40, 20);
  viewport->AddComponent<ui::RectMask2D>();
  ImageBox(viewport->transform(), 0, 0, 60, 80, {1, 0, 0, 1});
  Frame();
  EXPECT_TRUE(IsRed(Pixel(10, 80)));   // over the green sprite at world (-7, -3.5)
  EXPECT_TRUE(IsRed(Pixel(110, 80)));  // inside the viewport
  EXPECT_TRUE(IsBackground(Pixel(110, 50)));  // the child reaches here, the mask does not
  EXPECT_TRUE(IsBackground(Pixel(150, 80)));
}

TEST_F(FrontEndTest, RadialFillSweepsClockwiseFromItsOrigin) {
  ui::Image* img = ImageBox(nullptr, 60, 25, 40, 40, {1, 0, 0, 1});
  img->sprite = "white";
  img->type = ui::Image::Type::Filled;
  img->fillMethod = ui::Image::FillMethod::Radial360;
  img->fillOrigin = 2;  // top
  img->setFillAmount(0.25f);
  Frame();
  EXPECT_TRUE(IsRed(Pixel(90, 35)));          // upper right
  EXPECT_TRUE(IsBackground(Pixel(70, 35)));   // upper left
  EXPECT_TRUE(IsBackground(Pixel(90, 55)));   // lower right
  img->fillClockwise = false;
  Frame();
  EXPECT_TRUE(IsRed(Pixel(70, 35)));
  EXPECT_TRUE(IsBackground(Pixel(90, 35)));
}

TEST_F(FrontEndTest, HorizontalFillShowsTheShareFromItsOrigin) {
  ui::Image* img = ImageBox(nullptr, 0, 0, 100, 20, {1, 0, 0, 1});
  img->sprite = "white";
  img->type = ui::Image::Type::Filled;
  img->fillMethod = ui::Image::FillMethod::Horizontal;
  img->setFillAmount(0.3f);
  Frame();
  EXPECT_TRUE(IsRed(Pixel(25, 80)));
  EXPECT_TRUE(IsBackground(Pixel(35, 80)));
  img->fillOrigin = 1;
  Frame();
  EXPECT_TRUE(IsBackground(Pixel(25, 80)));
  EXPECT_TRUE(IsRed(Pixel(95, 80)));
}

TEST_F(FrontEndTest, TextsDrawGlyphsAndInlineSpritesAndAreMeasuredByTheFont) {
  if (!front().fonts()->ok()) GTEST_SKIP() << "DejaVu Sans is not installed";
  auto* text = Box(nullptr, 0, 50, 160, 40)->AddComponent<ui::Text>();
  text->fontSize = 30;
  text->color = {1, 0, 0, 1};
  text->setText("WWWW <sprite=\"white\" index=0>");
  Frame();
  int red = 0, white = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 160; ++x) {
      red += IsRed(Pixel(x, y));
      white += Pixel(x, y) == 0xffffffffu;
    }
  EXPECT_GT(red, 100);
  EXPECT_GT(white, 200);  // the sprite keeps its own colour: about 30 x 30 pixels
  // The interface lays texts out with the real font: "W" is wider than "i".
  text->setText("WWW");
  float wide = ui::CanvasSystem::current().MeasureText(*text, 0).x;
  text->setText("iii");
  float narrow = ui::CanvasSystem::current().MeasureText(*text, 0).x;
  EXPECT_GT(wide, 2 * narrow);
}

TEST_F(FrontEndTest, ScreenshotsAreWrittenAsPng) {
  Put(SpriteRegistry::Get().Find("white"), {0, 0, 0}, {1, 0, 0, 1});
  Frame();
  fs::path file = dir / "shot.png";
  ASSERT_TRUE(front().SaveScreenshot(file.string()));
  ASSERT_GT(fs::file_size(file), 100u);
  SDL_Surface* back = IMG_Load(file.string().c_str());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->w, 160);
  EXPECT_EQ(back->h, 90);
  SDL_FreeSurface(back);
  LogCapture log;
  EXPECT_FALSE(front().SaveScreenshot((dir / "no-such-folder" / "shot.png").string()));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "could not be written"));
}

class FocusLog : public Behaviour {
 public:
  std::vector<bool> seen;
  void OnApplicationFocus(bool f) override { seen.push_back(f); }
};

TEST_F(FrontEndTest, WindowEventsBecomeEngineInput) {
  auto* focus = GameObject::Create("focus")->AddComponent<FocusLog>();
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = 10;
  e.motion.y = 20;
  front().HandleEvent(e);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_AC_BACK;
  front().HandleEvent(key);
  SDL_Event repeat = key;
  repeat.key.keysym.sym = SDLK_a;
  repeat.key.repeat = 1;  // held keys repeat; only the first press counts
  front().HandleEvent(repeat);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.preciseY = 1;
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // natural scrolling: the wheel turns the other way
  front().HandleEvent(wheel);
  SDL_Event lost{};
  lost.type = SDL_WINDOWEVENT;
  lost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  front().HandleEvent(lost);
  Frame();
  auto& in = Input::system();
  EXPECT_EQ(Vector2(in.mousePosition()), Vector2(10.5f, 69.5f));  // y flipped: the origin is the lower left
  EXPECT_TRUE(in.GetKeyDown(KeyCode::Escape));
  EXPECT_FALSE(in.GetKey(KeyCode::A));
  EXPECT_EQ(in.mouseScrollDelta(), Vector2(0, -1));
  EXPECT_EQ(focus->seen, std::vector<bool>{false});
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  front().HandleEvent(quit);
  EXPECT_TRUE(engine.quitRequested());
}

TEST_F(FrontEndTest, AClickInTheWindowPressesTheButtonUnderIt) {
  GameObject* go = Box(nullptr, 0, 0, 40, 20);
  go->AddComponent<ui::Image>();
  auto* button = go->AddComponent<ui::Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  Frame();
  for (auto type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 20;
    e.button.y = 80;  // 10 pixels above the bottom edge
    front().HandleEvent(e);
    Frame();
  }
  EXPECT_EQ(clicks, 1);
  for (auto type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 20;
    e.button.y = 10;  // near the top: not the button
    front().HandleEvent(e);
    Frame();
  }
  EXPECT_EQ(clicks, 1);
}

class QuitAt : public Behaviour {
 public:
  uint64_t frame = 0;
  void Update() override {
    if (Time::frameCount() == frame) Engine::Current().Quit();
  }
};

TEST_F(FrontEndTest, OffScreenFramesAreOneTargetFrameLongAndStopOnQuit) {
  engine.time().targetFrameRate = 30;
  front().Run(engine, 6);
  EXPECT_EQ(engine.time().frameCount, 6u);
  EXPECT_NEAR(engine.time().unscaledTime, 6 / 30.0, 1e-6);
  front().Run(engine, -1, 0.5);  // until half a second has passed
  EXPECT_NEAR(engine.time().unscaledTime, 0.5, 1e-6);
  GameObject::Create("quitter")->AddComponent<QuitAt>()->frame = 18;
  front().Run(engine);
  EXPECT_EQ(engine.time().frameCount, 18u);
}

// A scene with one of everything the front end draws, each piece a sprite
// nobody registered, so its picture comes from the placeholder art: a
// tilemap, sprites, a world text and sparkles, and an interface with inline
// sprites in text, sliced, filled and masked images and a slider.
void BuildShowcase() {
  GameObject* camGo = GameObject::Create("Main Camera");
  camGo->setTag("MainCamera");
  camGo->transform()->setPosition({0, 0, -10});
  camGo->AddComponent<Camera>()->orthographicSize = 4.5f;

  auto* map = GameObject::Create("Map")->AddComponent<Tilemap>();
  map->transform()->setPosition({-8, -4.5f, 0});
  for (int y = 0; y < 9; ++y)
    for (int x = 0; x < 16; ++x) map->SetTile({x, y}, SpriteRegistry::Get().Get("tile_" + std::to_string((x + y) % 5)));
  for (int i = 0; i < 4; ++i) {
    GameObject* go = GameObject::Create("Thing");
    go->transform()->setPosition({-6 + 4.f * i, 1, 0});
    go->transform()->setAngleZ(30.f * i);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = SpriteRegistry::Get().Get("thing_" + std::to_string(i));
    r->sortingOrder = 2;
  }
  auto* tm = GameObject::Create("Title")->AddComponent<TextMesh>();
  tm->text = "Showcase";
  tm->alignment = TextAlignment::Center;
  tm->characterSize = 0.25f;
  tm->sortingOrder = 5;
  auto* ps = GameObject::Create("Sparkles")->AddComponent<ParticleSystem>();
  ps->emissionRate = 30;
  ps->startSize = 0.5f;
  ps->sortingOrder = 4;

  GameObject* canvasGo = ui::CreateUIObject("Canvas");
  canvasGo->AddComponent<ui::Canvas>();
  auto box = [&](const char* sprite, Vector2 pos, Vector2 size, Transform* parent = nullptr) {
    GameObject* go = ui::CreateUIObject(sprite, parent ? parent : canvasGo->transform());
    auto* rt = go->GetComponent<ui::RectTransform>();
    rt->setAnchorMin({0, 0});
    rt->setAnchorMax({0, 0});
    rt->setPivot({0, 0});
    rt->setSizeDelta(size);
    rt->setAnchoredPosition(pos);
    auto* img = go->AddComponent<ui::Image>();
    img->sprite = sprite;
    return img;
  };
  box("panel", {0, 60}, {160, 30})->type = ui::Image::Type::Sliced;
  GameObject* label = ui::CreateUIObject("Label", canvasGo->transform());
  label->GetComponent<ui::RectTransform>()->StretchToParent();
  label->AddComponent<ui::Text>()->setText("<sprite=\"CoinIcon\" index=0> 12 <b>bold</b>");
  ui::Image* ring = box("RingIcon", {4, 4}, {30, 30});
  ring->type = ui::Image::Type::Filled;
  ring->fillMethod = ui::Image::FillMethod::Radial360;
  ring->setFillAmount(0.6f);
  ui::Image* masked = box("window", {120, 4}, {36, 36});
  masked->gameObject()->AddComponent<ui::RectMask2D>();
  box("button", {0, 0}, {60, 60}, masked->transform());
  ui::Image* track = box("bar", {40, 10}, {70, 8});
  auto* slider = track->gameObject()->AddComponent<ui::Slider>();
  ui::Image* fill = box("bar", {0, 0}, {0, 0}, track->transform());
  fill->color = {0.95f, 0.65f, 0.25f, 1};
  slider->fillRect = fill->GetComponent<ui::RectTransform>();
  slider->setValue(0.7f);
}

TEST_F(FrontEndTest, AShowcaseOfEveryDrawnKindDrawsWithoutErrors) {
  engine.RegisterScene("Showcase", 1, BuildShowcase);
  engine.LoadScene("Showcase");
  LogCapture log;
  front().Run(engine, 10);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  std::set<uint32_t> colours;
  for (int y = 0; y < 90; y += 3)
    for (int x = 0; x < 160; x += 3) colours.insert(Pixel(x, y));
  EXPECT_GT(colours.size(), 50u);
}

// A window hands the pages the game opens to the desktop's opener (SDL runs
// xdg-open); an off-screen picture, and a window once closed, never do. The
// dummy video driver gives a window without a display, and an opener of our
// own first on PATH writes down what it was handed.
TEST(SdlFrontEndPages, OnlyAnOpenWindowHandsPagesToTheDesktopsOpener) {
  const fs::path dir = fs::temp_directory_path() / ("antcolony-sdl-pages-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "bin");
  const fs::path asked = dir / "asked.txt";
  {
    std::ofstream opener(dir / "bin" / "xdg-open");
    opener << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << asked.string() << "'\n";
  }
  fs::permissions(dir / "bin" / "xdg-open", fs::perms::owner_all);
  struct Env {
    const char* name;
    std::optional<std::string> old;
    Env(const char* n, const std::string& value) : name(n) {
      if (const char* o = std::getenv(n)) old = o;
      ::setenv(n, value.c_str(), 1);
    }
    ~Env() { old ? ::setenv(name, old->c_str(), 1) : ::unsetenv(name); }
  };
  const char* oldPath = std::getenv("PATH");
  Env path("PATH", (dir / "bin").string() + ":" + (oldPath ? oldPath : "/usr/bin:/bin"));
  Env video("SDL_VIDEODRIVER", "dummy");
  LogCapture log;
  Engine engine;
  FrontEnd& front = engine.system<FrontEnd>();
  FrontEndOptions o;
  o.width = 160;
  o.height = 90;
  o.audio = false;
  o.assetsDir = dir.string();
  o.mode = FrontEndOptions::Mode::Offscreen;
  ASSERT_TRUE(front.Open(o)) << front.error();
  EXPECT_TRUE(Device::OpenURL("https://example.org/off-screen"));
  front.Close();
  o.mode = FrontEndOptions::Mode::Window;
  if (!front.Open(o)) {
    fs::remove_all(dir);
    GTEST_SKIP() << "no window with the dummy video driver: " << front.error();
  }
  EXPECT_TRUE(Device::OpenURL("https://example.org/from-the-window"));
  EXPECT_FALSE(Device::OpenURL("file:///etc/passwd"));
  front.Close();
  EXPECT_TRUE(Device::OpenURL("https://example.org/after-closing"));
  ASSERT_TRUE(front.Open(o)) << front.error();
  EXPECT_TRUE(Device::OpenURL("https://example.org/window-again"));
  front.Close();
  // Each opener runs in a process of its own: wait (bounded) for the two
  // expected lines, and a moment more for any that should not come.
  auto lines = [&] {
    std::multiset<std::string> out;
    std::ifstream in(asked);
    for (std::string line; std::getline(in, line);) out.insert(line);
    return out;
  };
  for (int i = 0; i < 200 && lines().size() < 2; ++i) ::usleep(50 * 1000);
  ::usleep(300 * 1000);
  EXPECT_EQ(lines(), (std::multiset<std::string>{"https://example.org/from-the-window", "https://example.org/window-again"}));
  EXPECT_EQ(Device::openedUrls().size(), 4u) << "every taken page is still recorded";
  Device::Reset();
  fs::remove_all(dir);
}

TEST(SdlKeyMap, SdlKeysBecomeTheGamesKeys) {
  struct Case {
    int sdl;
    KeyCode key;
  } cases[] = {
      {SDLK_a, KeyCode::A},          {SDLK_z, KeyCode::Z},           {SDLK_5, KeyCode::Alpha5},
      {SDLK_KP_5, KeyCode::Alpha5},  {SDLK_F3, KeyCode::F3},         {SDLK_RETURN, KeyCode::Return},
      {SDLK_KP_ENTER, KeyCode::Return}, {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_AC_BACK, KeyCode::Escape},
      {SDLK_UP, KeyCode::UpArrow},   {SDLK_LSHIFT, KeyCode::LeftShift}, {SDLK_SPACE, KeyCode::Space},
      {SDLK_CAPSLOCK, KeyCode::None},
  };
  for (const Case& c : cases) EXPECT_EQ(FromSdlKey(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
}

}  // namespace

#endif  // ANT_HAVE_SDL
