#pragma once
// Which SDL renderer a window draws with. OpenGL is kept where a GPU runs it; where the GL
// implementation rasterises on the CPU (Mesa's llvmpipe, softpipe, swrast), SDL's own software
// renderer does the same work for a fraction of the memory and time.

#include <optional>
#include <string>
#include <string_view>

struct SDL_Renderer;
struct SDL_Window;

namespace ts {

enum class RendererPreference {
    Cheapest,     ///< accelerated where a GPU draws, software otherwise
    Software,     ///< never touch the GPU or GL
    Accelerated,  ///< whatever SDL's accelerated renderer is, even a software GL
};

/// What SDL's accelerated renderer turned out to be.
struct AcceleratedRenderer {
    std::string driver;      ///< SDL's render driver ("opengl", "opengles2", "direct3d11", ...)
    std::string glRenderer;  ///< GL_RENDERER of a GL driver ("llvmpipe (LLVM 15.0.6, 256 bits)")
    bool hardware = false;   ///< SDL reports it accelerated
};

/// A GL renderer string that names an implementation drawing on the CPU.
bool isSoftwareRasterizer(std::string_view glRenderer);

/// Keep the accelerated renderer (true) or replace it with the software one (false).
bool keepAccelerated(RendererPreference preference, const AcceleratedRenderer& found);

/// "software", "accelerated" or "cheapest" (any case); nullopt for any other name.
std::optional<RendererPreference> rendererPreferenceNamed(std::string_view name);

/// What `renderer` is: its driver, and for a GL driver the GL_RENDERER string of its context.
AcceleratedRenderer describeRenderer(SDL_Renderer* renderer);

/// The window's renderer as `preference` asks (a render driver named in SDL's hint, from the
/// environment, is taken as it comes); nullptr when none can be made. Given a `probeProgram`,
/// the cheapest renderer is found out in a probe process (renderer_probe.h), so that a software
/// GL never loads here. `chosen` says which renderer it is and why, for the log.
SDL_Renderer* createWindowRenderer(SDL_Window* window, RendererPreference preference,
                                   const std::string& probeProgram, std::string& chosen);

}  // namespace ts
