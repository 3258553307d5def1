/*
 * Chooses and creates the SDL renderer for a window. The decision is made up to twice by the same
 * rule, keepAccelerated: first on what a probe process reports, then on the renderer actually made
 * in the window. A refusal either time leads to SDL's software renderer, and a driver named in
 * SDL's hint skips both verdicts. The reason for the choice is handed back as text.
 */
#include "engine/render/renderer_choice.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/render/renderer_probe.h"

namespace ts {
namespace {

std::string lowered(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values, which
    // a plain char above 127 can be.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

}  // namespace

bool isSoftwareRasterizer(std::string_view glRenderer) {
    // Mesa names its CPU drivers in GL_RENDERER (zink over lavapipe says "zink (llvmpipe ...)");
    // the others are the software GLs of other systems and of GPU-less containers.
    const std::string name = lowered(glRenderer);
    // Matched as substrings of the lowered name, so "llvmpipe (LLVM 15.0.6, 256 bits)" is caught
    // by the first entry. An empty name matches nothing and counts as hardware.
    for (const char* cpu : {"llvmpipe", "softpipe", "swrast", "software rasterizer", "lavapipe",
                            "swiftshader", "gdi generic", "apple software renderer"})
        if (name.find(cpu) != std::string::npos) return true;
    return false;
}

bool keepAccelerated(RendererPreference preference, const AcceleratedRenderer& found) {
    if (!found.hardware) return false;  // SDL already fell back: nothing accelerated to keep
    switch (preference) {
        case RendererPreference::Software:
            return false;
        case RendererPreference::Accelerated:
            return true;
        case RendererPreference::Cheapest:
            // Drivers other than GL leave glRenderer empty, so they are kept whenever SDL reports
            // them accelerated.
            return !isSoftwareRasterizer(found.glRenderer);
    }
    return true;
}

std::optional<RendererPreference> rendererPreferenceNamed(std::string_view name) {
    const std::string n = lowered(name);
    if (n == "cheapest") return RendererPreference::Cheapest;
    if (n == "software") return RendererPreference::Software;
    if (n == "accelerated") return RendererPreference::Accelerated;
    return std::nullopt;
}

AcceleratedRenderer describeRenderer(SDL_Renderer* renderer) {
    AcceleratedRenderer found;
    SDL_RendererInfo info{};
    // A null renderer yields the default description with hardware false, which lets
    // createWindowRenderer describe a failed creation without a check of its own.
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return found;
    found.driver = info.name ? info.name : "";
    found.hardware = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    // A GL renderer leaves its context current once created.
    if (found.driver.starts_with("opengl") && SDL_GL_GetCurrentContext()) {
        using GetString = const unsigned char* (*)(unsigned int);
        constexpr unsigned int kGlRenderer = 0x1F01;
        if (auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString")))
            if (const unsigned char* text = get(kGlRenderer))
                found.glRenderer = reinterpret_cast<const char*>(text);
    }
    return found;
}

namespace {

std::string softwareBecause(const AcceleratedRenderer& found) {
    if (!found.hardware) return "software renderer (no accelerated one)";
    return "software renderer (" + found.driver + " would draw on the CPU, through " +
           found.glRenderer + ")";
}

SDL_Renderer* createAccelerated(SDL_Window* window) {
    // Index -1 lets SDL pick the driver. Target textures are required because the window's picture
    // is drawn into one before it is shown.
    return SDL_CreateRenderer(
        window, -1,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
}

}  // namespace

SDL_Renderer* createWindowRenderer(SDL_Window* window, RendererPreference preference,
                                   const std::string& probeProgram, std::string& chosen) {
    auto software = [&](std::string why) {
        chosen = std::move(why);
        return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    };
    const char* named = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    // A named driver bypasses the software shortcut, the probe and the final verdict, so it is
    // kept even if SDL does not report it accelerated.
    const bool driverNamed = named && *named;
    if (preference == RendererPreference::Software && !driverNamed)
        return software("software renderer (asked for)");
    // SDL's dummy video has no GL to find out about.
    const char* video = SDL_GetCurrentVideoDriver();
    const bool mayHaveGl = video && std::string_view(video) != "dummy";
    if (preference == RendererPreference::Cheapest && !driverNamed && mayHaveGl &&
        !probeProgram.empty()) {
        const auto probed = probeAcceleratedRenderer(probeProgram);
        // A probe that gives no answer is not a refusal: the accelerated renderer is then tried in
        // the window itself and judged below.
        if (probed && !keepAccelerated(preference, *probed))
            return software(softwareBecause(*probed));
    }
    SDL_Renderer* renderer = createAccelerated(window);
    const AcceleratedRenderer found = describeRenderer(renderer);
    if (renderer && (driverNamed || keepAccelerated(preference, found))) {
        chosen = found.driver + " renderer" +
                 (found.glRenderer.empty() ? "" : " on " + found.glRenderer) +
                 (driverNamed ? " (as SDL_RENDER_DRIVER names)" : "");
        return renderer;
    }
    // SDL allows one renderer per window, so this one has to go before the software one can be
    // made.
    if (renderer) SDL_DestroyRenderer(renderer);
    return software(softwareBecause(found));
}

}  // namespace ts
