#pragma once
// The insights screen: the skill grade with its pips, the experience level, the target speed with
// the days it may take and a stepper, the weakness keyboard, the weakest keys, the badges and the
// most recent sessions with how long ago each was. Only the stepper changes anything.

#include "ui/hub/HubBox.h"
#include "ui/hub/HubContext.h"

namespace fingora {

class InsightsView : public HubBox {
    Q_OBJECT
public:
    InsightsView(const HubContext &context, std::function<void()> onClose,
        QWidget *parent = nullptr);

    void refresh() override;
    // Moves the target speed by 5 words per minute (never below 10) and saves the record.
    void stepTarget(int direction);

private:
    void rebuildLists();

    HubContext m_context;
    HubBox *m_column = nullptr;
    HubBox *m_lists = nullptr;
    QString m_signature;
};

} // namespace fingora
