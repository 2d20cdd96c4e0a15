#pragma once
// Where kontrol's journal records go once written: first into a spool folder of the pupil's own
// account, then on into the journal folder, which may be a network share. Both steps run on
// threads of their own, so that a slow, full, missing or hung folder never holds up the screen:
// the test goes on as if nothing had happened, and a record that cannot be delivered waits in the
// spool until a later record, a later start of kontrol or a retry half a minute later delivers it.
//
// Every record is a file of its own under a name no other record has (time, computer, random
// part), delivered under that same name through a temporary file and a rename. A name already
// present in the folder means the record got there before (the spool file outlived a delivery
// that was cut short), so each record arrives exactly once, and thirty computers can deliver into
// one folder at once with no lock. A spool file that is not a whole record is moved aside into the
// spool's "aside" folder, never deleted. A spool left empty is taken away again, so that an account
// whose records all arrived keeps nothing of the journal.
#include <QByteArray>
#include <QString>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace kontrol {

class RecordOutbox {
public:
    // Starts both threads; the first thing the delivering one does is deliver what waits in the
    // spool.
    RecordOutbox(QString folder, QString spool);
    // Stops both threads and waits for them; the program's own exits end the process without this.
    ~RecordOutbox();
    RecordOutbox(const RecordOutbox&) = delete;
    RecordOutbox& operator=(const RecordOutbox&) = delete;

    // Hands a record over, to be kept in the spool and then delivered; returns at once.
    void post(const QString& fileName, const QByteArray& json);

    // Waits until every record posted so far is kept on disk, in the spool or in the folder, but
    // no longer than `limit`; whether they are.
    bool waitUntilKept(std::chrono::milliseconds limit);
    // Waits until every record posted so far is kept and a delivery round has been made since the
    // last of them was posted (or since the start), but no longer than `limit`; whether it has.
    bool waitUntilSettled(std::chrono::milliseconds limit);

    const QString& folder() const { return folder_; }
    const QString& spool() const { return spool_; }
    // The folder the spool moves what it cannot read into.
    QString asideFolder() const;

    // The spool of the account kontrol runs under: a private folder among its own data
    // (~/.local/share/SewingClassroom/journal-spool on Linux, %LOCALAPPDATA%\SewingClassroom\
    // journal-spool on Windows).
    static QString accountSpool();

    // While something waits, the delivery is tried again this often.
    static constexpr std::chrono::seconds kRetryInterval{30};

private:
    enum class Delivery { Delivered, Gone, SetAside, FolderDown };

    void keepLoop();
    void deliverLoop();
    void deliveryRound();
    Delivery deliverFromSpool(const QString& fileName);
    bool writeToSpool(const QString& fileName, const QByteArray& json);
    bool writeToFolder(const QString& fileName, const QByteArray& json);
    void moveAside(const QString& fileName);
    bool somethingWaits();

    const QString folder_;
    const QString spool_;

    std::mutex mutex_;
    std::condition_variable changed_;
    // Held while a record is written into the spool, and while an empty spool is taken away.
    std::mutex spoolMutex_;
    bool stopping_ = false;
    std::deque<std::pair<QString, QByteArray>> toKeep_;      // posted, not yet written anywhere
    std::vector<std::pair<QString, QByteArray>> unsaved_;    // the spool refused them: held here
    long posted_ = 0;
    long kept_ = 0;
    long roundsAsked_ = 1;  // the first round, at start
    long roundsDone_ = 0;

    std::thread keeper_;
    std::thread deliverer_;
};

namespace testing {
// For tests only: the delivering thread calls `gate` before each time it touches the journal
// folder, so a test can make the folder as slow as a hung share. An empty function removes it.
void setFolderGate(std::function<void()> gate);
} // namespace testing

} // namespace kontrol
