// The name form with the teacher's class lists beside the journal, typed into and clicked as a
// pupil does: what it offers while the pupil types, the choice from the list, the spelling that goes
// into the record, and that without lists, or with a name not on them, it works as before.
#include "class_lists.h"
#include "journal/class_list.h"
#include "journal/machine_settings.h"
#include "journal_run.h"

#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

using namespace kontrol_test;
using forms::TextBox;

namespace {

// The machine's settings with the journal into a folder of its own, which holds the class lists
// given, and an account whose spool lies in a temporary folder.
class Classroom {
public:
    explicit Classroom(const std::map<QString, QByteArray>& lists) {
        if (!dir_.isValid()) qFatal("no temporary folder");
        const QString folder = dir_.filePath(QStringLiteral("journal"));
        QDir().mkpath(folder);
        for (const auto& [file, bytes] : lists)
            if (!class_lists::put(folder, file, bytes)) qFatal("cannot write a list");
        QFile settings(dir_.filePath(QStringLiteral("kontrol.ini")));
        if (!settings.open(QIODevice::WriteOnly)) qFatal("cannot write the settings");
        settings.write("[journal]\nfolder=" + QFile::encodeName(folder) + '\n');
        settings.close();
        journal::settings::testing::useFileForTesting(settings.fileName());
        qputenv("XDG_DATA_HOME", QFile::encodeName(dir_.filePath(QStringLiteral("data"))));
    }
    ~Classroom() { journal::settings::testing::useFileForTesting(QString()); }

private:
    QTemporaryDir dir_;
};

// 7Б as the school's register exports it (Windows-1251 would do as well: the import test shows
// that), and 8А with a pupil whose surname is also in 7Б.
std::map<QString, QByteArray> twoClasses() {
    return {{QStringLiteral("7Б.csv"), QStringLiteral("Фамилия;Имя;Класс\r\nИванова;Мария;7Б\r\nИванов;Пётр;7Б\r\n"
                                                      "Ёлкина;Алёна;7Б\r\n").toUtf8()},
            {QStringLiteral("8А.csv"), QStringLiteral("Иванова,Ольга,8А\n").toUtf8()}};
}

// The name form once the lists are read.
kontrol::Uchenik* nameFormWithLists(Run& run) {
    kontrol::Uchenik* form = nameForm(run, 1);
    if (!QTest::qWaitFor([&] { return journalOf(run).classLists().ready(); }, 10000)) qFatal("the lists were not read");
    return form;
}

QStringList rows(QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

} // namespace

class KontrolClassListTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { forms::setUpApplication(*qApp); }

    void fieldsOfferTheListAsThePupilTypes();
    void theListsSpellingGoesIntoTheRecordAndOtherNamesAsTyped_data();
    void theListsSpellingGoesIntoTheRecordAndOtherNamesAsTyped();
    void aClickOnTheListFillsTheFormAndTheClassTypedNarrowsIt();
    void withoutListsTheFormIsAsBefore();
};

void KontrolClassListTest::fieldsOfferTheListAsThePupilTypes() {
    Classroom room(twoClasses());
    Run run;
    kontrol::Uchenik* form = nameFormWithLists(run);
    auto* surname = control<TextBox>(form, "Familiya");
    auto* name = control<TextBox>(form, "Imya");
    auto* schoolClass = control<TextBox>(form, "Klass");

    // ё and е alike, any case; the rest offered is selected, a digit still kept out.
    type(QStringLiteral("ел1"));
    QCOMPARE(surname->text(), QStringLiteral("Ёлкина"));
    QCOMPARE(surname->selectedText(), QStringLiteral("кина"));
    // Tab keeps the offer and goes on as ever.
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), QString("Uchenik.Imya"));
    QCOMPARE(surname->text(), QStringLiteral("Ёлкина"));
    type(QStringLiteral("А"));
    QCOMPARE(name->text(), QStringLiteral("Алёна"));
    press(Qt::Key_Tab);
    type(QStringLiteral("7"));
    QCOMPARE(schoolClass->text(), QStringLiteral("7Б"));
    QCOMPARE(schoolClass->selectedText(), QStringLiteral("Б"));
    // The focus order round the form is the one without lists: the list takes no focus.
    const QStringList order = {"Uchenik.Dalee", "Uchenik.Vixod", "Uchenik.Familiya", "Uchenik.Imya", "Uchenik.Klass"};
    for (const QString& next : order) {
        press(Qt::Key_Tab);
        QCOMPARE(focusName(), next);
    }

    // Typing on replaces the offer; Backspace takes the offer away and offers nothing in its place.
    click(surname);
    surname->clear();
    type(QStringLiteral("ив"));
    QCOMPARE(surname->text(), QStringLiteral("Иванов"));
    type(QStringLiteral("анова"));
    QCOMPARE(surname->text(), QStringLiteral("Иванова"));
    QVERIFY(!surname->hasSelectedText());
    surname->clear();
    type(QStringLiteral("Иван"));
    QCOMPARE(surname->text(), QStringLiteral("Иванов"));
    press(Qt::Key_Backspace);
    QCOMPARE(surname->text(), QStringLiteral("Иван"));
    press(Qt::Key_Backspace);
    QCOMPARE(surname->text(), QStringLiteral("Ива"));
    QVERIFY(run.fakes.messages.prompts.isEmpty());
}

