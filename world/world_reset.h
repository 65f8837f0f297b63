#pragma once
// Puts back what this floor keeps for the whole process (every object, the game's assets, the camera, the players and their scores) as
// a program finds it at its start, and then does the same for the floors
// below. What this floor owns goes first: it may still read what lower
// floors hold.

void ResetWorldFloor();
