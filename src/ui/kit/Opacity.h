#pragma once
// A Qt colour at another opacity, for views that paint with QColor directly.

#include <QColor>

namespace fingora {

inline QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(float(opacity));
    return color;
}

} // namespace fingora
