#pragma once

/// While this lives, it stands between SQLite and the disk for the files opened meanwhile, and can make their writes
/// fail as a disk that errs or fills up would.
class FaultyDisk {
public:
    FaultyDisk();
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    /// The Nth write from now (counting from 1) fails and, when `lasting`, every write after it.
    void Fail(int nth, bool lasting);
    void Heal();
    /// Whether a write has failed since `Fail`.
    bool HasFailed() const;
};
