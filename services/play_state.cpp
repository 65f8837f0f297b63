/*
 * Returns play state to its defaults; list pointers become null without deleting their objects.
 */
#include "services/play_state.h"

cPlayState gPlay;
cObjectLists gLists;

void ResetPlayState() {
    gPlay = cPlayState{};
    gLists = cObjectLists{};
}
