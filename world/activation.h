#pragma once
// Objects of the view-managed types wait in lists below and above the view
// until the camera brings them near it; this pass moves them into and out of
// the active lists.
void ActivationPass();
