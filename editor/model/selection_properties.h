#pragma once
// What the properties panel shows of the selection and the edits it makes:
// the type, name and position of every selected thing, and the fields of
// the turret and moving-structure dialogs. With several selected, a field
// shows a value only when all of them share it. An edit sets the field on
// every selected thing that has it, all or nothing, and is one undo step of
// the caller's.

#include <optional>
#include <string>

// The ranges of the fields, as the dialogs have them.
inline constexpr int kLeastStructureSpeed = 25;  // pixels per second
inline constexpr int kMostStructureSpeed = 200;
inline constexpr int kLeastTurretAngle = -360;  // degrees
inline constexpr int kMostTurretAngle = 360;
inline constexpr int kLeastTurretArmour = 1;  // percent
inline constexpr int kMostTurretArmour = 1000;
inline constexpr int kFastestTurretTurn = 80;  // 1/256 turns per second
inline constexpr int kShortestFireDelay = 6;  // ticks
inline constexpr int kLongestFireDelay = 315;

enum class eSelectionField {
    X,
    Y,
    Speed,          // moving structures
    FirstAngle,     // turrets, degrees
    SecondAngle,
    Armour,
    RotationSpeed,
    FireDelay,
};

struct cSelectionSummary {
    int count = 0;  // selected handles: objects and waypoints
    // Shared by all of them; none when they differ (or nothing is selected).
    std::optional<std::string> type, name;
    std::optional<int> x, y;
    // Only while every selected thing is a moving structure (or one of its
    // waypoints), respectively a turret: the fields they all share.
    bool structures = false;
    bool turrets = false;
    std::optional<int> speed;
    std::optional<int> firstAngle, secondAngle, armour, rotationSpeed, fireDelay;

    std::optional<int> Field(eSelectionField field) const;
    friend bool operator==(const cSelectionSummary&, const cSelectionSummary&) = default;
};

cSelectionSummary SummariseSelection();

// The range a field's value must lie in. For x and y: the level's columns
// and rows on the layers of the selection.
void FieldRange(eSelectionField field, int& least, int& most);

// Sets the field to value on every selected thing. False when nothing
// changed; why then says what kept it (a value out of range, or an object
// that would leave the level's sides), empty when it was the same already.
bool SetSelectionField(eSelectionField field, int value, std::string& why);
