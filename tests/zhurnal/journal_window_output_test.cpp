// The journal program's window: a record in detail, CSV, print and PDF, records arriving while it is
// open, files it cannot read, and the machine's journal folder (journal_window_test.h).
#include "journal_window_test.h"

#include <QScopeGuard>

using namespace journal_window_test;
using zhurnal::JournalWindow;

// ---- One record -------------------------------------------------------------------------------------

void JournalWindowTest::detailLaysTheAnswersOutAsTheLevelForm() {
    auto window = openOn(classFolder_);
    auto* table = named<QTableView>(window.get(), "records");
    auto* detail = named<zhurnal::RecordDetail>(window.get(), "recordDetail");
    auto* name = named<QLineEdit>(window.get(), "nameFilter");
    QVERIFY(named<QLabel>(window.get(), "detailPlaceholder")->isVisible());

    // Level 1: check boxes in a row, then the fields of question 2 with their measurements beside.
    QTest::mouseClick(name, Qt::LeftButton);
    typing::typeText(name, QStringLiteral("ёжикова"));
    QCOMPARE(table->model()->rowCount(), 1);
    clickRow(table, 0);
    QCOMPARE(detail->file(), yozhikova_);
    QCOMPARE(named<QLabel>(detail, "detailPupil")->text(), QStringLiteral("Ёжикова Алёна, 6А"));
    QCOMPARE(named<QLabel>(detail, "detailResult")->text(), QStringLiteral("Уровень 1 · верно 6 из 8 · оценка 4"));
    QCOMPARE(named<QLabel>(detail, "detailTime")->text(), QStringLiteral("30.11.2026, с 09:20:00 до 09:29:39 (9 мин 39 с)"));
    struct Shown {
        const char* cell;
        const char* value;
        bool right;
        const char* hint;  // under a wrong cell
    };
    const Shown level1[] = {{"O111", "0", true, nullptr},  {"O112", "1", true, nullptr},
                            {"O113", "1", true, nullptr},  {"O114", "1", false, "нужно: не отмечать"},
                            {"O121", "3", true, nullptr},  {"O122", "2", true, nullptr},
                            {"O123", "", true, nullptr},   {"O124", "2", false, "нужно: 1"}};
    QRect previous;
    for (const Shown& s : level1) {
        auto* cell = named<zhurnal::AnswerCell>(detail, s.cell);
        QCOMPARE(cell->value(), QString::fromUtf8(s.value));
        QCOMPARE(cell->isRight(), s.right);
        QCOMPARE(cell->verdict(), s.right ? QStringLiteral("верно") : QStringLiteral("неверно"));
        QCOMPARE(cell->isCheckBox(), s.cell[2] == '1');
        auto* hint = detail->findChild<QLabel*>(QStringLiteral("%1_hint").arg(QLatin1String(s.cell)));
        QCOMPARE(hint != nullptr, s.hint != nullptr);
        if (hint) QCOMPARE(hint->text(), QString::fromUtf8(s.hint));
        // Left to right within a question; question 2's row below question 1's.
        const QRect at(cell->mapTo(detail, QPoint()), cell->size());
        if (s.cell[3] != '1') QVERIFY2(at.left() > previous.right() && at.top() == previous.top(), s.cell);
        else if (!previous.isNull()) QVERIFY2(at.top() > previous.bottom(), s.cell);
        previous = at;
    }
    // Each field of question 2 has its measurement just to its right, as on the form.
    for (const auto& [cell, measurement] : {std::pair{"O121", "Ст"}, {"O122", "Ди"}, {"O123", "Дтс"}, {"O124", "Сб"}}) {
        auto* field = named<QWidget>(detail, cell);
        const QPoint right = field->mapTo(detail, QPoint(field->width() + 4, field->height() / 2));
        bool found = false;
        for (QLabel* label : detail->findChildren<QLabel*>())
            found |= label->text() == QString::fromUtf8(measurement) && label->isVisible() &&
                     QRect(label->mapTo(detail, QPoint()), label->size()).adjusted(-6, 0, 0, 0).contains(right);
        QVERIFY2(found, cell);
    }
    QVERIFY(named<QWidget>(detail, "question2")->findChildren<QLabel*>().size() > 3);  // the purposes 1 to 3

    // Level 2: the words of question 1 as typed; what any of them had to be said once.
    name->clear();
    QTest::mouseClick(name, Qt::LeftButton);
    typing::typeText(name, QStringLiteral("щукин"));
    clickRow(table, 0);
    QCOMPARE(detail->file(), shchukin_);
    const Shown level2[] = {{"O211", "ст", true, nullptr}, {"O212", "дб", false, nullptr},
                            {"O213", "", false, nullptr},  {"O214", "сб", true, nullptr},
                            {"O221", "3", true, nullptr},  {"O222", "2", true, nullptr},
                            {"O223", "1", false, "нужно: 4"}, {"O224", "1", true, nullptr}};
    for (const Shown& s : level2) {
        auto* cell = named<zhurnal::AnswerCell>(detail, s.cell);
        QCOMPARE(cell->value(), QString::fromUtf8(s.value));
        QCOMPARE(cell->isRight(), s.right);
        auto* hint = detail->findChild<QLabel*>(QStringLiteral("%1_hint").arg(QLatin1String(s.cell)));
        QCOMPARE(hint != nullptr, s.hint != nullptr);
    }
    QCOMPARE(named<QLabel>(detail, "question1_hint")->text(), QStringLiteral("нужно в каждой клетке: ди, дтс, сб или ст"));
    QCOMPARE(named<QLabel>(detail, "detailResult")->text(), QStringLiteral("Уровень 2 · верно 5 из 8 · оценка 3"));
    // What a record holds is shown as text, never read as markup.
    auto* computer = named<QLabel>(detail, "detailComputer");
    QCOMPARE(computer->textFormat(), Qt::PlainText);
    QCOMPARE(computer->text(), QStringLiteral("Компьютер: <b>kab-3</b>, учётная запись: =2+3"));
    for (QLabel* label : window->findChildren<QLabel*>())
        QVERIFY2(label->textFormat() == Qt::PlainText, qPrintable(label->objectName() + u' ' + label->text()));
    saveShot(window.get(), QStringLiteral("zhurnal-detail-level2"));

    // The filter hides the record: nothing is selected, nothing shown.
    name->clear();
    QTest::mouseClick(name, Qt::LeftButton);
    typing::typeText(name, QStringLiteral("никого нет"));
    QVERIFY(detail->file().isEmpty());
}

