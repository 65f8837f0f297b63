/*
 * Resets local input first, then the devices, then the services.
 */
#include "input/input_reset.h"

#include "input/devices.h"
#include "input/local_input.h"
#include "services/services_reset.h"

void ResetInputFloor() {
    ResetLocalInput();
    ResetInputDevices();
    ResetServicesFloor();
}
