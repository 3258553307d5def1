/*
 * Runs the program in two roles joined by an environment variable and a pipe. The parent starts a
 * child with the variable set to 1; the child writes its renderer's description as three lines,
 * and the parent parses them once the child has ended with status 0.
 */
#include "engine/render/renderer_probe.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/device/child_process.h"

namespace ts {
namespace {

const char* const kProbeVariable = "TS_RENDERER_PROBE";

}  // namespace

bool isRendererProbe() {
    const char* v = std::getenv(kProbeVariable);
    return v && std::string(v) == "1";
}

int answerRendererProbe() {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("probe", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                          1, 1, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer =
        window
            ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
            : nullptr;
    const AcceleratedRenderer found = describeRenderer(renderer);
    // One field a line: driver, GL renderer, hardware.
    std::printf("%s\n%s\n%d\n", found.driver.c_str(), found.glRenderer.c_str(),
                found.hardware ? 1 : 0);
    // Output to a pipe is buffered in full, so the flush sends the answer before the renderer and
    // its driver are torn down.
    std::fflush(stdout);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return window ? 0 : 1;
}

std::optional<AcceleratedRenderer> probeAcceleratedRenderer(const std::string& program,
                                                            double timeoutSeconds) {
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
    const int pid =
        startChild({program}, ChildOutput{ends[1], -1}, {std::string(kProbeVariable) + "=1"});
    close(ends[1]);
    // The answer is a few bytes: it waits in the pipe until the probe has ended.
    const int status = finishChild(pid, timeoutSeconds);
    std::string answer;
    char chunk[256];
    // Non-blocking, so the loop ends with an error rather than waiting if another process still
    // holds the write end; otherwise it ends at end of file.
    fcntl(ends[0], F_SETFL, O_NONBLOCK);
    for (ssize_t n; (n = read(ends[0], chunk, sizeof chunk)) > 0;) answer.append(chunk, size_t(n));
    close(ends[0]);
    if (status != 0) return std::nullopt;
    std::istringstream lines(answer);
    AcceleratedRenderer found;
    std::string hardware;
    // An empty name still counts as a line, but a missing line or a last line other than 0 or 1
    // gives nullopt.
    if (!std::getline(lines, found.driver) || !std::getline(lines, found.glRenderer) ||
        !std::getline(lines, hardware) || (hardware != "0" && hardware != "1"))
        return std::nullopt;
    found.hardware = hardware == "1";
    return found;
}

}  // namespace ts
