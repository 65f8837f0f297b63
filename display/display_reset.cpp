#include "display/display_reset.h"

#include "defs/defs_reset.h"
#include "display/display_device.h"
#include "display/fonts.h"
#include "display/primitives.h"
#include "display/screenshot.h"
#include "display/surfaces.h"

void ResetDisplayFloor() {
    gSurfaces = cSurfaces{};  // any a caller lent the game are its own
    ResetDisplay();
    ResetFonts();
    ResetPrimitives();
    ResetScreenshots();
    ResetDefsFloor();
}
