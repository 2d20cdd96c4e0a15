#include "kontrol/record_outbox.h"

#include "journal/record.h"
#include "journal/whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>


namespace kontrol {
namespace {

std::mutex& gateMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<void()>& folderGate() {
    static std::function<void()> gate;
    return gate;
}

void passFolderGate() {
    std::function<void()> gate;
    {
        const std::lock_guard lock(gateMutex());
        gate = folderGate();
    }
    if (gate) gate();
}

// A folder only this account can enter.
bool makePrivateFolder(const QString& path) {
    if (!QDir().mkpath(path)) return false;
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return true;
}

} // namespace

RecordOutbox::RecordOutbox(QString folder, QString spool) : folder_(std::move(folder)), spool_(std::move(spool)) {
    keeper_ = std::thread([this] { keepLoop(); });
    deliverer_ = std::thread([this] { deliverLoop(); });
}

RecordOutbox::~RecordOutbox() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    keeper_.join();
    deliverer_.join();
}

QString RecordOutbox::asideFolder() const { return spool_ + QStringLiteral("/aside"); }

QString RecordOutbox::accountSpool() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/SewingClassroom/journal-spool");
}

void RecordOutbox::post(const QString& fileName, const QByteArray& json) {
    {
        const std::lock_guard lock(mutex_);
        toKeep_.emplace_back(fileName, json);
        ++posted_;
    }
    changed_.notify_all();
}

bool RecordOutbox::waitUntilKept(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [this] { return kept_ == posted_; });
}

bool RecordOutbox::waitUntilSettled(std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, [this] { return kept_ == posted_ && roundsDone_ >= roundsAsked_; });
}

// ---- Keeping: the record into this account's spool, at once ------------------------------------

void RecordOutbox::keepLoop() {
    for (;;) {
        std::pair<QString, QByteArray> record;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return stopping_ || !toKeep_.empty(); });
            if (stopping_) return;
            record = std::move(toKeep_.front());
            toKeep_.pop_front();
        }
        const bool kept = writeToSpool(record.first, record.second);
        {
            const std::lock_guard lock(mutex_);
            if (kept) ++kept_;
            else unsaved_.push_back(std::move(record));  // the delivering thread tries it again
            ++roundsAsked_;
        }
        changed_.notify_all();
    }
}

bool RecordOutbox::writeToSpool(const QString& fileName, const QByteArray& json) {
    const std::lock_guard lock(spoolMutex_);
    return makePrivateFolder(spool_) && journal::writeWhole(spool_ + u'/' + fileName, json, 0600);
}

// ---- Delivering: from the spool into the journal folder ------------------------------------------

void RecordOutbox::deliverLoop() {
    for (;;) {
        // Records that wait are tried again now and then, without a new record or a new start.
        const bool waits = somethingWaits();
        long asked = 0;
        {
            std::unique_lock lock(mutex_);
            const auto roundAsked = [this] { return stopping_ || roundsDone_ < roundsAsked_; };
            if (waits) {
                if (!changed_.wait_for(lock, kRetryInterval, roundAsked)) ++roundsAsked_;
            } else {
                changed_.wait(lock, roundAsked);
            }
            if (stopping_) return;
            asked = roundsAsked_;
        }
        deliveryRound();
        {
            const std::lock_guard lock(mutex_);
            roundsDone_ = asked;
        }
        changed_.notify_all();
    }
}

bool RecordOutbox::somethingWaits() {
    {
        const std::lock_guard lock(mutex_);
        if (!unsaved_.empty()) return true;
    }
    return !QDir(spool_).entryList({QStringLiteral("*") + QLatin1String(journal::kRecordSuffix)}, QDir::Files).isEmpty();
}

