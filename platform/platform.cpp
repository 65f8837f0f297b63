#include "platform/platform.h"

namespace platform {

Machine gMachine;

}  // namespace platform
