// The skirt-construction test driven as a pupil drives it, from the menu through a level, the mark
// and the password window to the end: real clicks, Tab and typing into the real forms.
#include "kontrol/exit_password.h"
#include "kontrol_run.h"

#include <QClipboard>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace kontrol_test;
using forms::CheckBox;
using forms::Label;
using forms::TextBox;
using Sizes = std::vector<std::pair<std::uint32_t, std::uint32_t>>;

namespace {

// Notes, in order, when the watched top-level forms or controls are shown, hidden, enabled or
// disabled, each with a picture of the state at that moment.
class EventLog : public QObject {
public:
    // Installs itself as a filter on the whole application, so the events of every object in the
    // program pass through eventFilter while the log exists. Watched names are either a form's
    // object name, as "Glavn", or "form.control", as "Uroven1.Rez1".
    EventLog(QStringList watched, std::function<QString()> state)
        : watched_(std::move(watched)), state_(std::move(state)) {
        qApp->installEventFilter(this);
    }
    // Takes the filter off again. Each test keeps its log on the stack, so the filter goes when
    // the test ends and later tests are not noted into a destroyed object.
    ~EventLog() override { qApp->removeEventFilter(this); }

    // Notes in arrival order, each "name what state", for example "Uroven1 shown menu visible
    // flags 00". Tests compare the whole list, so any extra or missing note fails them.
    QStringList entries;

protected:
    // Only observes. Every path returns false, so each event still reaches its target unchanged
    // and the program behaves as if no log were installed.
    bool eventFilter(QObject* object, QEvent* event) override {
        const char* what = nullptr;
        switch (event->type()) {
        case QEvent::Show: what = "shown"; break;
        case QEvent::Hide: what = "hidden"; break;
        case QEvent::EnabledChange:  // of the forms only: each control follows its form
            if (!qobject_cast<forms::Form*>(object)) return false;
            // By the time EnabledChange arrives, Qt has already changed the enabled flag.
            // isEnabled() therefore gives the new state, which is what is noted.
            what = static_cast<QWidget*>(object)->isEnabled() ? "enabled" : "disabled";
            break;
        default: return false;
        }
        // Objects that are not widgets are passed over here.
        auto* widget = qobject_cast<QWidget*>(object);
        if (!widget) return false;
        // A widget that formOf places in no form gives no note, even if its own object name
        // happens to be in the watched list.
        const QWidget* form = formOf(widget);
        if (!form) return false;
        // A form is named by itself and a control by its form and its own name. For example, the
        // button Rez1 on the form Uroven1 becomes "Uroven1.Rez1", the same spelling the tests use
        // in their watched lists.
        const QString name = form == widget ? widget->objectName() : form->objectName() + u'.' + widget->objectName();
        // The state callback is called only for watched names, and it runs at the moment the event
        // is filtered. This is why "Rezalt shown" can still carry an empty mark: the result form
        // is shown before the mark is written into it.
        if (watched_.contains(name)) entries << name + u' ' + QLatin1String(what) + u' ' + state_();
        return false;
    }

private:
    // Exact names as built in eventFilter. A look-up is done for every Show, Hide and form
    // EnabledChange in the application.
    QStringList watched_;
    // Called once for each note. It may read any state the test captures, including forms that do
    // not exist yet.
    std::function<QString()> state_;
};

// Has three answers so that a form not yet created ("none") can be told apart from one created and
// hidden ("hidden").
QString visibility(const QWidget* w) { return !w ? QStringLiteral("none") : w->isVisible() ? "visible" : "hidden"; }

} // namespace

// Each slot builds its own Run, so forms and fakes start afresh in every test. The settings folder
// and the clipboard are the only things kept from one slot to the next.
class KontrolFlowTest : public QObject {
    Q_OBJECT

private slots:
    // Sets up the application once and sends the password settings to a temporary file before any
    // slot runs.
    void initTestCase();

    // Menu
    void loadNotesTheScreenAndSwitchesBeforeTheMenuIsShown();
    void menuExitRestoresTheNotedSizeThenEnds();
    void refusedHoldTellsTheTeacherThenEndsThroughTheExit();
    void test1ShowsLoadedLevel1ThenHidesTheMenuForGood();
    void test2ShowsLoadedLevel2ThenHidesTheMenuForGood();

    // Level 1
    void level1WarnsForEachUnvisitedQuestionInOrder();
    void level1VisitByTabCountsAsEntered();
    void level1RightAnswersGiveFive();
    void level1UntouchedAnswersGiveTwo();
    void level1ScoringShowsTheMarkThenLocksTheLevel();
    void level1FieldsKeepOnlyOneToThreeWhenTyped();
    void level1FieldsKeepOnlyOneToThreeWhenPasted();
    void level1ScoredFormTakesNoInput();

    // Level 2
    void level2WarnsOnlyForTheUnvisitedQuestion();
    void level2RightAnswersInAnyOrderGiveFive();
    void level2CellsKeepOnlyLowercaseRussianLetters();
    void level2CellsFilterPastedText();
    void level2FieldsKeepOnlyOneToFour();
    void duplicateIsEmptiedThenReported();
    void unfinishedDuplicateIsEmptiedAtOnce();
    void differentNamesNeverClash();
    void emptyingACellRaisesNoMessage();
    void duplicateRuleHoldsForPastedText();

