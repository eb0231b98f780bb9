#pragma once
// The window front end: an SDL window (or an off-screen picture) that shows
// the engine's scene, feeds the window's input into the engine and plays its
// sounds. It is one more EngineSystem and takes the drawing turn of each
// frame; the frame loop (Run) paces frames at the target frame rate.
//
// Off-screen mode draws with SDL's software renderer into a surface and needs
// no display, so screenshots work on any machine.
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Engine.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace eng::sdl {

class Fonts;
class MixerAudio;
class SceneDrawer;
class Textures;

struct FrontEndOptions {
  enum class Mode { Window, Offscreen };
  Mode mode = Mode::Window;
  int width = 1280, height = 720;  // 16:9 unless told otherwise
  std::string title;  // the window's caption
  // The game's assets: sprites/<name>.png, audio/<name>.wav|ogg, fonts/.
  std::string assetsDir;
  bool audio = true;  // the window plays sound; off-screen runs never do
};

// Whether a window can be opened here; when not, why says what SDL reported.
bool DisplayAvailable(std::string* why = nullptr);

class FrontEnd final : public EngineSystem {
 public:
  FrontEnd();
  ~FrontEnd() override;

  // Opens the window or the off-screen picture. False, with error() saying
  // why, when it cannot; the engine then runs on without a front end.
  bool Open(const FrontEndOptions& options);
  void Close();
  bool isOpen() const { return renderer_ != nullptr; }
  const std::string& error() const { return error_; }
  const FrontEndOptions& options() const { return options_; }

  // Runs the frame loop until the window closes, the engine quits, or the
  // limits are reached (below 0: no limit). The window measures each frame's
  // real time (at most a quarter second, so a stall does not leap the game
  // ahead) and sleeps to the target frame rate; off-screen frames are exactly
  // 1 / target frame rate long and never wait.
  void Run(Engine& engine, long maxFrames = -1, double maxSeconds = -1);

  // The current frame's picture, written as PNG (a window draws it once more
  // to read it back). False with an error line on failure.
  bool SaveScreenshot(const std::string& path);
  // A pixel of the off-screen picture as 0xRRGGBBAA, (0, 0) at the top left.
  uint32_t ReadPixel(int x, int y) const;
  int width() const { return width_; }
  int height() const { return height_; }

  // Hands one SDL event to the engine (input, focus, resize, quit).
  void HandleEvent(const SDL_Event& e);
  void PollEvents();

  int order() const override { return 1000; }  // draws after everyone else
  void OnDraw() override;

  Textures* textures() const { return textures_.get(); }
  Fonts* fonts() const { return fonts_.get(); }
  MixerAudio* audio() const { return audio_.get(); }

 private:
  void UpdateScreenSize();
  // Shows or hides the window's cursor as the game last asked.
  void ApplyCursor();
  bool Fail(const std::string& why);

  FrontEndOptions options_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // off-screen target
  std::unique_ptr<Textures> textures_;
  std::unique_ptr<Fonts> fonts_;
  std::unique_ptr<MixerAudio> audio_;
  std::shared_ptr<SceneDrawer> drawer_;
  int width_ = 0, height_ = 0;
  bool videoStarted_ = false;
  std::optional<bool> cursorShown_;  // what the window shows; unset until first told
  std::string error_;
};

}  // namespace eng::sdl
