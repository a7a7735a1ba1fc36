#pragma once
// The eight fingers the lessons teach, from each index finger outward: the finger, its
// Norwegian name and the letters of the keys it owns, in table order. The lessons and the tour
// view read the table by position (0 to 7).

#include "model/keymodel/Finger.h"

#include <QList>
#include <QStringList>

namespace fingora {

struct OnboardingFinger {
    Finger finger;
    QString name;
    QStringList keys;
};

const QList<OnboardingFinger> &onboardingFingers();

} // namespace fingora
