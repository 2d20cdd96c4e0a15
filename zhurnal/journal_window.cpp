#include "zhurnal/journal_window.h"

#include "journal/folder_setting.h"
#include "zhurnal/look.h"
#include "zhurnal/record_detail.h"
#include "zhurnal/report.h"
#include "zhurnal/summary_view.h"
#include "zhurnal/teacher_dialogs.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QPrinter>
#include <QPushButton>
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
const QString kLastFolderKey = QStringLiteral("lastFolder");

QString shownPath(const QString& folder) { return QDir::toNativeSeparators(folder); }

} // namespace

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
    folderState_ = plainLabel(central, {}, QStringLiteral("folderState"));
    folderState_->setWordWrap(true);
    folderState_->setFrameShape(QFrame::StyledPanel);
    folderState_->setMargin(8);
    folderState_->setAutoFillBackground(true);
    {
        QPalette palette = folderState_->palette();
        palette.setColor(QPalette::Window, QColor(255, 244, 206));
        palette.setColor(QPalette::WindowText, Qt::black);
        folderState_->setPalette(palette);
    }
    folderState_->hide();
    column->addWidget(folderState_);

    auto* filters = new QHBoxLayout;
    buildFilters(central, filters);
    column->addLayout(filters);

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
    table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);
    table_->setSortingEnabled(true);
    table_->sortByColumn(When, Qt::DescendingOrder);
    {
        const QFontMetrics metrics(table_->font());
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
    unread_->setColumnWidth(0, unread_->fontMetrics().horizontalAdvance(QString(44, u'0')));
    unreadColumn->addWidget(unread_);
    unreadBox_->hide();
    summary_ = new SummaryView(left);
    left->addWidget(table_);
    left->addWidget(unreadBox_);
    left->addWidget(summary_);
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

    connect(&source_, &JournalSource::batchArrived, this, &JournalWindow::received);
    connect(&source_, &JournalSource::scanFinished, this, [this] {
        progress_ = QStringLiteral("Обновлено в %1").arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
        refresh();
    });
    connect(&model_, &RecordModel::classesChanged, this, &JournalWindow::rebuildClasses);

    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1280, 800);
    resize(std::min(1280, screen.width() * 9 / 10), std::min(800, screen.height() * 9 / 10));
    table_->setFocus();
    refresh();
}

JournalWindow::~JournalWindow() = default;

// ---- Actions and filters ------------------------------------------------------------------------

void JournalWindow::buildActions() {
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
        const QString chosen = dialogs_.chooseFolder(this, folder().isEmpty() ? QDir::homePath() : folder());
        if (!chosen.isEmpty()) openFolder(chosen);
    });
    connect(exportCsv_, &QAction::triggered, this, &JournalWindow::exportCsv);
    connect(print_, &QAction::triggered, this, &JournalWindow::print);
    connect(exportPdf_, &QAction::triggered, this, &JournalWindow::exportPdf);
    connect(refresh_, &QAction::triggered, &source_, &JournalSource::rescan);
    connect(quit, &QAction::triggered, this, &QWidget::close);

    QMenu* file = menuBar()->addMenu(QStringLiteral("&Файл"));
    file->addAction(openMachine_);
    file->addAction(openOther_);
    file->addSeparator();
    file->addAction(exportCsv_);
    file->addAction(print_);
    file->addAction(exportPdf_);
    file->addSeparator();
    file->addAction(quit);
    QMenu* view = menuBar()->addMenu(QStringLiteral("&Вид"));
    view->addAction(refresh_);

    QToolBar* tools = addToolBar(QStringLiteral("Действия"));
    tools->setObjectName(QStringLiteral("toolbar"));
    tools->setMovable(false);
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    for (QAction* a : {openMachine_, openOther_, exportCsv_, print_, exportPdf_, refresh_}) tools->addAction(a);
}

