// Reads a journal folder as the teacher's side reads it and compares it with the runs expected.
//   journal_check FOLDER EXPECTED
// EXPECTED holds one line per run, in any order: "surname;name;class;level;right;mark" for a run
// that reached its mark, "surname;name;class;level;begun;right" for one cut short, whose answers as
// last saved had that many cells right. Every file in the folder must be a whole record
// (journal::readFile), ending in .json (no temporary file left behind). The records of a run share
// its attempt id: each run must have its begun record, its saved answers numbered 1, 2... each once,
// at most one final record, and the runs must be exactly the ones expected, each once. Prints what
// it found; exits 0 only when all holds.
#include "journal/record.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <cstdio>
#include <map>
#include <set>
#include <vector>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: journal_check FOLDER EXPECTED\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QFile expectedFile(QString::fromLocal8Bit(argv[2]));
    if (!expectedFile.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "journal_check: cannot read %s\n", argv[2]);
        return 2;
    }
    QStringList expected = QString::fromUtf8(expectedFile.readAll()).split(u'\n', Qt::SkipEmptyParts);

    int failures = 0;
    const auto failed = [&failures](const QString& what) {
        std::printf("journal_check: FAILED: %s\n", qPrintable(what));
        ++failures;
    };
    std::map<QString, std::vector<journal::Record>> runs;  // attempt id -> its records
    for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
        const journal::ReadResult read = journal::readFile(folder + u'/' + name);
        if (!name.endsWith(QLatin1String(journal::kRecordSuffix)) || read.status != journal::ReadStatus::Fine) {
            failed(QStringLiteral("%1 is not a whole record: %2").arg(name, read.problem));
            continue;
        }
        if (read.record.attempt.isEmpty()) {
            failed(QStringLiteral("%1 has no attempt id").arg(name));
            continue;
        }
        runs[read.record.attempt].push_back(read.record);
    }

    int finished = 0, cutShort = 0;
    for (const auto& [attempt, records] : runs) {
        const journal::Record* standing = &records.front();
        int finals = 0;
        std::multiset<int> saves;
        for (const journal::Record& r : records) {
            if (r.isBegun()) saves.insert(r.progress);
            else ++finals;
            if (journal::supersedes(r, *standing)) standing = &r;
        }
        // Its begun record and each saving of its answers once, none missing; one mark at most.
        std::multiset<int> wanted;
        for (int i = 0; i < int(saves.size()); ++i) wanted.insert(i);
        if (saves != wanted) failed(QStringLiteral("run %1: its begun records are not numbered 0.. each once").arg(attempt));
        if (finals > 1) failed(QStringLiteral("run %1 has %2 final records").arg(attempt).arg(finals));
        const journal::Record& r = *standing;
        int rightCells = 0;
        for (const journal::Answer& answer : r.answers) rightCells += answer.right ? 1 : 0;
        const QString line = r.isBegun() ? QStringLiteral("%1;%2;%3;%4;begun;%5")
                                               .arg(r.surname, r.name, r.schoolClass)
                                               .arg(r.level)
                                               .arg(rightCells)
                                         : QStringLiteral("%1;%2;%3;%4;%5;%6")
                                               .arg(r.surname, r.name, r.schoolClass)
                                               .arg(r.level)
                                               .arg(r.right)
                                               .arg(r.mark);
        (r.isBegun() ? cutShort : finished) += 1;
        std::printf("journal_check: run %s (%zu records): %s, %s, %s\n", qPrintable(attempt), records.size(),
                    qPrintable(line), qPrintable(r.computer), qPrintable(r.account));
        if (!expected.removeOne(line)) failed(QStringLiteral("%1 was not expected (or came twice)").arg(line));
    }
    for (const QString& missing : expected) failed(QStringLiteral("no run %1").arg(missing));
    std::printf("journal_check: %d finished run(s), %d cut short, %d failure(s)\n", finished, cutShort, failures);
    return failures == 0 ? 0 : 1;
}
