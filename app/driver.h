#pragma once
// The automation driver: one JSON request a line on input, one JSON reply a line on output.
// docs/driver.md is its manual.

#include <functional>
#include <iosfwd>
#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

namespace ts {

class Runtime;

/// A request the driver refuses: becomes an {"ok": false, "error": message} reply.
struct DriverError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Driver {
  public:
    using Op = std::function<nlohmann::json(const nlohmann::json& request)>;

    explicit Driver(Runtime& runtime);

    /// Answers requests until end of input or a quit request; returns the exit code.
    int run(std::istream& in, std::ostream& out);
    /// Answers one request line.
    nlohmann::json handle(const std::string& line);
    void addOp(const std::string& name, Op op);
    /// The run ends: a `quit` request, or the game asked to quit (the exit panel's "yes").
    bool quitRequested() const;
    void requestQuit() { quit_ = true; }
    /// Advances whole frames until `frames` have run or the run ends.
    void stepFrames(int frames);
    /// Advances whole frames until at least `seconds` of unscaled time passed or the run ends.
    void stepSeconds(double seconds);
    Runtime& runtime() { return runtime_; }

  private:
    Runtime& runtime_;
    std::map<std::string, Op> ops_;
    bool quit_ = false;
};

// Argument readers: each throws DriverError naming the argument when it is missing, ill-typed or
// out of the range of the type it is read into (never wrapped or rounded to infinity).
int intArg(const nlohmann::json& r, const char* name);
/// A whole number >= 0.
int countArg(const nlohmann::json& r, const char* name);
double numberArg(const nlohmann::json& r, const char* name);
/// A number that fits a float.
float floatArg(const nlohmann::json& r, const char* name);
bool boolArg(const nlohmann::json& r, const char* name);
std::string stringArg(const nlohmann::json& r, const char* name);
bool optionalBool(const nlohmann::json& r, const char* name, bool fallback);
/// The same checks for a value that is not a named argument; `what` names it in the error.
int intValue(const nlohmann::json& v, const std::string& what);
float floatValue(const nlohmann::json& v, const std::string& what);

// Operation groups, each in its own file.
void addCoreOps(Driver& d);
void addBackendOps(Driver& d);
void addServiceOps(Driver& d);

}  // namespace ts
