#include "model/tour/OnboardingHomeRowDemo.h"

#include <algorithm>

namespace fingora::OnboardingHomeRowDemo {

const QList<QStringList> &pairs()
{
    static const QList<QStringList> list {
        {QStringLiteral("A"), QStringLiteral("Ø")},
        {QStringLiteral("S"), QStringLiteral("L")},
        {QStringLiteral("D"), QStringLiteral("K")},
        {QStringLiteral("F"), QStringLiteral("J")},
    };
    return list;
}

QStringList keys(qint64 elapsedMs)
{
    if (elapsedMs < 0)
        return {};
    const qint64 c = elapsedMs % 4800;
    if (c < 600 || c >= 3800)
        return {};
    // Each pair owns 0.8 s and is held for the first 65 % of it.
    const qint64 u = c - 600;
    if (u % 800 >= 520)
        return {};
    return pairs().at(int(std::min<qint64>(u / 800, 3)));
}

} // namespace fingora::OnboardingHomeRowDemo
