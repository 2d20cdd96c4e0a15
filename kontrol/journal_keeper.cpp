#include "kontrol/journal_keeper.h"

#include "journal/folder_setting.h"
#include "kontrol/account_name.h"

#include <QRandomGenerator>
#include <QSysInfo>

namespace kontrol {

std::unique_ptr<JournalKeeper> JournalKeeper::fromMachineSettings() {
    const QString folder = journal::folderSetting();
    if (folder.isEmpty()) return nullptr;
    return std::make_unique<JournalKeeper>(folder, RecordOutbox::accountSpool());
}

JournalKeeper::JournalKeeper(const QString& folder, const QString& spool) : outbox_(folder, spool), classLists_(folder) {
    record_.computer = QSysInfo::machineHostName().left(journal::kMaxMachineNameLength);
    record_.account = accountName().left(journal::kMaxMachineNameLength);
    progressTimer_.setSingleShot(true);
    QObject::connect(&progressTimer_, &QTimer::timeout, [this] { postProgress(); });
}

namespace {

// The fields have no length limit; a record keeps the first characters of a very long text.
void trimmed(std::vector<journal::Answer>& answers) {
    for (journal::Answer& answer : answers) answer.value.truncate(journal::kMaxAnswerLength);
}

} // namespace

void JournalKeeper::post(const QDateTime& named) {
    outbox_.post(journal::fileNameFor(named, record_.computer, QRandomGenerator::system()->generate64()),
                 journal::toJson(record_));
    sincePosted_.start();
}

void JournalKeeper::finish() {
    using namespace std::chrono_literals;
    if (outbox_.waitUntilKept(3s)) outbox_.waitUntilSettled(1s);
}

void JournalKeeper::setPupil(const QString& surname, const QString& name, const QString& schoolClass) {
    record_.surname = surname;
    record_.name = name;
    record_.schoolClass = schoolClass;
}

void JournalKeeper::levelShown(int level) {
    record_.attempt = journal::newAttempt();
    record_.level = level;
    record_.started = QDateTime::currentDateTime();
    record_.finished = QDateTime();
    record_.answers.clear();
    record_.progress = 0;
    record_.right = 0;
    record_.mark = 0;
    sinceStart_.start();
    post(record_.started);
}

void JournalKeeper::answersChanged(std::vector<journal::Answer> answers) {
    if (!record_.isBegun() || record_.attempt.isEmpty()) return;  // no run under way, or it has its mark
    pending_ = std::move(answers);
    answersPending_ = true;
    if (progressTimer_.isActive()) return;
    const auto waited = std::chrono::milliseconds(sincePosted_.elapsed());
    if (waited >= progressInterval_) postProgress();
    else progressTimer_.start(progressInterval_ - waited);
}

void JournalKeeper::postProgress() {
    if (!answersPending_ || !record_.isBegun()) return;
    answersPending_ = false;
    record_.answers = std::move(pending_);
    pending_.clear();
    trimmed(record_.answers);
    ++record_.progress;
    // Named by the time it is saved, so that the spool delivers a run's records in their order.
    post(QDateTime::currentDateTime());
}

void JournalKeeper::markShown(std::vector<journal::Answer> answers, int right, int mark) {
    progressTimer_.stop();
    answersPending_ = false;
    record_.finished = QDateTime::currentDateTime();
    // A clock set back during the test would put the end before the start: the start is then taken
    // from the end by the time the run took.
    if (record_.finished < record_.started) record_.started = record_.finished.addMSecs(-sinceStart_.elapsed());
    trimmed(answers);
    record_.answers = std::move(answers);
    record_.right = right;
    record_.mark = mark;
    post(record_.finished);
}

} // namespace kontrol
