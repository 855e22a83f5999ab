// SPDX-FileCopyrightText: 2026 The Spud Line team
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "frontend/sdl/front_end.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "frontend/sdl/app_host.h"
#include "frontend/sdl/audio.h"
#include "frontend/sdl/scene_drawer.h"
#include "frontend/sdl/window_action.h"
#include "platform/core/engine.h"
#include "platform/core/printable.h"
#include "platform/data/whole_file.h"

namespace spud::sdl {

namespace {

constexpr const char* kTitle = N_("Spud Line");
constexpr int kMinWidth = 320;
constexpr int kMinHeight = 180;

#ifndef __EMSCRIPTEN__
bool isSet(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value;
}

// Whether a Wayland compositor can be reached at all: its socket is WAYLAND_DISPLAY, a full
// path or a name inside XDG_RUNTIME_DIR.
bool waylandReachable() {
    const char* display = std::getenv("WAYLAND_DISPLAY");
    return display && *display && (display[0] == '/' || isSet("XDG_RUNTIME_DIR"));
}
#endif

// SDL and its image and font libraries, initialised for the life of the front end.
struct Libraries {
    explicit Libraries(const FrontEndConfig& config) {
        const bool offscreen = config.offscreen;
        if (offscreen) {
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
            // Otherwise SDL backs the offscreen window with a GL renderer it never shows.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
        // The game's own Ctrl+C and SIGTERM handling ends every kind of run between frames;
        // SDL's would only queue a quit event that offscreen runs never read.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
        // Touch arrives as finger events; mouse events SDL makes from touch are ignored below.
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        // With no session to talk to, say so before SDL's drivers probe and print their own
        // lines (Wayland's complaint about XDG_RUNTIME_DIR, for one).
#ifndef __EMSCRIPTEN__  // a browser page always has its canvas
        if (!offscreen && !std::getenv("SDL_VIDEODRIVER")) {
            const bool x11 = isSet("DISPLAY");
            if (!x11 && !waylandReachable())
                throw DisplayUnavailable(
                    "cannot open a display (no X11 or Wayland session was found)");
            // SDL tries Wayland too when X11 fails, and the Wayland library prints its own
            // complaint about XDG_RUNTIME_DIR; with no compositor to reach, X11 is the only way.
            if (x11 && !waylandReachable()) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
        }
#endif
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            const char* display = std::getenv("DISPLAY");
            throw DisplayUnavailable(std::string("cannot open a display: ") + SDL_GetError() +
                                     (display && *display ? " (no X11 display answers at DISPLAY=" +
                                                                printable(display) + ")"
                                                          : std::string()));
        }
        // Without a display SDL falls back to a driver that shows nothing; a window run must
        // not play on unseen, unless SDL_VIDEODRIVER asked for exactly that.
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        const char* asked = std::getenv("SDL_VIDEODRIVER");
        if (!offscreen && (driver == "offscreen" || driver == "dummy") &&
            !(asked && driver == asked)) {
            SDL_Quit();
            throw DisplayUnavailable("cannot open a display (no X11 or Wayland session was found)");
        }
        IMG_Init(IMG_INIT_PNG);
        if (TTF_Init() != 0) {
            const std::string why = TTF_GetError();
            IMG_Quit();
            SDL_Quit();
            throw DisplayUnavailable("cannot start the font library: " + why);
        }
    }
    ~Libraries() {
        TTF_Quit();
        IMG_Quit();
        SDL_Quit();
    }
    Libraries(const Libraries&) = delete;
    Libraries& operator=(const Libraries&) = delete;
};

WindowHandle openWindow(const FrontEndConfig& config) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
#ifdef __EMSCRIPTEN__
    // In a browser SDL's software renderer fills a surface of the window's size in points but
    // a high-DPI canvas has more pixels: the picture would cover a corner of it. The 2D canvas
    // (the page's choice under software WebGL) is drawn at one pixel a point instead.
    if (const char* driver = std::getenv("SDL_RENDER_DRIVER");
        driver && std::string(driver) == "software")
        flags &= ~SDL_WINDOW_ALLOW_HIGHDPI;
#endif
    int x = SDL_WINDOWPOS_CENTERED;
    int y = SDL_WINDOWPOS_CENTERED;
    int width = config.width;
    int height = config.height;
    if ((config.fullscreen || config.kiosk) && !config.offscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Without a window manager nobody stretches a fullscreen window to the screen, so it
        // is opened at the screen's size and corner, not as a window-sized patch in a corner.
        SDL_DisplayMode screen;
        if (SDL_GetDesktopDisplayMode(0, &screen) == 0 && screen.w > 0 && screen.h > 0) {
            SDL_Rect bounds;
            if (SDL_GetDisplayBounds(0, &bounds) == 0) {
                x = bounds.x;
                y = bounds.y;
            }
            width = screen.w;
            height = screen.h;
        }
        if (config.kiosk) flags |= SDL_WINDOW_BORDERLESS;
    }
    WindowHandle window(SDL_CreateWindow(kTitle, x, y, width, height, flags));
    if (!window) throw DisplayUnavailable(std::string("cannot open a window: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window.get(), kMinWidth, kMinHeight);
    return window;
}

// True when the renderer draws through OpenGL on a CPU rasteriser (Mesa's llvmpipe, softpipe
// or swrast, as on machines without a GPU): there SDL's own software renderer does the same
// pictures for a fraction of the CPU, because the GL path spreads every frame over all cores.
bool onSoftwareGl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    const std::string name = info.name;
    if (name.rfind("opengl", 0) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;  // GL_RENDERER
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    if (!text) return false;
    const std::string gl = reinterpret_cast<const char*>(text);
    for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (gl.find(cpu) != std::string::npos) return true;
    return false;
}

// Encodes the surface as a PNG into `out`: the picture is written to its file only once whole,
// so that a failed write can be told and leaves no piece of a file.
bool encodePng(SDL_Surface* surface, std::string& out) {
    SDL_RWops* sink = SDL_AllocRW();
    if (!sink) return false;
    sink->type = SDL_RWOPS_UNKNOWN;
    sink->hidden.unknown.data1 = &out;
    sink->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    // Only appended to; asking where it stands is all a seek may do.
    sink->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        const auto size =
            static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
        return offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END) ? size : -1;
    };
    sink->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    sink->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)
            ->append(static_cast<const char*>(data), size * count);
        return count;
    };
    sink->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return IMG_SavePNG_RW(surface, sink, 1) == 0;
}

