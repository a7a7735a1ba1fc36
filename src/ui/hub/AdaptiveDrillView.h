#pragma once
// The adaptive drill's screen: lines built from the user's weakest keys or key pairs, a toggle
// between the two, the keys being trained (or a warm-up note), the live figures and the line
// being typed. Keys reach the adaptive engine through the key routing; Escape leaves.

#include "ui/hub/HubBox.h"
#include "ui/hub/HubContext.h"

#include <QPointer>

namespace fingora {

class DrillBlock;

class AdaptiveDrillView : public HubBox {
    Q_OBJECT
public:
    AdaptiveDrillView(const HubContext &context, std::function<void()> onClose,
        QWidget *parent = nullptr);

    void refresh() override;
    DrillBlock *drillBlock() const { return m_drill; }

private:
    void syncStrip();

    HubContext m_context;
    QWidget *m_lock = nullptr;
    HubBox *m_stripSlot = nullptr;
    QPointer<QWidget> m_strip;
    QString m_stripKey;
    QWidget *m_metrics = nullptr;
    QWidget *m_stars = nullptr;
    DrillBlock *m_drill = nullptr;
};

} // namespace fingora
