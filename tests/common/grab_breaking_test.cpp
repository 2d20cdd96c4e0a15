// Which of the X server's key actions break kontrol's keyboard grab, and what the hold writes into
// the keymap and puts back, played over keymaps as the server would report them.
#include "common/grab_breaking.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace grab_breaking;

Action withType(std::uint8_t type, const char* message) {
    Action a = serverAction(message);
    a.type = type;
    return a;
}
const Action none{};
const Action clearGrab = serverAction("ClsGrb");
const Action ungrab = serverAction("Ungrab");
const Action nextMode = serverAction("+VMode");
// XKB's SwitchScreen (a virtual terminal), which is not the server's private action.
const Action switchScreen = withType(0x0d, "\x01");

TEST(GrabBreaking, OnlyTheServersUngrabAndClearGrabBreakGrabs) {
    // The server reads the message up to its first zero byte.
    Action cutShort = serverAction("Ungrab");
    cutShort.data[4] = 0;
    const struct {
        const char* what;
        Action action;
        bool breaks;
    } cases[] = {
        {"Ungrab (grab:break_actions on keypad /)", ungrab, true},
        {"ClsGrb (grab:break_actions on keypad *)", clearGrab, true},
        {"the message in other letter cases", serverAction("cLSgRB"), true},
        {"Ungrab's bytes with a zero inside (\"Ungr\")", cutShort, false},
        {"+VMode (the next video mode)", nextMode, false},
        {"-VMode", serverAction("-VMode"), false},
        {"PrGrbs (the grabs written to the log)", serverAction("PrGrbs"), false},
        {"PrWins", serverAction("PrWins"), false},
        {"a longer message", serverAction("UngrabX"), false},
        {"a shorter one", serverAction("Ungra"), false},
        {"Ungrab's bytes in another action type", withType(0x0c, "Ungrab"), false},
        {"no action", none, false},
    };
    for (const auto& c : cases) EXPECT_EQ(breaksGrabs(c.action), c.breaks) << c.what;
}

TEST(GrabBreaking, TheHeldKeyLosesOnlyItsGrabBreakingActions) {
    // Keypad * of a keymap with two groups: level 5 (Ctrl+Alt) carries ClsGrb in each.
    const Key multiply{63, {none, none, none, none, clearGrab, none, none, none, none, clearGrab}, 0x01};
    const auto held = withoutGrabBreaking(multiply);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->code, 63u);
    EXPECT_EQ(held->actions, std::vector<Action>(10, none));
    EXPECT_EQ(held->explicitComponents, 0x01 | kExplicitInterpret) << "its other explicit components are kept";

    const Key mixed{106, {switchScreen, nextMode, ungrab}, 0};
    const auto mixedHeld = withoutGrabBreaking(mixed);
    ASSERT_TRUE(mixedHeld);
    EXPECT_EQ(mixedHeld->actions, (std::vector<Action>{switchScreen, nextMode, none}));

    EXPECT_FALSE(withoutGrabBreaking(Key{86, {none, nextMode}, 0})) << "a key with no grab-breaking action";
    EXPECT_FALSE(withoutGrabBreaking(Key{87, {}, 0})) << "a key with no actions";
}

TEST(GrabBreaking, WhatIsTakenOutGoesBackWhereTheKeymapStillHoldsIt) {
    const Key multiply{63, {none, none, none, none, clearGrab}, 0};
    const Key divide{106, {none, none, none, none, ungrab}, 0x02};
    const Key plus{86, {none, none, none, none, nextMode}, 0};
    const Key multiplyHeld{63, {none, none, none, none, none}, kExplicitInterpret};
    const Key divideHeld{106, {none, none, none, none, none}, 0x02 | kExplicitInterpret};
    // Keypad / as a new keymap brings it: ClsGrb on it, no other explicit component.
    const Key divideReloaded{106, {none, none, none, none, clearGrab}, 0};
    const Key divideReloadedHeld{106, {none, none, none, none, none}, kExplicitInterpret};
    // Keypad / as another client then set it.
    const Key divideChanged{106, {none, none, none, none, none}, 0};

    const struct {
        const char* what;
        std::vector<std::vector<Key>> keymaps;  // each given to takeOut in turn
        std::vector<Key> written;               // by the last takeOut
        std::vector<Key> atEnd;                 // the keymap at the end
        std::vector<Key> putBack;
    } cases[] = {
        {"no grab-breaking key: nothing written, nothing to put back", {{plus}}, {}, {plus}, {}},
        {"both keys taken out, and put back as they were found",
         {{multiply, plus, divide}}, {multiplyHeld, divideHeld}, {multiplyHeld, plus, divideHeld}, {multiply, divide}},
        {"a key another client changed meanwhile is left as it has it",
         {{multiply, divide}}, {multiplyHeld, divideHeld}, {multiplyHeld, divideChanged}, {multiply}},
        {"a key gone from the keymap is not written again",
         {{multiply, divide}}, {multiplyHeld, divideHeld}, {divideHeld}, {divide}},
        {"the keymap as written, looked at again: nothing more to write",
         {{multiply, divide}, {multiplyHeld, divideHeld}}, {}, {multiplyHeld, divideHeld}, {multiply, divide}},
        {"a new keymap brings an action back: taken out again, and its own form goes back",
         {{multiply, divide}, {multiplyHeld, divideReloaded}}, {divideReloadedHeld},
         {multiplyHeld, divideReloadedHeld}, {multiply, divideReloaded}},
        {"a new keymap without the actions: nothing goes back over it",
         {{multiply, divide}, {plus, divideChanged}}, {}, {plus, divideChanged}, {}},
    };
    for (const auto& c : cases) {
        TakenOut taken;
        std::vector<Key> written;
        for (const auto& keymap : c.keymaps) written = taken.takeOut(keymap);
        EXPECT_EQ(written, c.written) << c.what;
        EXPECT_EQ(taken.putBack(c.atEnd), c.putBack) << c.what;
    }
}

} // namespace
