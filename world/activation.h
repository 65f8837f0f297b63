#pragma once
// Objects of the view-managed types wait in lists below and above the view
// until the camera brings them near it; this pass moves them into and out of
// the active lists. It walks the active lists and only the fronts of the
// waiting lists, so its cost follows what is near the view, not the size of
// the level.
void ActivationPass();
