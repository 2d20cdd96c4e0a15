// The journal program's window by taps alone (journal_window_test.h): a folder opened from the tool
// bar, a class chosen in the filter's list, a column sorted, a record shown in detail, the filter
// reset and the table saved, each by a finger that may slide a little before it lifts.
#include "journal_window_test.h"

#include "common/touch.h"
#include "touching.h"

#include <QAbstractItemView>

using namespace journal_window_test;
using zhurnal::JournalWindow;

void JournalWindowTest::byTapsAlone_data() {
    QTest::addColumn<bool>("nearEdge");  // each tap lands just above its target's lower edge
    QTest::addColumn<QPoint>("slide");   // how far the finger moves on each tap before it lifts
    QTest::newRow("finger still") << false << QPoint();
    QTest::newRow("a slight slide") << false << QPoint(4, -3);
    // Over the lower edge into the next row or item, or off the button or header: a mouse would drag there.
    QTest::newRow("slid over the target's lower edge") << true << QPoint(2, 5);
}

void JournalWindowTest::byTapsAlone() {
    QFETCH(bool, nearEdge);
    QFETCH(QPoint, slide);
    touch::install(*qApp);  // as the program's start does
    touching::TouchScreen screen;
    // A tap on the target's rectangle (the widget's own when none given), as much of it as the widget shows.
    const auto tap = [&](QWidget* widget, std::optional<QRect> target = std::nullopt) {
        const QRect r = target.value_or(widget->rect()).intersected(widget->rect());
        screen.tap(widget, nearEdge ? QPoint(r.center().x(), r.bottom() - 2) : r.center(), slide);
    };

    JournalWindow window(dialogs_);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* toolbar = named<QToolBar>(&window, "toolbar");
    dialogs_.folder = classFolder_;
    tap(toolbar->widgetForAction(named<QAction>(&window, "openFolder")));
    QCOMPARE(window.folder(), QDir::cleanPath(classFolder_));
    QVERIFY(settled(window));
    auto* table = named<QTableView>(&window, "records");
    QCOMPARE(table->model()->rowCount(), int(classRecords_.size()));

    // The class from the filter's list: the list opened by a tap, the class tapped in it.
    auto* classes = named<QComboBox>(&window, "classFilter");
    tap(classes);
    QAbstractItemView* list = classes->view();
    QTRY_VERIFY(list->isVisible());
    const int seventhB = classes->findText(QStringLiteral("7Б"));
    QVERIFY(seventhB > 0);
    tap(list->viewport(), list->visualRect(list->model()->index(seventhB, 0)));
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(classes->currentText(), QStringLiteral("7Б"));
    QCOMPARE(table->model()->rowCount(), 50);
    QCOMPARE(column(table, zhurnal::Class), QStringList(50, QStringLiteral("7Б")));

    // A column header tapped sorts by it, right after the tap in the list (which Qt 6.8 would call
    // the second half of a double click).
    QHeaderView* header = table->horizontalHeader();
    tap(header->viewport(),
        QRect(header->sectionViewportPosition(zhurnal::Pupil), 0, header->sectionSize(zhurnal::Pupil), header->height()));
    QCOMPARE(header->sortIndicatorSection(), int(zhurnal::Pupil));
    const QStringList pupils = column(table, zhurnal::Pupil);
    for (int i = 1; i < pupils.size(); ++i) QVERIFY(plainFolded(pupils[i - 1]) <= plainFolded(pupils[i]));

    // A row tapped: its record in detail.
    auto* detail = named<zhurnal::RecordDetail>(&window, "recordDetail");
    QVERIFY(detail->file().isEmpty());
    const int row = 3;
    tap(table->viewport(), table->visualRect(table->model()->index(row, zhurnal::Pupil)));
    QCOMPARE(table->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(table->selectionModel()->selectedRows().first().row(), row);
    QVERIFY(!detail->file().isEmpty());
    QCOMPARE(named<QLabel>(detail, "detailPupil")->text(),
             rowTexts(table, row).at(zhurnal::Pupil) + QStringLiteral(", 7Б"));

    // The filter reset by its button, and the table saved from the tool bar.
    tap(named<QPushButton>(&window, "resetFilter"));
    QCOMPARE(classes->currentIndex(), 0);
    QCOMPARE(table->model()->rowCount(), int(classRecords_.size()));
    dialogs_.csv = root_.filePath(QStringLiteral("tapped.csv"));
    QFile::remove(dialogs_.csv);
    tap(toolbar->widgetForAction(named<QAction>(&window, "exportCsv")));
    QVERIFY(dialogs_.problems.isEmpty());
    QFile saved(dialogs_.csv);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll().count("\r\n"), qsizetype(classRecords_.size() + 1));
}
