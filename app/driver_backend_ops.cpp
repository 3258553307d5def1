// Driver operations over the backends: pointer, keys, controls, sound, device, screenshots.

#include "app/driver.h"

namespace ts {

void addBackendOps(Driver&) {}

}  // namespace ts
