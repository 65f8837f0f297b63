#include "world/activation.h"

// Until the placed object types exist every object lives in its active list
// from the start, so there is nothing to move yet.
void ActivationPass() {}
