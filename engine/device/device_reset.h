#pragma once
// Each device module's part of resetDeviceState.

namespace ts::device_reset {

void vibrations();
void urls();
void reachability();

}  // namespace ts::device_reset
