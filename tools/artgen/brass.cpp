/*
 * Blends two fixed brass tones by a clamped lighting value.
 */
#include "brass.h"

namespace ts::artgen {

Color brass(float lit) {
    return mix(hex(0x8A6424), hex(0xF2D37A), clamp01(lit));
}

}  // namespace ts::artgen
