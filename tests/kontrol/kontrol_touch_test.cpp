// The test at a touch screen with no keyboard: from the menu to the password by taps alone, on the
// test's own on-screen keyboard, whose keys go through the fields' key filters like real keys; and
// the keyboard absent where there is neither a touch screen nor the setting that turns it on.
//
// With KONTROL_SHOTS set to a folder, the keyboard on the name form and on the level forms is saved
// there as pictures of the 800 x 600 scene.
#include "class_lists.h"
#include "common/stage.h"
#include "journal/keyboard_setting.h"
#include "journal/machine_settings.h"
#include "journal_run.h"
#include "kontrol/exit_password.h"
#include "kontrol/screen_keyboard.h"
#include "touching.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace kontrol_test;
using forms::TextBox;
using kontrol::ScreenKeyboard;

namespace {

// The machine's settings in a file of the test's own: the journal into a folder beside it when asked
// for, with the teacher's list of a class when one is given, and the on-screen keyboard's setting
// when given.
class Settings {
public:
    explicit Settings(bool journal, const QByteArray& keyboard = {}, const QByteArray& classList = {}) {
        if (!dir_.isValid()) qFatal("no temporary folder");
        QByteArray content;
        if (journal) {
            const QString folder = dir_.filePath("journal");
            QDir().mkpath(folder);
            content += "[journal]\nfolder=" + QFile::encodeName(folder) + '\n';
            if (!classList.isEmpty() && !class_lists::put(folder, QStringLiteral("7Б.csv"), classList))
                qFatal("cannot write the class list");
        }
        if (!keyboard.isEmpty()) content += "[keyboard]\nscreen=" + keyboard + '\n';
        QFile file(dir_.filePath("kontrol.ini"));
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size()) qFatal("cannot write settings");
        file.close();
        journal::settings::testing::useFileForTesting(file.fileName());
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir_.filePath("data")));
    }
    ~Settings() { journal::settings::testing::useFileForTesting(QString()); }

private:
    QTemporaryDir dir_;
};

ScreenKeyboard& keyboardOf(Run& run) { return run.program().keyboard(); }

// The keyboard's key of that name ("5", "д", "Backspace", "MoveOn"); the test stops when the
// keyboard is away or has no such key.
QWidget* key(Run& run, const QString& name) {
    ScreenKeyboard& keyboard = keyboardOf(run);
    if (!keyboard.isVisible()) qFatal("the on-screen keyboard is away (looking for %s)", qPrintable(name));
    for (auto* k : keyboard.findChildren<QWidget*>(QStringLiteral("Key:") + name))
        if (k->isVisible()) return k;
    qFatal("no key %s on the on-screen keyboard", qPrintable(name));
}

// Taps out `text` on the keyboard, one key a character (letters by their small key: the keyboard
// shows capitals where it means them), then the named keys.
void tapText(touching::TouchScreen& screen, Run& run, const QString& text) {
    for (const QChar ch : text) screen.tap(key(run, QString(ch).toLower()), std::nullopt, QPoint(2, 1));
}
void tapKey(touching::TouchScreen& screen, Run& run, const QString& name) {
    screen.tap(key(run, name), std::nullopt, QPoint(1, 2));
}

QString focusedText() {
    auto* box = qobject_cast<TextBox*>(QApplication::focusWidget());
    return box ? box->text() : QStringLiteral("<no field>");
}

void saveShot(const QString& name) {
    const QByteArray folder = qgetenv("KONTROL_SHOTS");
    if (folder.isEmpty()) return;
    QDir().mkpath(QString::fromLocal8Bit(folder));
    forms::Stage& stage = forms::Stage::instance();
    stage.grab(stage.sceneRect()).save(QDir(QString::fromLocal8Bit(folder)).filePath(name + ".png"));
}

// The rectangle of a control in the stage's coordinates.
QRect onStage(const QWidget* control) {
    return QRect(control->mapTo(&forms::Stage::instance(), QPoint(0, 0)), control->size());
}

} // namespace

class KontrolTouchTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void absentWithoutTouchScreenOrSetting_data();
    void absentWithoutTouchScreenOrSetting();

    void byTouchAloneFromTheMenuToThePassword_data();
    void byTouchAloneFromTheMenuToThePassword();
    void keysGoThroughTheFieldsFilters_data();
    void keysGoThroughTheFieldsFilters();
    void duplicateRuleHoldsForTheKeyboard();
    void keyboardLeavesTheQuestionAndTheFieldInSight_data();
    void keyboardLeavesTheQuestionAndTheFieldInSight();
    void putAwayUntilTheFieldIsTouchedAgain();
};

void KontrolTouchTest::initTestCase() {
    forms::setUpApplication(*qApp);
    // The exit password is the built-in one: no setting of this machine may decide it here.
    kontrol::password::testing::useSettingsFileForTesting(QDir::temp().filePath("kontrol-touch-no-such.ini"));
}

// ---- When the keyboard comes up ----------------------------------------------------------------

void KontrolTouchTest::absentWithoutTouchScreenOrSetting_data() {
    QTest::addColumn<bool>("touchScreen");
    QTest::addColumn<QByteArray>("setting");
    QTest::addColumn<bool>("shown");
    QTest::newRow("no touch screen, no setting") << false << QByteArray() << false;
    QTest::newRow("no touch screen, an unknown value") << false << QByteArray("maybe") << false;
    QTest::newRow("no touch screen, turned on") << false << QByteArray("on") << true;
    QTest::newRow("touch screen, no setting") << true << QByteArray() << true;
    QTest::newRow("touch screen, turned off") << true << QByteArray("off") << false;
}

void KontrolTouchTest::absentWithoutTouchScreenOrSetting() {
    QFETCH(bool, touchScreen);
    QFETCH(QByteArray, setting);
    QFETCH(bool, shown);
    Settings settings(false, setting);
    std::optional<touching::TouchScreen> screen;
    if (touchScreen) screen.emplace();
    QCOMPARE(ScreenKeyboard::hasTouchScreen(), touchScreen);

    Run run;
    kontrol::LevelForm* level = run.startLevel(1);
    // Every kind of field the keyboard could serve: a digit field, then the password.
    click(control(level, "O121"));
    QCOMPARE(focusName(), QString("Uroven1.O121"));
    QCOMPARE(keyboardOf(run).isVisible(), shown);
    QCOMPARE(keyboardOf(run).field() != nullptr, shown);
    click(control(level, "O111"));
    QVERIFY(!keyboardOf(run).isVisible());  // a check box takes no typing
    click(control(level, "Rez1"));
    click(control(run.program().rezalt(), "Vixod"));
    QVERIFY(QTest::qWaitForWindowActive(run.program().pass()));
    QCOMPARE(focusName(), QString("Pass.txtPass"));
    QCOMPARE(keyboardOf(run).isVisible(), shown);
}

// ---- The whole test by touch --------------------------------------------------------------------

void KontrolTouchTest::byTouchAloneFromTheMenuToThePassword_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("mark");
    QTest::newRow("level 1") << 1 << "5";
    QTest::newRow("level 2") << 2 << "5";
}