void KontrolClassListTest::theListsSpellingGoesIntoTheRecordAndOtherNamesAsTyped_data() {
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("schoolClass");
    QTest::addColumn<QString>("recorded");
    QTest::newRow("on the list, typed with е and in small letters")
        << QStringLiteral("елкина") << QStringLiteral("алена") << QStringLiteral("7б") << QStringLiteral("Ёлкина Алёна 7Б");
    QTest::newRow("on the list, in capitals") << QStringLiteral("ИВАНОВА") << QStringLiteral("МАРИЯ")
                                              << QStringLiteral("7Б") << QStringLiteral("Иванова Мария 7Б");
    QTest::newRow("a surname that begins another one's") << QStringLiteral("иванов") << QStringLiteral("пётр")
                                                         << QStringLiteral("7Б") << QStringLiteral("Иванов Пётр 7Б");
    QTest::newRow("on the list of another class: as typed")
        << QStringLiteral("Ёлкина") << QStringLiteral("Алёна") << QStringLiteral("8а") << QStringLiteral("Ёлкина Алёна 8А");
    QTest::newRow("not on any list") << QStringLiteral("Петров") << QStringLiteral("Сергей") << QStringLiteral("7б")
                                     << QStringLiteral("Петров Сергей 7Б");
    QTest::newRow("a class without a list") << QStringLiteral("Петров") << QStringLiteral("Сергей")
                                            << QStringLiteral("9") << QStringLiteral("Петров Сергей 9");
}

void KontrolClassListTest::theListsSpellingGoesIntoTheRecordAndOtherNamesAsTyped() {
    QFETCH(QString, surname);
    QFETCH(QString, name);
    QFETCH(QString, schoolClass);
    QFETCH(QString, recorded);
    Classroom room(twoClasses());
    Run run;
    nameFormWithLists(run);
    // Each field as typed, whatever was offered beyond it: the offer taken away by Delete.
    for (const QString& text : {surname, name, schoolClass}) {
        type(text);
        press(Qt::Key_Delete);
        if (text != schoolClass) press(Qt::Key_Tab);
    }
    press(Qt::Key_Return);
    QVERIFY(run.program().uroven1() && QTest::qWaitForWindowActive(run.program().uroven1()));
    QVERIFY(run.fakes.messages.prompts.isEmpty());
    const journal::Record& record = journalOf(run).record();
    QCOMPARE(record.surname + u' ' + record.name + u' ' + record.schoolClass, recorded);
}

void KontrolClassListTest::aClickOnTheListFillsTheFormAndTheClassTypedNarrowsIt() {
    Classroom room(twoClasses());
    Run run;
    kontrol::Uchenik* form = nameFormWithLists(run);
    auto* list = control<QListWidget>(form, "Spisok");
    QVERIFY(list->isVisible());
    QVERIFY(control<forms::Label>(form, "Label8")->isVisible());
    // Every class, in the alphabet's order, each pupil with his class.
    QCOMPARE(rows(list), (QStringList{QStringLiteral("Ёлкина Алёна, 7Б"), QStringLiteral("Иванов Пётр, 7Б"),
                                      QStringLiteral("Иванова Мария, 7Б"), QStringLiteral("Иванова Ольга, 8А")}));
    type(QStringLiteral("иванова"));
    QCOMPARE(rows(list), (QStringList{QStringLiteral("Иванова Мария, 7Б"), QStringLiteral("Иванова Ольга, 8А")}));
    // The class typed first (a click into its field) leaves only its own list.
    click(control(form, "Klass"));
    type(QStringLiteral("8а"));
    QCOMPARE(rows(list), QStringList{QStringLiteral("Иванова Ольга")});
    control<TextBox>(form, "Klass")->clear();
    control<TextBox>(form, "Familiya")->clear();

    QListWidgetItem* item = list->findItems(QStringLiteral("Иванов Пётр, 7Б"), Qt::MatchExactly).value(0);
    QVERIFY(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    QCOMPARE(control<TextBox>(form, "Familiya")->text(), QStringLiteral("Иванов"));
    QCOMPARE(control<TextBox>(form, "Imya")->text(), QStringLiteral("Пётр"));
    QCOMPARE(control<TextBox>(form, "Klass")->text(), QStringLiteral("7Б"));
    QCOMPARE(focusName(), QString("Uchenik.Klass"));
    press(Qt::Key_Return);
    QVERIFY(run.program().uroven1() && QTest::qWaitForWindowActive(run.program().uroven1()));
    const journal::Record& record = journalOf(run).record();
    QCOMPARE(record.surname + u' ' + record.name + u' ' + record.schoolClass, QStringLiteral("Иванов Пётр 7Б"));
}

void KontrolClassListTest::withoutListsTheFormIsAsBefore() {
    Classroom room({});
    Run run;
    kontrol::Uchenik* form = nameFormWithLists(run);
    QVERIFY(!control<QListWidget>(form, "Spisok")->isVisible());
    QVERIFY(!control<forms::Label>(form, "Label8")->isVisible());
    type(QStringLiteral("ив"));
    QCOMPARE(control<TextBox>(form, "Familiya")->text(), QStringLiteral("ив"));
    QVERIFY(!control<TextBox>(form, "Familiya")->hasSelectedText());
}

QTEST_MAIN(KontrolClassListTest)
#include "kontrol_class_list_test.moc"
