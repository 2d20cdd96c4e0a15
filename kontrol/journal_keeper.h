#pragma once
// kontrol's part of the journal of marks, when the machine's settings turn it on: who the pupil
// said he is; when the level form is shown, a begun record of the run; while the pupil answers, a
// begun record with the answers as they stand, at most once every kProgressInterval; at the mark
// the final record of the run. All of them share the run's attempt id and are handed to the outbox
// that keeps and delivers them, each a file of its own: a run killed or switched off half-way
// leaves its begun records, which the journal program shows as not finished.
//
// The answers so far are never written over a record already handed over (a file being rewritten
// could be delivered half old, or twice): each snapshot is a new record, and the journal program
// takes the latest. Nothing here waits for a file: the pupil never sees a file error, and never
// waits for one.
#include "journal/record.h"
#include "kontrol/class_lists_reader.h"
#include "kontrol/record_outbox.h"

#include <QElapsedTimer>
#include <QString>
#include <QTimer>

#include <chrono>
#include <memory>
#include <vector>

namespace kontrol {

class JournalKeeper {
public:
    // The journal as the machine's settings have it, keeping records in this account's spool;
    // nothing when it is off.
    static std::unique_ptr<JournalKeeper> fromMachineSettings();

    JournalKeeper(const QString& folder, const QString& spool);

    // As the name form took them, tidied.
    void setPupil(const QString& surname, const QString& name, const QString& schoolClass);
    // The level form has been shown: the run begins, and its begun record is handed over.
    void levelShown(int level);
    // An answer has changed: the answers as they stand now (the level's eight cells in their order,
    // each whether it counts), to be recorded once kProgressInterval has passed since the last
    // record of the run.
    void answersChanged(std::vector<journal::Answer> answers);
    // The mark has been shown: the record is made and handed over. `answers` are the level's eight
    // cells in their order, each as typed and whether it counted.
    void markShown(std::vector<journal::Answer> answers, int right, int mark);

    // Before the program ends: the record of the run kept on disk (for three seconds at most, which
    // only a spool on a hung network home can take), then a second at most for the delivery, so
    // that a record whose folder answers arrives now rather than at the next start.
    void finish();
    bool waitUntilKept(std::chrono::milliseconds limit) { return outbox_.waitUntilKept(limit); }

    RecordOutbox& outbox() { return outbox_; }
    // The class lists the teacher keeps beside the journal, read when the program started.
    ClassListsReader& classLists() { return classLists_; }
    const journal::Record& record() const { return record_; }

    // At most one record of the answers so far this often.
    static constexpr std::chrono::milliseconds kProgressInterval{std::chrono::minutes(2)};
    // For tests: another interval (0: every change at once).
    void setProgressInterval(std::chrono::milliseconds interval) { progressInterval_ = interval; }

private:
    void postProgress();
    void post(const QDateTime& named);

    journal::Record record_;
    QElapsedTimer sinceStart_;
    QElapsedTimer sincePosted_;
    std::chrono::milliseconds progressInterval_ = kProgressInterval;
    std::vector<journal::Answer> pending_;
    bool answersPending_ = false;
    QTimer progressTimer_;
    RecordOutbox outbox_;
    ClassListsReader classLists_;
};

} // namespace kontrol
