#pragma once
// The timed test's screen: the length chips (15 s to 3 min) with the best of the chosen length,
// a count of 3, 2, 1, the seconds left and the live speed over the text typed so far, and the
// result with its rank, accuracy, peak, a new-record celebration and a button that copies the
// typed text. The engine, shared with the speed counter's quick test, does all the timing.

#include "ui/hub/HubBox.h"
#include "ui/hub/HubContext.h"

#include <QPointer>

#include <memory>
#include <optional>

namespace fingora {

class TimedTestView : public HubBox {
    Q_OBJECT
public:
    TimedTestView(const HubContext &context, std::function<void()> onClose,
        QWidget *parent = nullptr);

    void refresh() override;
    // Puts the typed text on the clipboard; the button shows a check for 1.4 s.
    void copyTyped();
    bool copied() const { return m_copied; }
    // "15s", "30s", "1m", "3m".
    static QString durationLabel(int seconds);
    static const int lengths[4];

private:
    QWidget *makeReady();
    QWidget *makeCountdown(int n);
    QWidget *makeRunning();
    QWidget *makeResult();

    HubContext m_context;
    QPointer<QWidget> m_phaseView;
    std::optional<int> m_shown;
    bool m_copied = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace fingora
