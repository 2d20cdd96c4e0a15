#pragma once
// kontrol-password: the machine's settings of the test, for the person who installs the package:
// the password that ends the test, and the folder of the journal of marks. The reading from the
// terminal and of the command line lives in password_main.cpp; what is done with them lives here.
#include <QString>

namespace kontrol::password {

struct ToolOutcome {
    int exitCode = 0;  // 0 written, 1 refused or not written
    QString message;   // Russian, one line or a few
};

// The new password and its repetition as read: an empty password, one longer than the password
// field of kontrol holds, or two different texts change nothing; otherwise the salted hash is
// written to the setting and read back.
ToolOutcome changeExitPassword(const QString& password, const QString& repeated);
// The same refusals, but nothing is written: the message is the encoded salted hash of the
// password, the text the setting would hold, for an administrator who sets the password of many
// computers at once (an installer's property, a policy) without ever writing it down in clear.
ToolOutcome hashOfPassword(const QString& password, const QString& repeated);

// A hash as `kontrol-password --hash` prints it (a text of encode()), written as the new exit
// password's hash: one that does not decode changes nothing. For installers that were given the
// hash, never the password.
ToolOutcome setExitPasswordHash(const QString& hash);

// The journal on, into `folder`: an absolute path to a folder that exists and takes a new file (one
// is written there and removed again), or nothing changes. The setting is then written beside the
// password and read back. On Linux the folder's permissions are looked at too: a warning follows
// when other accounts cannot add files to it, or can list it.
ToolOutcome setJournalFolder(const QString& folder);
// The journal off: the setting removed; the password stays.
ToolOutcome turnJournalOff();

// Each of these, once written, tells the administrator on a line of its own when Group Policy sets
// that setting on this computer, and so overrides what was written (or when the policy's value
// cannot be used and so does not).

// The machine's own settings for scripts, a line each: "journal=FOLDER" and "password=HASH" (empty
// when not set or not usable), then "policy-journal=FOLDER" and "policy-password=HASH" for what
// Group Policy sets in force over them, where it does.
QString machineSettingsText();

} // namespace kontrol::password