// Whether the machine may have a GPU to draw with. On Linux a GPU shows as a DRM render node
// (or, under WSL, as /dev/dxg); without one, GL can only be a CPU rasteriser, and merely making
// its context costs a start about 100 ms, 60 MB and thirty idle threads. Elsewhere the system's
// drivers are asked.
bool mayHaveGpu() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code error;
    if (std::filesystem::exists("/dev/dxg", error)) return true;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
#else
    return true;
#endif
}

// SDL's software renderer draws into the window's own surface; without this hint SDL would
// show that surface through a GL texture, on a machine without a GPU a CPU rasteriser
// spreading every present over all cores.
RendererHandle softwareRenderer(SDL_Window* window) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return RendererHandle(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
}

RendererHandle openRenderer(SDL_Window* window, bool offscreen) {
    RendererHandle renderer;
    const char* forced = std::getenv("SDL_RENDER_DRIVER");
    if (!offscreen && !forced) {
        if (mayHaveGpu()) {
            renderer.reset(SDL_CreateRenderer(
                window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
            if (renderer && onSoftwareGl(renderer.get())) {
                renderer.reset();
                renderer = softwareRenderer(window);
            }
        } else {
            renderer = softwareRenderer(window);
        }
    } else if (!offscreen) {
#ifndef __EMSCRIPTEN__  // a page shows the software renderer's pixels on its own 2D canvas
        if (std::string(forced) == "software") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
#endif
        renderer.reset(
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    }
    if (!renderer) renderer.reset(SDL_CreateRenderer(window, -1, 0));
    if (!renderer) renderer.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
    if (!renderer)
        throw DisplayUnavailable(std::string("cannot draw in the window: ") + SDL_GetError());
    SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
    return renderer;
}

// A hidden or minimised window (on the desktop) or a hidden page (in a browser, where SDL
// reports the page's visibility as the window's) holds the game until it shows again.
enum class Visibility { Hides, Shows, Other };

Visibility visibilityChange(const SDL_Event& e) {
    if (e.type != SDL_WINDOWEVENT) return Visibility::Other;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            return Visibility::Hides;
        // Any of these means the player can see the window again; waiting for one exact event
        // would leave the game frozen under a window manager that sends another.
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return Visibility::Shows;
        default:
            return Visibility::Other;
    }
}

// After these, what the window shows may be lost or stale: the next frame is drawn whole.
bool picturePerhapsLost(Uint8 windowEvent) {
    switch (windowEvent) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return true;
        default:
            return false;
    }
}

}  // namespace

