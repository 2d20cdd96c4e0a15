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

// A CSV file read back by Python's own CSV reader, as a spreadsheet reads it: ";" between fields,
// quoting by doubling, the byte-order mark dropped. Every line a list of its fields.
static QJsonArray readCsv(const QString& path) {
    int status = -1;
    const QString json = run(QStringLiteral("/usr/bin/python3"),
                             {QStringLiteral("-c"),
                              QStringLiteral("import csv, json, sys\n"
                                             "with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
                                             "    print(json.dumps(list(csv.reader(f, delimiter=';'))))\n"),
                              path},
                             &status);
    if (status != 0) return {};
    return QJsonDocument::fromJson(json.toUtf8()).array();
}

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

    const QJsonArray rows = readCsv(dialogs_.csv);
    QCOMPARE(rows.size(), qsizetype(records.size() + 1));
    QCOMPARE(rows.at(0).toVariant().toStringList(),
             QStringList({"Дата", "Начало", "Конец", "Класс", "Фамилия", "Имя", "Попытка", "Уровень", "Верных ответов",
                          "Оценка", "Затрачено", "Компьютер", "Учётная запись"}));
    // In the table's order, each line the run of its row, field by field.
    std::map<QString, const journal::Record*> byRow;
    for (const auto& [name, r] : records) byRow[rowOf(r, attemptOf(records, r)).join(u'|')] = &r;
    const auto guarded = [](const QString& text) {
        return !text.isEmpty() && QStringLiteral("=+-@\t\r").contains(text.front()) ? u'\'' + text : text;
    };
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        const journal::Record* r = byRow.at(rowTexts(table, row).join(u'|'));
        const bool begun = r->isBegun();
        const QStringList expected = {localText(begun ? r->started : r->finished, "dd.MM.yyyy"),
                                      localText(r->started, "HH:mm"),
                                      begun ? QString() : localText(r->finished, "HH:mm"),
                                      r->schoolClass,
                                      r->surname,
                                      r->name,
                                      QString::number(attemptOf(records, *r)),
                                      QString::number(r->level),
                                      begun ? QString() : QString::number(r->right),
                                      begun ? QStringLiteral("не закончен") : QString::number(r->mark),
                                      begun ? QString()
                                            : QString::fromStdString(zhurnal::durationText(r->started.secsTo(r->finished))),
                                      guarded(r->computer),
                                      guarded(r->account)};
        QCOMPARE(rows.at(row + 1).toVariant().toStringList(), expected);
    }
    if (folder == classFolder_) {  // the account, kept as text
        bool guardedAccount = false;
        for (const QJsonValue& line : rows) guardedAccount = guardedAccount || line.toArray().last().toString() == u"'=2+3";
        QVERIFY(guardedAccount);
    }
}