// ---- CSV, print, PDF --------------------------------------------------------------------------------

void JournalWindowTest::csvReadsBackCellByCell() {
    QFETCH(QString, folder);
    const auto records = recordsIn(folder);
    auto window = openOn(folder);
    auto* table = named<QTableView>(window.get(), "records");
    clickHeader(table, zhurnal::Pupil);
    dialogs_.csv = root_.filePath(QStringLiteral("journal.csv"));
    QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(dialogs_.problems.isEmpty());
    QVERIFY(dialogs_.suggestedCsv.endsWith(QStringLiteral(".csv")));

    QFile file(dialogs_.csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(bytes.count("\r\n"), qsizetype(records.size() + 1));
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));  // no line ends in LF alone

    // Python's own CSV reader, as a spreadsheet reads it: ";" between fields, quoting by doubling.
    int status = -1;
    const QString json = run(QStringLiteral("/usr/bin/python3"),
                             {QStringLiteral("-c"),
                              QStringLiteral("import csv, json, sys\n"
                                             "with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
                                             "    print(json.dumps(list(csv.reader(f, delimiter=';'))))\n"),
                              dialogs_.csv},
                             &status);
    QCOMPARE(status, 0);
    const QJsonArray rows = QJsonDocument::fromJson(json.toUtf8()).array();
    QCOMPARE(rows.size(), qsizetype(records.size() + 1));
    QCOMPARE(rows.at(0).toVariant().toStringList(),
             QStringList({"Дата", "Время", "Класс", "Фамилия", "Имя", "Уровень", "Верных ответов", "Оценка", "Затрачено",
                          "Компьютер", "Учётная запись"}));
    // In the table's order, each line the record of its row, field by field.
    std::map<QString, const journal::Record*> byRow;
    for (const auto& [name, r] : records) byRow[rowOf(r).join(u'|')] = &r;
    const auto guarded = [](const QString& text) {
        return !text.isEmpty() && QStringLiteral("=+-@\t\r").contains(text.front()) ? u'\'' + text : text;
    };
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        const journal::Record* r = byRow.at(rowTexts(table, row).join(u'|'));
        const QStringList expected = {localText(r->finished, "dd.MM.yyyy"),
                                      localText(r->finished, "HH:mm"),
                                      r->schoolClass,
                                      r->surname,
                                      r->name,
                                      QString::number(r->level),
                                      QString::number(r->right),
                                      QString::number(r->mark),
                                      QString::fromStdString(zhurnal::durationText(r->started.secsTo(r->finished))),
                                      guarded(r->computer),
                                      guarded(r->account)};
        QCOMPARE(rows.at(row + 1).toVariant().toStringList(), expected);
    }
    if (folder == classFolder_) QVERIFY(json.contains(QStringLiteral("\"'=2+3\"")));  // the account, kept as text
}

