#include "model/renderer/KeyboardBackdrop.h"

#include "model/renderer/SystemColors.h"

#include <algorithm>

namespace fingora {

double KeyboardBackdrop::radius() const
{
    return std::max(cornerRadius - inset(), 4.0);
}

Color KeyboardBackdrop::topColor() const
{
    return withOpacity(fill, baseOpacity);
}

Color KeyboardBackdrop::bottomColor() const
{
    return withOpacity(fillBottom.value_or(fill), baseOpacity);
}

Color KeyboardBackdrop::shadowColor() const
{
    return Color::gray(0.0, frameless ? 0.0 : 0.4 * baseOpacity);
}

} // namespace fingora
