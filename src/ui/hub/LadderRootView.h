#pragma once
// The ladder's screen in the hub: a header (back, hard-mode badge, Escape hint) over either the
// map of stages or the session that types one stage. It always opens on the map; back from the
// session returns to the map (ending a section test), back from the map returns to the chooser.

#include "ui/hub/HubBox.h"
#include "ui/hub/HubContext.h"

#include <QPointer>

namespace fingora {

class LadderRootView : public HubBox {
    Q_OBJECT
public:
    explicit LadderRootView(const HubContext &context, QWidget *parent = nullptr);

    void refresh() override;
    void back();
    QWidget *body() const { return m_body; }

private:
    HubContext m_context;
    QPointer<QWidget> m_body;
    std::optional<bool> m_onMap;
};

} // namespace fingora
