#include "support/FaultyDisk.h"

#include <sqlite3.h>

#include <stdexcept>

namespace {

struct Faults {
    int writes = 0;
    /// 0 for never.
    int failAt = 0;
    bool lasting = false;
    sqlite3_vfs* real = nullptr;
    sqlite3_vfs shim{};
};

Faults faults;

/// Our file, with the real one right behind it in the same block.
struct File {
    const sqlite3_io_methods* methods;
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

File* Of(sqlite3_file* file) {
    return reinterpret_cast<File*>(file);
}
sqlite3_file* Real(sqlite3_file* file) {
    return Of(file)->Real();
}

int Write(sqlite3_file* file, const void* bytes, int amount, sqlite3_int64 offset) {
    const int number = ++faults.writes;
    if (faults.failAt > 0 && (number == faults.failAt || (faults.lasting && number > faults.failAt)))
        return SQLITE_FULL;
    return Real(file)->pMethods->xWrite(Real(file), bytes, amount, offset);
}

int Close(sqlite3_file* file) {
    return Real(file)->pMethods->xClose(Real(file));
}
int Read(sqlite3_file* file, void* bytes, int amount, sqlite3_int64 offset) {
    return Real(file)->pMethods->xRead(Real(file), bytes, amount, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    return Real(file)->pMethods->xTruncate(Real(file), size);
}
int Sync(sqlite3_file* file, int flags) {
    return Real(file)->pMethods->xSync(Real(file), flags);
}
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return Real(file)->pMethods->xFileSize(Real(file), size);
}
int Lock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xLock(Real(file), level);
}
int Unlock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xUnlock(Real(file), level);
}
int CheckReservedLock(sqlite3_file* file, int* out) {
    return Real(file)->pMethods->xCheckReservedLock(Real(file), out);
}
int FileControl(sqlite3_file* file, int op, void* argument) {
    return Real(file)->pMethods->xFileControl(Real(file), op, argument);
}
int SectorSize(sqlite3_file* file) {
    return Real(file)->pMethods->xSectorSize(Real(file));
}
int DeviceCharacteristics(sqlite3_file* file) {
    return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    return Real(file)->pMethods->xShmMap(Real(file), region, size, extend, out);
}
int ShmLock(sqlite3_file* file, int offset, int count, int flags) {
    return Real(file)->pMethods->xShmLock(Real(file), offset, count, flags);
}
void ShmBarrier(sqlite3_file* file) {
    Real(file)->pMethods->xShmBarrier(Real(file));
}
int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    return Real(file)->pMethods->xShmUnmap(Real(file), deleteFlag);
}

// Mapped pages would be written behind the count's back, so there are none.
int Fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;
    return SQLITE_OK;
}
int Unfetch(sqlite3_file*, sqlite3_int64, void*) {
    return SQLITE_OK;
}

const sqlite3_io_methods methods = {3,
                                    Close,
                                    Read,
                                    Write,
                                    Truncate,
                                    Sync,
                                    FileSize,
                                    Lock,
                                    Unlock,
                                    CheckReservedLock,
                                    FileControl,
                                    SectorSize,
                                    DeviceCharacteristics,
                                    ShmMap,
                                    ShmLock,
                                    ShmBarrier,
                                    ShmUnmap,
                                    Fetch,
                                    Unfetch};

int Open(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    File* ours = Of(file);
    ours->methods = nullptr;
    const int status = faults.real->xOpen(faults.real, name, ours->Real(), flags, outFlags);
    if (ours->Real()->pMethods) ours->methods = &methods;
    return status;
}

}  // namespace

FaultyDisk::FaultyDisk() {
    faults.real = sqlite3_vfs_find(nullptr);
    if (!faults.real || faults.real == &faults.shim) throw std::logic_error("one FaultyDisk at a time");
    faults = {.real = faults.real, .shim = *faults.real};
    faults.shim.pNext = nullptr;
    faults.shim.zName = "faulty";
    faults.shim.szOsFile = static_cast<int>(sizeof(File)) + faults.real->szOsFile;
    faults.shim.xOpen = Open;
    sqlite3_vfs_register(&faults.shim, /*makeDflt=*/1);
}

FaultyDisk::~FaultyDisk() {
    sqlite3_vfs_unregister(&faults.shim);
    sqlite3_vfs_register(faults.real, 1);
}

void FaultyDisk::Fail(int nth, bool lasting) {
    faults.failAt = faults.writes + nth;
    faults.lasting = lasting;
}

void FaultyDisk::Heal() {
    faults.failAt = 0;
}

bool FaultyDisk::HasFailed() const {
    return faults.failAt > 0 && faults.writes >= faults.failAt;
}
