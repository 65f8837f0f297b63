#pragma once
// "Reachability" in the View menu: the platforms a character cannot get to
// on foot from the lowest screen are tinted red on the info surface, and
// the objects standing out of reach on a platform are marked, so that a
// level maker sees where a level stops being climbable. The level is
// checked when the tint is switched on and whenever the editor refreshes
// it after an edit; the frame only draws the last answer.

#include <vector>

#include "levels/reachability.h"

// Where one unreachable thing was at the last check, in world pixels of
// its layer (top >= bottom). Copies, so that a mark outlives an object
// that an edit deletes before the next check.
struct cReachabilityMark {
    enum class eLayer { PlayField, Background };
    eLayer layer = eLayer::PlayField;
    int left = 0, top = 0, right = 0, bottom = 0;
    bool platform = false;  // a platform itself, tinted; otherwise an object on one, marked
};

class cReachabilityTint {
public:
    // Switching on checks the level at once; switching off forgets the
    // answer.
    void SetOn(bool on);
    bool On() const { return on_; }
    // Checks the level again while the tint is on; nothing while it is
    // off. The editor calls it after every edit, after a level was loaded
    // or made, and after play.
    void Refresh();
    // The last check's counts and answers. Its list of objects is left
    // empty, since the next edit may delete them: the marks stand for them.
    const cReachability& Last() const { return last_; }
    const std::vector<cReachabilityMark>& Marks() const { return marks_; }
    void Reset();

private:
    bool on_ = false;
    cReachability last_;
    std::vector<cReachabilityMark> marks_;
};
extern cReachabilityTint gReachabilityTint;

// Onto the info surface while the editor is shown and the tint is on:
// each unreachable platform in view outlined and hatched in red, each
// unreachable object outlined and crossed. Layers the editor hides show
// no marks.
void DrawReachabilityTint();
