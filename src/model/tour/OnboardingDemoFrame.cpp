#include "model/tour/OnboardingDemoFrame.h"

#include <algorithm>

namespace fingora {

namespace {

// `message` typed from `fromMs`, one character every 65 ms.
QString typedFrom(qint64 u, qint64 fromMs, const QString &message)
{
    return message.left(int(std::max<qint64>(0, (u - fromMs) / 65)));
}

bool within(qint64 u, qint64 from, qint64 to) { return u >= from && u < to; }

qint64 ceilDiv(qint64 a, qint64 b) { return a >= 0 ? (a + b - 1) / b : -((-a) / b); }

} // namespace

OnboardingDemoFrame OnboardingDemoFrame::at(qint64 elapsedMs, OnboardingJourney::Page page)
{
    using Page = OnboardingJourney::Page;
    const qint64 t = std::max<qint64>(elapsedMs, 0);
    OnboardingDemoFrame f;
    switch (page) {
    case Page::room: {
        const qint64 u = t % 13000;
        f.showingKeyboard = within(u, 1000, 5000) || within(u, 8000, 11600);
        f.typing = within(u, 1000, 3100) || within(u, 8000, 9500);
        f.restored = within(u, 5000, 8000) || u >= 11600;
        f.clickingDone = within(u, 4200, 7400) || u >= 10800;
        f.text = u < 8000 ? typedFrom(u, 1000, QStringLiteral("Denne teksten får sin egen plass."))
                          : typedFrom(u, 8000, QStringLiteral("Så skriver jeg videre."));
        break;
    }
    case Page::follow: {
        const qint64 u = t % 6500;
        f.showingKeyboard = true;
        if (u < 3000) {
            f.typing = within(u, 500, 1500);
            f.text = typedFrom(u, 500, QStringLiteral("Hei Solva!"));
        } else {
            f.field = 1;
            f.typing = within(u, 3600, 4700);
            f.text = typedFrom(u, 3600, QStringLiteral("Husk kaffen."));
        }
        break;
    }
    case Page::pause: {
        const qint64 u = t % 11000;
        f.remaining = u < 8500 ? int(std::clamp<qint64>(ceilDiv(5900 - u, 1000), 0, 4)) : 4;
        f.showingKeyboard = f.remaining != 0;
        f.typing = within(u, 500, 1900) || within(u, 8500, 10000);
        f.text = u < 8500 ? typedFrom(u, 500, QStringLiteral("Nå tar jeg en pause."))
                          : typedFrom(u, 8500, QStringLiteral("Så skriver jeg videre."));
        break;
    }
    default:
        break;
    }
    return f;
}

} // namespace fingora
