// Kontrol's side of the pupil's run: its lock (the disabled level form under the result and
// password windows), the password that ends it, and its journal of marks (the name form, and the
// record the run leaves).
#include "journal/class_list.h"
#include "journal/pupil.h"
#include "journal/record.h"

#include "desktop_check_p.h"

#include <QFileInfo>
#include <QSet>

#include <cstdlib>
#include <thread>
#include <vector>

namespace desktop_check {

// Kontrol after Test1: both questions visited, the level scored; then clicks on the disabled level
// form while the result window, and later the password window, lies over it. Neither may come to
// the front nor lose the keyboard focus: Space must still press the result window's exit button,
// and typed characters must still land in the password field.
void checkKontrolLock(const Desktop& desktop, const Placement& place, const Program& program) {
    const auto at = [&](QPoint p) { return place.at(p.x(), p.y()); };
    const std::vector<Probe> rezaltShown{has(kRezaltMark, kRed, "the result window Rezalt in front, with its red mark"),
                                         has(QRect(649, 329, 25, 25), kButtonFace, "Rezalt's exit button", 12)};
    const auto passShown = pixel(kTxtPass.x() + 3, kTxtPass.y() + 9, kWhite, "the password window Pass in front, its empty field");

    // Question 1 by a click, question 2 by Tab into its first field, then back to Rez1 with
    // Shift+Tab and Space: a field with the focus can bring up an on-screen keyboard (weston's)
    // over the lower part of the screen, where Rez1 and the fields lie.
    desktop.click(at(kO111));
    for (int i = 0; i < 4; ++i) desktop.key(XK_Tab);
    for (int i = 0; i < 5; ++i) desktop.key(XK_Tab, true);
    desktop.key(XK_space);
    if (!screenShows(desktop, program, rezaltShown, "after both questions and Rez1 the mark is shown")) return;
    Display* focusDisplay = desktop.programDisplay;
    const Window focusBefore = focusDisplay ? focusWindow(focusDisplay) : 0;

    // Clicks on the disabled level form: a check box, a field, the empty form beside the result.
    const std::vector<QPoint> onLevel{kO112, kO113, {450, 300}, {520, 240}};
    const auto clickLevel = [&](const QString& over) {
        // The pointer rests on the first place in both pictures, as weston draws it into its output.
        desktop.moveTo(at(onLevel.front()));
        const QImage before = desktop.grab();
        for (QPoint p : onLevel) desktop.click(at(p));
        desktop.moveTo(at(onLevel.front()));
        std::this_thread::sleep_for(300ms);
        const QImage after = desktop.grab();
        // Nothing on the screen may change, apart from the pointer weston draws into its output and
        // the blinking caret of the password field.
        const QRect caret = place.inside(kTxtPass).adjusted(-4, -4, 4, 4);
        QPoint first;
        const int changed = pixelsChanged(before, after, [&](int x, int y) {
            if (caret.contains(x, y)) return true;
            for (QPoint p : onLevel) {
                const QPoint s = at(p);
                if (std::abs(x - s.x()) < 40 && std::abs(y - s.y()) < 40) return true;
            }
            return false;
        }, &first);
        check(changed == 0,
              "clicks on the disabled level form change nothing on the screen while " + over + " is in front",
              QString("%1 pixels changed, the first at %2,%3").arg(changed).arg(first.x()).arg(first.y()));
        if (focusDisplay)
            check(focusWindow(focusDisplay) == focusBefore, "the X input focus stays where it was",
                  QString("0x%1, was 0x%2").arg(focusWindow(focusDisplay), 0, 16).arg(focusBefore, 0, 16));
    };

    clickLevel("Rezalt");
    screenShows(desktop, program, rezaltShown, "Rezalt stays in front of the level form", 2s);
    desktop.key(XK_space);  // the focus is on Rezalt's exit button, so Space presses it
    screenShows(desktop, program, {passShown, lacks(kRezaltMark, kRed, "the mark covered by Pass")},
                "Space pressed Rezalt's exit button, which the focus had kept: Pass is shown over Rezalt");

    clickLevel("Pass");
    screenShows(desktop, program, {passShown, lacks(kRezaltMark, kRed, "the mark covered by Pass")},
                "Pass stays in front of the level form", 2s);
    desktop.key(XK_7);
    desktop.key(XK_7);
    screenShows(desktop, program, {has(kTxtPass, kDarkGrey, "asterisks in the password field", 40)},
                "typed characters land in the password field, which kept the focus");
}

// ---------------------------------------------------------------------------------------------
// The password window.

namespace {

// Kontrol's password window, in front with the characters its lock check typed into its field.
const QPoint kCmdOK(529 + 104 + 28, 233 + 88 + 12);

int changedPixels(const QImage& a, const QImage& b, const QRect& area) {
    int changed = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (a.valid(x, y) && b.valid(x, y) && a.pixel(x, y) != b.pixel(x, y)) ++changed;
    return changed;
}

// The field's text replaced: a click into it (the focus may be on OK), End, one BackSpace for each
// character there, then the new text (Latin-1 characters are their own keysyms).
void retype(const Desktop& desktop, const Placement& place, int typedBefore, const QString& text) {
    desktop.click(place.at(kTxtPass.center().x(), kTxtPass.center().y()));
    desktop.key(XK_End);
    for (int i = 0; i < typedBefore; ++i) desktop.key(XK_BackSpace);
    for (QChar c : text) desktop.key(KeySym(c.unicode()));
}

// OK pressed on a wrong password: a message box must come up, and Return must close it and leave
// the password window as it was.
void refusedPassword(const Desktop& desktop, const Placement& place, const QString& shown) {
    const QRect around = place.inside(QRect(400, 150, 400, 300));  // Pass and where its message box lies
    desktop.moveTo(place.at(kCmdOK.x(), kCmdOK.y()));
    const QImage before = desktop.grab();
    desktop.click(place.at(kCmdOK.x(), kCmdOK.y()));
    // A refused password costs its PBKDF2 hash before the box comes (about 0.7 s on a busy Linux
    // machine, longer under Wine on a busy processor): as long as the hold's checks give that box.
    QImage refused;
    waitFor(10s, [&] {
        refused = desktop.grab();
        return changedPixels(before, refused, around) > 2000;
    });
    if (const char* keep = std::getenv("DESKTOP_CHECK_SHOTS")) refused.save(QString(keep) + "/refused-" + shown + ".png");
    check(changedPixels(before, refused, around) > 2000, "the password " + shown + " is refused with a message box",
          QString("%1 pixels changed").arg(changedPixels(before, refused, around)));
    desktop.key(XK_Return);
    // As before but for the focus, which the box gives back to the OK button (its focus frame, the
    // field's caret): a few hundred pixels, where the box covered thousands.
    QImage closed;
    waitFor(5s, [&] {
        closed = desktop.grab();
        return changedPixels(before, closed, around) < 400;
    });
    check(changedPixels(before, closed, around) < 400, "Return closes that message box; the password window is as before",
          QString("%1 pixels differ").arg(changedPixels(before, closed, around)));
}

} // namespace

// Each refused password is typed and turned down, then the right one is typed and Tab moves on to
// the OK button, which Space presses.
void enterKontrolPassword(const Desktop& desktop, const Placement& place, const QStringList& refused,
                          const QString& right) {
    int typed = 2;  // checkKontrolLock's "77"
    for (const QString& wrong : refused) {
        retype(desktop, place, typed, wrong);
        typed = int(wrong.size());
        refusedPassword(desktop, place, wrong);
    }
    retype(desktop, place, typed, right);
    desktop.key(XK_Tab);
    desktop.key(XK_space);
}

// ---------------------------------------------------------------------------------------------
// Kontrol's journal of marks: the name form after Test1, and the record the run leaves.

// The pupil's surname, first name and class typed in (Tab between them, Enter at the end); the
// level form follows.
// With `typeCommand`, the text goes to it instead, as hexadecimal UTF-16 code units, one argument each.
bool enterPupil(const Desktop& desktop, const Program& program, const QStringList& pupil, const QString& typeCommand) {
    const QString text = pupil.value(0) + u'\t' + pupil.value(1) + u'\t' + pupil.value(2);
    if (typeCommand.isEmpty()) {
        desktop.type(text);
    } else {
        QString command = typeCommand;
        for (QChar ch : text) command += QString(" %1").arg(ch.unicode(), 4, 16, QChar(u'0'));
        check(succeeds(command), "the name form typed in by " + typeCommand);
    }
    if (const char* keep = std::getenv("DESKTOP_CHECK_SHOTS")) desktop.grab().save(QString(keep) + "/name-form.png");
    desktop.key(XK_Return);
    return screenShows(desktop, program, {pixel(278, 558, kButtonFace, "Uroven1 with its results button Rez1")},
                       "Enter in the class field goes on to Uroven1");
}

// One run in the journal folder, nothing else: its begun records and one final record, all of one
// attempt; the pupil as typed (tidied as the form keeps names), or as `listed` spells him when the
// folder holds a class list, which must differ from what was typed so that a list ignored shows;
// level 1 with the answers checkKontrolLock gives ("Ст" ticked, the rest as the level opened: 2
// right, the mark 2).
void checkJournal(const QString& folder, const QStringList& pupil, const QStringList& listed) {
    QStringList files = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // The class lists' folder: the installed drop box has one, and a test may put lists in it.
    if (QFileInfo(QDir(folder).filePath(journal::kClassListsFolder)).isDir()) files.removeOne(journal::kClassListsFolder);
    std::vector<journal::Record> finals;
    QSet<QString> attempts;
    bool whole = !files.isEmpty();
    for (const QString& file : files) {
        const journal::ReadResult read = journal::readFile(folder + u'/' + file);
        whole = whole && file.endsWith(".json") && read.status == journal::ReadStatus::Fine;
        attempts.insert(read.record.attempt);
        if (read.status == journal::ReadStatus::Fine && !read.record.isBegun()) finals.push_back(read.record);
    }
    if (!check(whole && finals.size() == 1 && attempts.size() == 1,
               "the journal folder holds one run, whole records of one attempt with one final record, nothing else",
               files.join(", ")))
        return;
    const journal::Record& r = finals.front();
    const QString who = QString("%1 %2, %3").arg(r.surname, r.name, r.schoolClass);
    const QStringList typed{QString::fromStdString(journal::NormalName(pupil.value(0).toStdString())),
                            QString::fromStdString(journal::NormalName(pupil.value(1).toStdString())),
                            QString::fromStdString(journal::NormalClass(pupil.value(2).toStdString()))};
    if (listed.isEmpty()) {
        check(QStringList{r.surname, r.name, r.schoolClass} == typed, "the record names the pupil as typed: " + pupil.join(' '), who);
    } else {
        check(listed.mid(0, 2) != typed.mid(0, 2), "the class list spells the pupil otherwise than typed", listed.join(' '));
        check(QStringList{r.surname, r.name, r.schoolClass} == listed,
              "the record names the pupil as the class list spells him: " + listed.join(' ') + " (typed " + pupil.join(' ') + ")", who);
    }
    QStringList answers;
    for (const journal::Answer& a : r.answers) answers << a.cell + '=' + a.value + (a.right ? "+" : "-");
    const QString expected = "O111=1-,O112=0-,O113=0-,O114=0+,O121=-,O122=-,O123=+,O124=-";
    check(r.level == 1 && answers.join(',') == expected && r.right == 2 && r.mark == 2,
          "the record holds level 1, each answer as left and whether it counted, 2 right, the mark 2",
          QString("level %1, %2, %3 right, mark %4").arg(r.level).arg(answers.join(',')).arg(r.right).arg(r.mark));
    say("desktop_check: the record: %s", who + QString(", %1 on %2, from %3 to %4")
                                               .arg(r.account, r.computer, r.started.toString(Qt::ISODateWithMs),
                                                    r.finished.toString(Qt::ISODateWithMs)));
}

} // namespace desktop_check
