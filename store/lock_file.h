#pragma once
// LockFile: the part of the folder lock that holds between machines. The hidden file
// ".lodgera-holder" in the data folder is made with an exclusive create (O_CREAT | O_EXCL), which
// every network file system that has one (NFS, SMB, SFTP through sshfs) decides on the file
// server: one desk makes the file, every other gets EEXIST. The file names its holder (host,
// process, a random token) and a refresh count that the holder raises while it holds the lock.
//
// A waiter that sees the same content for the stale time takes the lock over. It judges by
// content and its own monotonic clock, so no machine's wall clock (nor a file time cached by a
// network client) can make a live lock look old. The take-over renames the file aside, which one
// waiter alone can do, and checks that it moved the content it judged; a live lock moved by a
// waiter that lost that race is put back. A holder checks before it commits that the file is
// still its own (stillHeld); one that was taken over must abandon its work.

#include "store/ini_disk.h"

#include <QByteArray>

#include <cstdint>
#include <optional>

namespace ini::disk {

inline constexpr char kLockFileName[] = ".lodgera-holder";

// How often a holder refreshes, and how long a waiter waits for a sign of life before it takes a
// lock over. testing::setLockTimings changes them for the whole process.
struct LockTimings
{
    std::int64_t refreshMs = 1000;
    std::int64_t staleMs = 10000;
};
LockTimings lockTimings();

// A small file's whole content, its size asked from the file server (a network client's cached
// size would cut it short); nullopt when it cannot be read.
std::optional<QByteArray> readFresh(const QByteArray& path);

class LockFile final
{
public:
    explicit LockFile(const QByteArray& folder);
    ~LockFile();
    LockFile(const LockFile&) = delete;
    LockFile& operator=(const LockFile&) = delete;

    // One attempt at the lock at nowMs, a monotonic time in milliseconds: takes it when the file
    // is absent, or when its content has stayed the same since nowMs - staleMs. Returns 0 when
    // the lock is held, EWOULDBLOCK while another holder keeps it, another errno when the lock
    // cannot be made here at all (no exclusive create, no rights).
    int attempt(std::int64_t nowMs);
    bool held() const { return fd_.valid(); }
    // Writes the next refresh count into the held file; errno, 0 on success.
    int refresh();
    // Whether the file in the folder is still this holder's.
    bool stillHeld() const;
    // Removes the file when it is still this holder's.
    void release();

    const QByteArray& content() const { return content_; }

private:
    int write();

    QByteArray path_;
    QByteArray token_;
    QByteArray content_;
    Fd fd_;
    std::int64_t refreshes_ = 0;
    std::optional<QByteArray> seen_;
    std::int64_t seenSince_ = 0;
};

} // namespace ini::disk
