#pragma once
// The journal program's one window, for the teacher: a normal window of the desktop, in the
// desktop's own style. The folder of records (the machine's journal folder, or any folder the
// teacher opens, a network share included), its records in a table that can be sorted by any
// column and filtered by class, dates and name, the record selected in detail, the summary of the
// rows shown, the files that could not be read, and the rows taken out as CSV, print or PDF.
// Records that arrive while it is open appear by themselves; it never changes or deletes a file.
#include "zhurnal/journal_source.h"
#include "zhurnal/record_model.h"

#include <QHash>
#include <QMainWindow>

class QAction;
class QLabel;
class QTableView;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace zhurnal {

class FilterBar;
struct FilterChoice;
class RecordDetail;
class SummaryView;
class TeacherDialogs;

class JournalWindow final : public QMainWindow {
    Q_OBJECT
public:
    explicit JournalWindow(TeacherDialogs& dialogs, JournalSource::Options options = {}, QWidget* parent = nullptr);
    ~JournalWindow() override;

    // At start: the folder named on the command line if there is one, else the machine's journal
    // folder, else the folder the teacher opened last time.
    void openAtStart(const QString& commandLineFolder);
    void openMachineFolder();
    void openFolder(const QString& folder);
    QString folder() const { return source_.folder(); }

    JournalSource& source() { return source_; }
    const RecordFilter& rows() const { return rows_; }
    Summary summary() const;

private:
    void buildActions();
    void start(const QString& folder, FolderOrigin origin);
    void received(ScanBatch& batch);
    void applyFilter(const FilterChoice& choice);
    void showSelected();
    void refresh();  // summary, counts, title, banner
    void showFolderState();
    QString suggestedName(const QString& suffix, const QString& title = QStringLiteral("Журнал теста")) const;
    void exportCsv();
    void exportCellsCsv();
    void print();
    void exportPdf();

    TeacherDialogs& dialogs_;
    JournalSource source_;
    RecordModel model_;
    RecordFilter rows_;
    bool machineFolderOff_ = false;
    FolderOrigin origin_ = FolderOrigin::None;
    QString progress_;

    QAction* openMachine_ = nullptr;
    QAction* openOther_ = nullptr;
    QAction* exportCsv_ = nullptr;
    QAction* exportCellsCsv_ = nullptr;
    QAction* print_ = nullptr;
    QAction* exportPdf_ = nullptr;
    QAction* refresh_ = nullptr;
    QLabel* folderPath_ = nullptr;
    QLabel* folderOrigin_ = nullptr;
    QLabel* folderState_ = nullptr;
    FilterBar* filters_ = nullptr;
    QTableView* table_ = nullptr;
    QWidget* unreadBox_ = nullptr;
    QLabel* unreadTitle_ = nullptr;
    QTreeWidget* unread_ = nullptr;
    QHash<QString, QTreeWidgetItem*> unreadItems_;
    RecordDetail* detail_ = nullptr;
    SummaryView* summary_ = nullptr;
    QLabel* shownCount_ = nullptr;
    QLabel* scanState_ = nullptr;
};

} // namespace zhurnal
