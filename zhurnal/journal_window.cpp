/*
 * Builds the teacher's journal window and keeps it in step with the folder being read: a folder
 * banner, the filter bar, a sortable table, the list of unreadable files, the summary and the
 * detail pane, plus the menu and toolbar actions. Opening any folder goes through start(), which
 * clears every view and hands the absolute path to JournalSource. Each batch the source emits then
 * comes through received(), which updates RecordModel and the unread list and calls refresh(). The
 * table, summary, CSV, print and PDF all read RecordFilter rows_, which sits over model_, so the
 * filter decides what is shown and taken out. refresh() is the one place that redraws labels,
 * counts, title and banner.
 */
#include "zhurnal/journal_window.h"

#include "journal/folder_setting.h"
#include "journal/pupil.h"
#include "zhurnal/class_lists_dialog.h"
#include "zhurnal/filter_bar.h"
#include "zhurnal/look.h"
#include "zhurnal/record_detail.h"
#include "zhurnal/report.h"
#include "zhurnal/room_view.h"
#include "zhurnal/summary_view.h"
#include "zhurnal/teacher_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QMenuBar>
#include <QPrinter>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QSplitter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QTextDocument>
#include <QTime>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <vector>

namespace zhurnal {
namespace {

// The teacher's own choice, kept between runs in the teacher's settings (not the machine's).
QSettings teacherSettings() { return QSettings(QStringLiteral("SewingClassroom"), QStringLiteral("zhurnal")); }
// Written by openFolder for every folder the teacher opens, and read back by openAtStart.
const QString kLastFolderKey = QStringLiteral("lastFolder");

// Paths are shown with the platform's separators, so C:/j appears as C:\j on Windows; used in
// labels, the title, error messages and the printed report.
QString shownPath(const QString& folder) { return QDir::toNativeSeparators(folder); }

// Readable and Unknown both map to Readable, so no warning banner appears before the first look at
// the folder has finished.
FolderFound found(FolderState state) {
    switch (state) {
    case FolderState::Missing: return FolderFound::Missing;
    case FolderState::NotAFolder: return FolderFound::NotAFolder;
    case FolderState::NotReadable: return FolderFound::NotReadable;
    case FolderState::Readable:
    case FolderState::Unknown: break;  // read, or not looked at yet: nothing to say
    }
    return FolderFound::Readable;
}

} // namespace

// The filter is given the model before anything else because the table is built on rows_;
// buildActions runs early because the menus and toolbar it fills belong to the window.
JournalWindow::JournalWindow(TeacherDialogs& dialogs, JournalSource::Options options, QWidget* parent)
    : QMainWindow(parent), dialogs_(dialogs), source_(options) {
    setObjectName(QStringLiteral("journalWindow"));
    rows_.setRecords(&model_);
    buildActions();

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);

    folderPath_ = plainLabel(central, {}, QStringLiteral("folderPath"));
    folderPath_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    folderPath_->setWordWrap(true);
    column->addWidget(folderPath_);
    folderOrigin_ = plainLabel(central, {}, QStringLiteral("folderOrigin"));
    folderOrigin_->setWordWrap(true);
    column->addWidget(folderOrigin_);
    folderState_ = plainLabel(central, {}, QStringLiteral("folderState"));
    folderState_->setWordWrap(true);
    folderState_->setFrameShape(QFrame::StyledPanel);
    folderState_->setMargin(8);
    // autoFillBackground is needed for the palette's Window colour to be painted; the banner's own
    // palette gives a pale yellow panel with black text whatever the desktop style.
    folderState_->setAutoFillBackground(true);
    {
        QPalette palette = folderState_->palette();
        palette.setColor(QPalette::Window, QColor(255, 244, 206));
        palette.setColor(QPalette::WindowText, Qt::black);
        folderState_->setPalette(palette);
    }
    // Stays hidden until showFolderState finds text for it.
    folderState_->hide();
    column->addWidget(folderState_);

    filters_ = new FilterBar(central);
    column->addWidget(filters_);
    // Every change in the filter bar rebuilds the Filter and redraws.
    connect(filters_, &FilterBar::changed, this, &JournalWindow::applyFilter);