struct FrontEnd::Impl {
    explicit Impl(const FrontEndConfig& c)
        : config(c),
          libraries(c),
          window(openWindow(c)),
          renderer(openRenderer(window.get(), c.offscreen)),
          drawer(renderer.get(), c.dataDir),
          audio(c.dataDir / "assets", c.mute),
          host(c.offscreen || c.kiosk) {
        if (c.noCursor && !c.offscreen) {
            SDL_ShowCursor(SDL_DISABLE);
            cursorShown = false;
        }
    }
    ~Impl() {
        if (watched) SDL_DelEventWatch(&Impl::watchVisibility, this);
    }
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    // Runs as SDL hears of the event, not when the loop polls for it: a hidden page gets no
    // animation frames, so its sound must stop from the browser's visibility callback itself.
    // Both run between frames, never inside a step.
    static int SDLCALL watchVisibility(void* data, SDL_Event* e) {
        auto& impl = *static_cast<Impl*>(data);
        if (!impl.engine) return 0;
        switch (visibilityChange(*e)) {
            case Visibility::Hides:
                impl.engine->setPaused(true);
                break;
            case Visibility::Shows:
                if (impl.engine->paused()) {
                    impl.engine->setPaused(false);
                    impl.resumed = true;
                }
                break;
            case Visibility::Other:
                break;
        }
        return 0;
    }

    void updateViewport(Engine& engine) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer.get(), &w, &h);
        if (w > 0 && h > 0) engine.setViewport(Viewport{w, h});
    }
    // Window coordinates (points) to drawable pixels, which differ on high-DPI screens.
    Vec2 toPixels(Engine& engine, int x, int y) const {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window.get(), &ww, &wh);
        const Viewport v = engine.viewport();
        const float sx = ww > 0 ? static_cast<float>(v.width) / ww : 1.0f;
        const float sy = wh > 0 ? static_cast<float>(v.height) / wh : 1.0f;
        return Vec2(x * sx, y * sy);
    }
    void handle(const SDL_Event& e, Engine& engine, PollResult& result);
    void toggleFullscreen(Engine& engine);

    FrontEndConfig config;
    Libraries libraries;
    WindowHandle window;
    RendererHandle renderer;
    SceneDrawer drawer;
    Audio audio;
    SdlHost host;
    bool mouseDown = false;
    std::optional<SDL_FingerID> finger;
    bool cursorShown = true;
    std::string titleLanguage;  // the language the window's title is in
    Engine* engine = nullptr;   // the attached engine, paused while the window is hidden
    bool watched = false;
    bool resumed = false;  // since the last poll
};