void JournalWindowTest::printAndPdfHoldTheRowsShownAndTheSummary() {
    auto window = openOn(classFolder_);
    chooseClass(named<QComboBox>(window.get(), "classFilter"), QStringLiteral("7Б"));
    QCOMPARE(named<QTableView>(window.get(), "records")->model()->rowCount(), 50);

    // Saved as PDF from the tool bar, and printed (the preview's printer, here Qt's PDF printer).
    dialogs_.pdf = root_.filePath(QStringLiteral("journal.pdf"));
    dialogs_.printed = root_.filePath(QStringLiteral("printed.pdf"));
    auto* toolbar = named<QToolBar>(window.get(), "toolbar");
    QTest::mouseClick(toolbar->widgetForAction(named<QAction>(window.get(), "exportPdf")), Qt::LeftButton);
    QTest::keyClick(window.get(), Qt::Key_P, Qt::ControlModifier);
    QVERIFY(dialogs_.problems.isEmpty());

    // The pages as pictures: poppler draws them (and they are kept to be looked at).
    const QString pictures = shotsFolder().isEmpty() ? root_.filePath(QStringLiteral("pages")) : shotsFolder();
    QDir().mkpath(pictures);
    for (const auto& [pdf, name] : {std::pair{dialogs_.pdf, "zhurnal-pdf"}, {dialogs_.printed, "zhurnal-printed"}}) {
        int status = -1;
        run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("70"), QStringLiteral("-png"), pdf,
                                         QDir(pictures).filePath(QLatin1String(name))},
            &status);
        QCOMPARE(status, 0);
        QImage first(QDir(pictures).filePath(QStringLiteral("%1-1.png").arg(QLatin1String(name))));
        QVERIFY(!first.isNull());
        QCOMPARE(first.size(), QSize(579, 819));  // A4 at 70 dpi
    }

    for (const QString& pdf : {dialogs_.pdf, dialogs_.printed}) {
        int status = -1;
        const QString info = run(QStringLiteral("pdfinfo"), {pdf}, &status);
        QCOMPARE(status, 0);
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 84[12](\\.\\d+)? pts \\(A4\\)"))),
                 qPrintable(info));
        const int pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info).captured(1).toInt();
        QVERIFY2(pages >= 2, qPrintable(info));  // fifty rows and the summary do not fit one page
        const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")}, &status);
        QCOMPARE(status, 0);
        for (const QString& expected :
             {QStringLiteral("Журнал теста по конструированию юбок"), QStringLiteral("Отбор: класс 7Б; все даты"),
              QStringLiteral("50 записей, 25 учеников"), QStringLiteral("Дата и время"), QStringLiteral("Иванова Мария"),
              QStringLiteral("Ёлкина Алёна"), QStringLiteral("Итоги"),
              QStringLiteral("Уровень 1 (25 записей): сколько ошиблись в каждой клетке"),
              QStringLiteral("Уровень 2 (25 записей): сколько ошиблись в каждой клетке"), QStringLiteral("клетка 4:")})
            QVERIFY2(text.contains(expected), qPrintable(expected));
        // Only the rows shown: a pupil of 6А is not in it.
        QVERIFY(!text.contains(QStringLiteral("Ёжикова")));
    }
}

// ---- A lesson under way -------------------------------------------------------------------------------

