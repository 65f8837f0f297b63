/*
 * Supplies the functions that open sessions and search the LAN, held in one replaceable global
 * that starts with the program's own.
 */
#include "editor/ui/online_makers.h"

cOnlineMakers ProgramOnlineMakers() {
    cOnlineMakers makers;
    makers.host = [](const cHostOptions& options, std::string& error) { return cOnlineSession::Host(options, error); };
    makers.join = [](const cJoinOptions& options, std::string& error) { return cOnlineSession::Join(options, error); };
    makers.searchLan = [] { return std::make_unique<cLanSearch>(); };
    return makers;
}

cOnlineMakers gOnlineMakers = ProgramOnlineMakers();
