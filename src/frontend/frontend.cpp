/*
 * Runs the game in an SDL window: SDL events become engine input and Ui presses, and the world is
 * drawn back into the window with its sound. open() must succeed before drawing, and attach() must
 * name the runtime before run(). Each turn of run() handles events, steps one fixed frame, updates
 * sound, draws, presents and waits for the next tick. Pointers live in one table shared by event
 * handling, the pressed-button picture and suspension. Losing focus, minimising or going to the
 * background stops the steps and lets go of everything held.
 */
#include "frontend/frontend.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/ads/local_ad_provider.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/files/files.hpp"
#include "engine/render/screen.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/ui.hpp"
#include "frontend/scene_renderer.hpp"
#include "frontend/sdl_input.hpp"
#include "frontend/sound_player.hpp"
#include "frontend/sprite_textures.hpp"
#include "frontend/text_renderer.hpp"
#include "frontend/ui_renderer.hpp"

namespace gf {

namespace {
// A finger is larger than a mouse pointer: controls smaller than this (reference pixels) take
// touches a little around them.
constexpr float kMinTouchSide = 56;
constexpr int kMaxPointers = 11;  // the mouse and ten fingers

using Device = TouchControlsVisibility::Device;

// The control a pointer on `o` works: the nearest on it or its ancestors.
Object* control_of(Object* o) {
  // The climb lets a hit on a child, such as a label, count for the control that holds it. A null
  // `o` skips the loop and gives null, so a hit on nothing can be passed straight in.
  for (; o; o = o->parent())
    if (o->get<UiButton>() || o->get<UiTouchButton>() || o->get<UiJoystick>()) return o;
  return nullptr;
}

// Leaves out plain buttons: those work whether or not the touch controls are shown.
bool is_touch_control(const Object* o) {
  return o && (o->get<UiTouchButton>() || o->get<UiJoystick>());
}
}  // namespace

// Owns the SDL handles and the drawing and sound helpers, which close() releases. The runtime is
// borrowed and stays null until attach(), so the event handlers check it before they use it.
struct Frontend::Impl {
  explicit Impl(FrontendOptions o) : options(std::move(o)), touch(options.touch) {}

  FrontendOptions options;
  // What close() has to shut down; both stay false when open() fails before reaching them.
  bool sdl_up = false, ttf_up = false;
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  // The scene at logical size, scaled into the window by draw(); left unused when the output
  // already has that size.
  SDL_Texture* scene_target = nullptr;
  SpriteTextures sprites;
  TextRenderer text;
  SceneRenderer scene;
  UiRenderer ui_draw;
  SoundPlayer sound;
  Runtime* runtime = nullptr;

  bool closed = false;
  // Three separate reasons to hold the game. A window can be minimised and out of focus at once,
  // and the end of one reason must not resume the game while another lasts.
  bool focus_lost = false, minimised = false, background = false;
  bool fullscreen = false;
  TouchControlsVisibility touch;
  // In the renderer's output pixels, refreshed by each draw(). Mouse positions go through
  // window_box() instead, which is measured in window units.
  Letterbox box;

  // Pointers: 0 the mouse, 1.. fingers. A button held under a pointer clicks when the pointer
  // comes up on it again.
  struct Pointer {
    bool down = false;
    // SDL's id of the finger that holds this entry; -1 for the mouse.
    std::int64_t finger = -1;
    Vec2 at;  // reference pixels
    // The button the press began on, if any. draw() shows it pressed, and pointer_up() compares
    // the release with it.
    ObjectRef button;
  };
  Pointer pointers[kMaxPointers];
  // Where the last draw() put the ad's skip control; ad_press() tests presses against it.
  SDL_FRect skip_rect{};
  std::vector<SDL_GameController*> pads;
  // This and `items` are buffers kept between calls to reuse their memory; their contents mean
  // nothing once the call that filled them ends.
  std::vector<InputEvent> scratch;
  std::vector<UiDrawItem> items;