    // Result and password
    void resultExitShowsPassOverItThenDisablesIt();
    void lockedFormsTakeNoClicks();
    // QTest runs wrongPasswordsAreRefusedAndKept once for each row this function adds, with the
    // row's "typed" value.
    void wrongPasswordsAreRefusedAndKept_data();
    void wrongPasswordsAreRefusedAndKept();
    void wrongThenRightPasswordRestoresThenEnds();
    void enterDoesNotPressOk();
    void aSetPasswordReplacesTheBuiltInOne();
    void hiddenLevelExitsRestoreThenEnd();

private:
    // Lives as long as the test object. The password settings file inside it is therefore shared
    // by every slot, which is why aSetPasswordReplacesTheBuiltInOne deletes what it stores.
    QTemporaryDir settings_;
};

void KontrolFlowTest::initTestCase() {
    forms::setUpApplication(*qApp);
    // No setting of this machine may decide the exit password here.
    QVERIFY(settings_.isValid());
    // Nothing is written here. The file appears only when a hash is stored, and until then the
    // built-in password holds.
    kontrol::password::testing::useSettingsFileForTesting(settings_.filePath(QStringLiteral("kontrol.ini")));
}

// ---- Menu ---------------------------------------------------------------------------------------

void KontrolFlowTest::loadNotesTheScreenAndSwitchesBeforeTheMenuIsShown() {
    // The fake screen is the size that load must note, and it differs from the 800x600 the program
    // switches to.
    fakes::Services fake;
    fake.screen.width = 1280;
    fake.screen.height = 1024;
    kontrol::Glavn glavn(fake.services());
    // Building the menu form alone asks for no change of display mode.
    QVERIFY(fake.display.changeCalls.empty());

    // Load notes the screen size and requests 800x600 while the menu is still hidden. This is the
    // "before the menu is shown" that the test name refers to.
    glavn.load();
    QVERIFY(!glavn.isVisible());
    QCOMPARE(glavn.program().mod().guard.SW, 1280.0f);
    QCOMPARE(glavn.program().mod().guard.SH, 1024.0f);
    QCOMPARE(fake.display.requestedSizes(), (Sizes{{800, 600}}));
    QCOMPARE(fake.display.enumCalls.size(), fake.display.modes.size() + 1);  // every mode, then the false one

    // Showing the form adds no second change of mode, and the program keeps running.
    glavn.showForm();
    QVERIFY(QTest::qWaitForWindowActive(&glavn));
    QCOMPARE(fake.display.changeCalls.size(), std::size_t(1));
    QCOMPARE(fake.end.calls, 0);
}

void KontrolFlowTest::menuExitRestoresTheNotedSizeThenEnds() {
    // The display size at the start of the run is 1024x768.
    Run run(1024, 768);
    // The display shows something else by the time of the exit: the noted size is what comes back.
    run.fakes.screen.width = 640;
    run.fakes.screen.height = 480;
    Sizes atEnd;
    // onEnd copies the requested sizes at the moment End runs. Matching atEnd against the final
    // list proves that the restore was requested before End, not after it.
    run.fakes.end.onEnd = [&] { atEnd = run.fakes.display.requestedSizes(); };

    click(control(run.glavn.get(), "Vixod"));

    QCOMPARE(run.fakes.end.calls, 1);
    // 800x600 comes from the load and 1024x768 is the restore. The 640x480 now reported by the
    // screen is never requested.
    QCOMPARE(run.fakes.display.requestedSizes(), (Sizes{{800, 600}, {1024, 768}}));
    QCOMPARE(atEnd, (Sizes{{800, 600}, {1024, 768}}));  // End came after the restore
    QVERIFY(run.fakes.messages.prompts.isEmpty());
    // Leaving from the menu never builds level 1.
    QCOMPARE(run.program().uroven1(), nullptr);
}

// Where the X server's grab-breaking keys cannot be taken out, the test does not run: the teacher
// reads why, and the display comes back as at any exit.
void KontrolFlowTest::refusedHoldTellsTheTeacherThenEndsThroughTheExit() {
    Run run(1024, 768);
    QStringList promptsAtEnd;
    // The prompts are captured when End runs, to show that the teacher's message came before the
    // end.
    run.fakes.end.onEnd = [&] { promptsAtEnd = run.fakes.messages.prompts; };

    // Refusal goes through the same exit path as the menu's Vixod. The checks below mirror
    // menuExitRestoresTheNotedSizeThenEnds.
    run.program().refuseToHold(run.glavn.get());

    QCOMPARE(run.fakes.end.calls, 1);
    QCOMPARE(promptsAtEnd, QStringList{QString::fromUtf8(kontrol::kHoldRefused)});
    // The message names the X keyboard option involved, so the teacher knows what to change.
    QVERIFY(promptsAtEnd.front().contains("grab:break_actions"));
    QCOMPARE(run.fakes.display.requestedSizes(), (Sizes{{800, 600}, {1024, 768}}));
}

