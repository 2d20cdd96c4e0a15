#include "zhurnal/journal_source.h"

#include "zhurnal/record_file.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <iterator>
#include <optional>

namespace zhurnal {
namespace {

// Files are read this many at a time, shared among the cores; a folder given up for another is
// left after the files under way.
constexpr int kStep = 256;
// What is read is handed to the table after the first files, then at most this often: a large
// folder on a slow share fills the table as it goes, and one on a fast disk is not drawn again for
// every few hundred files.
constexpr qint64 kHandOverMs = 300;
// A look at the folder shortly after the system reports a change, so a burst of new files is one look.
constexpr int kSettleMs = 250;
// An unreadable file changed this recently is read again at every look: it may be a copy under way.
constexpr qint64 kRecentMs = 60 * 1000;

FolderState stateOf(const QString& folder) {
    const QFileInfo info(folder);
    if (!info.exists()) return FolderState::Missing;
    if (!info.isDir()) return FolderState::NotAFolder;
    if (!info.isReadable()) return FolderState::NotReadable;
    return FolderState::Readable;
}

struct Outcome {
    std::optional<Entry> entry;
    UnreadFile unread;
};

} // namespace

// ---- The reading thread -------------------------------------------------------------------------

FolderReader::FolderReader(const std::atomic<quint64>& wanted) : wanted_(wanted) {
    pool_.setMaxThreadCount(std::max(1, QThread::idealThreadCount() - 1));
}

void FolderReader::scan(const QString& folder, quint64 generation) {
    if (generation != wanted_.load()) return;  // another folder has been opened meanwhile
    if (folder != folder_) {
        folder_ = folder;
        known_.clear();
    }
    auto step = std::make_shared<ScanBatch>();
    step->generation = generation;
    step->state = stateOf(folder);
    if (step->state != FolderState::Readable) {
        step->last = true;
        emit batch(step);
        return;
    }

    // Only the names records are stored under: kontrol writes each through a temporary file of
    // another name, which is left alone. No pipes, sockets or devices (QDir::System is not asked
    // for), no folders.
    // Listed by an iterator, which takes each file's kind from the listing itself: QDir::entryList
    // asks the system about every file on top, which in a folder of thousands costs more than the
    // rest of a look at it.
    const QDir dir(folder);
    QStringList names;
    QDirIterator listing(folder, {QStringLiteral("*") + QLatin1String(journal::kRecordSuffix)},
                         QDir::Files | QDir::NoDotAndDotDot);
    while (listing.hasNext()) {
        listing.next();
        names.append(listing.fileName());
    }
    const QSet<QString> present(names.cbegin(), names.cend());

    for (auto it = known_.begin(); it != known_.end();) {
        if (!present.contains(it.key())) {
            step->gone.append(it.key());
            it = known_.erase(it);
            continue;
        }
        if (!it->record) {
            // An unreadable file is read again once it has changed: a copy not yet complete.
            const QFileInfo info(dir.filePath(it.key()));
            if (info.size() != it->size || info.lastModified().toMSecsSinceEpoch() != it->modified) {
                step->gone.append(it.key());
                it = known_.erase(it);
                continue;
            }
        }
        ++it;
    }
    QStringList fresh;
    for (const QString& name : names)
        if (!known_.contains(name)) fresh.append(name);
    // Newest first: kontrol names each record by the time it ended, so the lesson under way shows
    // first, and each step's records join the table (sorted by time, as it opens) in one block
    // rather than one by one all over it.
    std::sort(fresh.begin(), fresh.end(), std::greater<>());
    step->toRead = int(fresh.size());

    QElapsedTimer sinceHandOver;
    sinceHandOver.start();
    for (qsizetype first = 0; first < fresh.size(); first += kStep) {
        if (generation != wanted_.load()) return;
        const qsizetype count = std::min<qsizetype>(kStep, fresh.size() - first);
        const auto size = static_cast<std::size_t>(count);
        std::vector<Outcome> outcomes(size);
        std::vector<QString> paths(size);
        std::vector<Known> stats(size);
        for (qsizetype i = 0; i < count; ++i) paths[std::size_t(i)] = dir.filePath(fresh[first + i]);
        const qint64 now = QDateTime::currentMSecsSinceEpoch();

        std::atomic<std::size_t> next{0};
        auto work = [&] {
            for (std::size_t i; (i = next.fetch_add(1)) < outcomes.size();) {
                journal::ReadResult result = readRecordFile(paths[i]);
                const QString& name = fresh[first + qsizetype(i)];
                if (result.status == journal::ReadStatus::Fine) {
                    outcomes[i].entry = makeEntry(name, std::move(result.record));
                    continue;
                }
                outcomes[i].unread = {name, result.status, result.problem};
                // Noted after the reading: a file still being copied shows a later size or time
                // at the next look, and one changed within the last minute is read again anyway.
                const QFileInfo info(paths[i]);
                const qint64 modified = info.lastModified().toMSecsSinceEpoch();
                stats[i] = {false, now - modified < kRecentMs ? -1 : info.size(), modified};
            }
        };
        const int helpers = std::min(pool_.maxThreadCount(), int(count / 32));
        for (int i = 0; i < helpers; ++i) pool_.start(work);
        work();
        pool_.waitForDone();

        for (std::size_t i = 0; i < outcomes.size(); ++i) {
            Known known = stats[i];
            if (outcomes[i].entry) {
                known.record = true;
                step->added.push_back(std::move(*outcomes[i].entry));
            } else {
                step->unread.push_back(std::move(outcomes[i].unread));
            }
            known_.insert(fresh[first + qsizetype(i)], known);
        }
        step->read = int(first + count);
        if (step->read < step->toRead && (first == 0 || sinceHandOver.elapsed() >= kHandOverMs)) {
            sinceHandOver.restart();
            emit batch(step);
            auto following = std::make_shared<ScanBatch>();
            following->generation = generation;
            following->state = step->state;
            following->toRead = step->toRead;
            following->read = step->read;
            step = following;
        }
    }
    step->last = true;
    emit batch(step);
}

// ---- The folder as the window sees it -------------------------------------------------------------

JournalSource::JournalSource(QObject* parent) : JournalSource(Options{}, parent) {}

JournalSource::JournalSource(Options options, QObject* parent) : QObject(parent), options_(options) {
    qRegisterMetaType<ScanBatchPtr>();
    reader_ = new FolderReader(wanted_);
    reader_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, reader_, &QObject::deleteLater);
    connect(reader_, &FolderReader::batch, this, &JournalSource::received, Qt::QueuedConnection);
    thread_.setObjectName(QStringLiteral("journal reader"));
    thread_.start();

