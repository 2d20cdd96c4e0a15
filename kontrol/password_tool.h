#pragma once
// kontrol-password: sets the password that ends the test, for the person who installs the package.
// The reading from the terminal lives in password_main.cpp; what is done with the text lives here.
#include <QString>

namespace kontrol::password {

struct ToolOutcome {
    int exitCode = 0;  // 0 written, 1 refused or not written
    QString message;   // Russian, one line or two
};

// The new password and its repetition as read: an empty password, one longer than the password
// field of kontrol holds, or two different texts change nothing; otherwise the salted hash is
// written to the setting and read back.
ToolOutcome changeExitPassword(const QString& password, const QString& repeated);

} // namespace kontrol::password
