#pragma once
// The records of one journal folder as they arrive: the folder is read on a thread of its own (a
// network share can take seconds for a thousand files), only the names not read before are read,
// and it is looked at again whenever the system reports a change and every few seconds besides,
// because network shares report none. A file that could not be read is read again once its size or
// time changes (a copy that was still being made); files that go from the folder go from the table.
#include "zhurnal/journal_entry.h"

#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QStringList>
#include <QThread>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <memory>
#include <vector>

namespace zhurnal {

enum class FolderState {
    Unknown,      // not looked at yet
    Readable,
    Missing,      // no such folder (or a share that is not there)
    NotAFolder,
    NotReadable,  // there, but its files cannot be listed (no rights)
};

struct UnreadFile {
    QString file;
    journal::ReadStatus status = journal::ReadStatus::Unreadable;
    QString problem;  // Russian, for the teacher
};

// What one step of reading the folder found.
struct ScanBatch {
    quint64 generation = 0;
    FolderState state = FolderState::Unknown;
    std::vector<Entry> added;
    std::vector<UnreadFile> unread;  // files found unreadable (or still so after a change)
    QStringList gone;                // files no longer in the folder, or to be read again
    int toRead = 0;                  // new files this look at the folder reads ...
    int read = 0;                    // ... and how many of them are read so far
    bool last = false;               // this look at the folder is complete
};
using ScanBatchPtr = std::shared_ptr<ScanBatch>;

// Lives on the reading thread. Each scan lists the folder and reads what is new in it, spreading
// the files over the processor's cores.
class FolderReader final : public QObject {
    Q_OBJECT
public:
    explicit FolderReader(const std::atomic<quint64>& wanted);

    void scan(const QString& folder, quint64 generation);

signals:
    void batch(zhurnal::ScanBatchPtr batch);

private:
    struct Known {
        bool record = false;
        qint64 size = -1;     // of an unreadable file when it was read
        qint64 modified = 0;  // ms since the epoch
    };

    const std::atomic<quint64>& wanted_;
    QString folder_;
    QHash<QString, Known> known_;
    QThreadPool pool_;
};

class JournalSource final : public QObject {
    Q_OBJECT
public:
    struct Options {
        bool watch = true;     // ask the system for change notifications
        int rescanMs = 5000;   // look again this often whatever the notifications say
    };

    explicit JournalSource(QObject* parent = nullptr);
    JournalSource(Options options, QObject* parent = nullptr);
    ~JournalSource() override;

    // Starts on a folder (an empty name: none), forgetting the previous one.
    void open(const QString& folder);
    QString folder() const { return folder_; }
    FolderState state() const { return state_; }
    bool scanning() const { return scanning_; }
    // Looks at the folder now, or as soon as the look under way is done.
    void rescan();

    // Reads every file of a folder on the calling thread and gives all it found; for the benchmark.
    static ScanBatch readAll(const QString& folder);

signals:
    // Each step of the current folder's reading, in order; a receiver may take its entries.
    void batchArrived(zhurnal::ScanBatch& batch);
    void scanFinished();

private:
    void received(const ScanBatchPtr& batch);
    void watchFolder();

    Options options_;
    QString folder_;
    quint64 generation_ = 0;
    std::atomic<quint64> wanted_{0};
    FolderState state_ = FolderState::Unknown;
    bool scanning_ = false;
    bool again_ = false;
    QThread thread_;
    FolderReader* reader_ = nullptr;
    QFileSystemWatcher watcher_;
    QTimer periodic_;
    QTimer settle_;
};

} // namespace zhurnal

Q_DECLARE_METATYPE(zhurnal::ScanBatchPtr)
