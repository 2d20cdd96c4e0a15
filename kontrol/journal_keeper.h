#pragma once
// kontrol's part of the journal of marks, when the machine's settings turn it on: who the pupil
// said he is, when the level form was shown, and at the mark the record of the run, handed to the
// outbox that keeps and delivers it. Nothing here waits for a file: the pupil never sees a file
// error, and never waits for one.
#include "journal/record.h"
#include "kontrol/class_lists_reader.h"
#include "kontrol/record_outbox.h"

#include <QElapsedTimer>
#include <QString>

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
    // The level form has been shown: the run begins.
    void levelShown(int level);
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

private:
    journal::Record record_;
    QElapsedTimer sinceStart_;
    RecordOutbox outbox_;
    ClassListsReader classLists_;
};

} // namespace kontrol
