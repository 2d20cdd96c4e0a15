// password_hash PASSWORD: prints the salted hash of PASSWORD as the machine's settings keep it
// (a fresh salt each time). For tests only: a real password is never given on a command line.
#include "kontrol/exit_password.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: password_hash PASSWORD\n");
        return 2;
    }
    const QString hash = kontrol::password::encode(kontrol::password::makeHash(QString::fromLocal8Bit(argv[1])));
    std::printf("%s\n", hash.toLatin1().constData());
    return 0;
}
