/*
 * Turns lines of JSON into calls of named operations and their results into reply lines. The
 * constructor fills the table of operations from three groups; run() reads lines, handle() parses
 * one, looks up its "op" and calls it, and exceptions become error replies. Operations read their
 * arguments through the readers at the end, which throw DriverError, so a bad request is answered
 * and the loop goes on.
 */
#include "app/driver.h"

#include <cmath>
#include <cstdint>
#include <iostream>
#include <limits>

#include "app/runtime.h"
#include "engine/core/json_input.h"
#include "platform/time.h"

namespace ts {

using nlohmann::json;

Driver::Driver(Runtime& runtime) : runtime_(runtime) {
    addCoreOps(*this);
    addBackendOps(*this);
    addServiceOps(*this);
}

// A name registered twice keeps the later operation.
void Driver::addOp(const std::string& name, Op op) {
    ops_[name] = std::move(op);
}

json Driver::handle(const std::string& line) {
    if (line.find_first_not_of(" \t\r\n") == std::string::npos)
        return {
            {"id", nullptr}, {"ok", false}, {"error", "blank line: a request is one JSON object"}};
    JsonInput input = parseOutsideJson(line);
    json& request = input.value;
    json reply = json::object();
    if (!input.ok() || !request.is_object()) {
        reply["id"] = nullptr;
        reply["ok"] = false;
        // The nesting is counted only after a failed parse, to tell a line refused for its depth
        // from one that is simply not JSON.
        bool tooDeep = !input.ok() && jsonNesting(line, kMaxJsonNesting) > kMaxJsonNesting;
        reply["error"] = tooDeep ? "line refused: " + input.error : "not a JSON object";
        return reply;
    }
    // The id is echoed as it came, whatever its JSON type, so a caller can pair replies with
    // requests.
    reply["id"] = request.contains("id") ? request["id"] : json(nullptr);
    auto op = request.find("op");
    if (op == request.end() || !op->is_string()) {
        reply["ok"] = false;
        reply["error"] = "missing \"op\" (a string)";
        return reply;
    }
    auto it = ops_.find(op->get<std::string>());
    if (it == ops_.end()) {
        reply["ok"] = false;
        reply["error"] = "unknown op \"" + op->get<std::string>() + "\"";
        return reply;
    }
    try {
        // The right side of the assignment is evaluated first, so an operation that throws leaves
        // no "result" key in the reply. DriverError has to be caught before std::exception, its
        // base, or refusals would read "failed: ...".
        reply["result"] = it->second(request);
        reply["ok"] = true;
    } catch (const DriverError& e) {
        reply["ok"] = false;
        reply["error"] = e.what();
    } catch (const std::exception& e) {
        reply["ok"] = false;
        reply["error"] = std::string("failed: ") + e.what();
    }
    return reply;
}

bool Driver::quitRequested() const {
    return quit_ || runtime_.engine().quitRequested();
}

void Driver::stepFrames(int frames) {
    // The quit state is tested before each frame, so fewer than `frames` may run.
    for (int i = 0; i < frames && !quitRequested(); ++i) runtime_.engine().step();
}

void Driver::stepSeconds(double seconds) {
    runtime_.engine().runSeconds(seconds, [this] { return quitRequested(); });
}

int Driver::run(std::istream& in, std::ostream& out) {
    std::string line;
    // Quitting is tested only between lines, so the request that asks for it still gets its reply.
    while (!quitRequested() && std::getline(in, line)) {
        // Without the replace handler, dump() throws on text that is not valid UTF-8. The flush
        // hands the reply to a caller that waits for it before sending its next request.
        out << handle(line).dump(-1, ' ', false, json::error_handler_t::replace) << '\n';
        out.flush();
    }
    return 0;
}

namespace {
const json& require(const json& r, const char* name) {
    auto it = r.find(name);
    if (it == r.end()) throw DriverError(std::string("missing argument \"") + name + "\"");
    return *it;
}
}  // namespace

int intValue(const json& v, const std::string& what) {
    using limits = std::numeric_limits<int>;
    // Judged by how the number is written: 2 passes, 2.0 is a floating-point value and is refused.
    if (!v.is_number_integer()) throw DriverError(what + " must be a whole number");
    // Read as 64 bits first: a plain get<int> would wrap 4294967301 to 5.
    bool inRange = v.is_number_unsigned() ? v.get<std::uint64_t>() <= std::uint64_t(limits::max())
                                          : v.get<std::int64_t>() >= limits::min() &&
                                                v.get<std::int64_t>() <= limits::max();
    if (!inRange)
        throw DriverError(what + " is out of range (" + std::to_string(limits::min()) + " to " +
                          std::to_string(limits::max()) + ")");
    return v.get<int>();
}

float floatValue(const json& v, const std::string& what) {
    if (!v.is_number()) throw DriverError(what + " must be a number");
    double d = v.get<double>();
    // The bound is tested as a double, before narrowing: 1e39 is finite there but beyond the
    // largest float, about 3.4e38.
    if (!std::isfinite(d) || std::fabs(d) > double(std::numeric_limits<float>::max()))
        throw DriverError(what + " is out of range");
    return float(d);
}

int intArg(const json& r, const char* name) {
    return intValue(require(r, name), std::string("argument \"") + name + "\"");
}

int countArg(const json& r, const char* name) {
    int n = intArg(r, name);
    if (n < 0) throw DriverError(std::string("argument \"") + name + "\" must be >= 0");
    return n;
}

double numberArg(const json& r, const char* name) {
    const json& v = require(r, name);
    if (!v.is_number())
        throw DriverError(std::string("argument \"") + name + "\" must be a number");
    double d = v.get<double>();
    if (!std::isfinite(d))
        throw DriverError(std::string("argument \"") + name + "\" is out of range");
    return d;
}

float floatArg(const json& r, const char* name) {
    return floatValue(require(r, name), std::string("argument \"") + name + "\"");
}

bool boolArg(const json& r, const char* name) {
    const json& v = require(r, name);
    if (!v.is_boolean()) throw DriverError(std::string("argument \"") + name + "\" must be a bool");
    return v.get<bool>();
}

std::string stringArg(const json& r, const char* name) {
    const json& v = require(r, name);
    if (!v.is_string())
        throw DriverError(std::string("argument \"") + name + "\" must be a string");
    return v.get<std::string>();
}

bool optionalBool(const json& r, const char* name, bool fallback) {
    // The fallback covers only an absent key; a value of the wrong type, null included, still
    // throws.
    return r.contains(name) ? boolArg(r, name) : fallback;
}

}  // namespace ts
