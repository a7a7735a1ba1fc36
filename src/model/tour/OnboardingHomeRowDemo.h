#pragma once
// The home-row lesson's demo: the four pairs of home keys pressed in turn, 0.52 s each, over a
// 4.8 s period, on the tour clock in whole milliseconds.

#include <QStringList>

namespace fingora::OnboardingHomeRowDemo {

const QList<QStringList> &pairs();
// The pair held at that moment, or an empty list between pairs.
QStringList keys(qint64 elapsedMs);

} // namespace fingora::OnboardingHomeRowDemo