void FrontEnd::Impl::toggleFullscreen(Engine& engine) {
    if (config.offscreen) return;
    const bool full = SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP;
#ifdef __EMSCRIPTEN__  // a page's canvas follows the page, never the screen
    SDL_SetWindowFullscreen(window.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
#else
    SDL_Rect screen;
    if (!full && SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window.get()), &screen) == 0) {
        // As at the start: without a window manager nobody else makes it the screen's size.
        SDL_SetWindowPosition(window.get(), screen.x, screen.y);
        SDL_SetWindowSize(window.get(), screen.w, screen.h);
    }
    SDL_SetWindowFullscreen(window.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    if (full) {
        // A start in fullscreen opened at the screen's size; the window is the asked size.
        SDL_SetWindowSize(window.get(), config.width, config.height);
        SDL_SetWindowPosition(window.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
#endif
    updateViewport(engine);
}

void FrontEnd::Impl::handle(const SDL_Event& e, Engine& engine, PollResult& result) {
    switch (windowActionFor(e, config.kiosk)) {
        case WindowAction::Close:
            result.closed = true;
            return;
        case WindowAction::AskToLeave:
            result.leaveAsked = true;
            return;
        case WindowAction::ToggleFullscreen:
            toggleFullscreen(engine);
            return;
        case WindowAction::None:
            break;
    }
    PointerInput& pointer = engine.pointer();
    switch (e.type) {
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateViewport(engine);
            if (picturePerhapsLost(e.window.event)) {
                drawer.invalidate();
                result.redraw = true;
            }
            // A finger or button held while the window loses focus would never be released.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && (mouseDown || finger)) {
                pointer.fingerUp();
                mouseDown = false;
                finger.reset();
            }
            break;
        case SDL_KEYUP:
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK ||
                e.key.keysym.scancode == SDL_SCANCODE_AC_BACK)
                pointer.backKeyReleased();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || finger)
                break;
            mouseDown = true;
            pointer.fingerDown(toPixels(engine, e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown) break;
            pointer.fingerMove(toPixels(engine, e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                !mouseDown)
                break;
            mouseDown = false;
            pointer.fingerMove(toPixels(engine, e.button.x, e.button.y));
            pointer.fingerUp();
            break;
        case SDL_FINGERDOWN:
            // One finger plays; others are ignored until it lifts.
            if (finger || mouseDown) break;
            finger = e.tfinger.fingerId;
            pointer.fingerDown(Vec2(e.tfinger.x * engine.viewport().width,
                                    e.tfinger.y * engine.viewport().height));
            break;
        case SDL_FINGERMOTION:
            if (!finger || *finger != e.tfinger.fingerId) break;
            pointer.fingerMove(Vec2(e.tfinger.x * engine.viewport().width,
                                    e.tfinger.y * engine.viewport().height));
            break;
        case SDL_FINGERUP:
            if (!finger || *finger != e.tfinger.fingerId) break;
            finger.reset();
            pointer.fingerMove(Vec2(e.tfinger.x * engine.viewport().width,
                                    e.tfinger.y * engine.viewport().height));
            pointer.fingerUp();
            break;
        default:
            break;
    }
}

FrontEnd::FrontEnd(const FrontEndConfig& config) : impl_(std::make_unique<Impl>(config)) {}
FrontEnd::~FrontEnd() = default;

void FrontEnd::attach(Engine& engine) {
    engine.setAudioSink(&impl_->audio);
    engine.setHost(&impl_->host);
    impl_->updateViewport(engine);
    SDL_SetWindowTitle(impl_->window.get(), engine.translator().translate(kTitle).c_str());
    impl_->titleLanguage = engine.translator().language();
    impl_->engine = &engine;
    if (!impl_->watched) {
        SDL_AddEventWatch(&Impl::watchVisibility, impl_.get());
        impl_->watched = true;
    }
}

PollResult FrontEnd::poll(Engine& engine) {
    PollResult result;
    SDL_Event e;
    while (SDL_PollEvent(&e)) impl_->handle(e, engine, result);
    result.resumed = impl_->resumed;
    impl_->resumed = false;
    return result;
}

void FrontEnd::afterStep(Engine& engine) {
    impl_->audio.forgetMissing(engine);
    impl_->audio.prepare(engine);
    if (engine.translator().language() != impl_->titleLanguage) {
        SDL_SetWindowTitle(impl_->window.get(), engine.translator().translate(kTitle).c_str());
        impl_->titleLanguage = engine.translator().language();
    }
    const bool wanted = engine.pointer().cursorVisible() && !impl_->config.noCursor;
    if (wanted != impl_->cursorShown && !impl_->config.offscreen) {
        SDL_ShowCursor(wanted ? SDL_ENABLE : SDL_DISABLE);
        impl_->cursorShown = wanted;
    }
}

void FrontEnd::draw(Engine& engine) {
    impl_->drawer.draw(engine, true);
}
void FrontEnd::present() {
    if (impl_->config.offscreen) {
        // Nothing shows an offscreen frame, so nothing waits for it to finish: a GL renderer
        // would queue frame after frame. Reading one pixel waits until this one is done.
        Uint32 pixel = 0;
        const SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(impl_->renderer.get(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel,
                             sizeof pixel);
    }
    SDL_RenderPresent(impl_->renderer.get());
}

FramePresented FrontEnd::drawAndPresent(Engine& engine) {
    const SceneDrawer::Drawn drawn = impl_->drawer.drawChanges(engine);
    if (!drawn.drawn) return {};
    if (drawn.whole) {
        present();
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(impl_->renderer.get(), &w, &h);
        return {true, 0, static_cast<double>(w) * h};
    }
    // Only the changed rectangles of the window surface go to the screen.
    SDL_RenderFlush(impl_->renderer.get());
    SDL_UpdateWindowSurfaceRects(impl_->window.get(), drawn.rects.data(),
                                 static_cast<int>(drawn.rects.size()));
    double pixels = 0.0;
    for (const SDL_Rect& r : drawn.rects) pixels += static_cast<double>(r.w) * r.h;
    return {true, static_cast<int>(drawn.rects.size()), pixels};
}

void FrontEnd::setCheckingChanges(bool on) {
    impl_->drawer.setCheckingChanges(on);
}

std::string FrontEnd::changesMismatch() const {
    const auto mismatch = impl_->drawer.lastMismatch();
    if (!mismatch) return {};
    return std::to_string(mismatch->pixels) + " pixels differ from a whole redraw, the first at (" +
           std::to_string(mismatch->x) + ", " + std::to_string(mismatch->y) + ")";
}

void FrontEnd::savePng(const std::filesystem::path& file) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl_->renderer.get(), &w, &h);
    SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface || SDL_RenderReadPixels(impl_->renderer.get(), nullptr, SDL_PIXELFORMAT_ARGB8888,
                                         surface->pixels, surface->pitch) != 0)
        throw std::runtime_error("cannot read the drawn picture for \"" + file.string() +
                                 "\": " + SDL_GetError());
    std::string png;
    if (!encodePng(surface.get(), png))
        throw std::runtime_error("cannot make the picture for \"" + file.string() +
                                 "\": " + IMG_GetError());
    writeFileWhole(file, png);
}

double FrontEnd::now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void FrontEnd::sleep(double seconds) {
    // SDL_Delay sleeps whole milliseconds: a frame of 16.67 ms would become 16 or 17.
    if (seconds > 0) std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

bool FrontEnd::waitForEvent(double seconds) {
    const int ms = seconds > 0 ? static_cast<int>(seconds * 1000.0) : 0;
    return SDL_WaitEventTimeout(nullptr, ms) == 1;
}

PixelWork FrontEnd::lastPixelWork() const {
    return impl_->drawer.pixelWork();
}

double FrontEnd::backgroundSeconds() const {
    return impl_->drawer.textures().backgroundSeconds();
}

std::string FrontEnd::backendName() const {
    return impl_->drawer.backendName();
}

std::string FrontEnd::rendererName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(impl_->renderer.get(), &info) == 0 ? info.name : "unknown";
}

}  // namespace spud::sdl