void JournalWindowTest::recordArrivingWhileOpenAppearsKeepingSelectionAndSort() {
    const QString folder = root_.filePath(QStringLiteral("lesson"));
    QDir().mkpath(folder);
    std::vector<journal::Record> lesson = class_records::recordsOf({{QStringLiteral("8Г"), QDate(2027, 2, 3), QTime(10, 0), 1, 26}});
    const journal::Record late = lesson.back();
    lesson.pop_back();
    class_records::write(folder, lesson);
    // Fifty seconds between looks: what arrives is seen through the system's notification.
    auto window = openOn(folder, {true, 50000});
    auto* table = named<QTableView>(window.get(), "records");
    QCOMPARE(table->model()->rowCount(), 25);
    clickHeader(table, zhurnal::Pupil);
    clickRow(table, 3);
    const QString selected = named<zhurnal::RecordDetail>(window.get(), "recordDetail")->file();
    QVERIFY(!selected.isEmpty());
    const QString selectedPupil = rowTexts(table, 3).at(zhurnal::Pupil);

    // A temporary file, as kontrol writes each record through one, is never read.
    QFile temporary(QDir(folder).filePath(QStringLiteral("20270203-101500-class-pc-26-0000000000000001.json.Xa91Qz")));
    QVERIFY(temporary.open(QIODevice::WriteOnly));
    temporary.write("{\"format\": \"sewing-cla");
    temporary.close();
    class_records::writeOne(folder, late, 77);
    QTRY_COMPARE_WITH_TIMEOUT(table->model()->rowCount(), 26, 10000);
    QVERIFY(named<QWidget>(window.get(), "unreadBox")->isHidden());

    const QStringList pupils = column(table, zhurnal::Pupil);
    QVERIFY(pupils.contains(pupilOf(late)));
    for (int i = 1; i < pupils.size(); ++i) QVERIFY(plainFolded(pupils[i - 1]) <= plainFolded(pupils[i]));
    QCOMPARE(table->horizontalHeader()->sortIndicatorSection(), int(zhurnal::Pupil));
    const QModelIndexList rows = table->selectionModel()->selectedRows();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.front().sibling(rows.front().row(), zhurnal::Pupil).data().toString(), selectedPupil);
    QCOMPARE(named<zhurnal::RecordDetail>(window.get(), "recordDetail")->file(), selected);
    QVERIFY(window->windowTitle().contains(QStringLiteral("26 записей")));

    // A file gone from the folder goes from the table, and from the detail: the table selects the
    // next row, as a table does, and the detail follows it.
    QVERIFY(QFile::remove(QDir(folder).filePath(selected)));
    QTRY_COMPARE_WITH_TIMEOUT(table->model()->rowCount(), 25, 10000);
    QVERIFY(!column(table, zhurnal::Pupil).contains(selectedPupil));
    const QModelIndexList now = table->selectionModel()->selectedRows();
    QCOMPARE(now.size(), 1);
    const QString shown = named<zhurnal::RecordDetail>(window.get(), "recordDetail")->file();
    QVERIFY(shown != selected);
    QCOMPARE(named<QLabel>(window.get(), "detailPupil")->text().section(u',', 0, 0),
             now.front().sibling(now.front().row(), zhurnal::Pupil).data().toString());
}

void JournalWindowTest::recordArrivesWithoutChangeNotifications() {
    // A network share reports nothing: the folder is looked at again every so often all the same.
    const QString folder = root_.filePath(QStringLiteral("share"));
    QDir().mkpath(folder);
    auto window = openOn(folder, {false, 300});
    auto* table = named<QTableView>(window.get(), "records");
    QCOMPARE(table->model()->rowCount(), 0);
    class_records::write(folder, class_records::recordsOf({{QStringLiteral("9А"), QDate(2027, 3, 1), QTime(9, 0), 2, 3}}));
    QTRY_COMPARE_WITH_TIMEOUT(table->model()->rowCount(), 3, 10000);
}

// ---- Files it cannot read ------------------------------------------------------------------------------

