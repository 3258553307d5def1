#pragma once
// A SQLite VFS over the system's one that fails reads or writes on request, as a bad or full
// disk would. Stores opened through name() see the faults; others do not.

namespace ts::test {

class FaultyVfs {
  public:
    /// The VFS name to open a store with (registered on first use).
    static const char* name();
    /// From now on every write and truncation fails with `code` (SQLITE_FULL...); 0 stops it.
    static void failWrites(int code);
    /// From now on every read fails with `code` (SQLITE_IOERR_READ...); 0 stops it.
    static void failReads(int code);
};

/// Clears both faults when it goes out of scope, so a failed assertion leaves no fault behind.
struct FaultScope {
    ~FaultScope() {
        FaultyVfs::failWrites(0);
        FaultyVfs::failReads(0);
    }
};

}  // namespace ts::test
