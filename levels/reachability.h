#pragma once
// Which platforms of the level in the world a character can get to from
// the lowest screen on its own feet: walking, jumping, dropping off edges
// and climbing stairs, without the jetpack, catapult throws or bubbles;
// and which objects standing on platforms it cannot get beside. The
// character is the first PLAYER definition with its foot line and standing
// shape, moving at its own speeds tick by tick as the game moves it;
// impenetrable structures hold its body back, and the water, which lags at
// most a view's upper band below the highest point it has reached, ends a
// drop that goes too deep. A lift counts as a platform along its whole
// path; a catapult can be stood on but is reported like an object.
//
// Level makers use it from the command line and from the editor's View
// menu; neither needs more than the answer below.

#include <vector>

class cGameObject;

struct cUnreachableObject {
    cGameObject* object;
    // A platform itself; otherwise an object standing on a platform where
    // no character gets beside it.
    bool platform;
};

struct cReachability {
    // False when there is no PLAYER definition with a foot line to move.
    bool checked = false;
    int platforms = 0;
    int unreachablePlatforms = 0;
    int unreachableObjects = 0;  // objects standing out of reach on a platform
    // Whether a character can climb out of the top of the level this way.
    bool topReachable = false;
    // Platforms first at each height, from the bottom of the level up.
    std::vector<cUnreachableObject> unreachable;
};

// Looks at every placed object of the world, wherever the view is.
cReachability CheckReachability();
