// The journal program's window: the table, sorting, the filters and the summary (journal_window_test.h).
#include "journal_window_test.h"

using namespace journal_window_test;
using zhurnal::JournalWindow;

// ---- The table -------------------------------------------------------------------------------------

void JournalWindowTest::tableShowsEveryRecordOfTheFolder() {
    // Each folder from the test's data table is read twice: directly through recordsIn, and
    // through the window, so that what the window shows can be checked against what is on disk.
    QFETCH(QString, folder);
    const auto records = recordsIn(folder);
    auto window = openOn(folder);
    auto* table = named<QTableView>(window.get(), "records");
    QCOMPARE(table->model()->rowCount(), int(records.size()));

    QStringList expected, shown;
    // Each expected row is built from its record and its attempt number among the folder's
    // records, then joined with '|' so that whole rows compare as single strings.
    for (const auto& [file, record] : records) expected.append(rowOf(record, attemptOf(records, record)).join(u'|'));
    for (int row = 0; row < table->model()->rowCount(); ++row) shown.append(rowTexts(table, row).join(u'|'));
    // Both lists are sorted before they are compared, so the check ignores the table's current row
    // order but still needs the same rows with the same repeats.
    expected.sort();
    shown.sort();
    QCOMPARE(shown, expected);
    // Only the "N запис" stem is matched, so any Russian plural ending passes (запись, записи,
    // записей).
    QVERIFY(window->windowTitle().contains(QStringLiteral("%1 запис").arg(records.size())));
    // The label shows the folder cleaned and with native separators, so a path given with '/' on
    // Windows still matches.
    QCOMPARE(named<QLabel>(window.get(), "folderPath")->text(),
             QStringLiteral("Папка: %1").arg(QDir::toNativeSeparators(QDir::cleanPath(folder))));
    // Only the class folder checks the header text and saves a screenshot; the other data rows run
    // just the content checks.
    if (folder == classFolder_) {
        QCOMPARE(table->model()->headerData(zhurnal::When, Qt::Horizontal).toString(), QStringLiteral("Дата и время"));
        saveShot(window.get(), QStringLiteral("zhurnal-table"));
    }
}