    // On the left the table, the files that could not be read and the summary of the rows shown;
    // on the right the record selected.
    auto* sides = new QSplitter(Qt::Horizontal, central);
    auto* left = new QSplitter(Qt::Vertical, sides);
    table_ = new QTableView(left);
    table_->setObjectName(QStringLiteral("records"));
    table_->setModel(&rows_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setAlternatingRowColors(true);
    table_->setWordWrap(false);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Every row is one text line plus 8 pixels, so rows never need measuring one by one in a large
    // table.
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);
    table_->setSortingEnabled(true);
    table_->sortByColumn(When, Qt::DescendingOrder);
    {
        const QFontMetrics metrics(table_->font());
        // Each column starts as wide as a sample of its widest expected content plus 24 pixels of
        // padding and room for the sort arrow.
        const auto width = [&](const QString& sample) { return metrics.horizontalAdvance(sample) + 24; };
        QHeaderView* header = table_->horizontalHeader();
        header->setSectionResizeMode(QHeaderView::Interactive);
        header->setStretchLastSection(true);
        header->setSortIndicatorShown(true);
        table_->setColumnWidth(When, width(QStringLiteral("00.00.0000 00:00")));
        table_->setColumnWidth(Class, width(QStringLiteral("Класс ")));
        table_->setColumnWidth(Pupil, width(QStringLiteral("Петров-Водкин Александр")));
        table_->setColumnWidth(Level, width(QStringLiteral("Уровень ")));
        table_->setColumnWidth(Right, width(QStringLiteral("Верно 0")));
        table_->setColumnWidth(Mark, width(QStringLiteral("Оценка ")));
        table_->setColumnWidth(Duration, width(QStringLiteral("00 мин 00 с")));
    }
    // refresh also calls showSelected, because a row that is filtered out or removed can leave the
    // selection without this signal firing.
    connect(table_->selectionModel(), &QItemSelectionModel::selectionChanged, this, &JournalWindow::showSelected);

    unreadBox_ = new QWidget(left);
    unreadBox_->setObjectName(QStringLiteral("unreadBox"));
    auto* unreadColumn = new QVBoxLayout(unreadBox_);
    unreadColumn->setContentsMargins(0, 0, 0, 0);
    unreadTitle_ = plainLabel(unreadBox_, {}, QStringLiteral("unreadTitle"));
    unreadTitle_->setWordWrap(true);
    unreadColumn->addWidget(unreadTitle_);
    unread_ = new QTreeWidget(unreadBox_);
    unread_->setObjectName(QStringLiteral("unreadFiles"));
    unread_->setRootIsDecorated(false);
    unread_->setHeaderLabels({QStringLiteral("Файл"), QStringLiteral("Почему пропущен")});
    unread_->setSortingEnabled(true);
    unread_->sortByColumn(0, Qt::AscendingOrder);
    unread_->header()->setSectionResizeMode(0, QHeaderView::Interactive);
    // The file-name column starts wide enough for 44 digits.
    unread_->setColumnWidth(0, unread_->fontMetrics().horizontalAdvance(QString(44, u'0')));
    unreadColumn->addWidget(unread_);
    unreadBox_->hide();
    summary_ = new SummaryView(left);
    left->addWidget(table_);
    left->addWidget(unreadBox_);
    left->addWidget(summary_);
    // The table takes all spare height, and dragging the splitter cannot collapse it.
    left->setStretchFactor(0, 1);
    left->setCollapsible(0, false);

    auto* detailScroll = new QScrollArea(sides);
    detailScroll->setWidgetResizable(true);
    detail_ = new RecordDetail(detailScroll);
    detailScroll->setWidget(detail_);
    sides->addWidget(left);
    sides->addWidget(detailScroll);
    sides->setStretchFactor(0, 1);
    sides->setCollapsible(0, false);
    column->addWidget(sides, 1);
    setCentralWidget(central);

    shownCount_ = plainLabel(this, {}, QStringLiteral("shownCount"));
    scanState_ = plainLabel(this, {}, QStringLiteral("scanState"));
    statusBar()->addWidget(shownCount_, 1);
    statusBar()->addPermanentWidget(scanState_);