  // Performance-counter time at which the next frame is due; 0 makes pace() start counting afresh.
  Uint64 next_tick = 0;

  bool suspended() const { return focus_lost || minimised || background; }
  World* world() const { return runtime ? &runtime->world() : nullptr; }
  Ui* ui() const { return runtime ? &runtime->ui() : nullptr; }

  // `was` is suspended() as read before the caller changed a flag. Acting just on a change means
  // that focus lost while already minimised neither suspends the sound twice nor releases the
  // input twice. Clearing next_tick keeps the time spent suspended from being caught up
  // afterwards.
  void set_suspended(bool was) {
    const bool now = suspended();
    if (was == now) return;
    sound.suspend(now);
    if (now) release_everything();
    next_tick = 0;
  }

  // Nothing stays held while the game does not see the player: keys, pad, pointers.
  void release_everything() {
    if (!runtime) return;
    scratch.clear();
    // The releases travel through the runtime's queue, the same way as live events.
    runtime->input().release_events(scratch);
    for (const InputEvent& e : scratch)
      runtime->queue(e);
    // Passing false for over_picture ends the press without a click.
    for (int i = 0; i < kMaxPointers; ++i)
      if (pointers[i].down) pointer_up(i, pointers[i].at, false);
  }

  // Logical y grows downwards and reference y upwards, hence the subtraction: logical y 0 gives
  // kUiHeight and kLogicalHeight gives 0. An empty position, one off the picture, stays empty.
  std::optional<Vec2> to_reference(std::optional<Vec2> logical) const {
    if (!logical) return std::nullopt;
    return Vec2{logical->x * kUiWidth / kLogicalWidth,
                kUiHeight - logical->y * kUiHeight / kLogicalHeight};
  }

  // Measured anew for each event, so a resize between two draws cannot leave positions judged by
  // an old box.
  Letterbox window_box() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    return Letterbox::fit(w, h);
  }

  // The topmost control under a finger, with the finger's larger reach, and the point to press
  // it at (the control's centre when the finger is only near it).
  Object* touch_hit(Vec2* at) {
    World& w = *world();
    // An exact hit wins and leaves *at alone; the wider reach is tried when the finger is on no
    // control.
    if (Object* o = control_of(ui()->hit(w, *at))) return o;
    ui()->draw_list(w, items);
    // Walked from the back, because later items are drawn over earlier ones and the topmost
    // control should win.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
      if (!it->button && !it->touch && !it->joystick) continue;
      const Rect r = touch_area({it->box.min.x, it->box.min.y, it->box.size().x, it->box.size().y},
                                kMinTouchSide);
      if (r.contains(*at)) {
        *at = it->box.center();
        // The draw list holds const objects, while the callers keep a changeable reference to the
        // control.
        return const_cast<Object*>(it->object);
      }
    }
    return nullptr;
  }

  // Presses go through gf::Ui, which clicks buttons (recorded by the runtime) and drags the
  // on-screen controls; here only what the picture needs is kept: the button drawn pressed.
  void pointer_down(int id, Vec2 at, bool finger) {
    Pointer& p = pointers[id];
    // A second press of a pointer that is already down is ignored, so its first press keeps its
    // state until released.
    if (p.down || !runtime) return;
    p = {};
    p.down = true;
    // Just fingers get the wider reach. touch_hit() may move `at` to the control's centre, so the
    // position is stored after it and Ui is given the moved point.
    Object* target = finger ? touch_hit(&at) : control_of(ui()->hit(*world(), at));
    p.at = at;
    if (is_touch_control(target) && !touch.shown()) return;  // hidden controls take nothing
    if (target && target->get<UiButton>()) p.button = target;
    ui()->pointer_down(*world(), id, at);
  }

  void pointer_move(int id, Vec2 at) {
    Pointer& p = pointers[id];
    if (!p.down) return;
    p.at = at;
    ui()->pointer_move(*world(), id, at);
  }

  void pointer_up(int id, Vec2 at, bool over_picture) {
    Pointer& p = pointers[id];
    if (!p.down) return;
    if (id > 0 && p.button && over_picture) {
      // A finger that pressed a button through its reach lets go on it too.
      Vec2 near = at;
      // Ui judges a click by where the pointer comes up. A finger still within reach of its button
      // is moved to the button's centre; one that slid away keeps its own position.
      if (touch_hit(&near) == p.button.get()) at = near;
    }
    // Let go outside the picture: never on the control, so no click.
    ui()->pointer_up(*world(), id, over_picture ? at : Vec2{-1e6f, -1e6f});
    // Frees the entry, so another finger can take it.
    p = {};
  }

  // While the placeholder video shows it takes every press; one on its skip control skips.
  bool ad_press(float window_x, float window_y) {
    // True means the ad took the press and the caller must not pass it to Ui, even when it missed
    // the skip control.
    LocalAdProvider* ad = ad_provider();
    if (!ad || !ad->screen().showing) return false;
    const SDL_FPoint at{window_x, window_y};
    if (SDL_PointInFRect(&at, &skip_rect)) ad->skip();
    return true;
  }

  LocalAdProvider* ad_provider() const { return runtime ? &runtime->ads() : nullptr; }

  void toggle_fullscreen() {
    fullscreen = !fullscreen;
    SDL_SetWindowFullscreen(window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
  }

  void handle(const SDL_Event& e);
  void close();
};

