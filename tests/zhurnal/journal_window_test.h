#pragma once
// The journal program's window, driven by real clicks and keys under the offscreen platform, on a
// folder of records: the table, sorting, the filters, a record in detail, the summary, the CSV read
// back by Python's csv module, the PDF read back by poppler's tools, records arriving while it is
// open, files it cannot read, and the machine's journal folder off or out of reach.
//
// The checks of the table, sorting, filters, summary and CSV take what they expect from the files
// themselves, so they run on any folder of records: on the class folder made here, and also on the
// folder named by ZHURNAL_RECORDS (records written by kontrol itself, say), which is only read.
// With ZHURNAL_SHOTS set to a folder, the window and the PDF's pages are saved there as pictures.
//
// The test is one class in three files: journal_window_test.cpp (the table, sorting, the filters and
// the summary), journal_window_output_test.cpp (a record in detail, CSV, print and PDF, records
// arriving, files it cannot read, the machine's folder) and journal_window_touch_test.cpp (the
// same by taps alone); what they use is here.
#include "class_records.h"

#include "journal/record.h"
#include "journal/machine_settings.h"
#include "zhurnal/journal_window.h"
#include "zhurnal/record_detail.h"
#include "zhurnal/record_file.h"
#include "zhurnal/report.h"
#include "zhurnal/teacher_dialogs.h"
#include "typing.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSaveFile>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <map>
#include <memory>

#include <sys/stat.h>


namespace journal_window_test {

using zhurnal::JournalWindow;

// Answers the window's questions in the teacher's place and notes what it was told.
class AnsweringDialogs final : public zhurnal::TeacherDialogs {
public:
    QString chooseFolder(QWidget*, const QString&) override { return folder; }
    QString chooseCsvFile(QWidget*, const QString& suggested) override {
        suggestedCsv = suggested;
        return csv;
    }
    QString choosePdfFile(QWidget*, const QString&) override { return pdf; }
    // The preview shows what the printer is given: here a PDF through Qt's printer.
    void printPreview(QWidget*, const std::function<void(QPrinter&)>& paint) override {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printed);
        zhurnal::setUpPage(printer);
        paint(printer);
    }
    void problem(QWidget*, const QString& text) override { problems.append(text); }

    QString folder, csv, pdf, printed, suggestedCsv;
    QStringList problems;
};

// The runs of a folder: its records as the journal's own reader of files reads them, one by one,
// each run (the records sharing an attempt id) by the record that stands for it, under its file.
std::map<QString, journal::Record> recordsIn(const QString& folder);
QString localText(const QDateTime& time, const char* format);
QString pupilOf(const journal::Record& r);
// Which of the pupil's runs of its level a run is, by the time they began.
int attemptOf(const std::map<QString, journal::Record>& runs, const journal::Record& r);
// Names as a teacher would look them up: lowercase, "ё" as "е".
QString plainFolded(QString text);
// Class order as the school has it: the number, then the letter.
std::pair<int, QString> classOrder(const QString& schoolClass);
QStringList column(const QTableView* table, int column);
QStringList rowTexts(const QTableView* table, int row);
QStringList rowOf(const journal::Record& r, int attempt);
void clickHeader(QTableView* table, int section);
void clickRow(QTableView* table, int row);
void chooseClass(QComboBox* combo, const QString& text);
// Types a date into a date field as the teacher would: the day selected, then its digits, the
// month's and the year's, the field moving on from each full section to the next.
void typeDate(QDateEdit* edit, const QDate& date);
// Waits until the window has read the folder as it stands.
bool settled(JournalWindow& window);
QString shotsFolder();
void saveShot(QWidget* window, const QString& name);
QString run(const QString& program, const QStringList& arguments, int* status = nullptr);

template <typename W> W* named(QWidget* window, const char* name) {
    W* widget = window->findChild<W*>(QLatin1String(name));
    if (!widget) qFatal("no widget %s", name);
    return widget;
}

} // namespace journal_window_test

class JournalWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void tableShowsEveryRecordOfTheFolder_data() { folders(); }
    void tableShowsEveryRecordOfTheFolder();
    void columnsSortByWhatTheyMean_data() { folders(); }
    void columnsSortByWhatTheyMean();
    void classesAndDatesSortAsTheSchoolCountsThem();
    void filtersShowTheRowsAsked_data() { folders(); }
    void filtersShowTheRowsAsked();
    void nameFilterIgnoresCaseAndTheLetterYo();
    void summaryCountsTheRowsShown_data() { folders(); }
    void summaryCountsTheRowsShown();
    void detailLaysTheAnswersOutAsTheLevelForm();
    void csvReadsBackCellByCell_data() { folders(); }
    void csvReadsBackCellByCell();
    void answersCsvReadsBackCellByCell_data() { folders(); }
    void answersCsvReadsBackCellByCell();
    void aRunNotFinishedShowsAsSuchAndARetakeBesideIt();
    void aRunsRowTakesItsMarkWhenItArrives();
    void printAndPdfHoldTheRowsShownAndTheSummary();
    void recordArrivingWhileOpenAppearsKeepingSelectionAndSort();
    void recordArrivesWithoutChangeNotifications();
    void unreadableFilesAreListedAndSkipped();
    void machineFolderOffOrOutOfReach();
    void folderShowsWhereItCameFrom();
    void byTapsAlone_data();
    void byTapsAlone();

private:
    void folders();
    std::unique_ptr<zhurnal::JournalWindow> openOn(const QString& folder, zhurnal::JournalSource::Options options = {});

    QTemporaryDir root_;
    QString classFolder_;
    std::map<QString, journal::Record> classRecords_;
    QString yozhikova_, shchukin_;  // the files of two records whose answers are known here
    QString cutShort_;        // the last saved record of a run cut short
    journal_window_test::AnsweringDialogs dialogs_;
};
