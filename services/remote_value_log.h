#pragma once
// Log lines about values read from outside, written only when they change: a record read every
// second would otherwise turn the log over in minutes and push out the history support needs.

#include <map>
#include <string>
#include <string_view>

namespace ts {

class RemoteValueLog {
  public:
    /// Logs `line` as information when it differs from the last line logged for `value`.
    void info(std::string_view value, std::string line);
    /// Logs `line` as a warning when it differs from the last line logged for `value`.
    void warning(std::string_view value, std::string line);

  private:
    /// True when `line` is new for `value`; it becomes the last one.
    bool changed(std::string_view value, std::string& line);
    std::map<std::string, std::string, std::less<>> last_;
};

}  // namespace ts
