/*
 * Connects SDL to the engine. Open creates the window or off-screen surface and its renderer, then
 * the textures, fonts, drawer and sound built on them; Close takes them down with dependents
 * first. Run polls SDL events, passes them to the engine through HandleEvent, steps the engine and
 * paces the frames, while OnDraw puts one frame on the target. After a successful Open, a null
 * window_ means off-screen mode, and a null renderer_ means nothing is open.
 */
#include "engine/sdl/FrontEnd.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "engine/audio/Audio.h"
#include "engine/input/Input.h"
#include "engine/render/PlaceholderArt.h"
#include "engine/render/Sprite.h"
#include "engine/sdl/Fonts.h"
#include "engine/sdl/KeyMap.h"
#include "engine/sdl/MixerAudio.h"
#include "engine/sdl/SceneDrawer.h"
#include "engine/sdl/Textures.h"
#include "engine/services/Device.h"
#include "engine/services/Log.h"

namespace eng::sdl {
namespace {

// An empty folder stays empty; otherwise the result would be a path at the file system's root,
// such as "/sprites".
std::string Join(const std::string& dir, const char* sub) { return dir.empty() ? std::string() : dir + "/" + sub; }

// SDL counts left, middle, right, whereas the engine's indices put right before middle. Other
// buttons give -1, which HandleEvent drops.
int MouseButtonIndex(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
  }
}

}  // namespace

// Starts SDL video just long enough to look at the displays and the driver, then stops it again.
// If video is already running, it answers at once and leaves it alone.
bool DisplayAvailable(std::string* why) {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  auto set = [](const char* var) {
    const char* v = std::getenv(var);
    return v && *v;
  };
  // Asking SDL would probe every video system and print their complaints.
  if (!set("DISPLAY") && !set("WAYLAND_DISPLAY") && !set("SDL_VIDEODRIVER")) {
    if (why) *why = "neither DISPLAY nor WAYLAND_DISPLAY is set";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    if (why) *why = SDL_GetError();
    return false;
  }
  bool ok = SDL_GetNumVideoDisplays() > 0;
  if (!ok && why) *why = "no video display";
  const char* driver = SDL_GetCurrentVideoDriver();
  // The dummy and off-screen drivers open "windows" nobody can see.
  if (ok && driver && (std::string(driver) == "dummy" || std::string(driver) == "offscreen")) {
    ok = false;
    if (why) *why = std::string("the video driver is '") + driver + "'";
  }
  // Balances the start above, so the probe leaves no video system running and Open does its own
  // start.
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return ok;
}

FrontEnd::FrontEnd() = default;

FrontEnd::~FrontEnd() {
  // The engine is tearing down: its other systems may already be gone.
  drawer_.reset();
  textures_.reset();
  fonts_.reset();
  audio_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Open can fail half way through, so this also releases what was already made. Close leaves error_
// untouched, which is why the reason survives for error().
bool FrontEnd::Fail(const std::string& why) {
  error_ = why;
  Close();
  return false;
}

bool FrontEnd::Open(const FrontEndOptions& options) {
  // Opening again replaces the earlier window or picture instead of leaking it.
  Close();
  options_ = options;
  error_.clear();
  width_ = std::max(1, options.width);
  height_ = std::max(1, options.height);
  // Sprites scale smoothly rather than in blocks.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  IMG_Init(IMG_INIT_PNG);

  if (options.mode == FrontEndOptions::Mode::Offscreen) {
    // The software renderer draws straight into this surface, so SaveScreenshot and ReadPixel can
    // take the picture from its memory.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) return Fail(std::string("the off-screen picture could not be made: ") + SDL_GetError());
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) return Fail(std::string("the software renderer did not start: ") + SDL_GetError());
  } else {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
      if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return Fail(std::string("no display (") + SDL_GetError() + ")");
      // Records that the start was made here; video that was already running is left running by
      // Close.
      videoStarted_ = true;
    }
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) return Fail(std::string("the window could not be opened (") + SDL_GetError() + ")");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    // Machines without a usable accelerated driver still get a window, drawn in software.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return Fail(std::string("no renderer for the window (") + SDL_GetError() + ")");
    SDL_SetWindowMinimumSize(window_, 320, 180);
    // Only a window has a player at a desktop to show a page to; off-screen
    // runs (screenshots, scripts) keep just the device's record.
    Device::SetUrlLauncher([](const std::string& url) {
      if (SDL_OpenURL(url.c_str()) != 0) Log::Error("The browser did not open " + url + ": " + SDL_GetError());
    });
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  textures_ = std::make_unique<Textures>(renderer_, Join(options.assetsDir, "sprites"));
  // Sprite names nobody registered still show their own picture.
  if (Engine::HasCurrent() && !SpriteRegistry::Get().hasFallback())
    PlaceholderArt::InstallSpriteFallback(SpriteRegistry::Get(), Join(options.assetsDir, "sprites"));
  fonts_ = std::make_unique<Fonts>(renderer_, Join(options.assetsDir, "fonts"));
  drawer_ = std::make_shared<SceneDrawer>(renderer_, *textures_, *fonts_);
  drawer_->Attach();
  if (options.mode == FrontEndOptions::Mode::Window && options.audio) {
    // Sound is optional: if it does not open, or there is no engine to give it to, the object is
    // dropped and Open still succeeds.
    audio_ = std::make_unique<MixerAudio>();
    if (audio_->Open(Join(options.assetsDir, "audio")) && Engine::HasCurrent())
      Engine::Current().system<AudioSystem>().SetBackend(audio_.get());
    else
      audio_.reset();
  }
  UpdateScreenSize();
  return true;
}

