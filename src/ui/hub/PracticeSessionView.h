#pragma once
// The ladder session: the stage stepper, the stage title with its badges, then at the bottom a
// banner after a stage or section test ends, the speed, accuracy and line stars, and the line
// being typed. Keys reach the ladder engine through the key routing; this only draws.

#include "ui/hub/HubBox.h"
#include "ui/hub/HubContext.h"

#include <QPointer>

#include <optional>

namespace fingora {

class DrillBlock;

class PracticeSessionView : public HubBox {
    Q_OBJECT
public:
    explicit PracticeSessionView(const HubContext &context, QWidget *parent = nullptr);

    void refresh() override;
    DrillBlock *drillBlock() const { return m_drill; }
    QWidget *banner() const { return m_banner; }

private:
    void syncBanner();
    void syncStars();

    HubContext m_context;
    QWidget *m_stepper = nullptr;
    QWidget *m_boltMark = nullptr;
    QWidget *m_loopPill = nullptr;
    QWidget *m_explanation = nullptr;
    QPointer<QWidget> m_banner;
    HubBox *m_bannerSlot = nullptr;
    std::optional<int> m_bannerKind;
    HubBox *m_metrics = nullptr;
    HubBox *m_starsSlot = nullptr;
    QPointer<QWidget> m_stars;
    std::optional<int> m_starsKey;
    DrillBlock *m_drill = nullptr;
};

} // namespace fingora
