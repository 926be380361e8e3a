#include "support/FaultyDisk.h"

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <new>
#include <string>

namespace harness {

namespace {

struct State {
    sqlite3_vfs* real = nullptr;
    std::string folder;
    FaultyDisk::Fault fault = FaultyDisk::Fault::None;
    bool armed = false;
    bool struck = false;
    int at = 0;
    int count = 0;
    int failCode = SQLITE_FULL;
    int exitCode = 77;
};
State g;
sqlite3_vfs gVfs;
sqlite3_io_methods gMethods;

// Our part of an open file; the default file system's follows it.
struct File {
    sqlite3_file base;
    const char* name;  // SQLite keeps it until the file is closed
    sqlite3_file* real() { return reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(this) + Header()); }
    static constexpr int Header() { return (sizeof(sqlite3_file) + sizeof(const char*) + 15) / 16 * 16; }
};

File* Of(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
sqlite3_file* Real(sqlite3_file* f) { return Of(f)->real(); }
const sqlite3_io_methods* RealMethods(sqlite3_file* f) { return Real(f)->pMethods; }

bool InFolder(const char* path) { return g.armed && path && std::strncmp(path, g.folder.c_str(), g.folder.size()) == 0; }

// One write point of a watched file: true when it is to fail (a kill never returns).
bool Hit() {
    if (!g.armed) return false;
    ++g.count;
    const bool stays = g.fault == FaultyDisk::Fault::Full || g.fault == FaultyDisk::Fault::FullAfter;
    const bool due = g.at > 0 && (g.count == g.at || (stays && g.count > g.at));
    if (!due || g.fault == FaultyDisk::Fault::None) return false;
    g.struck = true;
    if (g.fault == FaultyDisk::Fault::Kill) _exit(g.exitCode);
    return true;
}

int Fail(int ioCode) {
    if (g.fault == FaultyDisk::Fault::FullAfter) return g.count == g.at ? ioCode : SQLITE_FULL;
    return g.failCode == SQLITE_FULL ? SQLITE_FULL : ioCode;
}

// Whether the failing write point is carried out before it answers.
bool CarriedOut() {
    return g.fault == FaultyDisk::Fault::FailAfter || (g.fault == FaultyDisk::Fault::FullAfter && g.count == g.at);
}

// A write point of the file named `name`: `op` carries it out; at the chosen point the answer is a
// failure instead (after carrying it out, for a fault that comes after it). A -shm that cannot
// grow answers SQLITE_IOERR_SHMSIZE whatever the fault (`anyFault`), as SQLite's own does.
template <class Op>
int AtPoint(const char* name, int ioCode, Op op, bool anyFault = false) {
    if (!InFolder(name) || !Hit()) return op();
    if (CarriedOut()) op();
    const int rc = Fail(ioCode);
    // The system's own word, which SQLite keeps beside its code: no room left, or the device failed.
    errno = rc == SQLITE_FULL ? ENOSPC : EIO;
    return anyFault ? ioCode : rc;
}

int Close(sqlite3_file* f) { return RealMethods(f)->xClose(Real(f)); }
int Read(sqlite3_file* f, void* buf, int n, sqlite3_int64 at) { return RealMethods(f)->xRead(Real(f), buf, n, at); }
int Write(sqlite3_file* f, const void* buf, int n, sqlite3_int64 at) {
    return AtPoint(Of(f)->name, SQLITE_IOERR_WRITE, [&] { return RealMethods(f)->xWrite(Real(f), buf, n, at); });
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    return AtPoint(Of(f)->name, SQLITE_IOERR_TRUNCATE, [&] { return RealMethods(f)->xTruncate(Real(f), size); });
}
int Sync(sqlite3_file* f, int flags) {
    return AtPoint(Of(f)->name, SQLITE_IOERR_FSYNC, [&] { return RealMethods(f)->xSync(Real(f), flags); });
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return RealMethods(f)->xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return RealMethods(f)->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return RealMethods(f)->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return RealMethods(f)->xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return RealMethods(f)->xFileControl(Real(f), op, arg); }
int SectorSize(sqlite3_file* f) { return RealMethods(f)->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return RealMethods(f)->xDeviceCharacteristics(Real(f)); }
// Whether mapping `page` of the file's -shm makes the -shm larger (it is made when missing).
bool GrowsShm(sqlite3_file* f, int page, int size) {
    struct stat st {};
    const std::string shm = std::string(Of(f)->name) + "-shm";
    return ::stat(shm.c_str(), &st) != 0 || st.st_size < static_cast<off_t>(page + 1) * size;
}

int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    // Making or growing a -shm is a write into the folder like any other (a full disk has no room
    // for it either).
    auto map = [&] { return RealMethods(f)->xShmMap(Real(f), page, size, extend, out); };
    if (!extend || !GrowsShm(f, page, size)) return map();
    return AtPoint(Of(f)->name, SQLITE_IOERR_SHMSIZE, map, /*anyFault=*/true);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return RealMethods(f)->xShmLock(Real(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { RealMethods(f)->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int remove) { return RealMethods(f)->xShmUnmap(Real(f), remove); }
int Fetch(sqlite3_file* f, sqlite3_int64 at, int n, void** out) { return RealMethods(f)->xFetch(Real(f), at, n, out); }
int Unfetch(sqlite3_file* f, sqlite3_int64 at, void* p) { return RealMethods(f)->xUnfetch(Real(f), at, p); }

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = Of(f);
    file->base.pMethods = nullptr;
    file->name = name;
    const int rc = g.real->xOpen(g.real, name, file->real(), flags, outFlags);
    if (file->real()->pMethods) file->base.pMethods = &gMethods;
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    return AtPoint(name, SQLITE_IOERR_DELETE, [&] { return g.real->xDelete(g.real, name, syncDir); });
}

}  // namespace

void FaultyDisk::Install() {
    if (g.real) return;
    g.real = sqlite3_vfs_find(nullptr);
    gVfs = *g.real;  // the default's own calls, with its own data
    gVfs.zName = "faulty-disk";
    gVfs.szOsFile = File::Header() + g.real->szOsFile;
    gVfs.xOpen = Open;
    gVfs.xDelete = Delete;
    gVfs.pNext = nullptr;
    gMethods = sqlite3_io_methods{3,        Close,          Read,      Write,         Truncate,   Sync,
                                  FileSize, Lock,           Unlock,    CheckReservedLock, FileControl, SectorSize,
                                  DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch};
    sqlite3_vfs_register(&gVfs, 1);
}

void FaultyDisk::Arm(const std::string& folder, Fault fault, int at, int failCode, int exitCode) {
    Install();
    g.folder = folder;
    g.fault = fault;
    g.at = at;
    g.count = 0;
    g.failCode = failCode;
    g.exitCode = exitCode;
    g.struck = false;
    g.armed = true;
}

void FaultyDisk::Disarm() { g.armed = false; }

int FaultyDisk::Count() { return g.count; }

bool FaultyDisk::Struck() { return g.struck; }

}  // namespace harness