// Copes with any stage Open reached: each part is checked or reset on its own, so a second call
// finds nothing left to do. The audio system was given a raw pointer to audio_, so it is told to
// drop it before the object is destroyed.
void FrontEnd::Close() {
  if (audio_ && Engine::HasCurrent())
    if (auto* a = Engine::Current().findSystem<AudioSystem>()) a->SetBackend(nullptr);
  // The drawer is built on the textures and fonts, and their SDL textures belong to the renderer,
  // so the order is drawer, caches, renderer, window.
  drawer_.reset();
  textures_.reset();
  fonts_.reset();
  audio_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = nullptr;
  // The desktop keeps no hidden cursor once the window is gone.
  if (window_ && cursorShown_ == false) SDL_ShowCursor(SDL_ENABLE);
  // Back to unset, so the next window gets its cursor state from the first ApplyCursor.
  cursorShown_.reset();
  if (window_) {
    Device::SetUrlLauncher(nullptr);
    SDL_DestroyWindow(window_);
  }
  window_ = nullptr;
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  videoStarted_ = false;
}

void FrontEnd::UpdateScreenSize() {
  if (window_) {
    int w = 0, h = 0;
    // The output size is in pixels and can exceed the window's size on high-DPI screens. A failed
    // or zero reading keeps the last good size.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0) {
      width_ = w;
      height_ = h;
    }
  }
  if (drawer_) drawer_->SetScreenSize(width_, height_);
}

void FrontEnd::HandleEvent(const SDL_Event& e) {
  if (!Engine::HasCurrent()) return;
  Engine& engine = Engine::Current();
  InputSystem& input = engine.system<InputSystem>();
  // Window coordinates to picture pixels (high-DPI screens have more pixels
  // than window points), origin at the lower left with y up.
  auto toScreen = [&](int x, int y) {
    float sx = 1, sy = 1;
    if (window_) {
      int ww = 0, wh = 0;
      SDL_GetWindowSize(window_, &ww, &wh);
      if (ww > 0 && wh > 0) {
        sx = static_cast<float>(width_) / ww;
        sy = static_cast<float>(height_) / wh;
      }
    }
    // The half aims at the middle of the window point. In a 1280x720 window with 2560x1440 output
    // both scales are 2, so point (0, 0) becomes (1, 1439).
    return Vector2{(x + 0.5f) * sx, height_ - (y + 0.5f) * sy};
  };
  switch (e.type) {
    case SDL_QUIT:
      engine.Quit();
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED: engine.SetApplicationFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: engine.SetApplicationFocus(false); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: UpdateScreenSize(); break;
        default: break;
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND: engine.SetApplicationPause(true); break;
    case SDL_APP_DIDENTERFOREGROUND: engine.SetApplicationPause(false); break;
    // A touch screen's finger arrives as the mouse (SDL turns the first
    // finger into mouse events), so it is touch 0 like the mouse.
    case SDL_MOUSEMOTION:
      input.QueueMouseMove(toScreen(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (int b = MouseButtonIndex(e.button.button); b >= 0)
        input.QueueMouseButton(b, e.type == SDL_MOUSEBUTTONDOWN, toScreen(e.button.x, e.button.y));
      break;
    case SDL_MOUSEWHEEL: {
      // A flipped wheel reports its amounts with the sign reversed; this turns them back.
      float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
      input.QueueWheel({e.wheel.preciseX * flip, e.wheel.preciseY * flip});
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // A held key makes SDL send repeated key-downs; dropping them leaves the engine one press
      // and one release.
      if (e.key.repeat) break;
      KeyCode k = FromSdlKey(e.key.keysym.sym);
      // Backspace and Return reach a selected input field through the event system's key reading.
      if (k != KeyCode::None) input.QueueKey(k, e.type == SDL_KEYDOWN);
      break;
    }
    case SDL_TEXTINPUT:
      // Characters come here already composed by the keyboard layout or input method, separate
      // from the key events above.
      if (drawer_) drawer_->TypeText(e.text.text);
      break;
    default:
      break;
  }
}

void FrontEnd::PollEvents() {
  if (!window_) return;
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
}

// Each pass checks the limits, polls input, works out the frame's length, steps the engine and,
// with a window, waits for the next slot. Here last is the time of the previous measurement and
// next is the scheduled slot.
void FrontEnd::Run(Engine& engine, long maxFrames, double maxSeconds) {
  using Clock = std::chrono::steady_clock;
  const bool offscreen = !window_;
  Clock::time_point last = Clock::now(), next = last;
  for (long frames = 0; !engine.quitRequested(); ++frames) {
    if (maxFrames >= 0 && frames >= maxFrames) break;
    // Compares the engine's own unscaled clock, not the time since this call. The tolerance
    // absorbs rounding in the summed frame times, which could otherwise cost one extra frame.
    if (maxSeconds >= 0 && engine.time().unscaledTime >= maxSeconds - 1e-9) break;
    // Read anew each frame, so a changed target takes effect at once; a target of 0 or below means
    // 60.
    int fps = engine.time().targetFrameRate > 0 ? engine.time().targetFrameRate : 60;
    double period = 1.0 / fps;
    float dt = static_cast<float>(period);
    if (!offscreen) {
      PollEvents();
      // Polling may have closed the window; leave before stepping another frame.
      if (engine.quitRequested()) break;
      Clock::time_point now = Clock::now();
      // The first frame has nothing to measure from and keeps the nominal period. A two-second
      // stall counts as 0.25.
      if (frames > 0) dt = static_cast<float>(std::clamp(std::chrono::duration<double>(now - last).count(), 0.0, 0.25));
      last = now;
    }
    engine.Step(dt);
    if (offscreen) continue;
    // Pacing: wait for the frame's slot; after a long stall start afresh
    // instead of rushing frames to catch up.
    next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(period));
    Clock::time_point now = Clock::now();
    // At 60 frames per second a slot is about 16.7 ms. A frame 10 ms late keeps the schedule and
    // the next one waits less; one more than a full slot late restarts it from now.
    if (next + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(period)) < now) {
      next = now;
      continue;
    }
    while (now < next) {
      auto left = std::chrono::duration<double>(next - now).count();
      // SDL_Delay can oversleep, so it stops about a millisecond early and yielding covers the
      // rest: with 10.5 ms left it sleeps 9.
      if (left > 0.002)
        SDL_Delay(static_cast<Uint32>((left - 0.001) * 1000));
      else
        std::this_thread::yield();
      now = Clock::now();
    }
  }
}

