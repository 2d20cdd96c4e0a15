// class_folder FOLDER [COUNT]: writes the term's lessons (or about COUNT records of many classes)
// into FOLDER as kontrol writes records, for the checks of the journal program on a desktop.
#include "class_records.h"

#include <QCoreApplication>
#include <QDir>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() < 2) {
        std::fprintf(stderr, "usage: class_folder FOLDER [COUNT]\n");
        return 2;
    }
    const QString folder = arguments.at(1);
    QDir().mkpath(folder);
    const auto records = arguments.size() > 2 ? class_records::manyRecords(arguments.at(2).toInt())
                                              : class_records::recordsOf(class_records::term());
    const QStringList names = class_records::write(folder, records, unsigned(QDir(folder).count()));
    std::printf("%lld records written into %s\n", static_cast<long long>(names.size()), qPrintable(folder));
    return 0;
}