// The CSV of answers: one line per row shown, every cell of the run's level under the cell's own
// name, what the pupil left there and whether it counted; the other level's cells empty.
void JournalWindowTest::answersCsvReadsBackCellByCell() {
    QFETCH(QString, folder);
    const auto records = recordsIn(folder);
    auto window = openOn(folder);
    auto* table = named<QTableView>(window.get(), "records");
    clickHeader(table, zhurnal::Pupil);
    dialogs_.csv = root_.filePath(QStringLiteral("answers.csv"));
    named<QAction>(window.get(), "exportCellsCsv")->trigger();
    QVERIFY(dialogs_.problems.isEmpty());
    QVERIFY(dialogs_.suggestedCsv.contains(QStringLiteral("Ответы теста")));
    QFile file(dialogs_.csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
    QCOMPARE(bytes.count("\r\n"), qsizetype(records.size() + 1));
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));

    const QJsonArray rows = readCsv(dialogs_.csv);
    QCOMPARE(rows.size(), qsizetype(records.size() + 1));
    const QStringList heading = rows.at(0).toVariant().toStringList();
    QCOMPARE(heading.mid(0, 8),
             QStringList({"Дата", "Начало", "Класс", "Фамилия", "Имя", "Попытка", "Уровень", "Оценка"}));
    QCOMPARE(heading.size(), 8 + 2 * 16);
    QCOMPARE(heading.at(8), QStringLiteral("O111"));
    QCOMPARE(heading.at(9), QStringLiteral("O111 верно"));
    QCOMPARE(heading.last(), QStringLiteral("O224 верно"));

    std::map<QString, const journal::Record*> byRow;
    for (const auto& [name, r] : records) byRow[rowOf(r, attemptOf(records, r)).join(u'|')] = &r;
    int unfinishedWithAnswers = 0;
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        const journal::Record* r = byRow.at(rowTexts(table, row).join(u'|'));
        const QStringList line = rows.at(row + 1).toVariant().toStringList();
        QCOMPARE(line.size(), heading.size());
        QCOMPARE(line.at(3), r->surname);
        QCOMPARE(line.at(5), QString::number(attemptOf(records, *r)));
        QCOMPARE(line.at(6), QString::number(r->level));
        QCOMPARE(line.at(7), r->isBegun() ? QStringLiteral("не закончен") : QString::number(r->mark));
        if (r->isBegun() && !r->answers.empty()) ++unfinishedWithAnswers;
        // Each cell under its own name, found by the heading, not by place.
        for (int level = 1; level <= 2; ++level) {
            const auto cells = journal::cellsOfLevel(level);
            for (std::size_t i = 0; i < cells.size(); ++i) {
                const qsizetype at = heading.indexOf(QLatin1String(cells[i].name));
                QVERIFY(at >= 8);
                QCOMPARE(heading.at(at + 1), QLatin1String(cells[i].name) + QStringLiteral(" верно"));
                const bool has = level == r->level && !r->answers.empty();
                QCOMPARE(line.at(at), has ? r->answers[i].value : QString());
                QCOMPARE(line.at(at + 1), has ? (r->answers[i].right ? QStringLiteral("да") : QStringLiteral("нет")) : QString());
            }
        }
    }
    if (folder == classFolder_) QCOMPARE(unfinishedWithAnswers, 1);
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

// ---- Runs not finished ----------------------------------------------------------------------------------

// A run cut short shows as "не закончен", with when it began, on which computer, and the answers as
// last saved; the pupil's retake stands beside it as the second attempt; a run's begun record beside
// its final one is no row of its own.
void JournalWindowTest::aRunNotFinishedShowsAsSuchAndARetakeBesideIt() {
    auto window = openOn(classFolder_);
    auto* table = named<QTableView>(window.get(), "records");
    auto* name = named<QLineEdit>(window.get(), "nameFilter");
    QTest::mouseClick(name, Qt::LeftButton);
    typing::typeText(name, QStringLiteral("шестакова"));
    clickHeader(table, zhurnal::Pupil);
    QCOMPARE(table->model()->rowCount(), 2);
    QCOMPARE(rowTexts(table, 0), QStringList({"02.12.2026 10:01", "6А", "Шестакова Ия", "1", "1", "", "не закончен", "",
                                              "class-pc-05"}));
    QCOMPARE(rowTexts(table, 1), QStringList({"02.12.2026 10:16", "6А", "Шестакова Ия", "2", "1", "8 из 8", "5",
                                              "7 мин 0 с", "class-pc-06"}));
    clickRow(table, 0);
    auto* detail = named<zhurnal::RecordDetail>(window.get(), "recordDetail");
    QCOMPARE(detail->file(), cutShort_);
    QCOMPARE(named<QLabel>(detail, "detailResult")->text(), QStringLiteral("Уровень 1 · не закончен"));
    QCOMPARE(named<QLabel>(detail, "detailTime")->text(), QStringLiteral("02.12.2026, начат в 10:01:00"));
    QVERIFY(named<QLabel>(detail, "detailUnfinished")->text().startsWith(QStringLiteral("Тест не закончен. Ниже")));
    // The answers of the last save: "2" beside "Ди" came in the second.
    QCOMPARE(named<zhurnal::AnswerCell>(detail, "O122")->value(), QStringLiteral("2"));
    QVERIFY(named<zhurnal::AnswerCell>(detail, "O122")->isRight());
    QCOMPARE(named<zhurnal::AnswerCell>(detail, "O124")->value(), QString());
    clickRow(table, 1);
    QCOMPARE(named<QLabel>(detail, "detailResult")->text(), QStringLiteral("Уровень 1 · верно 8 из 8 · оценка 5 · попытка 2"));

    // A run cut short before any answer was saved: said so, with no cells.
    name->clear();
    typing::typeText(name, QStringLiteral("ступина"));
    QCOMPARE(table->model()->rowCount(), 1);
    clickRow(table, 0);
    QVERIFY(named<QLabel>(detail, "detailUnfinished")->text().contains(QStringLiteral("ответы не сохранились")));
    QCOMPARE(detail->findChildren<zhurnal::AnswerCell*>().size(), 0);
    // A finished run and its begun record: one row.
    name->clear();
    typing::typeText(name, QStringLiteral("щукин"));
    QCOMPARE(table->model()->rowCount(), 1);
    QCOMPARE(rowTexts(table, 0).at(zhurnal::Mark), QStringLiteral("3"));
    name->clear();
    QVERIFY2(named<QLabel>(window.get(), "summaryCounts")->text().endsWith(QStringLiteral("; не закончено: 2")),
             qPrintable(named<QLabel>(window.get(), "summaryCounts")->text()));
}

