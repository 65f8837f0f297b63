#pragma once
// What the Random Level Properties dialog lists: every definition the
// random level generator may place, by its placement class, type and name,
// whose weight within its class the person sets; and the entry the dialog
// remembers between openings.

#include <cstdint>
#include <string>
#include <vector>

class cProperties;

// The class values offer 0 to 300 ("3/jmp", three per row or platform),
// the weights 0 to 1000; both sliders tick every 100.
inline constexpr int kClassValueMaximum = 300;
inline constexpr int kWeightMaximum = 1000;
inline constexpr int kRandomPropsTick = 100;

// "ANY", "PLATFORM", "ON PLATFORM", "BETWEEN PLATFORMS", "UNDER PLATFORM";
// "NEVER" for a class no pass places, and for any other code.
const char* PlacementName(int32_t placement);

struct cWeightEntry {
    std::string text;  // "PLACEMENT / TYPE / NAME"
    cProperties* definition = nullptr;
};

// Every definition that has a placement class, sorted by its text with
// letter case ignored; equal texts keep the order of the definition list.
std::vector<cWeightEntry> WeightEntries();

// The entry selected last, for the whole run; never stored. The index
// counts in the sorted list.
struct cRandomPropsChoice {
    int index = 0;
};
extern cRandomPropsChoice gRandomPropsChoice;
void ResetRandomPropsChoice();
