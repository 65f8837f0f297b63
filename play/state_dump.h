#pragma once
// A text picture of the world after a run, for tests and outside checks: each
// player's position, speeds, armour, score, deaths, stuns, shots and state;
// how many objects each list holds; where the camera is.

#include <string>

std::string DescribeWorldState();