// While the teacher watches: a begun run's row takes its mark when the final record arrives (and
// the detail follows), goes back to "не закончен" if that file goes, and a record of the format
// before attempts is a finished run of its own.
void JournalWindowTest::aRunsRowTakesItsMarkWhenItArrives() {
    const QString folder = root_.filePath(QStringLiteral("under-way"));
    QDir().mkpath(folder);
    const QTimeZone moscow(3 * 3600);
    journal::Record run = class_records::scored(QStringLiteral("Соколова"), QStringLiteral("Дарья"), QStringLiteral("9А"), 2,
                                                {"ст", "сб", "ди", "дтс", "3", "2", "4", "1"},
                                                QDateTime(QDate(2027, 3, 3), QTime(9, 0), moscow), 480);
    run.attempt = QString(32, u'e');
    const QString begun = class_records::writeOne(folder, class_records::begunOf(run, 0, false), 1);
    QByteArray old = journal::toJson(class_records::scored(QStringLiteral("Старова"), QStringLiteral("Ольга"),
                                                           QStringLiteral("9А"), 1, {"0", "1", "1", "0", "3", "2", "", "1"},
                                                           QDateTime(QDate(2026, 3, 3), QTime(9, 0), moscow), 300));
    QJsonObject oldRoot = QJsonDocument::fromJson(old).object();
    oldRoot[QStringLiteral("version")] = 1;
    oldRoot.remove(QStringLiteral("attempt"));
    oldRoot.remove(QStringLiteral("state"));
    QSaveFile oldFile(QDir(folder).filePath(QStringLiteral("20260303-060500-pc-0000000000000002.json")));
    QVERIFY(oldFile.open(QIODevice::WriteOnly));
    oldFile.write(QJsonDocument(oldRoot).toJson());
    QVERIFY(oldFile.commit());

    auto window = openOn(folder, {false, 200});
    auto* table = named<QTableView>(window.get(), "records");
    clickHeader(table, zhurnal::Pupil);
    QCOMPARE(table->model()->rowCount(), 2);
    QCOMPARE(rowTexts(table, 0).at(zhurnal::Mark), QStringLiteral("не закончен"));
    QCOMPARE(rowTexts(table, 1).at(zhurnal::Mark), QStringLiteral("5"));  // the old format's record
    clickRow(table, 0);
    auto* detail = named<zhurnal::RecordDetail>(window.get(), "recordDetail");
    QCOMPARE(detail->file(), begun);

    const QString final = class_records::writeOne(folder, run, 2);
    QTRY_COMPARE_WITH_TIMEOUT(rowTexts(table, 0).at(zhurnal::Mark), QStringLiteral("5"), 10000);
    QCOMPARE(table->model()->rowCount(), 2);
    QCOMPARE(rowTexts(table, 0).at(zhurnal::Attempt), QStringLiteral("1"));
    QCOMPARE(detail->file(), final);
    QCOMPARE(table->selectionModel()->selectedRows().size(), 1);

    QVERIFY(QFile::remove(QDir(folder).filePath(final)));
    QTRY_COMPARE_WITH_TIMEOUT(rowTexts(table, 0).at(zhurnal::Mark), QStringLiteral("не закончен"), 10000);
    QCOMPARE(table->model()->rowCount(), 2);
    QCOMPARE(detail->file(), begun);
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
    newer.replace("\"version\": 2", "\"version\": 7");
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
