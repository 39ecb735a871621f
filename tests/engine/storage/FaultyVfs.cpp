/*
 * Stands between SQLite and its default VFS: every open file carries a real file object that does
 * the work, and the wrappers count opens, reads, writes, syncs and shared memory mappings, turning
 * them into an error once the chosen count is reached. Fail registers the VFS and resets the
 * shared plan, counters and snapshots, so it has to run before a database is opened under this
 * name. The state is global and has no lock, so tests use it from one thread.
 */
#include "FaultyVfs.h"

#include <sqlite3.h>

#include <array>
#include <cstring>
#include <map>
#include <string>

namespace {

// The current plan and its counters. counts is indexed by the value of Call, None included, so a
// new kind of call needs a larger array.
struct Faults {
    FaultyVfs::Call call = FaultyVfs::Call::None;
    int nth = 0;
    int code = SQLITE_OK;
    std::array<int, 6> counts{};
} faults;

// Each file's bytes as of its last sync: what a power cut would leave of it.
std::map<std::string, std::string> durable;

// True when this call of `call` is to fail.
bool Hit(FaultyVfs::Call call) {
    // Counts first and compares second, whichever kind is to fail. With nth = 3, calls 1 and 2
    // pass and the third and later ones fail.
    const int n = ++faults.counts[static_cast<std::size_t>(call)];
    return faults.call == call && n >= faults.nth;
}

// SQLite hands around a pointer to base, so base must stay the first member for the casts back to
// File to hold.
struct File {
    sqlite3_file base;
    sqlite3_file* real;  // allocated right after this struct
    const char* name;    // SQLite keeps it valid until the file is closed
};

// A null name asks SQLite for the default VFS. This one is registered as a non-default, so the
// lookup does not lead back here.
sqlite3_vfs* Real() { return sqlite3_vfs_find(nullptr); }
sqlite3_file* RealOf(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

int Close(sqlite3_file* f) {
    sqlite3_file* real = RealOf(f);
    return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}
int Read(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
    if (Hit(FaultyVfs::Call::Read)) return faults.code;
    return RealOf(f)->pMethods->xRead(RealOf(f), out, n, at);
}
int Write(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
    if (Hit(FaultyVfs::Call::Write)) return faults.code;
    return RealOf(f)->pMethods->xWrite(RealOf(f), in, n, at);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return RealOf(f)->pMethods->xTruncate(RealOf(f), size); }
int Sync(sqlite3_file* f, int flags) {
    if (Hit(FaultyVfs::Call::Sync)) return faults.code;
    sqlite3_file* real = RealOf(f);
    const int rc = real->pMethods->xSync(real, flags);
    sqlite3_int64 size = 0;
    // A temporary file has no name and is not recorded. If the size or the bytes cannot be read,
    // the snapshot of the previous sync stays.
    if (const char* name = reinterpret_cast<File*>(f)->name; rc == SQLITE_OK && name && real->pMethods->xFileSize(real, &size) == SQLITE_OK) {
        std::string bytes(static_cast<std::size_t>(size), '\0');
        // An empty file is recorded without a read, because a read of nothing need not return
        // SQLITE_OK.
        if (size == 0 || real->pMethods->xRead(real, bytes.data(), static_cast<int>(size), 0) == SQLITE_OK) durable[name] = bytes;
    }
    return rc;
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return RealOf(f)->pMethods->xFileSize(RealOf(f), size); }
int Lock(sqlite3_file* f, int level) { return RealOf(f)->pMethods->xLock(RealOf(f), level); }
int Unlock(sqlite3_file* f, int level) { return RealOf(f)->pMethods->xUnlock(RealOf(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return RealOf(f)->pMethods->xCheckReservedLock(RealOf(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return RealOf(f)->pMethods->xFileControl(RealOf(f), op, arg); }
int SectorSize(sqlite3_file* f) { return RealOf(f)->pMethods->xSectorSize(RealOf(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return RealOf(f)->pMethods->xDeviceCharacteristics(RealOf(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    if (Hit(FaultyVfs::Call::ShmMap)) return faults.code;
    return RealOf(f)->pMethods->xShmMap(RealOf(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return RealOf(f)->pMethods->xShmLock(RealOf(f), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { RealOf(f)->pMethods->xShmBarrier(RealOf(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return RealOf(f)->pMethods->xShmUnmap(RealOf(f), deleteFlag); }

// Version 2 includes the shared memory methods that WAL needs. The two null entries belong to
// version 3, the memory-mapped fetches, so reads go through Read and are counted.
const sqlite3_io_methods kMethods = {
    2,        Close,       Read,           Write,           Truncate,   Sync,       FileSize,
    Lock,     Unlock,      CheckReservedLock, FileControl,  SectorSize, DeviceCharacteristics,
    ShmMap,   ShmLock,     ShmBarrier,     ShmUnmap,        nullptr,    nullptr,
};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    File* file = reinterpret_cast<File*>(f);
    // SQLite calls xClose after a failed open if pMethods is set. It stays null until the real
    // open has succeeded, so a failed open is not closed.
    file->base.pMethods = nullptr;
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    file->name = name;
    // The real file's memory lies behind File in the block SQLite allocated from szOsFile. It is
    // cleared before the injected failure can return.
    std::memset(file->real, 0, static_cast<std::size_t>(Real()->szOsFile));
    if (Hit(FaultyVfs::Call::Open)) return faults.code;
    const int rc = Real()->xOpen(Real(), name, file->real, flags, outFlags);
    if (rc == SQLITE_OK) file->base.pMethods = &kMethods;
    return rc;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    // A deleted file, such as a finished rollback journal, must not reappear among the files left
    // by a power cut.
    durable.erase(name);
    return Real()->xDelete(Real(), name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return Real()->xAccess(Real(), name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int n, char* out) { return Real()->xFullPathname(Real(), name, n, out); }
int Randomness(sqlite3_vfs*, int n, char* out) { return Real()->xRandomness(Real(), n, out); }
int Sleep(sqlite3_vfs*, int micros) { return Real()->xSleep(Real(), micros); }
int CurrentTime(sqlite3_vfs*, double* out) { return Real()->xCurrentTime(Real(), out); }
int LastError(sqlite3_vfs*, int n, char* out) { return Real()->xGetLastError ? Real()->xGetLastError(Real(), n, out) : 0; }

void Register() {
    // SQLite keeps the pointer it is given, so the VFS must outlive the registration, hence
    // static.
    static sqlite3_vfs vfs = [] {
        sqlite3_vfs v{};
        v.iVersion = 1;
        // Room for File and, right behind it, the default VFS's own file object; Open relies on
        // this layout.
        v.szOsFile = static_cast<int>(sizeof(File)) + Real()->szOsFile;
        v.mxPathname = Real()->mxPathname;
        v.zName = FaultyVfs::kName;
        v.xOpen = Open;
        v.xDelete = Delete;
        v.xAccess = Access;
        v.xFullPathname = FullPathname;
        v.xRandomness = Randomness;
        v.xSleep = Sleep;
        v.xCurrentTime = CurrentTime;
        v.xGetLastError = LastError;
        return v;
    }();
    // The static runs the registration once, however often Fail is called. The 0 keeps the default
    // VFS as the default.
    static const bool registered = sqlite3_vfs_register(&vfs, 0) == SQLITE_OK;
    (void)registered;
}

}  // namespace

void FaultyVfs::Fail(Call call, int nth, int code) {
    Register();
    // The empty braces zero the counters. Heal comes through here as well, so counts and snapshots
    // must be read before healing.
    faults = Faults{call, nth, code, {}};
    durable.clear();
}

// Returns a copy, so syncs made later, for instance on closing the store, do not change what the
// caller holds.
std::map<std::string, std::string> FaultyVfs::Durable() { return durable; }

int FaultyVfs::Count(Call call) { return faults.counts[static_cast<std::size_t>(call)]; }
