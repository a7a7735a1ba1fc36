#include "model/app/CoachPreviewRequest.h"

#include <optional>

namespace fingora {

const QStringList CoachPreviewRequest::variantNames = {
    QStringLiteral("knobs"),
    QStringLiteral("breathe"),
    QStringLiteral("wave"),
    QStringLiteral("fingerColors"),
    QStringLiteral("heartbeat"),
    QStringLiteral("knobLift"),
    QStringLiteral("praise"),
};

namespace {

// The coach has six tips.
constexpr int tipCount = 6;

// A tip's number: plain decimal digits naming one of the coach's tips. Signs, spaces, zero and
// numbers past the last tip are refused, so a request from outside only plays a tip that exists.
std::optional<int> tipNumber(QStringView digits)
{
    if (digits.isEmpty() || digits.size() > 9)
        return std::nullopt;
    for (QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    }
    const int n = digits.toInt();
    return n >= 1 && n <= tipCount ? std::optional(n) : std::nullopt;
}

} // namespace

CoachPreviewRequest CoachPreviewRequest::fromObject(const QVariant &object)
{
    const QString s = object.typeId() == QMetaType::QString ? object.toString() : QString();
    const QString knobs = variantNames.front();
    if (s == QLatin1String("intro"))
        return {knobs, Help::intro, 0};
    if (s.startsWith(QLatin1String("tip"))) {
        if (const auto n = tipNumber(QStringView(s).sliced(3)))
            return {knobs, Help::tip, *n - 1};
    }
    const QString variant = variantNames.contains(s) ? s : knobs;
    return {variant, Help::variant, 0};
}

} // namespace fingora