void KontrolFlowTest::test1ShowsLoadedLevel1ThenHidesTheMenuForGood() {
    Run run;
    QCOMPARE(run.program().uroven1(), nullptr);  // created on first use
    kontrol::Mod1& mod = run.program().mod();
    // Both flags are set to 1 beforehand, so the log can show that loading the level resets them
    // to 0 before the level is shown.
    mod.Level1Question1Entered = 1.0f;
    mod.Level1Question2Entered = 1.0f;

    // Each note records the menu's visibility together with both flags. This fixes the order of
    // load, show and hide.
    EventLog log({"Uroven1", "Glavn"}, [&] {
        return QStringLiteral("menu %1 flags %2%3")
            .arg(visibility(run.glavn.get()))
            .arg(mod.Level1Question1Entered)
            .arg(mod.Level1Question2Entered);
    });
    kontrol::LevelForm* level = run.startLevel(1);

    // Loaded (both flags 0) before it was shown, and only then the menu hidden.
    QCOMPARE(log.entries, (QStringList{"Uroven1 shown menu visible flags 00", "Glavn hidden menu hidden flags 00"}));
    QVERIFY(level->isVisible());
    QVERIFY(!run.glavn->isVisible());
    QCOMPARE(run.program().uroven2(), nullptr);
    // Focus starts on the scoring button Rez1, not on the first question.
    QCOMPARE(focusName(), QString("Uroven1.Rez1"));
    // Starting a level does not change the display mode again.
    QCOMPARE(run.fakes.display.changeCalls.size(), std::size_t(1));

    // Through the whole level and the result the menu never comes back.
    run.fakes.messages.onShown = [&](const QString&) { QVERIFY(!run.glavn->isVisible()); };
    // The first click on Rez1, made with nothing visited, only warns. O111 and O121 then visit
    // both questions, so the second click on Rez1 scores.
    click(control(level, "Rez1"));
    click(control(level, "O111"));
    click(control(level, "O121"));
    click(control(level, "Rez1"));
    QVERIFY(QTest::qWaitForWindowActive(run.program().rezalt()));
    click(control(run.program().rezalt(), "Vixod"));
    QVERIFY(QTest::qWaitForWindowActive(run.program().pass()));
    QVERIFY(!run.glavn->isVisible());
    // Level 2 is never created along the level 1 path.
    QCOMPARE(run.program().uroven2(), nullptr);
    // The only note after the start is the level being disabled once it is scored. By then both
    // flags are 1, and the menu stays hidden.
    QCOMPARE(log.entries, (QStringList{"Uroven1 shown menu visible flags 00", "Glavn hidden menu hidden flags 00",
                                       "Uroven1 disabled menu hidden flags 11"}));
}

void KontrolFlowTest::test2ShowsLoadedLevel2ThenHidesTheMenuForGood() {
    Run run;
    kontrol::Mod1& mod = run.program().mod();
    mod.Level2Question1Entered = 1.0f;
    mod.Level2Question2Entered = 1.0f;
    EventLog log({"Uroven2", "Glavn"}, [&] {
        return QStringLiteral("menu %1 flags %2%3")
            .arg(visibility(run.glavn.get()))
            .arg(mod.Level2Question1Entered)
            .arg(mod.Level2Question2Entered);
    });
    // Mirrors test1 for level 2. Its flags are reset on load in the same way, and level 1 is never
    // built.
    kontrol::LevelForm* level = run.startLevel(2);

    QCOMPARE(log.entries, (QStringList{"Uroven2 shown menu visible flags 00", "Glavn hidden menu hidden flags 00"}));
    QCOMPARE(focusName(), QString("Uroven2.Rez2"));
    QCOMPARE(run.program().uroven1(), nullptr);

    // One control of each question is visited, so the click on Rez2 scores without any warnings.
    click(control(level, "O211"));
    click(control(level, "O221"));
    click(control(level, "Rez2"));
    QVERIFY(QTest::qWaitForWindowActive(run.program().rezalt()));
    QVERIFY(!run.glavn->isVisible());
    QCOMPARE(run.program().uroven1(), nullptr);
}

// ---- Level 1 ------------------------------------------------------------------------------------

void KontrolFlowTest::level1WarnsForEachUnvisitedQuestionInOrder() {
    Run run;
    kontrol::LevelForm* level = run.startLevel(1);

    click(control(level, "Rez1"));
    // One warning per unvisited question, question 1 first. Each warning is owned by the level
    // form.
    QCOMPARE(run.fakes.messages.prompts, (QStringList{kQuestion1Warning, kQuestion2Warning}));
    QCOMPARE(run.fakes.messages.owners, (std::vector<QWidget*>{level, level}));
    // Warnings stop the scoring: no result form is created, the level stays usable and the mark
    // stays 0.
    QCOMPARE(run.program().rezalt(), nullptr);
    QVERIFY(level->isEnabled());
    QVERIFY(control(level, "Rez1")->isVisible());
    QCOMPARE(run.program().mod().Mark, 0);

    // Only question 2 visited: only the warning for question 1.
    run.fakes.messages.prompts.clear();
    // O123 belongs to question 2, so only question 1 is still unvisited.
    click(control(level, "O123"));
    click(control(level, "Rez1"));
    QCOMPARE(run.fakes.messages.prompts, (QStringList{kQuestion1Warning}));

    // Both visited: scored, no more warnings.
    run.fakes.messages.prompts.clear();
    click(control(level, "O114"));
    click(control(level, "O114"));  // ticked and cleared again still counts as entered
    click(control(level, "Rez1"));
    QVERIFY(run.fakes.messages.prompts.isEmpty());
    QVERIFY(run.program().rezalt() && run.program().rezalt()->isVisible());
}

