#pragma once
// The fixed text's screen: the passage modes (a new standard passage, an endurance passage, or
// text pasted from the clipboard), the passage and the best speed, the running pass colouring
// itself key by key with the next key and a progress bar under it, and the result with its
// rank, weak keys and a new-record celebration. Keys reach the fixed-text engine through the key
// routing; the screen switches modes, pastes, starts runs and goes back.

#include "ui/hub/HubBox.h"
#include "ui/hub/HubContext.h"

#include <QPointer>

#include <optional>

namespace fingora {

class FixedTextView : public HubBox {
    Q_OBJECT
public:
    FixedTextView(const HubContext &context, std::function<void()> onClose,
        QWidget *parent = nullptr);

    void refresh() override;
    // Takes the clipboard's text as the custom passage; nothing when it holds no text.
    void pasteFromClipboard();
    QWidget *phaseView() const { return m_phaseView; }

private:
    QWidget *makeReady();
    QWidget *makeRunning();
    QWidget *makeResult();

    HubContext m_context;
    QWidget *m_liveFigures = nullptr;
    QWidget *m_lock = nullptr;
    QWidget *m_balance = nullptr;
    QPointer<QWidget> m_phaseView;
    std::optional<int> m_shownPhase;
    int m_shownMode = -1;
};

} // namespace fingora
