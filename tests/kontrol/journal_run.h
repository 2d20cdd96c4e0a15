#pragma once
// A pupil's way through kontrol with the journal on: the name form typed in from the keyboard, and
// level answers of a known count, by real clicks and keys (see kontrol_run.h).
#include "kontrol/journal_keeper.h"
#include "kontrol/uchenik.h"
#include "kontrol_run.h"

#include <chrono>

namespace kontrol_test {

inline kontrol::JournalKeeper& journalOf(Run& run) {
    kontrol::JournalKeeper* journal = run.program().journal();
    if (!journal) qFatal("the journal is off");
    return *journal;
}

// Until every record is kept and the outbox has tried to deliver since.
inline bool settled(Run& run) {
    using namespace std::chrono_literals;
    return journalOf(run).outbox().waitUntilSettled(20s);
}

// The menu's button for that level; the name form once active.
inline kontrol::Uchenik* nameForm(Run& run, int level) {
    click(control(run.glavn.get(), level == 1 ? "Test1" : "Test2"));
    kontrol::Uchenik* form = run.program().uchenik();
    if (!form || !QTest::qWaitForWindowActive(form)) qFatal("the name form did not become active");
    return form;
}

// The name form filled in by the keyboard from its first field: Tab between the fields, Enter in
// the class.
inline void fillNameForm(const QString& surname, const QString& name, const QString& schoolClass) {
    type(surname);
    press(Qt::Key_Tab);
    type(name);
    press(Qt::Key_Tab);
    type(schoolClass);
    press(Qt::Key_Return);
}

// From the menu through the name form, by the keyboard, to the level form.
inline kontrol::LevelForm* enterPupil(Run& run, int level, const QString& surname, const QString& name,
                                      const QString& schoolClass) {
    nameForm(run, level);
    fillNameForm(surname, name, schoolClass);
    kontrol::LevelForm* form = level == 1 ? static_cast<kontrol::LevelForm*>(run.program().uroven1())
                                          : static_cast<kontrol::LevelForm*>(run.program().uroven2());
    if (!form || !QTest::qWaitForWindowActive(form)) qFatal("the level form did not become active");
    return form;
}

// Level 1 with five answers right: "Ст" ticked (wrong), "Ди" ticked, "Дтс" clear (wrong), "Сб"
// clear; "3", "1" (wrong), empty, "1". The mark is 3. The results button is left to the caller.
inline void answerLevel1(kontrol::LevelForm* level) {
    click(control(level, "O111"));
    click(control(level, "O112"));
    click(control(level, "O121"));
    type("3");
    click(control(level, "O122"));
    type("1");
    click(control(level, "O124"));
    type("1");
}

// Level 2 with every answer right, the names out of order. The mark is 5.
inline void answerLevel2(kontrol::LevelForm* level) {
    const QStringList cells = {QStringLiteral("сб"), QStringLiteral("ст"), QStringLiteral("дтс"), QStringLiteral("ди")};
    const QStringList digits = {"3", "2", "4", "1"};
    for (int i = 0; i < 4; ++i) {
        click(control(level, QStringLiteral("O21%1").arg(i + 1)));
        type(cells[i]);
    }
    for (int i = 0; i < 4; ++i) {
        click(control(level, QStringLiteral("O22%1").arg(i + 1)));
        type(digits[i]);
    }
}

// From the result window through the password window to the end: each of `refused` typed and
// refused with the message box, then `password` (by default the one that holds without a setting).
inline void endByPassword(Run& run, const QString& password = QStringLiteral("5830"), const QStringList& refused = {}) {
    click(control(run.program().rezalt(), "Vixod"));
    if (!QTest::qWaitForWindowActive(run.program().pass())) qFatal("the password window did not become active");
    auto* field = control(run.program().pass(), "txtPass");
    for (const QString& wrong : refused) {
        const qsizetype before = run.fakes.messages.prompts.size();
        click(field);
        press(Qt::Key_A, Qt::ControlModifier);
        type(wrong);
        click(control(run.program().pass(), "cmdOK"));
        if (run.fakes.messages.prompts.size() != before + 1 || run.fakes.messages.prompts.back() != kWrongPassword)
            qFatal("the password %s was not refused", qPrintable(wrong));
    }
    click(field);
    press(Qt::Key_A, Qt::ControlModifier);
    type(password);
    click(control(run.program().pass(), "cmdOK"));
}

} // namespace kontrol_test