void KontrolFlowTest::level1VisitByTabCountsAsEntered() {
    Run run;
    kontrol::LevelForm* level = run.startLevel(1);
    const kontrol::Mod1& mod = run.program().mod();

    press(Qt::Key_Tab);
    QCOMPARE(focusName(), QString("Uroven1.O111"));
    // Focus arriving by Tab is enough to count a question as entered. Question 2 stays 0 until one
    // of its controls gets the focus.
    QCOMPARE(mod.Level1Question1Entered, 1.0f);
    QCOMPARE(mod.Level1Question2Entered, 0.0f);
    QCOMPARE(control<CheckBox>(level, "O111")->value(), 0);  // only the focus moved

    click(control(level, "Rez1"));
    QCOMPARE(run.fakes.messages.prompts, (QStringList{kQuestion2Warning}));

    // Five more Tabs, six counted from Rez1, bring the focus to the first field of question 2.
    for (int i = 0; i < 5; ++i) press(Qt::Key_Tab);
    QCOMPARE(focusName(), QString("Uroven1.O121"));
    QCOMPARE(mod.Level1Question2Entered, 1.0f);
}

void KontrolFlowTest::level1RightAnswersGiveFive() {
    Run run;
    kontrol::LevelForm* level = run.startLevel(1);
    // Ticks O112 and O113, fills O121, O122 and O124 with 3, 2 and 1, and leaves O123 alone. This
    // gives 8 right answers, and 8 right gives mark 5.
    click(control(level, "O112"));
    click(control(level, "O113"));
    click(control(level, "O121"));
    type("3");
    click(control(level, "O122"));
    type("2");
    click(control(level, "O124"));
    type("1");
    click(control(level, "Rez1"));

    QVERIFY(run.fakes.messages.prompts.isEmpty());
    QCOMPARE(run.program().mod().RightAnswerCount, 8);
    QCOMPARE(run.program().mod().Mark, 5);
    QCOMPARE(control<Label>(run.program().rezalt(), "Rez")->text(), QString("5"));
}

void KontrolFlowTest::level1UntouchedAnswersGiveTwo() {
    Run run;
    kontrol::LevelForm* level = run.startLevel(1);
    // Eight Tabs visit both questions without changing anything, so scoring raises no warnings.
    for (int i = 0; i < 8; ++i) press(Qt::Key_Tab);  // through every control, changing nothing
    QCOMPARE(focusName(), QString("Uroven1.O124"));
    click(control(level, "Rez1"));

    QVERIFY(run.fakes.messages.prompts.isEmpty());
    // Left untouched, 3 answers already count as right, and 3 right gives mark 2, the same as in
    // level1ScoringShowsTheMarkThenLocksTheLevel.
    QCOMPARE(run.program().mod().RightAnswerCount, 3);
    QCOMPARE(run.program().mod().Mark, 2);
    QCOMPARE(control<Label>(run.program().rezalt(), "Rez")->text(), QString("2"));
}

void KontrolFlowTest::level1ScoringShowsTheMarkThenLocksTheLevel() {
    Run run;
    kontrol::LevelForm* level = run.startLevel(1);
    click(control(level, "O111"));  // wrong
    click(control(level, "O121"));
    type("3");

    QWidget* results = control(level, "Rez1");
    // Watches the result form, the level and its scoring button. For each, it notes the mark
    // shown, whether the level is enabled, and whether the button is visible.
    EventLog log({"Rezalt", "Uroven1", "Uroven1.Rez1"}, [&] {
        const kontrol::Rezalt* rezalt = run.program().rezalt();
        return QStringLiteral("mark '%1' level %2 button %3")
            .arg(rezalt ? control<Label>(const_cast<kontrol::Rezalt*>(rezalt), "Rez")->text() : QString("-"))
            .arg(level->isEnabled() ? "enabled" : "disabled")
            .arg(visibility(results));
    });
    click(results);

    // Only "Сб" clear among the check boxes, then "3" right, "" wrong, "" right, "" wrong: 3, mark 2.
    QCOMPARE(log.entries, (QStringList{"Rezalt shown mark '' level enabled button visible",
                                       "Uroven1 disabled mark '2' level disabled button visible",
                                       "Uroven1.Rez1 hidden mark '2' level disabled button hidden"}));
    QCOMPARE(run.program().mod().RightAnswerCount, 3);
    // The scored level stays visible under the result form and is only disabled. Its scoring
    // button is hidden.
    QVERIFY(level->isVisible());
    QVERIFY(!results->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(run.program().rezalt()));
    // The keyboard goes to the result form's exit button.
    QCOMPARE(focusName(), QString("Rezalt.Vixod"));
}

void KontrolFlowTest::level1FieldsKeepOnlyOneToThreeWhenTyped() {
    Run run;
    kontrol::LevelForm* level = run.startLevel(1);
    auto* field = control<TextBox>(level, "O121");
    click(field);

    // Each of these is discarded by the key filter: a digit outside 1 to 3, a Latin letter, a
    // Cyrillic letter and a space.
    type("4");
    type("0");
    type("a");
    type("д");
    type(" ");
    QCOMPARE(field->text(), QString());
    type("1");
    // Two characters in one go are filtered one by one, and both are kept.
    type("23");
    QCOMPARE(field->text(), QString("123"));
    press(Qt::Key_Backspace);  // code 8: discarded like any other
    QCOMPARE(field->text(), QString("123"));
    press(Qt::Key_Home);  // no character code: not filtered
    press(Qt::Key_Delete);
    // Delete has no character code, so after Home it removes the leading "1".
    QCOMPARE(field->text(), QString("23"));
    type("33");  // no length limit
    QCOMPARE(field->text(), QString("3323"));
}