// Turns one SDL event into engine input, a pointer action or a change of window state. Window and
// controller connections are followed even with no runtime attached; input for the game is dropped
// then.
void Frontend::Impl::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      closed = true;
      return;
    case SDL_WINDOWEVENT: {
      // Must be read before the switch below changes a flag, since set_suspended() compares it
      // with the state afterwards.
      const bool was = suspended();
      switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
          focus_lost = true;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          focus_lost = false;
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          minimised = true;
          break;
        // Maximising or showing a minimised window also brings it back, so all three end the
        // state.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          minimised = false;
          break;
        default:
          break;
      }
      set_suspended(was);
      return;
    }
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
    case SDL_APP_DIDENTERFOREGROUND: {
      const bool was = suspended();
      // Both the will-enter and the did-enter event set it; the second finds nothing changed and
      // set_suspended() returns.
      background = e.type != SDL_APP_DIDENTERFOREGROUND;
      set_suspended(was);
      return;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // The system's auto-repeat is dropped, so a key held down reaches the game as a single
      // press.
      if (e.key.repeat) return;
      const SDL_Scancode sc = e.key.keysym.scancode;
      const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
      // The key's release is swallowed as well as its press, or the game would see a key come up
      // that never went down.
      if (sc == SDL_SCANCODE_F11 || (alt && sc == SDL_SCANCODE_RETURN)) {
        if (e.type == SDL_KEYDOWN) toggle_fullscreen();
        return;  // the window's own keys, not the game's
      }
      // A key the engine has no name for is ignored and does not count as using the keyboard.
      const auto k = key_from_scancode(sc);
      if (!k || !runtime) return;
      touch.used(Device::Keyboard);
      runtime->queue(e.type == SDL_KEYDOWN ? InputEvent::key_down(*k) : InputEvent::key_up(*k));
      return;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || !runtime) return;  // fingers come as fingers
      // SDL numbers left, middle and right 1, 2 and 3; the engine's numbers are 0, 1 and 2. Other
      // buttons become -1 and are dropped.
      const int b = e.button.button == SDL_BUTTON_LEFT     ? 0
                    : e.button.button == SDL_BUTTON_MIDDLE ? 1
                    : e.button.button == SDL_BUTTON_RIGHT  ? 2
                                                           : -1;
      if (b < 0) return;
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      if (down) touch.used(Device::Mouse);
      // Queued before the checks below, so Input also sees presses on the ad or on the bars beside
      // the picture. From here on just the left button works the Ui.
      runtime->queue(down ? InputEvent::pointer_down(b) : InputEvent::pointer_up(b));
      if (b != 0) return;
      if (down && ad_press(static_cast<float>(e.button.x), static_cast<float>(e.button.y))) return;
      const auto at = to_reference(window_box().window_to_logical(
          {static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
      // A press off the picture starts nothing, but a release is always passed on: without it a
      // drag that ends on the bars would leave the pointer down.
      if (down && at)
        pointer_down(0, *at, false);
      else if (!down)
        pointer_up(0, at.value_or(pointers[0].at), at.has_value());
      return;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) return;
      const auto at = to_reference(window_box().window_to_logical(
          {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
      // Off the picture the pointer stays at its last point, which a release out there falls back
      // to.
      if (at) pointer_move(0, *at);
      return;
    }
    // A finger queues no pointer event for Input; it acts through Ui.
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int w = 0, h = 0;
      SDL_GetWindowSize(window, &w, &h);
      // SDL gives finger positions as fractions of the window, so the window's size is needed to
      // place them.
      const auto at =
          to_reference(Letterbox::fit(w, h).touch_to_logical({e.tfinger.x, e.tfinger.y}, w, h));
      int id = -1, free_id = -1;
      // One pass finds both the entry this finger already holds and the first free one. Entry 0
      // belongs to the mouse, so the search starts at 1.
      for (int i = 1; i < kMaxPointers; ++i) {
        if (pointers[i].down && pointers[i].finger == e.tfinger.fingerId) id = i;
        if (!pointers[i].down && free_id < 0) free_id = i;
      }
      if (e.type == SDL_FINGERDOWN) {
        touch.used(Device::Touch);
        // Fractions become window units for the ad: 0.5 across a window 1280 wide is 640.
        if (ad_press(e.tfinger.x * w, e.tfinger.y * h)) return;
        // With all ten finger entries taken free_id stays -1 and a further finger is ignored.
        if (id < 0 && free_id > 0 && at) {
          pointer_down(free_id, *at, true);
          // Must follow pointer_down(), which resets the whole entry first.
          pointers[free_id].finger = e.tfinger.fingerId;
        }
      } else if (id > 0) {
        if (e.type == SDL_FINGERMOTION && at)
          pointer_move(id, *at);
        else if (e.type == SDL_FINGERUP)
          pointer_up(id, at.value_or(pointers[id].at), at.has_value());
      }
      return;
    }
    case SDL_CONTROLLERDEVICEADDED:
      // For an added pad `which` is a device index; for a removed one it is an instance id, hence
      // the different lookup below.
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) pads.push_back(c);
      return;
    case SDL_CONTROLLERDEVICEREMOVED: {
      SDL_GameController* c = SDL_GameControllerFromInstanceID(e.cdevice.which);
      if (!c) return;
      // Taken off the list before it is closed, so that close() does not close it a second time.
      std::erase(pads, c);
      SDL_GameControllerClose(c);
      if (!runtime) return;
      // A pad pulled out lets go of everything it held.
      for (int b = 0; b < kPadButtonCount; ++b)
        if (runtime->input().pad_held(static_cast<PadButton>(b)))
          runtime->queue(InputEvent::pad_up(static_cast<PadButton>(b)));
      // Axes are set to rest without asking where they were; a stick pulled out while pushed would
      // otherwise keep steering.
      for (int a = 0; a < kPadAxisCount; ++a)
        runtime->queue(InputEvent::pad_move(static_cast<PadAxis>(a), 0));
      return;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      const auto b = pad_button_from_sdl(e.cbutton.button);
      if (!b || !runtime) return;
      touch.used(Device::Gamepad);
      runtime->queue(e.type == SDL_CONTROLLERBUTTONDOWN ? InputEvent::pad_down(*b)
                                                        : InputEvent::pad_up(*b));
      return;
    }
    case SDL_CONTROLLERAXISMOTION: {
      const auto a = pad_axis_from_sdl(e.caxis.axis);
      if (!a || !runtime) return;
      const float v = pad_axis_value(e.caxis.axis, e.caxis.value);
      // A small reading, say 0.1 from a worn stick, still reaches the game but does not count as
      // using the pad. It takes more than half of the way in either direction.
      if (v > 0.5f || v < -0.5f) touch.used(Device::Gamepad);
      runtime->queue(InputEvent::pad_move(*a, v));
      return;
    }
    default:
      return;
  }
}

