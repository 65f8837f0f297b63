#pragma once
// Puts back what this floor keeps for the whole process (the editor's hooks, the play state and its lists, the settings and the game clock) as
// a program finds it at its start, and then does the same for the floors
// below. What this floor owns goes first: it may still read what lower
// floors hold.

void ResetServicesFloor();
