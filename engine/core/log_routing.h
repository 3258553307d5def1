#pragma once
// Output that is not the game's own: what libraries print on standard error and what programs
// the game starts print. It goes to the log, not the player's terminal.

#include <cstdio>
#include <string>

namespace ts {

/// While it lives, whatever is written to the process's standard error (by a library the
/// engine calls) is kept, and logged as information lines starting with `prefix` when it goes.
/// The log's own warnings still reach the terminal meanwhile.
class LibraryOutputToLog {
  public:
    explicit LibraryOutputToLog(std::string prefix);
    ~LibraryOutputToLog();
    LibraryOutputToLog(const LibraryOutputToLog&) = delete;
    LibraryOutputToLog& operator=(const LibraryOutputToLog&) = delete;

  private:
    std::string prefix_;
    std::FILE* kept_ = nullptr;
    int previous_ = -1;  // standard error before, put back at the end
    bool showsTerminal_ = false;
};

/// A new descriptor that appends to the log file, for the output of a program the game starts;
/// -1 when no log file is open. The caller closes it.
int logFileForChildOutput();

}  // namespace ts
