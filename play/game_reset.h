#pragma once
// The whole game back to the state of a program that has just started:
// every object, handle and controller deleted, the assets freed, and every
// process-wide record of every subsystem at its first value. Surfaces that
// a caller gave the game must be taken back (gSurfaces cleared) first.
// The machine's seams and the reporting are the program's, not the game's,
// and stay as they are. Tests and benchmarks call it before and after use.
void ResetGameState();