// The order matters: textures and fonts go before the renderer and SDL_ttf they depend on, the
// renderer before its window, and SDL last. Handles and flags are cleared, so the destructor can
// call this again after a failed open().
void Frontend::Impl::close() {
  sound.close();
  for (SDL_GameController* c : pads)
    SDL_GameControllerClose(c);
  pads.clear();
  text.close();
  ui_draw.close();
  scene.close();
  sprites.clear();
  if (scene_target) SDL_DestroyTexture(scene_target);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  scene_target = nullptr;
  renderer = nullptr;
  window = nullptr;
  if (ttf_up) TTF_Quit();
  if (sdl_up) SDL_Quit();
  ttf_up = sdl_up = false;
}

Frontend::Frontend(FrontendOptions options) : impl_(std::make_unique<Impl>(std::move(options))) {}

Frontend::~Frontend() {
  impl_->close();
}

// Builds up in order of need: SDL, window, renderer, render target, then fonts and art. Any step
// that fails goes through `fail`, which stores the reason and closes whatever was already up.
bool Frontend::open(std::string* error) {
  Impl& m = *impl_;
  auto fail = [&](const std::string& why) {
    *error = why;
    m.close();
    return false;
  };
  // Hints have to be set before the renderer and its textures are created to act on them.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // The click that brings the window into focus also reaches the game.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (!m.options.renderer.empty()) SDL_SetHint(SDL_HINT_RENDER_DRIVER, m.options.renderer.c_str());
  // Set when the user picked a video driver. The no-display checks below are then skipped, so a
  // chosen offscreen or dummy driver is accepted.
  const char* asked = std::getenv("SDL_VIDEODRIVER");
#if defined(__linux__) && !defined(__ANDROID__)
  // Asked nothing and given no display: say so rather than let SDL try every backend.
  if (!asked && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    return fail("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
#endif
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return fail(std::string("no display (") + SDL_GetError() + ")");
  // Set straight after SDL_Init, so that any later failure makes close() quit SDL.
  m.sdl_up = true;
  // SDL falls back to drawing into memory when it finds no display; that is no window.
  const std::string_view driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (!asked && (driver == "offscreen" || driver == "dummy"))
    return fail("no display (SDL found only its '" + std::string(driver) + "' video driver)");
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);  // no pads is fine

  Uint32 flags = SDL_WINDOW_RESIZABLE | (m.options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  if (m.options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Kept in step with the window flag, or the first toggle would ask for the state the window
  // already has.
  m.fullscreen = m.options.fullscreen;
  m.window = SDL_CreateWindow(m.options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                              SDL_WINDOWPOS_CENTERED, m.options.width, m.options.height, flags);
  if (!m.window) return fail(std::string("no window (") + SDL_GetError() + ")");
  SDL_SetWindowMinimumSize(m.window, 320, 180);
  const Uint32 rflags =
      SDL_RENDERER_TARGETTEXTURE | (m.options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  m.renderer = SDL_CreateRenderer(m.window, -1, rflags | SDL_RENDERER_ACCELERATED);
  // Without an accelerated renderer the software one is tried with the same flags before giving
  // up.
  if (!m.renderer) m.renderer = SDL_CreateRenderer(m.window, -1, rflags | SDL_RENDERER_SOFTWARE);
  if (!m.renderer) return fail(std::string("no renderer (") + SDL_GetError() + ")");
  m.scene_target = SDL_CreateTexture(m.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                     kLogicalWidth, kLogicalHeight);
  if (!m.scene_target) return fail(std::string("no render target (") + SDL_GetError() + ")");
  SDL_SetTextureScaleMode(m.scene_target, SDL_ScaleModeNearest);

  std::string why;
  if (!m.text.open(&why)) return fail(why);
  m.ttf_up = true;
  if (!m.scene.open(m.renderer, &why) || !m.ui_draw.open(m.renderer, &why)) return fail(why);
  std::vector<std::string> problems;
  // Two kinds of trouble: a false result ends open(), while entries in `problems` are printed
  // below and the game goes on. For sound even a false result is just a warning.
  if (!m.sprites.load(m.renderer, m.options.data_root + "/art", &problems, &why)) return fail(why);
  if (m.options.audio && !m.sound.open(m.options.data_root + "/sounds", &problems, &why))
    std::fprintf(stderr, "gemfall: %s; playing without sound\n", why.c_str());
  for (const std::string& p : problems)
    std::fprintf(stderr, "gemfall: %s\n", p.c_str());
  return true;
}

void Frontend::attach(Runtime& runtime) {
  impl_->runtime = &runtime;
}

// Empties the queue even after a quit event, so `closed` is reported once all pending events are
// handled.
bool Frontend::handle_events() {
  Impl& m = *impl_;
  SDL_Event e;
  while (SDL_PollEvent(&e))
    m.handle(e);
  return !m.closed;
}

bool Frontend::suspended() const {
  return impl_->suspended();
}

void Frontend::update_sound() {
  if (World* w = impl_->world()) impl_->sound.update(*w);
}

// The scene is drawn first, at logical size, then the Ui and any ad over it at the output's own
// resolution, so text is not scaled with the art. Without a runtime the picture is black.
void Frontend::draw() {
  Impl& m = *impl_;
  SDL_Renderer* r = m.renderer;
  if (!r) return;
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(r, &ow, &oh);
  m.box = Letterbox::fit(ow, oh);
  const SDL_Rect dst{m.box.x, m.box.y, m.box.w, m.box.h};
  // A window of the logical size is drawn into straight: the same picture without a second
  // full-screen copy. Any other size draws the logical screen first and scales it into the box.
  const bool direct = dst.x == 0 && dst.y == 0 && dst.w == kLogicalWidth && dst.h == kLogicalHeight;
  SDL_SetRenderTarget(r, direct ? nullptr : m.scene_target);
  if (World* w = m.world()) {
    m.scene.draw(r, *w, m.sprites);
  } else {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
  }
  // The whole window is cleared first, which leaves the bars around the box black.
  if (!direct) {
    SDL_SetRenderTarget(r, nullptr);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderCopy(r, m.scene_target, nullptr, &dst);
  }
  // Keeps Ui elements that reach past the picture off the bars.
  SDL_RenderSetClipRect(r, &dst);
  if (World* w = m.world()) {
    if (Ui* ui = m.ui()) {
      const Object* pressed = nullptr;
      // With several buttons held, the one under the highest pointer number is shown pressed.
      for (const auto& p : m.pointers)
        if (p.down && p.button) pressed = p.button.get();
      m.ui_draw.draw(r, *w, *ui, m.box, m.sprites, m.text, pressed, m.touch.shown());
    }
    if (LocalAdProvider* ad = m.ad_provider())
      m.skip_rect = m.ui_draw.draw_ad(r, ad->screen(), m.box, m.text);
  }
  SDL_RenderSetClipRect(r, nullptr);
  m.text.end_frame();
}

namespace {

// An SDL stream that only appends to a byte vector: the PNG is made in memory, then written
// with Files::write_atomic like every other file the game writes.
std::size_t append_to_vector(SDL_RWops* rw, const void* data, std::size_t size, std::size_t n) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(rw->hidden.unknown.data1);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size * n);
  // SDL expects the count of objects, not bytes: size 4 and n 10 append 40 bytes and return 10.
  return n;
}

}  // namespace

// Reads the finished frame back, encodes it in memory and writes it in one step. A failure sets
// *error, and later steps are skipped through `ok`, so the surface is freed on a single path.
bool Frontend::save_png(const std::string& path, std::string* error) {
  Impl& m = *impl_;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(m.renderer, &w, &h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 24, SDL_PIXELFORMAT_RGB24);
  if (!s) {
    *error = SDL_GetError();
    return false;
  }
  // The surface's own pitch is passed because its rows may be padded beyond w * 3 bytes.
  bool ok =
      SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_RGB24, s->pixels, s->pitch) == 0;
  if (!ok) *error = std::string("cannot read the frame: ") + SDL_GetError();
  std::vector<std::uint8_t> png;
  if (ok) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
      *error = std::string("cannot make the picture: ") + SDL_GetError();
      ok = false;
    } else {
      rw->type = SDL_RWOPS_UNKNOWN;
      rw->write = append_to_vector;
      rw->hidden.unknown.data1 = &png;
      // The 0 leaves the stream open: it has no close callback of its own, so SDL_FreeRW below
      // disposes of it.
      if (IMG_SavePNG_RW(s, rw, 0) != 0) {
        *error = path + ": " + IMG_GetError();
        ok = false;
      }
      SDL_FreeRW(rw);
    }
  }
  SDL_FreeSurface(s);
  if (ok) {
    // An empty string means the file was written; otherwise it holds the reason.
    const std::string failed = Files().write_atomic(path, png);
    if (!failed.empty()) {
      *error = failed;
      ok = false;
    }
  }
  return ok;
}