void JournalWindowTest::columnsSortByWhatTheyMean() {
    QFETCH(QString, folder);
    auto window = openOn(folder);
    auto* table = named<QTableView>(window.get(), "records");
    // Each column, clicked once (ascending) and again (descending), keeps its rows in the order of
    // what it means.
    const auto check = [&](int section, const std::function<bool(const QString&, const QString&)>& notAfter) {
        for (const bool ascending : {true, false}) {
            clickHeader(table, section);
            QCOMPARE(table->horizontalHeader()->sortIndicatorSection(), section);
            QCOMPARE(table->horizontalHeader()->sortIndicatorOrder(), ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
            const QStringList texts = column(table, section);
            for (int i = 1; i < texts.size(); ++i) {
                const bool ordered = ascending ? notAfter(texts[i - 1], texts[i]) : notAfter(texts[i], texts[i - 1]);
                // The failure message names the column, the row and both neighbouring texts.
                if (!ordered) QFAIL(qPrintable(QStringLiteral("column %1 out of order at row %2: %3, %4")
                                                   .arg(section).arg(i).arg(texts[i - 1], texts[i])));
            }
        }
    };
    // Cells are parsed as "dd.MM.yyyy HH:mm", so "01.12.2026 09:00" compares after "30.11.2026
    // 18:00" even though it would come first as text.
    const auto time = [](const QString& text) { return QDateTime::fromString(text, QStringLiteral("dd.MM.yyyy HH:mm")); };
    // Only the first space-separated word is read as an integer, so a cell starting "12" sorts
    // after one starting "9", not before it as text would.
    const auto number = [](const QString& text) { return text.section(u' ', 0, 0).toInt(); };
    // The table shows each record in the time of its computer; all of one school share one zone.
    check(zhurnal::When, [&](const QString& a, const QString& b) { return time(a) <= time(b); });
    check(zhurnal::Class, [](const QString& a, const QString& b) { return classOrder(a) <= classOrder(b); });
    check(zhurnal::Pupil, [](const QString& a, const QString& b) { return plainFolded(a) <= plainFolded(b); });
    check(zhurnal::Right, [&](const QString& a, const QString& b) { return number(a) <= number(b); });
    check(zhurnal::Mark, [&](const QString& a, const QString& b) { return number(a) <= number(b); });
}

void JournalWindowTest::classesAndDatesSortAsTheSchoolCountsThem() {
    // The fixed class folder is used so that exact class lists, dates and durations can be
    // asserted.
    auto window = openOn(classFolder_);
    auto* table = named<QTableView>(window.get(), "records");
    clickHeader(table, zhurnal::Class);
    QStringList classes = column(table, zhurnal::Class);
    // removeDuplicates keeps each first occurrence, which leaves every class once, in the sorted
    // order.
    classes.removeDuplicates();
    QCOMPARE(classes, QStringList({"5А", "6А", "7Б", "7В", "10А"}));  // as text "10А" would come first
    auto* combo = named<QComboBox>(window.get(), "classFilter");
    QStringList offered;
    for (int i = 0; i < combo->count(); ++i) offered.append(combo->itemText(i));
    // The combo offers "все классы" at index 0, then the classes in the same order as the sorted
    // column. The reset check later expects index 0.
    QCOMPARE(offered, QStringList({"все классы", "5А", "6А", "7Б", "7В", "10А"}));

    // From the end of November to January: as text, "01.12.2026" and "12.01.2027" would lead.
    clickHeader(table, zhurnal::When);
    const QStringList when = column(table, zhurnal::When);
    QVERIFY2(when.first().startsWith(QStringLiteral("30.11.2026")), qPrintable(when.first()));
    QVERIFY2(when.last().startsWith(QStringLiteral("12.01.2027")), qPrintable(when.last()));
    // Time taken sorts by seconds, not by its text ("25 мин 0 с" after "9 мин 39 с").
    clickHeader(table, zhurnal::Duration);
    const QStringList taken = column(table, zhurnal::Duration);
    QVERIFY(taken.indexOf(QStringLiteral("9 мин 39 с")) < taken.indexOf(QStringLiteral("25 мин 0 с")));
}

// ---- Filters ----------------------------------------------------------------------------------------

// The day a run is filed under: the day of its mark, or of its start when it has none.
static QDate localDay(const journal::Record& r) {
    const QDateTime& when = r.isBegun() ? r.started : r.finished;
    // The date is taken at the record's own UTC offset, not the test machine's zone. For example,
    // 23:30 at +05:00 on 30.11 stays on 30.11 wherever the test runs.
    return when.toOffsetFromUtc(when.offsetFromUtc()).date();
}

void JournalWindowTest::filtersShowTheRowsAsked() {
    QFETCH(QString, folder);
    const auto records = recordsIn(folder);
    // The later steps take max_element of perClass and index into days, and both need at least one
    // record.
    QVERIFY(!records.empty());
    auto window = openOn(folder);
    auto* table = named<QTableView>(window.get(), "records");
    const auto shownCount = [&] { return table->model()->rowCount(); };

    // The class with the most records.
    std::map<QString, int> perClass;
    for (const auto& [file, r] : records) ++perClass[r.schoolClass];
    // std::map orders its keys, and max_element with a strict < keeps the first of any tied
    // maxima. So a tie picks the class whose name sorts first.
    const QString schoolClass =
        std::max_element(perClass.begin(), perClass.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    chooseClass(named<QComboBox>(window.get(), "classFilter"), schoolClass);
    QCOMPARE(shownCount(), perClass[schoolClass]);
    for (const QString& shown : column(table, zhurnal::Class)) QCOMPARE(shown, schoolClass);

    // From the first day of that class's records but one, to the last: both ends included.
    std::vector<QDate> days;
    for (const auto& [file, r] : records)
        if (r.schoolClass == schoolClass)
            days.push_back(localDay(r));
    std::sort(days.begin(), days.end());
    // from is the middle entry, not the second. With five days it is days[2], so repeated days can
    // pull in several records.
    const QDate from = days[days.size() / 2], to = days.back();
    typeDate(named<QDateEdit>(window.get(), "fromDate"), from);
    // Typing a date is expected to tick fromEnabled on its own.
    QVERIFY(named<QCheckBox>(window.get(), "fromEnabled")->isChecked());  // a date typed is a date used
    QCOMPARE(named<QDateEdit>(window.get(), "fromDate")->date(), from);
    typeDate(named<QDateEdit>(window.get(), "toDate"), to);
    QCOMPARE(named<QDateEdit>(window.get(), "toDate")->date(), to);
    // Each of the class's records whose day lies within from..to counts, ends included.
    const int inRange = int(std::count_if(days.begin(), days.end(), [&](QDate d) { return d >= from && d <= to; }));
    QCOMPARE(shownCount(), inRange);

    // The dates off again by their check boxes; a name as part of a word, any case.
    QTest::mouseClick(named<QCheckBox>(window.get(), "fromEnabled"), Qt::LeftButton);
    QTest::mouseClick(named<QCheckBox>(window.get(), "toEnabled"), Qt::LeftButton);
    // The dates are off, but the class filter is still on, so the class count returns rather than
    // the full folder.
    QCOMPARE(shownCount(), perClass[schoolClass]);
    const journal::Record& someone = records.begin()->second;
    // The query is the first three letters in upper case, to exercise case folding. That record
    // may belong to another class, and then expected below can be zero.
    const QString query = someone.surname.left(3).toUpper();
    auto* name = named<QLineEdit>(window.get(), "nameFilter");
    QTest::mouseClick(name, Qt::LeftButton);
    typing::typeText(name, query);
    int expected = 0;
    for (const auto& [file, r] : records)
        expected += r.schoolClass == schoolClass && plainFolded(pupilOf(r)).contains(plainFolded(query)) ? 1 : 0;
    QCOMPARE(shownCount(), expected);
    for (const QString& pupil : column(table, zhurnal::Pupil)) QVERIFY(plainFolded(pupil).contains(plainFolded(query)));

    // Reset is expected to clear the name, return the class combo to index 0 and show every record
    // again.
    QTest::mouseClick(named<QPushButton>(window.get(), "resetFilter"), Qt::LeftButton);
    QCOMPARE(shownCount(), int(records.size()));
    QVERIFY(name->text().isEmpty());
    QCOMPARE(named<QComboBox>(window.get(), "classFilter")->currentIndex(), 0);
}

void JournalWindowTest::nameFilterIgnoresCaseAndTheLetterYo() {
    auto window = openOn(classFolder_);
    auto* table = named<QTableView>(window.get(), "records");
    auto* name = named<QLineEdit>(window.get(), "nameFilter");
    // The queries use е for ё, upper case, and the given name before part of the surname (the
    // reverse of the shown order). Each must leave exactly the one row.
    for (const QString& query : {QStringLiteral("ежик"), QStringLiteral("ЁЖИК"), QStringLiteral("алена ежи")}) {
        // The field is cleared before each query so the queries do not pile up in it.
        name->clear();
        QTest::mouseClick(name, Qt::LeftButton);
        typing::typeText(name, query);
        QCOMPARE(column(table, zhurnal::Pupil), QStringList({"Ёжикова Алёна"}));
    }
    // The record selected stays selected, and in detail, as the filter widens again.
    clickRow(table, 0);
    auto* detail = named<zhurnal::RecordDetail>(window.get(), "recordDetail");
    QCOMPARE(detail->file(), yozhikova_);
    name->clear();
    // Clearing the name widens the filter back to all of the class folder's records.
    QCOMPARE(table->model()->rowCount(), int(classRecords_.size()));
    // Asking for the Pupil column makes data() below return the shown name.
    const QModelIndexList selected = table->selectionModel()->selectedRows(zhurnal::Pupil);
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.front().data().toString(), QStringLiteral("Ёжикова Алёна"));
    QCOMPARE(detail->file(), yozhikova_);
    // Ctrl+F goes to the name field from anywhere in the window.
    table->setFocus();
    QTest::keyClick(window.get(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(name->hasFocus());
}

// ---- The summary -------------------------------------------------------------------------------------

void JournalWindowTest::summaryCountsTheRowsShown() {
    QFETCH(QString, folder);
    const auto records = recordsIn(folder);
    auto window = openOn(folder);
    std::map<QString, int> perClass;
    for (const auto& [file, r] : records) ++perClass[r.schoolClass];
    // Everything, then one class.
    for (const QString& schoolClass : {QString(), perClass.rbegin()->first}) {
        if (!schoolClass.isEmpty()) chooseClass(named<QComboBox>(window.get(), "classFilter"), schoolClass);
        // marks has six slots so a mark indexes it directly; slot 0 is never shown. wrong holds up
        // to eight cells for each of the two levels, indexed by level - 1.
        std::array<int, 6> marks{};
        std::array<std::array<int, 8>, 2> wrong{};
        std::array<int, 2> levels{};
        QSet<QString> pupils;
        int count = 0;
        for (const auto& [file, r] : records) {
            if (!schoolClass.isEmpty() && r.schoolClass != schoolClass) continue;
            ++count;
            // The key joins the folded name and the folded class, so one name in two classes
            // counts as two pupils.
            pupils.insert(plainFolded(pupilOf(r)) + u'|' + plainFolded(r.schoolClass));
            if (r.isBegun()) continue;  // no mark, and no cell judged
            ++marks[std::size_t(r.mark)];
            ++levels[std::size_t(r.level - 1)];
            // Answer i is tallied under cell i of its level; the labels below are matched by
            // cellsOfLevel in the same order.
            for (std::size_t i = 0; i < r.answers.size(); ++i) wrong[std::size_t(r.level - 1)][i] += r.answers[i].right ? 0 : 1;
        }
        const QString counts = named<QLabel>(window.get(), "summaryCounts")->text();
        QVERIFY2(counts.startsWith(QStringLiteral("%1 запис").arg(count)), qPrintable(counts));
        // As in the title, only the stem is matched, so any plural form of "ученик" passes.
        QVERIFY2(counts.contains(QStringLiteral(", %1 учени").arg(pupils.size())), qPrintable(counts));
        for (int mark = 1; mark <= 5; ++mark)
            QCOMPARE(named<QLabel>(window.get(), qPrintable(QStringLiteral("mark%1").arg(mark)))->text(),
                     QString::number(marks[std::size_t(mark)]));
        for (int level = 1; level <= 2; ++level) {
            const auto cells = journal::cellsOfLevel(level);
            // The title must be visible exactly when at least one finished run of that level is
            // counted. isVisibleTo judges this relative to the window itself.
            QCOMPARE(named<QWidget>(window.get(), qPrintable(QStringLiteral("level%1Title").arg(level)))->isVisibleTo(window.get()),
                     levels[std::size_t(level - 1)] > 0);
            for (std::size_t i = 0; i < cells.size(); ++i) {
                const QString text =
                    named<QLabel>(window.get(), qPrintable(QStringLiteral("wrong_%1").arg(QLatin1String(cells[i].name))))->text();
                // Each label must end with ": N", where N is the wrong count for that cell name.
                QVERIFY2(text.endsWith(QStringLiteral(": %1").arg(wrong[std::size_t(level - 1)][i])),
                         qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(cells[i].name), text)));
            }
        }
    }
}

// QTEST_MAIN builds main(): it creates the application and runs each test slot with its data rows.
QTEST_MAIN(JournalWindowTest)
