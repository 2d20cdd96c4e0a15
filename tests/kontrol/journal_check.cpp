// Reads a journal folder as the teacher's side reads it and compares it with the records expected.
//   journal_check FOLDER EXPECTED
// EXPECTED holds one line per record, "surname;name;class;level;right;mark", in any order. Every
// file in the folder must be a whole record (journal::readFile), ending in .json (no temporary file
// left behind), and the records must be exactly the ones expected, each once. Prints what it found;
// exits 0 only when all holds.
#include "journal/record.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <cstdio>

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
    QStringList found;
    for (const QString& name : QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name)) {
        const journal::ReadResult read = journal::readFile(folder + u'/' + name);
        if (!name.endsWith(QLatin1String(journal::kRecordSuffix)) || read.status != journal::ReadStatus::Fine) {
            std::printf("journal_check: FAILED: %s is not a whole record: %s\n", qPrintable(name), qPrintable(read.problem));
            ++failures;
            continue;
        }
        const journal::Record& r = read.record;
        const QString line = QStringLiteral("%1;%2;%3;%4;%5;%6")
                                 .arg(r.surname, r.name, r.schoolClass)
                                 .arg(r.level)
                                 .arg(r.right)
                                 .arg(r.mark);
        std::printf("journal_check: %s: %s, %s, %s\n", qPrintable(name), qPrintable(line), qPrintable(r.computer),
                    qPrintable(r.account));
        if (!expected.removeOne(line)) {
            std::printf("journal_check: FAILED: %s was not expected (or came twice)\n", qPrintable(line));
            ++failures;
        }
        found << line;
    }
    for (const QString& missing : expected) {
        std::printf("journal_check: FAILED: no record %s\n", qPrintable(missing));
        ++failures;
    }
    std::printf("journal_check: %lld record(s), %d failure(s)\n", static_cast<long long>(found.size()), failures);
    return failures == 0 ? 0 : 1;
}