void Frontend::present() {
  SDL_RenderPresent(impl_->renderer);
}

void Frontend::present_empty() {
  SDL_Renderer* r = impl_->renderer;
  SDL_SetRenderTarget(r, nullptr);
  SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
  SDL_RenderClear(r);
  SDL_RenderPresent(r);
}

// Aims at fixed due times rather than a fixed sleep, so one late frame is made up by shorter waits
// after it. With a counter of 10,000,000 ticks a second the period is 166,666 ticks.
void Frontend::pace() {
  Impl& m = *impl_;
  if (!m.options.pace) return;
  const Uint64 freq = SDL_GetPerformanceFrequency();
  const Uint64 period = freq / 60;
  const Uint64 now = SDL_GetPerformanceCounter();
  // More than a quarter of a second late, the lost time is dropped instead of being made up in a
  // burst of unpaced frames.
  if (m.next_tick == 0 || now > m.next_tick + freq / 4) m.next_tick = now;  // fell far behind
  m.next_tick += period;
  if (m.next_tick <= now) return;
  const Uint64 ms = (m.next_tick - now) * 1000 / freq;
  // A sleep can overrun, so it ends early and the loop below waits out the rest: with 12.7 ms
  // left, ms is 12, the sleep 11, and about 1.7 ms remain.
  if (ms > 1) SDL_Delay(static_cast<Uint32>(ms - 1));
  while (SDL_GetPerformanceCounter() < m.next_tick)
    SDL_Delay(0);
}

// Returns 1 when no runtime was attached, and 0 once the window closes or the game asks to quit.
int Frontend::run() {
  Impl& m = *impl_;
  if (!m.runtime) return 1;
  while (handle_events() && !m.runtime->app().quit_requested()) {
    if (suspended()) {
      // The game's state holds; the window still repaints and waits for focus.
      draw();
      present();
      // With a null event SDL leaves what arrived in the queue for handle_events(). The wait ends
      // early on an event and otherwise after 100 ms, so a suspended game uses little processor
      // time.
      SDL_WaitEventTimeout(nullptr, 100);
      continue;
    }
    // Game time advances by the same amount each turn, however long the real frame took.
    m.runtime->step_frame(World::kHeadlessFrame);
    update_sound();
    draw();
    present();
    pace();
  }
  return 0;
}

FrameStats Frontend::stats() const {
  return {impl_->scene.sprites_drawn(), impl_->scene.lights_drawn(), impl_->ui_draw.items_drawn()};
}

}  // namespace gf
