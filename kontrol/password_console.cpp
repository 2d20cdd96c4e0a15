/*
 * Reads one line of input as bytes, dropping a trailing carriage return.
 */
#include "kontrol/password_console.h"

#include <iostream>

namespace kontrol::console {

bool readLineBytes(std::string& bytes) {
    if (!std::getline(std::cin, bytes)) return false;
    if (!bytes.empty() && bytes.back() == '\r') bytes.pop_back();
    return true;
}

} // namespace kontrol::console
