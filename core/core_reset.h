#pragma once
// Puts back what this floor keeps for the whole process (the random
// generator, the positions every object is measured by, the orders of the
// last passes over lists) as a program finds it at its start, and then
// does the same for the floors below. What this floor owns goes first: it
// may still read what lower floors hold.

void ResetCoreFloor();
