#include "input/input_reset.h"

#include "input/devices.h"
#include "services/services_reset.h"

void ResetInputFloor() {
    ResetInputDevices();
    ResetServicesFloor();
}
