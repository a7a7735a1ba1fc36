#include "model/renderer/FingerCircle.h"

#include "model/renderer/FingerColors.h"
#include "model/renderer/SystemColors.h"

namespace fingora {

Color FingerCircle::fingerColor() const
{
    return useColors ? FingerColors::palette()[finger] : Color::gray(1.0, 0.8);
}

Color FingerCircle::fillColor() const
{
    return isHighlighted ? withOpacity(fingerColor(), 0.8) : withOpacity(SystemColors::gray, 0.3);
}

Color FingerCircle::strokeColor() const
{
    return isHighlighted ? fingerColor() : withOpacity(SystemColors::gray, 0.5);
}

Color FingerCircle::textColor() const
{
    return isHighlighted ? Color::gray(1.0) : SystemColors::gray;
}

QString FingerCircle::text() const
{
    return Fingers::shortName(finger);
}

double FingerCircle::diameter() const
{
    switch (finger) {
    case Finger::leftPinky:
    case Finger::rightPinky:
        return 30;
    case Finger::leftRing:
    case Finger::rightRing:
    case Finger::leftIndex:
    case Finger::rightIndex:
        return 36;
    case Finger::leftMiddle:
    case Finger::rightMiddle:
        return 40;
    case Finger::leftThumb:
    case Finger::rightThumb:
        return 28;
    }
    return 28;
}

} // namespace fingora
