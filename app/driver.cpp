#include "app/driver.h"

#include <iostream>

namespace ts {

using nlohmann::json;

Driver::Driver(Runtime& runtime) : runtime_(runtime) {
    addCoreOps(*this);
    addBackendOps(*this);
    addServiceOps(*this);
}

void Driver::addOp(const std::string& name, Op op) {
    ops_[name] = std::move(op);
}

json Driver::handle(const std::string& line) {
    json request = json::parse(line, nullptr, false);
    json reply = json::object();
    if (request.is_discarded() || !request.is_object()) {
        reply["id"] = nullptr;
        reply["ok"] = false;
        reply["error"] = "not a JSON object";
        return reply;
    }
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

int Driver::run(std::istream& in, std::ostream& out) {
    std::string line;
    while (!quit_ && std::getline(in, line)) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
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

int intArg(const json& r, const char* name) {
    const json& v = require(r, name);
    if (!v.is_number_integer())
        throw DriverError(std::string("argument \"") + name + "\" must be a whole number");
    return v.get<int>();
}

double numberArg(const json& r, const char* name) {
    const json& v = require(r, name);
    if (!v.is_number())
        throw DriverError(std::string("argument \"") + name + "\" must be a number");
    return v.get<double>();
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
    return r.contains(name) ? boolArg(r, name) : fallback;
}

}  // namespace ts