void KontrolFlowTest::level1FieldsKeepOnlyOneToThreeWhenPasted() {
    Run run;
    kontrol::LevelForm* level = run.startLevel(1);
    auto* field = control<TextBox>(level, "O122");
    click(field);
    // Only the characters 1 to 3 survive the paste, in order. From "4a2 Д1\n03" this leaves 2, 1
    // and 3, giving "213".
    QGuiApplication::clipboard()->setText(QStringLiteral("4a2 Д1\n03"));
    press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->text(), QString("213"));
}

void KontrolFlowTest::level1ScoredFormTakesNoInput() {
    Run run;
    kontrol::LevelForm* level = run.startLevel(1);
    click(control(level, "O111"));
    click(control(level, "O121"));
    type("3");
    click(control(level, "Rez1"));
    QVERIFY(!level->isEnabled());
    // The count is noted after scoring, so any input that reached the scoring again would change
    // it.
    const std::int16_t count = run.program().mod().RightAnswerCount;

    auto* box = control<CheckBox>(level, "O111");
    auto* field = control<TextBox>(level, "O121");
    click(box);
    click(control(level, "O112"));
    click(field);
    // Sent to the field directly, because the focus is no longer on the level.
    typing::typeText(field, "1");  // press and release, both refused by the disabled field
    click(control(level, "Rez1"));  // hidden: the click lands on the disabled form
    // A double click on the hidden button also changes nothing.
    QTest::mouseDClick(control(level, "Rez1"), Qt::LeftButton);

    // Nothing was raised over the mark, and the keyboard stayed with the result window.
    QWidget* stage = level->window();
    // The widget found at the centre of the result form belongs to that form. No warning or other
    // form has been raised over the mark.
    QCOMPARE(formOf(stage->childAt(run.program().rezalt()->geometry().center())), run.program().rezalt());
    QCOMPARE(focusName(), QString("Rezalt.Vixod"));
    // The earlier tick on O111 stays, and the other controls keep the values they had at scoring.
    QCOMPARE(box->value(), 1);
    QCOMPARE(control<CheckBox>(level, "O112")->value(), 0);
    QCOMPARE(field->text(), QString("3"));
    QVERIFY(run.fakes.messages.prompts.isEmpty());
    QCOMPARE(run.program().mod().RightAnswerCount, count);
    QVERIFY(run.program().rezalt()->isEnabled());
}

// ---- Level 2 ------------------------------------------------------------------------------------

void KontrolFlowTest::level2WarnsOnlyForTheUnvisitedQuestion() {
    Run run;
    kontrol::LevelForm* level = run.startLevel(2);
    click(control(level, "Rez2"));
    QCOMPARE(run.fakes.messages.prompts, (QStringList{kQuestion1Warning, kQuestion2Warning}));

    run.fakes.messages.prompts.clear();
    // O224 belongs to question 2, so only question 1 is still warned about.
    click(control(level, "O224"));
    click(control(level, "Rez2"));
    QCOMPARE(run.fakes.messages.prompts, (QStringList{kQuestion1Warning}));
    QCOMPARE(run.program().rezalt(), nullptr);
    QVERIFY(level->isEnabled());
}

void KontrolFlowTest::level2RightAnswersInAnyOrderGiveFive() {
    Run run;
    kontrol::LevelForm* level = run.startLevel(2);
    press(Qt::Key_Tab);
    QCOMPARE(focusName(), QString("Uroven2.O211"));
    // Four names go into the cells O211 to O214, then four numbers into O221 to O224. Each Tab
    // moves to the next field.
    for (const QString& name : {QStringLiteral("ст"), QStringLiteral("сб"), QStringLiteral("ди"),
                                QStringLiteral("дтс"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("4"),
                                QStringLiteral("1")}) {
        type(name);
        press(Qt::Key_Tab);
    }
    QCOMPARE(control<TextBox>(level, "O214")->text(), QString("дтс"));
    QCOMPARE(control<TextBox>(level, "O224")->text(), QString("1"));
    click(control(level, "Rez2"));

    QVERIFY(run.fakes.messages.prompts.isEmpty());
    // All eight answers are right, so the mark is 5. The level is then locked as in level 1.
    QCOMPARE(run.program().mod().RightAnswerCount, 8);
    QCOMPARE(run.program().mod().Mark, 5);
    QCOMPARE(control<Label>(run.program().rezalt(), "Rez")->text(), QString("5"));
    QVERIFY(!level->isEnabled());
    QVERIFY(!control(level, "Rez2")->isVisible());
}

void KontrolFlowTest::level2CellsKeepOnlyLowercaseRussianLetters() {
    Run run;
    kontrol::LevelForm* level = run.startLevel(2);
    auto* cell = control<TextBox>(level, "O211");
    click(cell);
    type("д");
    // Rejected one by one: a capital, the Latin c, a space, a digit, ё and Ё, and a hyphen.
    for (const QString& rejected : {QStringLiteral("С"), QStringLiteral("c"), QStringLiteral(" "), QStringLiteral("1"),
                                    QStringLiteral("ё"), QStringLiteral("Ё"), QStringLiteral("-")})
        type(rejected);
    // Backspace is discarded too, so the "д" stays.
    press(Qt::Key_Backspace);
    QCOMPARE(cell->text(), QString("д"));
    type("тс");
    QCOMPARE(cell->text(), QString("дтс"));
    // ё is not accepted even though it is lower case, because in Unicode it lies outside the range
    // а to я.
    type("ая");  // the two ends of the range
    QCOMPARE(cell->text(), QString("дтсая"));
    QVERIFY(run.fakes.messages.prompts.isEmpty());
}

void KontrolFlowTest::level2CellsFilterPastedText() {
    Run run;
    kontrol::LevelForm* level = run.startLevel(2);
    auto* cell = control<TextBox>(level, "O213");
    click(cell);
    // From "Ди ст1ё" the capital, the space, the digit and ё are dropped, leaving "ист".
    QGuiApplication::clipboard()->setText(QStringLiteral("Ди ст1ё"));
    press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(cell->text(), QString("ист"));
}

void KontrolFlowTest::level2FieldsKeepOnlyOneToFour() {
    Run run;
    kontrol::LevelForm* level = run.startLevel(2);
    auto* field = control<TextBox>(level, "O223");
    click(field);
    type("5");
    type("0");
    type("д");
    type(" ");
    press(Qt::Key_Backspace);
    QCOMPARE(field->text(), QString());
    type("1234");
    QCOMPARE(field->text(), QString("1234"));
    // The paste keeps 4, 3, 2 and 1 and drops the 5. They are added after "1234", giving
    // "12344321".
    QGuiApplication::clipboard()->setText(QStringLiteral("54321"));
    press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->text(), QString("12344321"));
}