void KontrolTouchTest::byTouchAloneFromTheMenuToThePassword() {
    QFETCH(int, level);
    QFETCH(QString, mark);
    Settings settings(true);
    touching::TouchScreen screen;
    Run run;
    // A slight slide on every tap: a finger never lifts exactly where it came down.
    screen.tap(control(run.glavn.get(), level == 1 ? "Test1" : "Test2"), std::nullopt, QPoint(3, -2));
    kontrol::Uchenik* names = run.program().uchenik();
    QVERIFY(names && QTest::qWaitForWindowActive(names));

    // The name form: the surname has the focus and the letters come up, capitals first.
    QCOMPARE(focusName(), QString("Uchenik.Familiya"));
    QCOMPARE(keyboardOf(run).field(), control<TextBox>(names, "Familiya"));
    QCOMPARE(qobject_cast<QPushButton*>(key(run, "и"))->text(), QStringLiteral("И"));
    tapText(screen, run, QStringLiteral("иванова-петрова"));
    QCOMPARE(focusedText(), QStringLiteral("Иванова-Петрова"));
    tapKey(screen, run, "MoveOn");
    QCOMPARE(focusName(), QString("Uchenik.Imya"));
    tapText(screen, run, QStringLiteral("анна"));
    tapKey(screen, run, "MoveOn");
    QCOMPARE(focusName(), QString("Uchenik.Klass"));
    tapText(screen, run, QStringLiteral("7а"));
    QCOMPARE(focusedText(), QStringLiteral("7А"));
    saveShot(QStringLiteral("keyboard-name-form"));
    tapKey(screen, run, "MoveOn");  // Enter in the class: on to the test
    QVERIFY2(run.fakes.messages.prompts.isEmpty(), qPrintable(run.fakes.messages.prompts.join('|')));

    kontrol::LevelForm* form = level == 1 ? static_cast<kontrol::LevelForm*>(run.program().uroven1())
                                          : static_cast<kontrol::LevelForm*>(run.program().uroven2());
    QVERIFY(form && QTest::qWaitForWindowActive(form));
    QVERIFY(!keyboardOf(run).isVisible());  // the results button has the focus
    const QString prefix = level == 1 ? "O12" : "O22";
    if (level == 1) {
        screen.tap(control(form, "O112"), std::nullopt, QPoint(2, 2));
        screen.tap(control(form, "O113"), std::nullopt, QPoint(-2, 3));
        screen.tap(control(form, "O121"), std::nullopt, QPoint(1, 1));
        tapText(screen, run, "3");
        tapKey(screen, run, "MoveOn");
        tapText(screen, run, "2");
        tapKey(screen, run, "MoveOn");
        tapKey(screen, run, "MoveOn");  // "Дтс" stays empty
        tapText(screen, run, "1");
    } else {
        screen.tap(control(form, "O211"), std::nullopt, QPoint(2, 2));
        const QStringList cells = {QStringLiteral("сб"), QStringLiteral("ст"), QStringLiteral("дтс"),
                                   QStringLiteral("ди")};
        for (const QString& cell : cells) {
            tapText(screen, run, cell);
            if (cell == cells.front()) saveShot(QStringLiteral("keyboard-level2-cell"));
            tapKey(screen, run, "MoveOn");
        }
        QCOMPARE(focusName(), QString("Uroven2.O221"));
        for (const QString digit : {"3", "2", "4", "1"}) {
            tapText(screen, run, digit);
            if (digit == QLatin1String("3")) saveShot(QStringLiteral("keyboard-level2-digits"));
            if (digit != QLatin1String("1")) tapKey(screen, run, "MoveOn");
        }
    }
    if (level == 1) saveShot(QStringLiteral("keyboard-level1"));
    QCOMPARE(focusName(), QString("Uroven%1.%2").arg(level).arg(prefix + "4"));
    screen.tap(control(form, level == 1 ? "Rez1" : "Rez2"), std::nullopt, QPoint(-3, 2));
    QVERIFY2(run.fakes.messages.prompts.isEmpty(), qPrintable(run.fakes.messages.prompts.join('|')));
    QVERIFY(run.program().rezalt() && QTest::qWaitForWindowActive(run.program().rezalt()));
    QCOMPARE(control<forms::Label>(run.program().rezalt(), "Rez")->text(), mark);

    screen.tap(control(run.program().rezalt(), "Vixod"), std::nullopt, QPoint(2, -2));
    kontrol::Pass* pass = run.program().pass();
    QVERIFY(pass && QTest::qWaitForWindowActive(pass));
    auto* password = control<TextBox>(pass, "txtPass");
    QCOMPARE(keyboardOf(run).field(), password);
    // A wrong password first: refused, and kept, as from the keyboard.
    tapText(screen, run, "583");
    QCOMPARE(password->displayText(), QStringLiteral("***"));  // shown as the field shows it
    tapKey(screen, run, "MoveOn");
    QCOMPARE(focusName(), QString("Pass.cmdOK"));
    QVERIFY(!keyboardOf(run).isVisible());
    screen.tap(control(pass, "cmdOK"), std::nullopt, QPoint(2, 1));
    QCOMPARE(run.fakes.messages.prompts, QStringList{kWrongPassword});
    QCOMPARE(run.fakes.end.calls, 0);

    // Touched near its right end, the caret goes after the text kept from the wrong attempt.
    screen.tap(password, QPoint(password->width() - 6, password->height() / 2), QPoint(1, 1));
    QVERIFY(keyboardOf(run).isVisible());
    tapText(screen, run, "0");
    QCOMPARE(password->text(), QStringLiteral("5830"));
    QCOMPARE(password->displayText(), QStringLiteral("****"));
    tapKey(screen, run, "MoveOn");
    screen.tap(control(pass, "cmdOK"), std::nullopt, QPoint(-2, 2));
    QCOMPARE(run.fakes.end.calls, 1);
}

