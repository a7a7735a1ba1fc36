#include "model/tour/OnboardingFingers.h"

namespace fingora {

const QList<OnboardingFinger> &onboardingFingers()
{
    static const QList<OnboardingFinger> table {
        {Finger::leftIndex, QStringLiteral("Venstre pekefinger"),
            QStringLiteral("R T F G V B").split(QLatin1Char(' '))},
        {Finger::leftMiddle, QStringLiteral("Venstre langfinger"),
            QStringLiteral("E D C").split(QLatin1Char(' '))},
        {Finger::leftRing, QStringLiteral("Venstre ringfinger"),
            QStringLiteral("W S X").split(QLatin1Char(' '))},
        {Finger::leftPinky, QStringLiteral("Venstre lillefinger"),
            QStringLiteral("Q A Z").split(QLatin1Char(' '))},
        {Finger::rightIndex, QStringLiteral("Høyre pekefinger"),
            QStringLiteral("Y U H J N M").split(QLatin1Char(' '))},
        {Finger::rightMiddle, QStringLiteral("Høyre langfinger"),
            QStringLiteral("I K ,").split(QLatin1Char(' '))},
        {Finger::rightRing, QStringLiteral("Høyre ringfinger"),
            QStringLiteral("O L .").split(QLatin1Char(' '))},
        {Finger::rightPinky, QStringLiteral("Høyre lillefinger"),
            QStringLiteral("P Å Ø Æ").split(QLatin1Char(' '))},
    };
    return table;
}

} // namespace fingora