void JournalWindowTest::unreadableFilesAreListedAndSkipped() {
    const QString folder = root_.filePath(QStringLiteral("mixed"));
    QDir().mkpath(folder);
    const QDir dir(folder);
    class_records::write(folder, class_records::recordsOf({{QStringLiteral("11В"), QDate(2027, 4, 5), QTime(12, 0), 1, 4}}));
    const auto put = [&](const char* name, const QByteArray& bytes) {
        QFile file(dir.filePath(QLatin1String(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    };
    const journal::Record sample = classRecords_.begin()->second;
    QByteArray newer = journal::toJson(sample);
    newer.replace("\"version\": 1", "\"version\": 7");
    QByteArray broken = journal::toJson(sample);
    broken.replace("\"mark\": ", "\"mark\": 1");  // a mark the count does not give
    put("cut-short.json", journal::toJson(sample).left(200));
    put("foreign.json", "{\"format\": \"someone-else\", \"version\": 1}");
    put("newer.json", newer);
    put("mark.json", broken);
    put("huge.json", QByteArray(journal::kMaxRecordBytes + 10, ' '));
    put("notes.txt", "not a record and not named as one");
    QVERIFY(dir.mkdir(QStringLiteral("folder.json")));
    QVERIFY(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.json"))).constData(), 0600) == 0);

    auto window = openOn(folder);
    QCOMPARE(named<QTableView>(window.get(), "records")->model()->rowCount(), 4);
    auto* unread = named<QTreeWidget>(window.get(), "unreadFiles");
    QVERIFY(named<QWidget>(window.get(), "unreadBox")->isVisible());
    std::map<QString, QString> reasons;
    for (int i = 0; i < unread->topLevelItemCount(); ++i)
        reasons[unread->topLevelItem(i)->text(0)] = unread->topLevelItem(i)->text(1);
    QCOMPARE(int(reasons.size()), 5);
    QVERIFY2(reasons["cut-short.json"].contains(QStringLiteral("не в формате JSON")), qPrintable(reasons["cut-short.json"]));
    QCOMPARE(reasons["foreign.json"], QStringLiteral("не запись журнала теста"));
    QCOMPARE(reasons["newer.json"], QStringLiteral("запись версии 7 сделана более новой программой"));
    QCOMPARE(reasons["mark.json"], QStringLiteral("оценка не сходится с числом верных ответов"));
    QCOMPARE(reasons["huge.json"], QStringLiteral("файл больше 64 КБ"));
    QCOMPARE(named<QLabel>(window.get(), "unreadTitle")->text(),
             QStringLiteral("Не удалось прочитать (5 файлов) — эти файлы пропущены:"));

    // A pipe in a record's place is refused at once rather than waited on.
    QCOMPARE(zhurnal::readRecordFile(dir.filePath(QStringLiteral("pipe.json"))).problem, QStringLiteral("не обычный файл"));

    // The file cut short was a copy under way: complete, it is read again and joins the table.
    QSaveFile whole(dir.filePath(QStringLiteral("cut-short.json")));
    QVERIFY(whole.open(QIODevice::WriteOnly));
    whole.write(journal::toJson(sample));
    QVERIFY(whole.commit());
    QTRY_COMPARE_WITH_TIMEOUT(named<QTableView>(window.get(), "records")->model()->rowCount(), 5, 10000);
    QCOMPARE(unread->topLevelItemCount(), 4);

    // Nothing was changed or removed.
    QVERIFY(QFileInfo(dir.filePath(QStringLiteral("huge.json"))).size() == journal::kMaxRecordBytes + 10);
    QCOMPARE(dir.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size(), 4 + 8);
}

// ---- The machine's journal folder ---------------------------------------------------------------------

void JournalWindowTest::machineFolderOffOrOutOfReach() {
    const QString ini = journal::settings::filePath();
    const auto setting = [&](const QString& folder) {
        QSettings settings(ini, QSettings::IniFormat);
        settings.setValue(QStringLiteral("journal/folder"), folder);
        settings.sync();
    };
    setting({});
    QSettings(QStringLiteral("SewingClassroom"), QStringLiteral("zhurnal")).clear();  // no folder picked before
    {
        JournalWindow window(dialogs_, {true, 200});
        window.openAtStart({});
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* state = named<QLabel>(&window, "folderState");
        QVERIFY(state->isVisible());
        QVERIFY2(state->text().startsWith(QStringLiteral("Журнал на этом компьютере выключен")), qPrintable(state->text()));
        saveShot(&window, QStringLiteral("zhurnal-journal-off"));
    }

    // The journal on, its folder a share that is not mounted yet: said plainly, looked at again,
    // and read once it is there.
    const QString share = root_.filePath(QStringLiteral("not-yet-mounted"));
    setting(share);
    JournalWindow window(dialogs_, {false, 200});
    window.openAtStart({});
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* state = named<QLabel>(&window, "folderState");
    QTRY_VERIFY(state->isVisible());
    QVERIFY2(state->text().contains(QStringLiteral("недоступна")), qPrintable(state->text()));
    QVERIFY(state->text().contains(QDir::toNativeSeparators(share)));
    QDir().mkpath(share);
    class_records::write(share, class_records::recordsOf({{QStringLiteral("6Б"), QDate(2027, 5, 5), QTime(9, 0), 1, 2}}));
    QTRY_COMPARE_WITH_TIMEOUT(named<QTableView>(&window, "records")->model()->rowCount(), 2, 10000);
    QVERIFY(state->isHidden());

    // A folder the teacher opens is remembered for a machine where the journal is off.
    setting({});
    const QString picked = root_.filePath(QStringLiteral("picked"));
    QDir().mkpath(picked);
    dialogs_.folder = picked;
    QTest::mouseClick(named<QToolBar>(&window, "toolbar")->widgetForAction(named<QAction>(&window, "openFolder")),
                      Qt::LeftButton);
    QCOMPARE(window.folder(), picked);
    JournalWindow next(dialogs_);
    next.openAtStart({});
    QCOMPARE(next.folder(), picked);
}


// The line under the folder's path says where the folder came from: Group Policy before the
// machine's own setting, a folder named at start, one the teacher opens, and the one the teacher
// opened last time on a machine without a journal folder.
void JournalWindowTest::folderShowsWhereItCameFrom() {
    const QString machineFolder = root_.filePath(QStringLiteral("origin-machine"));
    const QString policyFolder = root_.filePath(QStringLiteral("origin-policy"));
    QDir().mkpath(machineFolder);
    QDir().mkpath(policyFolder);
    const QString machineIni = root_.filePath(QStringLiteral("origin/machine.ini"));
    const QString policyIni = root_.filePath(QStringLiteral("origin/policy.ini"));
    QSettings(machineIni, QSettings::IniFormat).setValue(QStringLiteral("journal/folder"), machineFolder);
    QSettings(policyIni, QSettings::IniFormat).setValue(QStringLiteral("journal/folder"), policyFolder);
    const QString savedMachineIni = journal::settings::filePath();
    journal::settings::testing::useFileForTesting(machineIni);
    const auto restore = qScopeGuard([&] {
        journal::settings::testing::useFileForTesting(savedMachineIni);
        journal::settings::testing::usePolicyFileForTesting(QString());
    });
    QSettings(QStringLiteral("SewingClassroom"), QStringLiteral("zhurnal")).clear();

    const auto opened = [&](const QString& commandLine) {
        auto window = std::make_unique<JournalWindow>(dialogs_);
        window->openAtStart(commandLine);
        window->show();
        if (!QTest::qWaitForWindowExposed(window.get())) qFatal("the window is not shown");
        return window;
    };
    const auto origin = [](JournalWindow* window) {
        QLabel* label = named<QLabel>(window, "folderOrigin");
        return label->isVisible() ? label->text() : QString();
    };

    auto window = opened({});
    QCOMPARE(window->folder(), machineFolder);
    QCOMPARE(origin(window.get()), QStringLiteral("Папка журнала этого компьютера, заданная в его настройках."));

    journal::settings::testing::usePolicyFileForTesting(policyIni);
    window = opened({});
    QCOMPARE(window->folder(), policyFolder);
    QCOMPARE(origin(window.get()), QStringLiteral("Папка журнала этого компьютера, заданная групповой политикой."));

    window = opened(classFolder_);
    QCOMPARE(origin(window.get()), QStringLiteral("Папка, указанная при запуске программы."));

    // The teacher opens another; the machine's folder again by its button, as the policy sets it.
    dialogs_.folder = machineFolder;
    QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
    QCOMPARE(window->folder(), machineFolder);
    QCOMPARE(origin(window.get()), QStringLiteral("Папка, выбранная учителем."));
    QTest::mouseClick(named<QToolBar>(window.get(), "toolbar")->widgetForAction(named<QAction>(window.get(), "openMachineFolder")),
                      Qt::LeftButton);
    QCOMPARE(window->folder(), policyFolder);
    QCOMPARE(origin(window.get()), QStringLiteral("Папка журнала этого компьютера, заданная групповой политикой."));

    // No journal folder on this machine any more: the teacher's last choice.
    journal::settings::testing::usePolicyFileForTesting(QString());
    journal::settings::testing::useFileForTesting(root_.filePath(QStringLiteral("origin/none.ini")));
    window = opened({});
    QCOMPARE(window->folder(), machineFolder);
    QCOMPARE(origin(window.get()), QStringLiteral("Папка, выбранная учителем в прошлый раз."));
}
