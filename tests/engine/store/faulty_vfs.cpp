/*
 * Wraps SQLite's default VFS so that tests can make file operations fail. A store opened under the
 * wrapper's name gets a FaultyFile, whose methods pass calls on to the real file behind it. Reads,
 * writes and truncations first look at a process-wide fault code and return it instead when it is
 * not zero. Asking for the name registers the wrapper, so that has to come before a store is
 * opened with it.
 */
#include "engine/store/faulty_vfs.h"

#include <sqlite3.h>

#include <atomic>

namespace ts::test {
namespace {

// Zero doubles as "no fault" because SQLITE_OK is zero. The codes are shared by every file opened
// through this VFS, including those already open when a code is set.
std::atomic<int> writeFault{0};
std::atomic<int> readFault{0};
// Set by registered() before SQLite learns of this VFS, so openFile can rely on it.
sqlite3_vfs* system = nullptr;

struct FaultyFile {
    // Must stay the first member: SQLite hands over a pointer to it, which realOf casts back to
    // the whole struct.
    sqlite3_file base;
    sqlite3_file* real;  // Lives right after this struct, in the space SQLite gave us.
};

sqlite3_file* realOf(sqlite3_file* file) {
    return reinterpret_cast<FaultyFile*>(file)->real;
}

int closeFile(sqlite3_file* f) {
    return realOf(f)->pMethods->xClose(realOf(f));
}
int readFile(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    // Loaded once, so the code tested is the code returned even if another thread changes the
    // fault in between. The real file is not touched.
    if (int code = readFault.load()) return code;
    return realOf(f)->pMethods->xRead(realOf(f), out, amount, offset);
}
int writeFile(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    if (int code = writeFault.load()) return code;
    return realOf(f)->pMethods->xWrite(realOf(f), data, amount, offset);
}
int truncateFile(sqlite3_file* f, sqlite3_int64 size) {
    if (int code = writeFault.load()) return code;
    return realOf(f)->pMethods->xTruncate(realOf(f), size);
}
int syncFile(sqlite3_file* f, int flags) {
    // Passed on even while writes fail, so a write fault shows in writes and truncations and not
    // here.
    return realOf(f)->pMethods->xSync(realOf(f), flags);
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) {
    return realOf(f)->pMethods->xFileSize(realOf(f), size);
}
int lockFile(sqlite3_file* f, int level) {
    return realOf(f)->pMethods->xLock(realOf(f), level);
}
int unlockFile(sqlite3_file* f, int level) {
    return realOf(f)->pMethods->xUnlock(realOf(f), level);
}
int checkReserved(sqlite3_file* f, int* out) {
    return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
}
int fileControl(sqlite3_file* f, int op, void* arg) {
    return realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
}
int sectorSize(sqlite3_file* f) {
    return realOf(f)->pMethods->xSectorSize(realOf(f));
}
int deviceCharacteristics(sqlite3_file* f) {
    return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
}
int shmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return realOf(f)->pMethods->xShmMap(realOf(f), region, size, extend, out);
}
int shmLock(sqlite3_file* f, int offset, int n, int flags) {
    return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags);
}
void shmBarrier(sqlite3_file* f) {
    realOf(f)->pMethods->xShmBarrier(realOf(f));
}
int shmUnmap(sqlite3_file* f, int deleteFlag) {
    return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag);
}
// Memory-mapped reads would bypass readFile, so there are none.
int fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    // Success with a null pointer tells SQLite that no mapping is available, and it falls back to
    // xRead.
    return SQLITE_OK;
}
int unfetch(sqlite3_file*, sqlite3_int64, void*) {
    return SQLITE_OK;
}

// Filled by position, so the order must match sqlite3_io_methods. The leading 3 is the interface
// version, which covers the shared memory and fetch entries.
const sqlite3_io_methods kMethods = {
    3,
    closeFile,
    readFile,
    writeFile,
    truncateFile,
    syncFile,
    fileSize,
    lockFile,
    unlockFile,
    checkReserved,
    fileControl,
    sectorSize,
    deviceCharacteristics,
    shmMap,
    shmLock,
    shmBarrier,
    shmUnmap,
    fetch,
    unfetch,
};

int openFile(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    auto* faulty = reinterpret_cast<FaultyFile*>(file);
    // Points just past this struct, into the extra room that szOsFile asks for in registered().
    faulty->real = reinterpret_cast<sqlite3_file*>(faulty + 1);
    // The system VFS is passed rather than the wrapper, because its xOpen expects its own object.
    const int code = system->xOpen(system, name, faulty->real, flags, outFlags);
    // SQLite calls xClose whenever pMethods is set, even after a failed open. Copying the real
    // file's state means closeFile runs only if there is a real method table to forward to.
    faulty->base.pMethods = faulty->real->pMethods ? &kMethods : nullptr;
    return code;
}

sqlite3_vfs* registered() {
    // Static because SQLite keeps the pointer after registration. Starting from a copy of the
    // system VFS leaves deleting, access checks and the rest as they were; only opening differs.
    static sqlite3_vfs vfs = [] {
        system = sqlite3_vfs_find(nullptr);
        sqlite3_vfs copy = *system;
        // This is SQLite's own list link, so the copy must not carry over the system VFS's place
        // in the list.
        copy.pNext = nullptr;
        copy.zName = "ts-faulty";
        // SQLite allocates this many bytes per file: the wrapper followed by the real file object.
        copy.szOsFile = static_cast<int>(sizeof(FaultyFile)) + system->szOsFile;
        copy.xOpen = openFile;
        return copy;
    }();
    // The 0 keeps this from becoming the default VFS, so stores opened without the name are
    // unaffected. The static makes repeated calls register once.
    static const bool once = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    (void)once;
    return &vfs;
}

}  // namespace

const char* FaultyVfs::name() {
    return registered()->zName;
}
void FaultyVfs::failWrites(int code) {
    writeFault = code;
}
void FaultyVfs::failReads(int code) {
    readFault = code;
}

}  // namespace ts::test