void RecordOutbox::deliveryRound() {
    // Records the spool refused: into it again if it takes them now.
    std::vector<std::pair<QString, QByteArray>> unsaved;
    {
        const std::lock_guard lock(mutex_);
        unsaved.swap(unsaved_);
    }
    std::vector<std::pair<QString, QByteArray>> stillUnsaved;
    for (auto& record : unsaved) {
        if (writeToSpool(record.first, record.second)) {
            const std::lock_guard lock(mutex_);
            ++kept_;
        } else {
            stillUnsaved.push_back(std::move(record));
        }
    }
    if (!unsaved.empty()) changed_.notify_all();

    // Oldest first: the names begin with the time. A folder that fails once is left alone for this
    // round, so that a hung share is waited for once, not once per record.
    bool folderDown = false;
    const QStringList waiting = QDir(spool_).entryList({QStringLiteral("*") + QLatin1String(journal::kRecordSuffix)},
                                                       QDir::Files, QDir::Name);
    for (const QString& fileName : waiting) {
        if (deliverFromSpool(fileName) == Delivery::FolderDown) {
            folderDown = true;
            break;
        }
    }

    // Records neither the spool nor, so far, the folder took: straight into the folder.
    for (auto it = stillUnsaved.begin(); !folderDown && it != stillUnsaved.end();) {
        if (writeToFolder(it->first, it->second)) {
            {
                const std::lock_guard lock(mutex_);
                ++kept_;
            }
            changed_.notify_all();
            it = stillUnsaved.erase(it);
        } else {
            folderDown = true;
        }
    }
    if (!stillUnsaved.empty()) {
        const std::lock_guard lock(mutex_);
        for (auto& record : stillUnsaved) unsaved_.push_back(std::move(record));
    }

    // Nothing waits: the spool goes, and the folder above it when that is empty too (rmdir takes
    // only empty folders, so a record that waits, or one kept aside, keeps them).
    const std::lock_guard lock(spoolMutex_);
    if (QDir().rmdir(spool_)) QDir().rmdir(QFileInfo(spool_).absolutePath());
}

RecordOutbox::Delivery RecordOutbox::deliverFromSpool(const QString& fileName) {
    const QString waiting = spool_ + u'/' + fileName;
    // A folder named by a relative path (settings edited by hand) would be wherever kontrol was
    // started: nothing goes there, and the records wait until the setting is mended.
    if (!QDir::isAbsolutePath(folder_)) return Delivery::FolderDown;
    passFolderGate();
    // There already: delivered before, by a delivery cut short before it removed the spool file.
    // A drop box that others may not list still answers for a name given in full.
    if (QFileInfo::exists(folder_ + u'/' + fileName)) {
        QFile::remove(waiting);
        return Delivery::Delivered;
    }

    QFile in(waiting);
    if (!in.open(QIODevice::ReadOnly)) {
        if (!in.exists()) return Delivery::Gone;  // another kontrol of this account delivered it
        moveAside(fileName);
        return Delivery::SetAside;
    }
    const QByteArray json = in.read(journal::kMaxRecordBytes + 1);
    in.close();
    // A whole record is delivered, one of a later format too; anything else is kept aside.
    const journal::ReadStatus status = journal::parse(json).status;
    if (status != journal::ReadStatus::Fine && status != journal::ReadStatus::Newer) {
        moveAside(fileName);
        return Delivery::SetAside;
    }
    if (!writeToFolder(fileName, json)) return Delivery::FolderDown;
    QFile::remove(waiting);
    return Delivery::Delivered;
}

bool RecordOutbox::writeToFolder(const QString& fileName, const QByteArray& json) {
    if (!QDir::isAbsolutePath(folder_)) return false;
    passFolderGate();
    // Readable by the owner and the folder's group (the teachers, in the package's drop box).
    return journal::writeWhole(folder_ + u'/' + fileName, json, 0640);
}

void RecordOutbox::moveAside(const QString& fileName) {
    const QString aside = asideFolder();
    if (!makePrivateFolder(aside)) return;
    // Never over another file: a second broken file of the same name gets a number.
    QString target = aside + u'/' + fileName;
    for (int n = 1; QFileInfo::exists(target); ++n) target = aside + u'/' + fileName + u'.' + QString::number(n);
    QFile::rename(spool_ + u'/' + fileName, target);
}

namespace testing {
void setFolderGate(std::function<void()> gate) {
    const std::lock_guard lock(gateMutex());
    folderGate() = std::move(gate);
}
} // namespace testing

} // namespace kontrol
