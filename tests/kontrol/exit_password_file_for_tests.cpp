// Linked into a test program that drives kontrol through its password window: from before main()
// on, the exit password setting of that process is a file in a temporary folder of its own, so the
// test can neither read the machine's password nor write one in its place.
#include "kontrol/exit_password.h"

#include <QTemporaryDir>

namespace {

struct ExitPasswordFileForTests {
    ExitPasswordFileForTests() {
        kontrol::password::testing::useSettingsFileForTesting(folder.filePath(QStringLiteral("kontrol.ini")));
    }
    QTemporaryDir folder;
};

const ExitPasswordFileForTests exitPasswordFileForTests;

} // namespace
