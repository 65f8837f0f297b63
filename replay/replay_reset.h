#pragma once
// Puts back what this floor keeps for the whole process (where recorded
// games go) as a program finds it at its start, and then does the same for
// the floors below. What this floor owns goes first: it may still read what
// lower floors hold.

void ResetReplayFloor();