    // batchArrived passes the ScanBatch by reference, which lets received move the entries out of
    // it instead of copying them.
    connect(&source_, &JournalSource::batchArrived, this, &JournalWindow::received);
    // When a look at the folder ends, the "N of M" counter is replaced by the time of the update,
    // for example "Обновлено в 14:05:09".
    connect(&source_, &JournalSource::scanFinished, this, [this] {
        progress_ = QStringLiteral("Обновлено в %1").arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
        refresh();
    });
    // The filter bar's class choices follow the classes present in the unfiltered model.
    connect(&model_, &RecordModel::classesChanged, this, [this] { filters_->setClasses(model_.classes()); });

    // Without a primary screen a 1280x800 area is assumed. The window is at most 1280x800 and at
    // most 90% of the area: on a 1366x728 area that gives min(1280, 1229) by min(800, 655), that
    // is 1229x655.
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1280, 800);
    resize(std::min(1280, screen.width() * 9 / 10), std::min(800, screen.height() * 9 / 10));
    table_->setFocus();
    // Fills the labels for the no-folder state before any folder has been opened.
    refresh();
}

JournalWindow::~JournalWindow() = default;

// ---- Actions and filters ------------------------------------------------------------------------

void JournalWindow::buildActions() {
    // Each action is owned by the window and gets an object name, so it can be found by name.
    const auto action = [this](const char* name, const QString& text, QStyle::StandardPixmap icon) {
        auto* a = new QAction(style()->standardIcon(icon), text, this);
        a->setObjectName(QLatin1String(name));
        return a;
    };
    openMachine_ = action("openMachineFolder", QStringLiteral("Папка журнала этого компьютера"), QStyle::SP_DirHomeIcon);
    openOther_ = action("openFolder", QStringLiteral("Открыть папку…"), QStyle::SP_DirOpenIcon);
    openOther_->setShortcut(QKeySequence::Open);
    exportCsv_ = action("exportCsv", QStringLiteral("Сохранить для Excel (CSV)…"), QStyle::SP_DialogSaveButton);
    exportCsv_->setShortcut(QKeySequence::Save);
    exportCellsCsv_ = action("exportCellsCsv", QStringLiteral("Сохранить ответы по клеткам (CSV)…"),
                             QStyle::SP_DialogSaveButton);
    print_ = action("print", QStringLiteral("Печать…"), QStyle::SP_FileIcon);
    print_->setShortcut(QKeySequence::Print);
    exportPdf_ = action("exportPdf", QStringLiteral("Сохранить в PDF…"), QStyle::SP_FileDialogDetailedView);
    refresh_ = action("refresh", QStringLiteral("Обновить"), QStyle::SP_BrowserReload);
    refresh_->setShortcut(QKeySequence::Refresh);
    auto* quit = new QAction(QStringLiteral("Выход"), this);
    quit->setObjectName(QStringLiteral("quit"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    connect(openMachine_, &QAction::triggered, this, &JournalWindow::openMachineFolder);
    connect(openOther_, &QAction::triggered, this, [this] {
        // The dialog starts in the open folder, or in the home folder when none is open;
        // cancelling gives an empty name, and then nothing is opened.
        const QString chosen = dialogs_.chooseFolder(this, folder().isEmpty() ? QDir::homePath() : folder());
        if (!chosen.isEmpty()) openFolder(chosen);
    });
    connect(exportCsv_, &QAction::triggered, this, &JournalWindow::exportCsv);
    connect(exportCellsCsv_, &QAction::triggered, this, &JournalWindow::exportCellsCsv);
    connect(print_, &QAction::triggered, this, &JournalWindow::print);
    connect(exportPdf_, &QAction::triggered, this, &JournalWindow::exportPdf);
    // Goes straight to the source; a refresh asked for during a look already under way is done
    // once that look ends.
    connect(refresh_, &QAction::triggered, &source_, &JournalSource::rescan);
    connect(quit, &QAction::triggered, this, &QWidget::close);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&Файл"));
    file->addAction(openMachine_);
    file->addAction(openOther_);
    file->addSeparator();
    file->addAction(exportCsv_);
    file->addAction(exportCellsCsv_);
    file->addAction(print_);
    file->addAction(exportPdf_);
    file->addSeparator();
    file->addAction(quit);
    QMenu* view = menuBar()->addMenu(QStringLiteral("&Вид"));
    view->addAction(refresh_);

    // The class lists kept beside the journal, and a class's list against its records.
    auto* room = action("roomView", QStringLiteral("Класс на уроке…"), QStyle::SP_FileDialogListView);
    auto* lists = new QAction(QStringLiteral("Списки классов…"), this);
    lists->setObjectName(QStringLiteral("classLists"));
    connect(room, &QAction::triggered, this, [this] {
        // RoomView gets a callback rather than a list, so each call reads the model as it is then.
        // It walks model_, not the filtered rows_, and takes records whose class, after
        // journal::NormalClass, equals the name passed in.
        RoomView view(dialogs_, folder(), [this](const QString& schoolClass) {
            std::vector<journal::Record> records;
            for (int row = 0; row < model_.rowCount(); ++row) {
                const journal::Record& record = model_.entry(row).record;
                if (QString::fromStdString(journal::NormalClass(record.schoolClass.toStdString())) == schoolClass)
                    records.push_back(record);
            }
            return records;
        }, this);
        view.exec();
    });
    connect(lists, &QAction::triggered, this, [this] {
        // The class lists are stored in the journal folder, so without an open folder the dialog
        // is refused with a message.
        if (folder().isEmpty()) {
            dialogs_.problem(this, QStringLiteral("Сначала откройте папку журнала: списки классов хранятся в ней."));
            return;
        }
        ClassListsDialog dialog(dialogs_, folder(), this);
        dialog.exec();
    });
    QMenu* classes = menuBar()->addMenu(QStringLiteral("&Классы"));
    classes->addAction(room);
    classes->addAction(lists);

    QToolBar* tools = addToolBar(QStringLiteral("Действия"));
    tools->setObjectName(QStringLiteral("toolbar"));
    tools->setMovable(false);
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // Only the common actions go on the toolbar; the per-cell CSV and the class lists are reached
    // only through the menus.
    for (QAction* a : {openMachine_, openOther_, exportCsv_, print_, exportPdf_, refresh_, room}) tools->addAction(a);
}

// Dates become Julian day numbers and the name is folded for matching. A date left unset leaves
// that bound at Filter's default.
void JournalWindow::applyFilter(const FilterChoice& choice) {
    Filter filter;
    filter.schoolClass = std::u16string(view(choice.schoolClass));
    if (choice.from) filter.fromDay = int(choice.from->toJulianDay());
    if (choice.to) filter.toDay = int(choice.to->toJulianDay());
    filter.foldedQuery = foldForSearch(view(choice.name));
    rows_.setFilter(std::move(filter));
    refresh();
}

// ---- The folder -------------------------------------------------------------------------------------

void JournalWindow::openAtStart(const QString& commandLineFolder) {
    // openFolder also stores this folder as the last one. The origin is then overwritten to
    // CommandLine and the window redrawn, so the label names the command line and not the teacher.
    if (!commandLineFolder.isEmpty()) {
        openFolder(commandLineFolder);
        origin_ = FolderOrigin::CommandLine;
        refresh();
        return;
    }
    // Any machine folder setting takes priority over the teacher's last folder.
    if (!journal::folderSetting().isEmpty()) {
        openMachineFolder();
        return;
    }
    const QString last = teacherSettings().value(kLastFolderKey).toString();
    if (!last.isEmpty()) {
        // start is called rather than openFolder, so the stored setting is not written again.
        start(last, FolderOrigin::TeacherLastTime);
        return;
    }
    openMachineFolder();  // says that the journal is off here
}

void JournalWindow::openMachineFolder() {
    const auto machine = journal::folderInForce();
    // An empty value marks the machine's journal as switched off; start then opens no folder, and
    // the banner reads this flag. Any origin other than Policy is shown as the machine setting.
    machineFolderOff_ = machine.value.isEmpty();
    start(machine.value, machine.origin == journal::settings::Origin::Policy ? FolderOrigin::Policy
                                                                             : FolderOrigin::MachineSetting);
}

void JournalWindow::openFolder(const QString& folder) {
    machineFolderOff_ = false;
    // Stored before the folder is even looked at, so a folder that turns out to be missing is
    // still offered next time.
    teacherSettings().setValue(kLastFolderKey, folder);
    start(folder, FolderOrigin::Teacher);
}

void JournalWindow::start(const QString& folder, FolderOrigin origin) {
    // Only a non-empty folder clears the flag, so the flag set by openMachineFolder for an empty
    // folder survives. Everything from the previous folder is cleared before the source starts
    // over, because a new folder's batches bring entries only and never remove the old ones.
    if (!folder.isEmpty()) machineFolderOff_ = false;
    origin_ = folder.isEmpty() ? FolderOrigin::None : origin;
    model_.clear();
    unread_->clear();
    unreadItems_.clear();
    detail_->clear();
    progress_.clear();
    // A folder named relative to where the program started is opened, and shown, in full.
    source_.open(folder.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    refresh();
}

// gone is handled first because it also lists files to be read again, which may come back in added
// or unread in this same batch; handling it after them would drop the fresh copies. Deleting a
// tree item also takes it out of the tree.
void JournalWindow::received(ScanBatch& batch) {
    if (!batch.gone.isEmpty()) {
        model_.remove(batch.gone);
        for (const QString& file : batch.gone)
            if (QTreeWidgetItem* item = unreadItems_.take(file)) delete item;
    }
    model_.add(std::move(batch.added));
    // Leaves the batch with no moved-from entries for any other receiver of the signal.
    batch.added.clear();
    for (const UnreadFile& file : batch.unread) {
        auto* item = new QTreeWidgetItem(unread_, {file.file, file.problem});
        unreadItems_.insert(file.file, item);
    }
    // While reading, the counter shows read of toRead, for example "Чтение записей: 120 из 1000…";
    // the last batch leaves progress_ for scanFinished to replace.
    if (!batch.last) progress_ = QStringLiteral("Чтение записей: %1 из %2…").arg(batch.read).arg(batch.toRead);
    refresh();
}

// An empty text hides the banner, so a readable folder with the journal switched on shows nothing.
void JournalWindow::showFolderState() {
    const QString text =
        qstring(folderStateText(shownPath(folder()).toStdString(), found(source_.state()), machineFolderOff_));
    folderState_->setText(text);
    folderState_->setVisible(!text.isEmpty());
}

// ---- What is shown ----------------------------------------------------------------------------------

Summary JournalWindow::summary() const {
    // One fact per shown row, so the summary follows the filter.
    std::vector<ResultFacts> facts;
    facts.reserve(std::size_t(rows_.rowCount()));
    for (int row = 0; row < rows_.rowCount(); ++row) {
        const Entry& e = rows_.entryAt(row);
        ResultFacts fact{e.record.level, e.record.mark, {}, e.pupilKey};
        // Copies the per-cell right flags up to the smaller of the two sizes, so neither side is
        // indexed past its end.
        for (std::size_t cell = 0; cell < fact.right.size() && cell < e.record.answers.size(); ++cell)
            fact.right[cell] = e.record.answers[cell].right;
        facts.push_back(fact);
    }
    return summarize(facts);
}

void JournalWindow::refresh() {
    // Runs first, because the rows may have changed under the selection.
    showSelected();
    summary_->setSummary(summary());
    const int all = model_.rowCount();
    const int shown = rows_.rowCount();
    shownCount_->setText(qstring(shownCountText(shown, all)));
    // A running scan with no counter yet shows "Чтение папки…"; otherwise progress_ is shown,
    // which is the counter, the time of the last update, or empty.
    scanState_->setText(source_.scanning() && progress_.isEmpty() ? QStringLiteral("Чтение папки…") : progress_);
    folderPath_->setText(folder().isEmpty() ? QStringLiteral("Папка не открыта")
                                            : QStringLiteral("Папка: %1").arg(shownPath(folder())));
    folderOrigin_->setText(qstring(folderOriginText(origin_)));
    folderOrigin_->setVisible(origin_ != FolderOrigin::None);
    const int unread = unread_->topLevelItemCount();
    unreadBox_->setVisible(unread > 0);
    unreadTitle_->setText(QStringLiteral("Не удалось прочитать (%1) — эти файлы пропущены:")
                              .arg(qstring(countText(unread, "файл", "файла", "файлов"))));
    showFolderState();
    // The title counts every record read from the folder, not only the rows the filter shows.
    setWindowTitle(folder().isEmpty()
                       ? QStringLiteral("Журнал теста")
                       : QStringLiteral("Журнал теста — %1 — %2")
                             .arg(qstring(countText(all, "запись", "записи", "записей")), shownPath(folder())));
}

// Also after every change of the rows: a record filtered out or gone from the folder leaves the
// selection without the selection model saying so.
void JournalWindow::showSelected() {
    const QModelIndexList selected = table_->selectionModel()->selectedRows();
    // The table allows one row at most, so this is the case of no selection; the detail pane is
    // cleared only when it is showing something.
    if (selected.size() != 1) {
        if (!detail_->file().isEmpty()) detail_->clear();
        return;
    }
    // The row number is in rows_, the table's own model, which also sorts it.
    const Entry& entry = rows_.entryAt(selected.front().row());
    // Compared by file, so a refresh that keeps the same record selected does not redraw the pane.
    if (entry.file != detail_->file()) detail_->showEntry(entry);
}

// ---- Taken out ----------------------------------------------------------------------------------

QString JournalWindow::suggestedName(const QString& suffix, const QString& title) const {
    // The Documents folder, or home if it has none. The name is the title, then the class chosen
    // in the filter if there is one, then today's date as yyyy-MM-dd and the suffix.
    QString place = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (place.isEmpty()) place = QDir::homePath();
    const QString schoolClass = filters_->choice().schoolClass;
    QString name = title;
    if (!schoolClass.isEmpty()) name += QStringLiteral(" %1").arg(schoolClass);
    name += QStringLiteral(" %1.%2").arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")), suffix);
    return QDir(place).filePath(name);
}

void JournalWindow::exportCsv() {
    const QString path = dialogs_.chooseCsvFile(this, suggestedName(QStringLiteral("csv")));
    // A cancelled dialog returns an empty path, and nothing is written.
    if (path.isEmpty()) return;
    QString error;
    // Writes only the filtered rows; success shows in the status bar for 8 seconds.
    if (!saveCsv(path, csvOf(rows_), &error))
        dialogs_.problem(this, QStringLiteral("Не удалось сохранить файл «%1»: %2").arg(shownPath(path), error));
    else
        statusBar()->showMessage(QStringLiteral("Сохранено: %1").arg(shownPath(path)), 8000);
}

void JournalWindow::exportCellsCsv() {
    // Same flow as exportCsv, but with the answers cell by cell and a title of its own.
    const QString path = dialogs_.chooseCsvFile(this, suggestedName(QStringLiteral("csv"), QStringLiteral("Ответы теста")));
    if (path.isEmpty()) return;
    QString error;
    if (!saveCsv(path, cellsCsvOf(rows_), &error))
        dialogs_.problem(this, QStringLiteral("Не удалось сохранить файл «%1»: %2").arg(shownPath(path), error));
    else
        statusBar()->showMessage(QStringLiteral("Сохранено: %1").arg(shownPath(path)), 8000);
}

void JournalWindow::print() {
    // Built from the shown rows and their summary, with the folder, a description of the filter
    // and the current time for the heading.
    const auto document = reportDocument(rows_, summary(), {shownPath(folder()), describe(filters_->choice()),
                                                            QDateTime::currentDateTime()});
    // The lambda holds the document by reference, so it can be used only while print() is still
    // running.
    dialogs_.printPreview(this, [&document](QPrinter& printer) { printReport(*document, printer); });
}

void JournalWindow::exportPdf() {
    const QString path = dialogs_.choosePdfFile(this, suggestedName(QStringLiteral("pdf")));
    if (path.isEmpty()) return;
    // Builds the same report as print, from the same inputs.
    const auto document = reportDocument(rows_, summary(), {shownPath(folder()), describe(filters_->choice()),
                                                            QDateTime::currentDateTime()});
    QString error;
    if (!savePdf(path, *document, &error))
        dialogs_.problem(this, QStringLiteral("Не удалось сохранить файл «%1»: %2").arg(shownPath(path), error));
    else
        statusBar()->showMessage(QStringLiteral("Сохранено: %1").arg(shownPath(path)), 8000);
}

} // namespace zhurnal