void JournalWindow::buildFilters(QWidget* parent, QHBoxLayout* row) {
    row->addWidget(plainLabel(parent, QStringLiteral("Класс:")));
    classFilter_ = new QComboBox(parent);
    classFilter_->setObjectName(QStringLiteral("classFilter"));
    classFilter_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    classFilter_->addItem(QStringLiteral("все классы"), QString());
    row->addWidget(classFilter_);
    row->addSpacing(12);

    const QDate today = QDate::currentDate();
    const auto dateFilter = [&](const QString& caption, const char* check, const char* edit, QCheckBox*& box,
                                QDateEdit*& date) {
        box = new QCheckBox(caption, parent);
        box->setObjectName(QLatin1String(check));
        date = new QDateEdit(today, parent);
        date->setObjectName(QLatin1String(edit));
        date->setCalendarPopup(true);
        date->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        // Wide enough for the date in any font the system gives (Qt's own guess falls short in some).
        date->setMinimumWidth(date->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00000")) + 36);
        row->addWidget(box);
        row->addWidget(date);
        connect(box, &QCheckBox::toggled, this, &JournalWindow::applyFilter);
        // A date the teacher sets is a date to filter by.
        connect(date, &QDateEdit::dateChanged, this, [this, box] {
            if (box->isChecked()) applyFilter();
            else box->setChecked(true);
        });
    };
    dateFilter(QStringLiteral("с"), "fromEnabled", "fromDate", fromEnabled_, fromDate_);
    dateFilter(QStringLiteral("по"), "toEnabled", "toDate", toEnabled_, toDate_);
    row->addSpacing(12);

    row->addWidget(plainLabel(parent, QStringLiteral("Ученик:")));
    nameFilter_ = new QLineEdit(parent);
    nameFilter_->setObjectName(QStringLiteral("nameFilter"));
    nameFilter_->setPlaceholderText(QStringLiteral("фамилия или имя"));
    nameFilter_->setClearButtonEnabled(true);
    nameFilter_->setMinimumWidth(nameFilter_->fontMetrics().horizontalAdvance(QString(24, u'м')));
    row->addWidget(nameFilter_, 1);
    auto* find = new QAction(this);
    find->setShortcut(QKeySequence::Find);
    connect(find, &QAction::triggered, nameFilter_, [this] {
        nameFilter_->setFocus();
        nameFilter_->selectAll();
    });
    addAction(find);

    auto* reset = new QPushButton(QStringLiteral("Показать все"), parent);
    reset->setObjectName(QStringLiteral("resetFilter"));
    row->addWidget(reset);

    connect(classFilter_, &QComboBox::currentIndexChanged, this, &JournalWindow::applyFilter);
    connect(nameFilter_, &QLineEdit::textChanged, this, &JournalWindow::applyFilter);
    connect(reset, &QPushButton::clicked, this, &JournalWindow::resetFilter);
}

void JournalWindow::rebuildClasses() {
    const QString current = classFilter_->currentData().toString();
    const QSignalBlocker block(classFilter_);
    classFilter_->clear();
    classFilter_->addItem(QStringLiteral("все классы"), QString());
    QStringList classes = model_.classes();
    // The class chosen stays while a folder is still being read, even before its records arrive.
    if (!current.isEmpty() && !classes.contains(current)) classes.append(current);
    for (const QString& schoolClass : classes) classFilter_->addItem(schoolClass, schoolClass);
    classFilter_->setCurrentIndex(std::max(0, classFilter_->findData(current)));
}

void JournalWindow::applyFilter() {
    Filter filter;
    const QString schoolClass = classFilter_->currentData().toString();
    filter.schoolClass = std::u16string(view(schoolClass));
    if (fromEnabled_->isChecked()) filter.fromDay = int(fromDate_->date().toJulianDay());
    if (toEnabled_->isChecked()) filter.toDay = int(toDate_->date().toJulianDay());
    filter.foldedQuery = foldForSearch(view(nameFilter_->text()));
    rows_.setFilter(std::move(filter));
    refresh();
}

void JournalWindow::resetFilter() {
    {
        const QSignalBlocker blockClass(classFilter_);
        const QSignalBlocker blockFrom(fromEnabled_);
        const QSignalBlocker blockTo(toEnabled_);
        const QSignalBlocker blockName(nameFilter_);
        classFilter_->setCurrentIndex(0);
        fromEnabled_->setChecked(false);
        toEnabled_->setChecked(false);
        nameFilter_->clear();
    }
    applyFilter();
}

QString JournalWindow::filterDescription() const {
    QStringList parts;
    const QString schoolClass = classFilter_->currentData().toString();
    parts << (schoolClass.isEmpty() ? QStringLiteral("все классы") : QStringLiteral("класс %1").arg(schoolClass));
    const auto date = [](const QDateEdit* edit) { return edit->date().toString(QStringLiteral("dd.MM.yyyy")); };
    if (fromEnabled_->isChecked() && toEnabled_->isChecked())
        parts << QStringLiteral("с %1 по %2").arg(date(fromDate_), date(toDate_));
    else if (fromEnabled_->isChecked())
        parts << QStringLiteral("с %1").arg(date(fromDate_));
    else if (toEnabled_->isChecked())
        parts << QStringLiteral("по %1").arg(date(toDate_));
    else
        parts << QStringLiteral("все даты");
    if (!nameFilter_->text().trimmed().isEmpty())
        parts << QStringLiteral("ученик «%1»").arg(nameFilter_->text().trimmed());
    return parts.join(QStringLiteral("; "));
}

// ---- The folder -------------------------------------------------------------------------------------

void JournalWindow::openAtStart(const QString& commandLineFolder) {
    if (!commandLineFolder.isEmpty()) {
        openFolder(commandLineFolder);
        return;
    }
    if (!journal::folderSetting().isEmpty()) {
        openMachineFolder();
        return;
    }
    const QString last = teacherSettings().value(kLastFolderKey).toString();
    if (!last.isEmpty()) {
        start(last);
        return;
    }
    openMachineFolder();  // says that the journal is off here
}

void JournalWindow::openMachineFolder() {
    const QString machine = journal::folderSetting();
    machineFolderOff_ = machine.isEmpty();
    start(machine);
}

void JournalWindow::openFolder(const QString& folder) {
    machineFolderOff_ = false;
    teacherSettings().setValue(kLastFolderKey, folder);
    start(folder);
}

void JournalWindow::start(const QString& folder) {
    if (!folder.isEmpty()) machineFolderOff_ = false;
    model_.clear();
    unread_->clear();
    unreadItems_.clear();
    detail_->clear();
    progress_.clear();
    // A folder named relative to where the program started is opened, and shown, in full.
    source_.open(folder.isEmpty() ? QString() : QDir::cleanPath(QFileInfo(folder).absoluteFilePath()));
    refresh();
}

void JournalWindow::received(ScanBatch& batch) {
    if (!batch.gone.isEmpty()) {
        model_.remove(batch.gone);
        for (const QString& file : batch.gone)
            if (QTreeWidgetItem* item = unreadItems_.take(file)) delete item;
    }
    model_.add(std::move(batch.added));
    batch.added.clear();
    for (const UnreadFile& file : batch.unread) {
        auto* item = new QTreeWidgetItem(unread_, {file.file, file.problem});
        unreadItems_.insert(file.file, item);
    }
    if (!batch.last) progress_ = QStringLiteral("Чтение записей: %1 из %2…").arg(batch.read).arg(batch.toRead);
    refresh();
}

void JournalWindow::showFolderState() {
    const QString path = shownPath(folder());
    QString text;
    if (folder().isEmpty()) {
        text = machineFolderOff_
                   ? QStringLiteral("Журнал на этом компьютере выключен: в настройках компьютера не указана папка "
                                    "журнала. Чтобы посмотреть записи, откройте папку с ними: «Файл» → «Открыть папку…».")
                   : QStringLiteral("Папка не выбрана. Откройте папку с записями: «Файл» → «Открыть папку…».");
    } else {
        switch (source_.state()) {
        case FolderState::Missing:
            text = QStringLiteral("Папка «%1» недоступна: её нет, или сетевая папка сейчас не подключена. Программа "
                                  "проверяет её снова каждые несколько секунд.")
                       .arg(path);
            break;
        case FolderState::NotAFolder:
            text = QStringLiteral("«%1» — это не папка. Откройте папку с записями журнала.").arg(path);
            break;
        case FolderState::NotReadable:
            text = QStringLiteral("Нет права просматривать папку «%1». Попросите администратора дать вашей учётной "
                                  "записи право чтения этой папки.")
                       .arg(path);
            break;
        default:
            break;
        }
    }
    folderState_->setText(text);
    folderState_->setVisible(!text.isEmpty());
}

// ---- What is shown ----------------------------------------------------------------------------------

Summary JournalWindow::summary() const {
    std::vector<ResultFacts> facts;
    facts.reserve(std::size_t(rows_.rowCount()));
    for (int row = 0; row < rows_.rowCount(); ++row) {
        const Entry& e = rows_.entryAt(row);
        ResultFacts fact{e.record.level, e.record.mark, {}, e.pupilKey};
        for (std::size_t cell = 0; cell < fact.right.size() && cell < e.record.answers.size(); ++cell)
            fact.right[cell] = e.record.answers[cell].right;
        facts.push_back(fact);
    }
    return summarize(facts);
}

void JournalWindow::refresh() {
    showSelected();
    summary_->setSummary(summary());
    const int all = model_.rowCount();
    const int shown = rows_.rowCount();
    shownCount_->setText(shown == all ? QStringLiteral("Показано: %1").arg(countOf(all, "запись", "записи", "записей"))
                                      : QStringLiteral("Показано %1 из %2")
                                            .arg(shown)
                                            .arg(countOf(all, "записи", "записей", "записей")));
    scanState_->setText(source_.scanning() && progress_.isEmpty() ? QStringLiteral("Чтение папки…") : progress_);
    folderPath_->setText(folder().isEmpty() ? QStringLiteral("Папка не открыта")
                                            : QStringLiteral("Папка: %1").arg(shownPath(folder())));
    const int unread = unread_->topLevelItemCount();
    unreadBox_->setVisible(unread > 0);
    unreadTitle_->setText(QStringLiteral("Не удалось прочитать (%1) — эти файлы пропущены:")
                              .arg(countOf(unread, "файл", "файла", "файлов")));
    showFolderState();
    setWindowTitle(folder().isEmpty() ? QStringLiteral("Журнал теста")
                                      : QStringLiteral("Журнал теста — %1 — %2")
                                            .arg(countOf(all, "запись", "записи", "записей"), shownPath(folder())));
}

// Also after every change of the rows: a record filtered out or gone from the folder leaves the
// selection without the selection model saying so.
void JournalWindow::showSelected() {
    const QModelIndexList selected = table_->selectionModel()->selectedRows();
    if (selected.size() != 1) {
        if (!detail_->file().isEmpty()) detail_->clear();
        return;
    }
    const Entry& entry = rows_.entryAt(selected.front().row());
    if (entry.file != detail_->file()) detail_->showEntry(entry);
}

// ---- Taken out ----------------------------------------------------------------------------------

QString JournalWindow::suggestedName(const QString& suffix) const {
    QString place = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (place.isEmpty()) place = QDir::homePath();
    const QString schoolClass = classFilter_->currentData().toString();
    QString name = QStringLiteral("Журнал теста");
    if (!schoolClass.isEmpty()) name += QStringLiteral(" %1").arg(schoolClass);
    name += QStringLiteral(" %1.%2").arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")), suffix);
    return QDir(place).filePath(name);
}

void JournalWindow::exportCsv() {
    const QString path = dialogs_.chooseCsvFile(this, suggestedName(QStringLiteral("csv")));
    if (path.isEmpty()) return;
    QString error;
    if (!saveCsv(path, rows_, &error))
        dialogs_.problem(this, QStringLiteral("Не удалось сохранить файл «%1»: %2").arg(shownPath(path), error));
    else
        statusBar()->showMessage(QStringLiteral("Сохранено: %1").arg(shownPath(path)), 8000);
}

void JournalWindow::print() {
    const auto document = reportDocument(rows_, summary(), {shownPath(folder()), filterDescription(),
                                                            QDateTime::currentDateTime()});
    dialogs_.printPreview(this, [&document](QPrinter& printer) { printReport(*document, printer); });
}

void JournalWindow::exportPdf() {
    const QString path = dialogs_.choosePdfFile(this, suggestedName(QStringLiteral("pdf")));
    if (path.isEmpty()) return;
    const auto document = reportDocument(rows_, summary(), {shownPath(folder()), filterDescription(),
                                                            QDateTime::currentDateTime()});
    QString error;
    if (!savePdf(path, *document, &error))
        dialogs_.problem(this, QStringLiteral("Не удалось сохранить файл «%1»: %2").arg(shownPath(path), error));
    else
        statusBar()->showMessage(QStringLiteral("Сохранено: %1").arg(shownPath(path)), 8000);
}

} // namespace zhurnal
