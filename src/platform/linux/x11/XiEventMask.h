#pragma once
// The event mask of one device as XISelectEvents takes it: the header and one word of bits.

#include <xcb/xinput.h>

#include <cstdint>

namespace fingora::x11 {

struct XiMask {
    xcb_input_event_mask_t head;
    std::uint32_t bits;
};

} // namespace fingora::x11