void KontrolFlowTest::duplicateIsEmptiedThenReported() {
    Run run;
    kontrol::LevelForm* level = run.startLevel(2);
    auto* first = control<TextBox>(level, "O211");
    auto* second = control<TextBox>(level, "O212");
    click(first);
    type("ди");
    click(second);

    QStringList textsWhenShown;
    // Records both cells each time a message is shown, to see whether the emptying came before the
    // message.
    run.fakes.messages.onShown = [&](const QString&) { textsWhenShown << first->text() + u'|' + second->text(); };
    QSignalSpy changes(second, &TextBox::change);
    // "д" alone is not equal to "ди", so no message is raised yet.
    type("д");
    QVERIFY(run.fakes.messages.prompts.isEmpty());
    // "ди" now equals the first cell's text exactly. The second cell is emptied, and only then is
    // the message raised.
    type("и");

    // Emptied, then the message; the emptied cell's own Change stopped at once.
    QCOMPARE(run.fakes.messages.prompts, (QStringList{kDuplicateMessage}));
    QCOMPARE(run.fakes.messages.owners, (std::vector<QWidget*>{level}));
    QCOMPARE(textsWhenShown, (QStringList{"ди|"}));
    QCOMPARE(changes.count(), 3);  // "д", "ди", ""
    QCOMPARE(second->text(), QString());
    QCOMPARE(first->text(), QString("ди"));
    // The focus stays in the cell that was emptied, so the pupil can type again at once.
    QCOMPARE(focusName(), QString("Uroven2.O212"));

    // The cell can be filled again.
    type("сб");
    QCOMPARE(second->text(), QString("сб"));
    QCOMPARE(run.fakes.messages.prompts.size(), 1);
}

void KontrolFlowTest::unfinishedDuplicateIsEmptiedAtOnce() {
    Run run;
    kontrol::LevelForm* level = run.startLevel(2);
    click(control(level, "O211"));
    type("д");
    click(control(level, "O214"));
    type("д");
    // The texts are compared as whole texts, so one letter already counts as a clash when another
    // cell holds exactly that letter.
    QCOMPARE(run.fakes.messages.prompts, (QStringList{kDuplicateMessage}));
    QCOMPARE(control<TextBox>(level, "O214")->text(), QString());
    QCOMPARE(control<TextBox>(level, "O211")->text(), QString("д"));
}

void KontrolFlowTest::differentNamesNeverClash() {
    Run run;
    kontrol::LevelForm* level = run.startLevel(2);
    click(control(level, "O211"));
    type("ди");
    click(control(level, "O212"));
    type("дтс");
    click(control(level, "O213"));
    // Equality is whole-text, so "дт" and "дтс" do not clash.
    type("дт");  // a beginning of another cell's text is not that text
    QVERIFY(run.fakes.messages.prompts.isEmpty());
    QCOMPARE(control<TextBox>(level, "O212")->text(), QString("дтс"));
    QCOMPARE(control<TextBox>(level, "O213")->text(), QString("дт"));
}

void KontrolFlowTest::emptyingACellRaisesNoMessage() {
    Run run;
    kontrol::LevelForm* level = run.startLevel(2);
    auto* cell = control<TextBox>(level, "O211");
    click(cell);
    type("сб");
    QSignalSpy changes(cell, &TextBox::change);
    // Home followed by two Deletes takes out "с" and then "б". This gives two changes, "б" and
    // then "", and neither raises a message.
    press(Qt::Key_Home);
    press(Qt::Key_Delete);
    press(Qt::Key_Delete);
    QCOMPARE(cell->text(), QString());
    QCOMPARE(changes.count(), 2);
    // Two empty cells, and then a third, never clash.
    click(control(level, "O212"));
    // Delete in an empty cell changes nothing, so no change is counted and no message is raised.
    press(Qt::Key_Delete);
    click(control(level, "O213"));
    type("ст");
    // Select all and Delete empty the third cell. Three empty cells still raise no message,
    // because empty texts are not compared.
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_Delete);
    QCOMPARE(control<TextBox>(level, "O213")->text(), QString());
    QVERIFY(run.fakes.messages.prompts.isEmpty());
}

