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
    record_.level = level;
    record_.started = QDateTime::currentDateTime();
    sinceStart_.start();
}

void JournalKeeper::markShown(std::vector<journal::Answer> answers, int right, int mark) {
    record_.finished = QDateTime::currentDateTime();
    // A clock set back during the test would put the end before the start: the start is then taken
    // from the end by the time the run took.
    if (record_.finished < record_.started) record_.started = record_.finished.addMSecs(-sinceStart_.elapsed());
    // The fields have no length limit; a record keeps the first characters of a very long text.
    for (journal::Answer& answer : answers) answer.value.truncate(journal::kMaxAnswerLength);
    record_.answers = std::move(answers);
    record_.right = right;
    record_.mark = mark;
    outbox_.post(journal::fileNameFor(record_.finished, record_.computer, QRandomGenerator::system()->generate64()),
                 journal::toJson(record_));
}

} // namespace kontrol
