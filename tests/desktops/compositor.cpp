// Weston's own doings with the window: the requests it makes of it by its keys (maximise, out of
// full screen), and the on-screen keyboard it brings up for a field with the focus.
#include "desktop_check_p.h"

#include <cstdlib>
#include <thread>

namespace desktop_check {

namespace {

// Requests a compositor makes of the window on its own: weston's keys that maximise and take
// out of full screen. The program must live through each and come back full screen with the
// scene fitted, the place of every control where it was.

struct CompositorRequest {
    QString what;
    std::vector<std::vector<KeySym>> chords;  // pressed one after another
};

const std::vector<CompositorRequest> kWestonRequests{
    {"Super+Shift+M twice (maximise on top of full screen, then back)",
     {{XK_Super_L, XK_Shift_L, XK_m}, {XK_Super_L, XK_Shift_L, XK_m}}},
    {"Super+Shift+F (out of full screen)", {{XK_Super_L, XK_Shift_L, XK_f}}},
    {"Super+Shift+F twice", {{XK_Super_L, XK_Shift_L, XK_f}, {XK_Super_L, XK_Shift_L, XK_f}}},
};

} // namespace

void checkCompositorRequests(const Desktop& desktop, const Program& program, const std::function<bool()>& running) {
    for (const CompositorRequest& request : kWestonRequests) {
        for (const auto& keys : request.chords) {
            chord(desktop, keys);
            std::this_thread::sleep_for(1s);  // the compositor acts, the program answers
        }
        if (!check(running(), "the program lives through " + request.what)) return;
        if (const char* keep = std::getenv("DESKTOP_CHECK_SHOTS"))
            desktop.grab().save(QString(keep) + "/request-" + QString::number(&request - kWestonRequests.data()) + ".png");
        // Back and staying so: two screenshots a second apart both show the scene fitted, not a
        // moment between the compositor's moves. Weston's Xwayland can take the window for an
        // ordinary one when it is mapped afresh, so a busy machine may need a few rounds.
        const auto start = Clock::now();
        bool held = false;
        QStringList problems;
        while (!held && Clock::now() - start < 15s && running()) {
            const bool now = screenShows(desktop, program, program.shown, {}, 5s, true, &problems);
            std::this_thread::sleep_for(1s);
            held = now && screenShows(desktop, program, program.shown, {}, 0ms, true, &problems);
        }
        check(held, QString("after %1 the scene fills the screen at its scaled places and stays so (%2 s)")
                        .arg(request.what).arg(std::chrono::duration<double>(Clock::now() - start).count(), 0, 'f', 1),
              problems.join("; "));
        if (!check(running(), "the program still runs after " + request.what)) return;
    }
}

// Kontrol's fields of question 2 take the digits 1, 2 and 3 only, whatever way a character comes
// in. Weston brings up its on-screen keyboard (an input method) for a field with the focus: a letter
// tapped there must not land in the field either.
void checkOnScreenKeyboard(const Desktop& desktop, const Placement& place, const Program& program) {
    desktop.click(place.at(216, 456));  // Test1
    if (!screenShows(desktop, program, program.steps.front().then, "Uroven1 is shown")) return;
    const QRect field(80, 456, 33, 23);
    desktop.click(place.at(kO121.x(), kO121.y()));
    // The keyboard slides in over the lower part of the screen: its top edge is the highest dark row
    // with a pale key face under it, in the middle half of the screen's width.
    std::optional<int> top;
    QImage image;
    waitFor(5s, [&] {
        std::this_thread::sleep_for(300ms);  // let it come to rest
        image = desktop.grab();
        if (const char* keep = std::getenv("DESKTOP_CHECK_SHOTS")) image.save(QString(keep) + "/keyboard.png");
        top.reset();
        for (int x = image.width() / 4; x < image.width() * 3 / 4; x += 7)
            for (int y = image.height() / 2; y < image.height() - 30; ++y) {
                const QRgb p = image.pixel(x, y), below = image.pixel(x, y + 6);
                if (qRed(p) < 50 && qGreen(p) < 50 && qBlue(p) < 50 && qRed(below) > 200 && qGreen(below) > 200 &&
                    qBlue(below) > 200) {
                    if (!top || y < *top) top = y;
                    break;
                }
            }
        return top.has_value();
    });
    if (!check(top.has_value(), "weston's on-screen keyboard comes up for the field O121")) return;
    // Its first key, the letter q, lies at the left end of the top row.
    int left = 0;
    while (left < image.width() - 1 && qRed(image.pixel(left, *top + 3)) >= 50) ++left;
    say("desktop_check: the on-screen keyboard's top row starts at %s", QString("%1,%2").arg(left).arg(*top));
    const QPoint firstKey(left + 25, *top + 25), spaceBar(left + 200, *top + 175), pageKey(left + 30, *top + 175);
    const QRect field2(184, 456, 33, 23);  // O122
    const auto inField = [&](const QRect& f) { return f.adjusted(3, 3, -3, -3); };

    // The keyboard holds what is tapped as uncommitted text until a space hands it to the field.
    desktop.click(firstKey);  // q
    desktop.click(spaceBar);
    desktop.moveTo(place.at(program.quiet.x(), program.quiet.y()));
    desktop.key(XK_Tab);  // on to O122: O121's caret is not mistaken for a letter, and O122 has the focus
    std::this_thread::sleep_for(300ms);
    screenShows(desktop, program, {lacks(inField(field), kDarkGrey, "no letter in O121", 40)},
                "a letter from the on-screen keyboard is refused by the field O121, as typed ones are", 1s);

    // The same way, a digit that the field takes does land: the keyboard does hand its text over.
    desktop.click(pageKey);   // ?123: the page of digits, whose first key is 1
    desktop.click(firstKey);
    desktop.click(spaceBar);
    desktop.moveTo(place.at(program.quiet.x(), program.quiet.y()));
    desktop.key(XK_Tab);  // on to O123
    std::this_thread::sleep_for(300ms);
    if (const char* keep = std::getenv("DESKTOP_CHECK_SHOTS")) desktop.grab().save(QString(keep) + "/acted.png");
    screenShows(desktop, program, {has(inField(field2), kDarkGrey, "the digit 1 in O122", 40)},
                "a digit from the on-screen keyboard lands in the field O122", 2s);
}

} // namespace desktop_check
