// Driver lines on a headless game: each input line through Driver::handle, as the QA interface
// would get it. Operations that write files or end the run are left out, and time steps are
// kept short so that an input costs milliseconds.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/driver.h"
#include "app/runtime.h"
#include "base/scene_names.h"
#include "engine/core/json_input.h"
#include "fuzz_quiet.h"
#include "platform/scene.h"

namespace {

struct Game {
    Game() : runtime(options()), driver(runtime) {
        runtime.startScene(ts::SceneManager::isRegistered(0) ? "0"
                                                             : std::string(ts::scenes::vsComputer));
    }
    static ts::RuntimeOptions options() {
        ts::RuntimeOptions o;
        o.headless = true;
        o.memoryStore = true;
        o.offline = true;
        o.draw = false;
        return o;
    }
    ts::Runtime runtime;
    ts::Driver driver;
};

Game& game() {
    static Game* g = new Game;  // kept to the end of the process, as the game's own run is
    return *g;
}

// The line as it goes to the driver, or empty for a line left out.
std::string tamed(std::string_view line) {
    ts::JsonInput request = ts::parseOutsideJson(line);
    if (!request.ok() || !request.value.is_object()) return std::string(line);
    auto& r = request.value;
    const auto op = r.find("op");
    if (op == r.end() || !op->is_string()) return std::string(line);
    const std::string name = op->get<std::string>();
    if (name == "screenshot" || name == "quit") return {};
    if (name == "frames" && r.contains("n") && r["n"].is_number() && r["n"] > 3) r["n"] = 3;
    if (name == "seconds" && r.contains("s") && r["s"].is_number() && r["s"] > 0.05) r["s"] = 0.05;
    return r.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ts::fuzz::QuietLog quiet;
    game();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ts::fuzz::QuietLog quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    for (int lines = 0; lines < 8 && !text.empty(); ++lines) {
        const std::size_t end = text.find('\n');
        const std::string line = tamed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty()) continue;
        const nlohmann::json reply = game().driver.handle(line);
        if (!reply.is_object() || !reply.contains("ok") || !reply["ok"].is_boolean())
            __builtin_trap();
    }
    return 0;
}