// ---- What the keys do is the field's business ---------------------------------------------------

void KontrolTouchTest::keysGoThroughTheFieldsFilters_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("text");
    QTest::newRow("level 1 keeps 1 to 3") << 1 << "O121" << QStringList{"1", "2", "3"} << "123";
    QTest::newRow("level 1 refuses 0 and 4 to 9")
        << 1 << "O122" << QStringList{"0", "4", "5", "6", "7", "8", "9"} << "";
    QTest::newRow("level 1 refuses Backspace, takes Left and Delete")
        << 1 << "O123" << QStringList{"2", "Backspace", "1", "Left", "Delete"} << "2";
    QTest::newRow("level 2 keeps 1 to 4, refuses 5 and 0") << 2 << "O222" << QStringList{"5", "4", "0"} << "4";
    QTest::newRow("level 2 cells take the letters and refuse Backspace")
        << 2 << "O213" << QStringList{"д", "т", "Backspace", "с"} << QStringLiteral("дтс");
}

void KontrolTouchTest::keysGoThroughTheFieldsFilters() {
    QFETCH(int, level);
    QFETCH(QString, field);
    QFETCH(QStringList, keys);
    QFETCH(QString, text);
    Settings settings(false);
    touching::TouchScreen screen;
    Run run;
    kontrol::LevelForm* form = run.startLevel(level);
    screen.tap(control(form, field));
    QCOMPARE(keyboardOf(run).field(), control<TextBox>(form, field));
    for (const QString& k : keys) tapKey(screen, run, k);
    QCOMPARE(control<TextBox>(form, field)->text(), text);
    QCOMPARE(focusName(), QString("Uroven%1.%2").arg(level).arg(field));
}

void KontrolTouchTest::duplicateRuleHoldsForTheKeyboard() {
    Settings settings(false);
    touching::TouchScreen screen;
    Run run;
    kontrol::LevelForm* form = run.startLevel(2);
    screen.tap(control(form, "O211"));
    tapText(screen, run, QStringLiteral("д"));
    tapKey(screen, run, "MoveOn");
    tapText(screen, run, QStringLiteral("д"));
    QCOMPARE(run.fakes.messages.prompts, QStringList{kDuplicateMessage});
    QCOMPARE(control<TextBox>(form, "O212")->text(), QString());
    QCOMPARE(control<TextBox>(form, "O211")->text(), QStringLiteral("д"));
}

// ---- Where it lies ------------------------------------------------------------------------------

