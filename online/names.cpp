#include "online/names.h"

#include "platform/net/messages.h"

std::string FitName(const std::string& name, size_t most) {
    if (name.empty()) return "?";
    if (name.size() <= most) return name;
    size_t cut = most;
    // A byte 10xxxxxx continues a character begun before it.
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
    return cut == 0 ? "?" : name.substr(0, cut);
}

std::string MachineName(const std::vector<cLobbyParticipant>& participants) {
    std::string name;
    for (const cLobbyParticipant& p : participants) name += (name.empty() ? "" : ", ") + p.name;
    return name.empty() ? "host" : FitName(name, platform::net::kMaxNameBytes);
}
