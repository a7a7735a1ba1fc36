#pragma once
// Whether the machine has a fingerprint sensor the on-screen keyboard should draw as a key in
// its function row. PC keyboards offer no such key to detect, so the answer is always false;
// the settings can still force the key.

namespace fingora::TouchIDHardware {

// Computed once, on first read.
bool isPresent();

} // namespace fingora::TouchIDHardware
