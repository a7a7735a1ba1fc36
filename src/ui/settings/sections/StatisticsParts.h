#pragma once
// The statistics section's parts that tests reach: the live speed text and the reset button of
// the all-day record, which asks inline (a second tap within 3 s erases the record).

#include "ui/settings/sections/SectionParts.h"

#include <memory>

namespace fingora {

class Scheduler;
class TwoTapConfirm;

namespace StatisticsParts {

// Characters per minute, or words per minute (a fifth, halves away from zero); an en dash for
// nothing measured while the user is not typing.
QString liveSpeedText(qint64 cpm, bool typing, bool words);

// A speed unit's preview tile: the speedometer in the active blue over `sample` and `unit`,
// centred in `r`.
void paintSpeedUnitPreview(QPainter &p, const QRectF &r, const QString &sample, const QString &unit);
// The active blue of the speed meters.
QColor speedBlue();

} // namespace StatisticsParts

class ResetStatisticsButton : public FaceButton {
public:
    ResetStatisticsButton(RefreshHub &hub, Scheduler &scheduler, std::function<void()> action);
    ~ResetStatisticsButton() override;
    bool armed() const;

private:
    std::unique_ptr<TwoTapConfirm> m_confirm;
};

} // namespace fingora
