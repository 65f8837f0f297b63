/*
 * Empties the images and data objects, restores the default output folder, then resets the
 * services.
 */
#include "assets/assets_reset.h"

#include "assets/files.h"
#include "assets/images.h"
#include "assets/output_folder.h"
#include "services/services_reset.h"

void ResetAssetsFloor() {
    ResetImages();
    FreeDataObjects();
    gOutputFolder = cOutputFolder{};
    ResetServicesFloor();
}