    periodic_.setInterval(options_.rescanMs);
    connect(&periodic_, &QTimer::timeout, this, &JournalSource::rescan);
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMs);
    connect(&settle_, &QTimer::timeout, this, &JournalSource::rescan);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { settle_.start(); });
}

JournalSource::~JournalSource() {
    wanted_ = ~quint64(0);  // a scan under way stops at its next step
    thread_.quit();
    thread_.wait();
}

void JournalSource::open(const QString& folder) {
    if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
    folder_ = folder;
    wanted_ = ++generation_;
    state_ = FolderState::Unknown;
    scanning_ = false;
    again_ = false;
    periodic_.stop();
    settle_.stop();
    if (folder_.isEmpty()) return;
    periodic_.start();
    rescan();
}

void JournalSource::rescan() {
    if (folder_.isEmpty()) return;
    if (scanning_) {
        again_ = true;
        return;
    }
    scanning_ = true;
    QMetaObject::invokeMethod(reader_, [reader = reader_, folder = folder_, generation = generation_] {
        reader->scan(folder, generation);
    });
}

void JournalSource::received(const ScanBatchPtr& batch) {
    if (batch->generation != generation_) return;  // of a folder given up
    state_ = batch->state;
    emit batchArrived(*batch);
    if (!batch->last) return;
    scanning_ = false;
    watchFolder();
    emit scanFinished();
    if (again_) {
        again_ = false;
        rescan();
    }
}

// Watched once it is there; a folder removed and made again is watched afresh.
void JournalSource::watchFolder() {
    if (!options_.watch) return;
    if (state_ == FolderState::Readable) {
        if (!watcher_.directories().contains(folder_)) watcher_.addPath(folder_);
    } else if (!watcher_.directories().isEmpty()) {
        watcher_.removePaths(watcher_.directories());
    }
}

ScanBatch JournalSource::readAll(const QString& folder) {
    std::atomic<quint64> wanted{1};
    FolderReader reader(wanted);
    ScanBatch all;
    QObject::connect(&reader, &FolderReader::batch, [&all](const ScanBatchPtr& step) {
        all.state = step->state;
        std::move(step->added.begin(), step->added.end(), std::back_inserter(all.added));
        all.unread.insert(all.unread.end(), step->unread.begin(), step->unread.end());
        all.toRead = step->toRead;
        all.read = step->read;
        all.last = step->last;
    });
    reader.scan(folder, 1);
    return all;
}

} // namespace zhurnal
