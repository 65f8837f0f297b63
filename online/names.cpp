/*
 * Cuts names to a byte limit and makes them differ. UnlikeTakenNames and MachineName both cut
 * through FitName, so a UTF-8 character stays whole.
 */
#include "online/names.h"

#include <algorithm>

#include "platform/net/messages.h"

std::string FitName(const std::string& name, size_t most) {
    if (name.empty()) return "?";
    if (name.size() <= most) return name;
    // name[cut] is the first byte left out. With most 4, "abc" and a two-byte character make 5
    // bytes: byte 4 continues the character, so the cut moves to 3 and leaves "abc".
    size_t cut = most;
    // A byte 10xxxxxx continues a character begun before it.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    return cut == 0 ? "?" : name.substr(0, cut);
}

std::string UnlikeTakenNames(const std::string& name, const std::vector<std::string>& taken, size_t most) {
    auto isTaken = [&taken](const std::string& n) { return std::find(taken.begin(), taken.end(), n) != taken.end(); };
    if (!isTaken(name)) return name;
    // Eight players and any watchers' names: a number beyond their count
    // is always free.
    for (size_t number = 2; number <= taken.size() + 1; ++number) {
        const std::string suffix = std::to_string(number);
        // The space and the number count towards the limit: with most 10 and number 2, 8 bytes
        // remain for the name.
        std::string candidate = FitName(name, most > suffix.size() + 1 ? most - suffix.size() - 1 : 1);
        candidate.append(1, ' ').append(suffix);
        if (!isTaken(candidate)) return candidate;
    }
    return name;
}

std::string MachineName(const std::vector<cLobbyParticipant>& participants) {
    std::string name;
    for (const cLobbyParticipant& p : participants) name += (name.empty() ? "" : ", ") + p.name;
    return name.empty() ? "host" : FitName(name, platform::net::kMaxNameBytes);
}