void FrontEnd::ApplyCursor() {
  const bool want = Device::cursorVisible();
  // An unset cursorShown_ differs from both true and false, so the first call for a window goes
  // through; later ones reach SDL just on a change.
  if (!window_ || cursorShown_ == want) return;
  SDL_ShowCursor(want ? SDL_ENABLE : SDL_DISABLE);
  cursorShown_ = want;
}

void FrontEnd::OnDraw() {
  if (!renderer_) return;
  ApplyCursor();
  // Read again before each drawing, so the drawer and the mouse conversion use the current output
  // size.
  UpdateScreenSize();
  drawer_->Draw();
  if (window_) SDL_RenderPresent(renderer_);
  // Comes after drawing, so strings used in this frame carry its number and are not dropped.
  fonts_->EndFrame();
}

bool FrontEnd::SaveScreenshot(const std::string& path) {
  if (!renderer_) {
    Log::Error("Screenshot '" + path + "' not written: nothing is open to draw with");
    return false;
  }
  // Off-screen this borrows the surface being drawn to; for a window it is null and a temporary
  // one is made below.
  SDL_Surface* picture = surface_;
  if (!picture) {
    // A window's shown picture can not be read back: draw the frame again and read that.
    picture = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (picture) {
      drawer_->Draw();
      SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, picture->pixels, picture->pitch);
    }
  }
  // SDL may still hold queued draw commands; flushing puts them into the surface before it is
  // written out.
  SDL_RenderFlush(renderer_);
  bool ok = picture && IMG_SavePNG(picture, path.c_str()) == 0;
  if (!ok) Log::Error("Screenshot '" + path + "' could not be written: " + (picture ? IMG_GetError() : SDL_GetError()));
  // Just the temporary copy is freed here; surface_ stays with the front end until Close.
  if (picture && picture != surface_) SDL_FreeSurface(picture);
  return ok;
}

// Gives 0 for a window or a point outside the picture, which looks the same as a fully transparent
// black pixel.
uint32_t FrontEnd::ReadPixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
  SDL_RenderFlush(renderer_);
  // Rows are pitch bytes apart, which can be more than four times the width.
  const uint8_t* p = static_cast<const uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch + x * 4;
  // RGBA32 stores the bytes in the order R, G, B, A on any machine, so 255, 128, 0, 255 gives
  // 0xFF8000FF.
  return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

}  // namespace eng::sdl
