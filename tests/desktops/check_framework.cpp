// desktop_check's way of reporting: each check is one line, and the run fails when any did.
#include "desktop_check_p.h"

#include <cstdio>
#include <cstdlib>
#include <thread>

namespace desktop_check {

namespace {

// The run's count of failed checks; only failed() raises it and failureCount() reports it.
int failures = 0;

} // namespace

void say(const char* format, const QString& text) {
    std::printf(format, qPrintable(text));
    std::printf("\n");
}

void failed(const QString& what) {
    ++failures;
    std::fprintf(stderr, "desktop_check: FAILED: %s\n", qPrintable(what));
}

void passed(const QString& what) { std::printf("desktop_check: ok: %s\n", qPrintable(what)); }

// Returns the condition itself, so a caller can stop further checks at the first failure; the seen
// text is appended only when non-empty.
bool check(bool condition, const QString& what, const QString& seen) {
    if (condition)
        passed(what);
    else
        failed(seen.isEmpty() ? what : what + " (seen: " + seen + ")");
    return condition;
}

int failureCount() { return failures; }

bool waitFor(std::chrono::milliseconds limit, const std::function<bool()>& condition,
             std::chrono::milliseconds step) {
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
        if (condition()) return true;
        std::this_thread::sleep_for(step);
    }
    // One last try after the deadline, so a condition that came true during the final sleep still
    // counts.
    return condition();
}

// True only when the shell command's status is zero; any failure to run it counts as false.
bool succeeds(const QString& command) { return std::system(command.toLocal8Bit().constData()) == 0; }

} // namespace desktop_check
