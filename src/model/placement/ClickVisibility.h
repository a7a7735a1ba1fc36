#pragma once
// What a click landed on, as far as the overlay's visibility cares: a text element, anything
// else, one of this program's own windows, or no answer from the accessibility layer. The
// classification itself is the field tracker's (an accessibility hit test).

namespace fingora {

struct ClickVisibility {
    enum class Target { editable, outside, overlay, unavailable };
};

} // namespace fingora
