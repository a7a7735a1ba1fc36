#include "model/tour/OnboardingWelcomeDemo.h"

#include <algorithm>

namespace fingora {

const QStringList &OnboardingWelcomeDemo::messages()
{
    static const QStringList list {
        QStringLiteral("Hei Solva! Her er planen for i morgen."),
        QStringLiteral("func skriv() {\n    fortsett()\n}"),
        QStringLiteral("Hei! Har du tid til en kaffe?"),
    };
    return list;
}

int OnboardingWelcomeDemo::style(qint64 elapsedMs)
{
    return int((std::max<qint64>(elapsedMs, 0) / periodMs) % styleCount);
}

QString OnboardingWelcomeDemo::text(qint64 elapsedMs)
{
    const qint64 t = std::max<qint64>(elapsedMs, 0);
    // Typing starts 0.4 s into the period and adds a character every 0.12 s.
    const qint64 n = (t % periodMs - 400) / 120;
    return messages().at(style(t)).left(int(std::max<qint64>(n, 0)));
}

void OnboardingWelcomeDemo::advance(qint64 dtMs)
{
    if (isPaused)
        return;
    const int s0 = style();
    const QString t0 = text();
    elapsedMs += std::max<qint64>(dtMs, 0);
    const int s1 = style();
    const QString t1 = text();
    if (s1 == s0 && t1 == t0)
        pressedKey.reset();
    else if (t1.isEmpty())
        pressedKey.reset();
    else
        pressedKey = t1.right(1);
}

} // namespace fingora