void KontrolFlowTest::duplicateRuleHoldsForPastedText() {
    Run run;
    kontrol::LevelForm* level = run.startLevel(2);
    click(control(level, "O211"));
    type("ст");
    click(control(level, "O212"));
    QGuiApplication::clipboard()->setText(QStringLiteral("Ст"));  // "С" is dropped: "т" stays
    press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(control<TextBox>(level, "O212")->text(), QString("т"));
    // With the cursor in front of "т", pasting "с" makes "ст". That equals O211, so the cell is
    // emptied and the message is raised.
    press(Qt::Key_Home);
    QGuiApplication::clipboard()->setText(QStringLiteral("с"));
    press(Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(run.fakes.messages.prompts, (QStringList{kDuplicateMessage}));
    QCOMPARE(control<TextBox>(level, "O212")->text(), QString());
}

// ---- Result and password ------------------------------------------------------------------------

void KontrolFlowTest::resultExitShowsPassOverItThenDisablesIt() {
    Run run;
    // Gives a scored level 1 with its result form shown. Pass is not created yet.
    kontrol::Rezalt* rezalt = run.scoreLevel1();
    QCOMPARE(run.program().pass(), nullptr);  // created on first use

    EventLog log({"Pass", "Rezalt"}, [&] {
        return QStringLiteral("result %1").arg(rezalt->isEnabled() ? "enabled" : "disabled");
    });
    click(control(rezalt, "Vixod"));
    kontrol::Pass* pass = run.program().pass();
    QVERIFY(pass);
    // Pass is shown first, while the result form is still enabled. The result form is disabled
    // only after that.
    QCOMPARE(log.entries, (QStringList{"Pass shown result enabled", "Rezalt disabled result disabled"}));
    QVERIFY(rezalt->isVisible());
    // Pass takes the result form's exact geometry, so it hides the mark completely.
    QCOMPARE(pass->geometry(), rezalt->geometry());  // the mark is covered
    QVERIFY(QTest::qWaitForWindowActive(pass));
    QCOMPARE(focusName(), QString("Pass.txtPass"));
    QCOMPARE(run.fakes.end.calls, 0);
    // Opening Pass neither ends the program nor restores the display.
    QCOMPARE(run.fakes.display.changeCalls.size(), std::size_t(1));
}

void KontrolFlowTest::lockedFormsTakeNoClicks() {
    Run run;
    // Gives the state after the result form's exit: Pass shown over a disabled result form and a
    // disabled level.
    kontrol::Pass* pass = run.lock();
    kontrol::Rezalt* rezalt = run.program().rezalt();
    kontrol::LevelForm* level = run.program().uroven1();
    // The state is left empty because only the presence of a note matters here: any show, hide or
    // enable would fail the test.
    EventLog log({"Pass", "Rezalt", "Uroven1"}, [] { return QString(); });

    // Rezalt cannot be reached at all: every point of it shows Pass, which takes the click.
    QWidget* stage = pass->window();
    for (const QPoint point : {rezalt->rect().topLeft(), rezalt->rect().bottomRight(),
                               control(rezalt, "Vixod")->geometry().center(), control(rezalt, "Rez")->geometry().center()}) {
        // Each corner and each control of the result form maps, in stage coordinates, to a widget
        // of Pass.
        QCOMPARE(formOf(stage->childAt(rezalt->mapTo(stage, point))), pass);
    }
    click(control(level, "O111"));
    click(control(level, "O114"));
    click(control(level, "Rez1"));

    QVERIFY(log.entries.isEmpty());
    QCOMPARE(focusName(), QString("Pass.txtPass"));
    QVERIFY(!rezalt->isEnabled());
    QVERIFY(!level->isEnabled());
    // The clicks on the locked level change no box and score nothing.
    QCOMPARE(control<CheckBox>(level, "O111")->value(), 0);
    QCOMPARE(control<CheckBox>(level, "O114")->value(), 0);
    QVERIFY(pass->isVisible());
    QVERIFY(run.fakes.messages.prompts.isEmpty());
    QCOMPARE(run.fakes.end.calls, 0);
}

void KontrolFlowTest::wrongPasswordsAreRefusedAndKept_data() {
    QTest::addColumn<QString>("typed");
    // Only the exact password is accepted. Blank padding, a text that contains it, and a
    // neighbouring number are all refused.
    QTest::newRow("empty") << QString();
    QTest::newRow("leading space") << QStringLiteral(" 5830");
    QTest::newRow("trailing space") << QStringLiteral("5830 ");
    QTest::newRow("inside a longer text") << QStringLiteral("158301");
    QTest::newRow("another number") << QStringLiteral("5831");
}

void KontrolFlowTest::wrongPasswordsAreRefusedAndKept() {
    QFETCH(QString, typed);
    Run run;
    kontrol::Pass* pass = run.lock();
    type(typed);
    auto* field = control<TextBox>(pass, "txtPass");
    // Typed text shows in the field exactly as typed.
    QCOMPARE(field->text(), typed);

    click(control(pass, "cmdOK"));
    QCOMPARE(run.fakes.messages.prompts, (QStringList{kWrongPassword}));
    QCOMPARE(run.fakes.messages.owners, (std::vector<QWidget*>{pass}));
    // A refusal keeps the text in the field, raises one message owned by Pass, and leaves the
    // display at 800x600.
    QCOMPARE(field->text(), typed);
    QCOMPARE(run.fakes.end.calls, 0);
    QCOMPARE(run.fakes.display.requestedSizes(), (Sizes{{800, 600}}));
    QVERIFY(pass->isVisible() && pass->isEnabled());
}

void KontrolFlowTest::wrongThenRightPasswordRestoresThenEnds() {
    // The display size at the start is 1152x864, so a restore must request that size and not
    // 1024x768.
    Run run(1152, 864);
    kontrol::Pass* pass = run.lock();
    Sizes atEnd;
    run.fakes.end.onEnd = [&] { atEnd = run.fakes.display.requestedSizes(); };

    type("58");
    click(control(pass, "cmdOK"));
    QCOMPARE(run.fakes.messages.prompts, (QStringList{kWrongPassword}));
    QCOMPARE(run.fakes.end.calls, 0);

    // The next attempt starts from the text left in the field.
    click(control(pass, "txtPass"));
    press(Qt::Key_End);
    // End puts the cursor after the "58" kept from the refused attempt, and "30" completes the
    // right password.
    type("30");
    QCOMPARE(control<TextBox>(pass, "txtPass")->text(), QString("5830"));
    click(control(pass, "cmdOK"));

    // The right password raises no second message. It restores 1152x864 first and then ends once.
    QCOMPARE(run.fakes.messages.prompts.size(), 1);
    QCOMPARE(run.fakes.end.calls, 1);
    QCOMPARE(run.fakes.display.requestedSizes(), (Sizes{{800, 600}, {1152, 864}}));
    QCOMPARE(atEnd, (Sizes{{800, 600}, {1152, 864}}));
}

void KontrolFlowTest::enterDoesNotPressOk() {
    Run run;
    kontrol::Pass* pass = run.lock();
    type("5830");
    // Neither Return nor keypad Enter checks the password. Only a click on cmdOK does, so nothing
    // is shown and the program does not end.
    press(Qt::Key_Return);
    press(Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(run.fakes.end.calls, 0);
    QVERIFY(run.fakes.messages.prompts.isEmpty());
    QCOMPARE(focusName(), QString("Pass.txtPass"));
    QVERIFY(pass->isVisible());
}

void KontrolFlowTest::aSetPasswordReplacesTheBuiltInOne() {
    namespace password = kontrol::password;
    // Stores a hash in the settings file given at initTestCase. From then on the stored word is
    // checked in place of the built-in password.
    QVERIFY(password::storeHash(password::derive(QStringLiteral("Учитель"), QByteArray("0123456789abcdef"), 1000)));
    Run run;
    kontrol::Pass* pass = run.lock();
    auto* field = control<TextBox>(pass, "txtPass");

    type("5830");
    click(control(pass, "cmdOK"));
    QCOMPARE(run.fakes.messages.prompts, (QStringList{kWrongPassword}));

    click(field);
    press(Qt::Key_A, Qt::ControlModifier);
    type("учитель");  // case counts
    click(control(pass, "cmdOK"));
    // The second refusal adds a second message, and the program does not end.
    QCOMPARE(run.fakes.messages.prompts.size(), 2);
    QCOMPARE(run.fakes.end.calls, 0);

    click(field);
    press(Qt::Key_A, Qt::ControlModifier);
    type("Учитель");
    QCOMPARE(field->text(), QString("Учитель"));
    click(control(pass, "cmdOK"));
    // The exact word is accepted, so the program restores the display and ends.
    QCOMPARE(run.fakes.end.calls, 1);
    QCOMPARE(run.fakes.display.requestedSizes(), (Sizes{{800, 600}, {1024, 768}}));

    // QTest runs the slots in the order they are declared. Removing the file leaves the built-in
    // password in force for the slot after this one. The QVERIFY also proves that storeHash wrote
    // to this file.
    QVERIFY(QFile::remove(password::settingsFile()));
}

void KontrolFlowTest::hiddenLevelExitsRestoreThenEnd() {
    // Each level gets its own Run, so the end count and display requests start again from nothing.
    for (int level = 1; level <= 2; ++level) {
        Run run(1600, 900);
        kontrol::LevelForm* form = run.startLevel(level);
        auto* exit = control<QPushButton>(form, "Vixod");
        QVERIFY(!exit->isVisible());
        // The button is hidden, so the mouse click goes to the form and does not end the program.
        click(exit);  // the pupil cannot press it: the click lands on the form
        QCOMPARE(run.fakes.end.calls, 0);

        Sizes atEnd;
        run.fakes.end.onEnd = [&] { atEnd = run.fakes.display.requestedSizes(); };
        // QAbstractButton::click runs the button's handler even while it is hidden. The handler
        // restores 1600x900 before End, like any other exit.
        exit->click();  // its handler, all the same, is an exit
        QCOMPARE(run.fakes.end.calls, 1);
        QCOMPARE(atEnd, (Sizes{{800, 600}, {1600, 900}}));
    }
}

// Creates the application and runs every private slot of KontrolFlowTest, and runs each
// data-driven slot once per row.
QTEST_MAIN(KontrolFlowTest)
#include "kontrol_flow_test.moc"
