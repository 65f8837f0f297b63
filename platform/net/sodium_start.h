#pragma once
// libsodium is started once in a process, before its first use; starting
// it again does nothing. It fails only on a system that gives no random
// bytes, where no key may be made and nothing be sealed: the program stops.

#include <sodium.h>

#include <cstdio>
#include <cstdlib>

namespace platform::net {

inline void StartSodium() {
    if (sodium_init() < 0) {
        std::fputs("libsodium cannot start: the system gives no random bytes\n", stderr);
        std::abort();
    }
}

}  // namespace platform::net
