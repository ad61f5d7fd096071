#pragma once
// The data files on disk, shared by every TIniFile of the process.
//
// Reads go through a cache of parsed files keyed by path. Before each read the file's identity
// (device, inode, size, modification and change times in nanoseconds) is taken with one stat();
// an unchanged file is answered from memory with hash lookups. Content read within a short
// window after the file's last change is not trusted (file-system timestamps are coarse) and is
// read again at the next access.
//
// Writes are read-modify-write under the folder's lock (ini_disk.h: flock on the folder of the
// file written and its lock file for other machines, a symbolic link resolved once, so that two
// desks never lose each other's keys); on a network share a writer reads the file afresh from
// the server under the lock. They produce the whole new content, write it to a temporary file of its own in the same
// folder, flush it, rename it over the file and flush the folder. A failed write (a file that
// exists but cannot be read included) leaves the file as it was and raises EIniFileError. Before
// a file is read from disk, a transaction's commit that died halfway in its folder is undone.
//
// File names: the last part of a path is matched without regard to letter case against the
// files of its folder, so "Rooms.dat" and "rooms.dat" reach one file. A new file gets the name as
// written by its first writer.

#include <QString>
#include <QStringList>
#include <QStringView>

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <sys/stat.h>

namespace ini {

class IniDocument;

class IniStore final
{
public:
    static IniStore& instance();

    // The value as read (quotes removed, stored form decoded, cut to the read limit); nullopt
    // when the file, section or key is missing.
    std::optional<QString> readValue(const QString& fileName, QStringView section, QStringView key);
    QStringList keyNames(const QString& fileName, QStringView section);

    // The file's content as it is now, kept as long as it is held (null: no such file). Reads
    // from a version cost hash lookups only.
    using Version = std::shared_ptr<const IniDocument>;
    Version currentVersion(const QString& fileName);
    std::optional<QString> readValue(const Version& version, QStringView section, QStringView key);
    QStringList keyNames(const Version& version, QStringView section);

    void writeValue(const QString& fileName, QStringView section, QStringView key, QStringView value);
    void deleteKey(const QString& fileName, QStringView section, QStringView key);

    // For IniTransaction, whose caller holds the lock of the folder a write goes to.
    // Target: where a write of a name goes, looked at afresh, a symbolic link resolved once.
    struct Target
    {
        QByteArray nameFolder; // the folder of the name as written
        QByteArray path;       // the file written
        QByteArray folder;     // its folder, the one locked
        bool exists = false;
        struct stat status
        {
        };
    };
    Target locateForWrite(const QString& fileName);
    // The target's content (null: no such file); EIniFileError naming the file when it exists
    // but cannot be read.
    Version readForWrite(const QString& fileName, const Target& target);
    // The cache takes the content a transaction put in place.
    void replaced(const Target& target, const struct stat& written, std::shared_ptr<IniDocument> document);

    // A data file found damaged when read from disk (NUL bytes, or text without any section line):
    // before anything can write it, a copy of its bytes is kept beside it, named after it with
    // ".poskozeny" (and "-2", "-3" … when an earlier copy of other bytes has that name).
    struct DamagedFile
    {
        QString fileName; // the file as found on disk
        QString copyName; // empty when no copy could be made
        QString reason;   // why not, when no copy was made
    };
    // Told once per damaged content of a file, with the store's lock held: the listener only
    // hands the report on and never reads or writes a data file itself. Null: nobody is told
    // (the copy is kept all the same).
    void setDamagedFileListener(std::function<void(const DamagedFile&)> listener);

    // For tests and benchmarks: forget every cached file; the number of file loads so far.
    void dropCache();
    std::uint64_t loadCount() const;

    ~IniStore();

private:
    IniStore();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Whether any later change of a file with these modification and change times is sure to give
// it another identity, looked at `now`: the last change lies further back than the file
// system's timestamp granularity (25 ms; 3 s where both times are whole seconds, as on coarse
// file systems). Content read earlier is read again at the next access.
bool timestampsSettled(const timespec& modified, const timespec& changed, const timespec& now);

// The name and value rules of reads and writes, shared by TIniFile and IniTransaction.
// A caller's section or key name without the blanks around it.
QStringView trimmedName(QStringView name);
// Raises EIniFileError naming the file when a (trimmed) name cannot be written.
void checkWritableNames(const QString& fileName, QStringView section, QStringView key);
// The value a read gives from a document's content (lookups may build the document's indexes).
std::optional<QString> valueIn(const IniDocument& document, QStringView section, QStringView key);
QStringList keyNamesIn(const IniDocument& document, QStringView section);
// The numbers n, in increasing order and each once, of the sections named prefix followed by n in
// decimal as QString::number writes it (no sign, no leading zero), 1 <= n <= INT_MAX; the prefix
// (ASCII) matched without regard to letter case, as section names are.
std::vector<int> sectionNumbersIn(const std::vector<QByteArrayView>& sectionNames, QByteArrayView prefix);
// Whether a file's bytes cannot be a data file: a NUL byte, or text without any section line.
bool looksDamaged(const IniDocument& document);

namespace testing {

// Points of a write where tests inject a failure (the hook returns an errno value, 0 to go on)
// or end the process. PartWritten comes after half of the new content; Renamed after each file
// is renamed into place; Locking before a folder is locked (a failure there is the lock's);
// FolderSynced after a folder is flushed (a failure there is the flush's); JournalWritten after
// a transaction's journal is written and flushed, before its first rename; FileRead before a
// file is read (a failure there is the read's); LockFileCreate before the exclusive create of
// the folder's lock file (a failure there is the create's); TakingOver before a waiter moves a
// lock file it judged stale aside.
enum class WriteStage {
    TempOpened,
    PartWritten,
    TempWritten,
    Renamed,
    Locking,
    FolderSynced,
    JournalWritten,
    FileRead,
    LockFileCreate,
    TakingOver
};
using WriteHook = std::function<int(WriteStage)>;
void setWriteHook(WriteHook hook);
// Treats every folder as one on a network file system (a writer then reads every file it
// changes afresh from the server).
void treatFoldersAsNetworkShares(bool on);
// How often a holder of a folder lock refreshes its lock file, and after how long without a
// refresh a waiter takes the lock over (defaults: 1 s and 10 s).
void setLockTimings(std::int64_t refreshMs, std::int64_t staleMs);
// Makes the process look like one on a machine of its own to the folder lock (whose holders on
// one running system are known dead at once when their process has ended).
void setMachineId(const QByteArray& id);

} // namespace testing

} // namespace ini
