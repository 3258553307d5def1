/*
 * Handles a share request by recording it, writing it as JSON when a folder is set, copying its
 * text to the clipboard and logging it. The folder and the list of requests are process-wide state
 * without a lock, so the calls must not overlap across threads.
 */
#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/net/share_service.h"
#include "platform/log.h"

namespace ts {
namespace {

struct ShareState {
    std::string directory;
    std::vector<ShareRequest> shared;
};

ShareState& state() {
    static ShareState s;
    return s;
}

void writeRequest(const std::string& directory, const ShareRequest& request) {
    std::error_code error;
    // The error is not examined: if the folder is missing, the file fails to open and the stream
    // test below logs it.
    std::filesystem::create_directories(directory, error);
    const std::filesystem::path file = std::filesystem::path(directory) / "share_request.json";
    std::ofstream out(file, std::ios::trunc);
    const nlohmann::json json = {
        {"file", request.file}, {"subject", request.subject}, {"text", request.text}};
    out << json.dump(2) << '\n';
    if (!out) Log::warning("share: could not write " + file.string());
}

}  // namespace

void ShareSheet::share(const ShareRequest& request) {
    ShareState& s = state();
    s.shared.push_back(request);
    if (!s.directory.empty()) writeRequest(s.directory, request);
    // SDL's clipboard belongs to its video subsystem, so a run without video skips it. An empty
    // text leaves the clipboard alone.
    if (!request.text.empty() && SDL_WasInit(SDL_INIT_VIDEO) != 0)
        SDL_SetClipboardText(request.text.c_str());
    Log::info("share: file \"" + request.file + "\", subject \"" + request.subject + "\", text \"" +
              request.text + "\"");
}

void setShareDirectory(std::string directory) {
    state().directory = std::move(directory);
}

std::vector<ShareRequest> sharesSince(std::size_t first) {
    const auto& shared = state().shared;
    // Keeps the start iterator within the list: with 3 requests, 1 gives the last two and 3 gives
    // none.
    if (first >= shared.size()) return {};
    return {shared.begin() + std::ptrdiff_t(first), shared.end()};
}

std::size_t shareCount() {
    return state().shared.size();
}

}  // namespace ts