void KontrolTouchTest::keyboardLeavesTheQuestionAndTheFieldInSight_data() {
    QTest::addColumn<int>("level");  // 0: the name form
    QTest::addColumn<bool>("classList");  // the teacher keeps a list of the class beside the journal
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("inSight");
    const QStringList level1Question2 = {"Label4", "Label5", "Label6", "Label7", "Label8", "O121", "Label9",
                                         "O122", "Label10", "O123", "Label12", "O124", "Label11", "Label13"};
    QTest::newRow("name form, surname")
        << 0 << false << "Familiya" << QStringList{"Label3", "Label4", "Familiya", "Imya", "Klass", "Label7"};
    QTest::newRow("name form, class")
        << 0 << false << "Klass" << QStringList{"Label3", "Label6", "Familiya", "Imya", "Klass", "Label7"};
    // The list of names to tap moves above the fields, in place of the title and the level.
    QTest::newRow("name form with a class list, surname")
        << 0 << true << "Familiya"
        << QStringList{"Label3", "Label4", "Familiya", "Imya", "Klass", "Label7", "Label8", "Spisok"};
    QTest::newRow("level 1, a digit") << 1 << false << "O123" << level1Question2;
    QTest::newRow("level 2, a cell")
        << 2 << false << "O212" << QStringList{"Label3", "Label1", "O211", "O212", "O213", "O214", "Label14"};
    QTest::newRow("level 2, a digit")
        << 2 << false << "O224"
        << QStringList{"Label4", "Label5", "Label6", "Label7", "Label8", "Label15", "O221", "O224", "Label11",
                       "Label13", "Rez2"};
}

void KontrolTouchTest::keyboardLeavesTheQuestionAndTheFieldInSight() {
    QFETCH(int, level);
    QFETCH(bool, classList);
    QFETCH(QString, field);
    QFETCH(QStringList, inSight);
    Settings settings(level == 0, "on", classList ? QByteArray("Иванова;Мария;7Б\r\nИванов;Пётр;7Б\r\n") : QByteArray());
    Run run;
    QWidget* form = level == 0 ? static_cast<QWidget*>(nameForm(run, 1)) : run.startLevel(level);
    if (classList) QTRY_VERIFY(control(form, "Spisok")->isVisible());
    click(control(form, field));
    const QRect keyboard = keyboardOf(run).geometry();
    QVERIFY(keyboardOf(run).isVisible());
    QVERIFY(forms::Stage::instance().sceneRect().contains(keyboard));
    for (const QString& name : inSight) {
        QVERIFY2(control(form, name)->isVisible(), qPrintable(name + " is away"));
        QVERIFY2(!keyboard.intersects(onStage(control(form, name))), qPrintable(name + " is covered"));
    }
    // Nothing in sight overlaps another: the list's place above the fields is its own.
    for (const QString& name : inSight)
        for (const QString& other : inSight)
            if (name < other && (name == "Spisok" || other == "Spisok"))
                QVERIFY2(!onStage(control(form, name)).intersects(onStage(control(form, other))),
                         qPrintable(name + " and " + other + " overlap"));
    if (classList) {
        saveShot(QStringLiteral("keyboard-name-form-with-list"));
        // The keyboard put away: the list goes back under the fields, the title and level come back.
        touching::TouchScreen screen;
        tapKey(screen, run, "Hide");
        QVERIFY(!keyboardOf(run).isVisible());
        QVERIFY(control(form, "Label1")->isVisible());
        QVERIFY(control(form, "Label2")->isVisible());
        QVERIFY(onStage(control(form, "Spisok")).top() > onStage(control(form, "Klass")).bottom());
    }
    // Its keys are at least as large as a fingertip on an ordinary monitor.
    for (auto* k : keyboardOf(run).findChildren<QPushButton*>()) {
        if (!k->isVisible()) continue;
        QVERIFY2(k->width() >= 34 && k->height() >= 34, qPrintable(k->objectName()));
    }
}

void KontrolTouchTest::putAwayUntilTheFieldIsTouchedAgain() {
    Settings settings(false);
    touching::TouchScreen screen;
    Run run;
    kontrol::LevelForm* form = run.startLevel(1);
    screen.tap(control(form, "O121"));
    tapKey(screen, run, "Hide");
    QVERIFY(!keyboardOf(run).isVisible());
    QCOMPARE(focusName(), QString("Uroven1.O121"));  // the field keeps the focus, and the real keys
    screen.tap(control(form, "O121"));
    QVERIFY(keyboardOf(run).isVisible());
}

QTEST_MAIN(KontrolTouchTest)
#include "kontrol_touch_test.moc"
