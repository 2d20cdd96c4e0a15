#pragma once
// The name of the account the program runs under, as the system knows it (not as an environment
// variable says), for the journal's records.
#include <QString>

namespace kontrol {

QString accountName();

} // namespace kontrol
