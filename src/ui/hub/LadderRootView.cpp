#include "ui/hub/LadderRootView.h"

#include "model/app/AppState.h"
#include "model/hub/PracticeHubWindowController.h"
#include "model/practice/PracticeSettings.h"
#include "ui/hub/HubParts.h"
#include "ui/hub/LadderMapView.h"
#include "ui/hub/PracticeSessionView.h"

namespace fingora {

using namespace HubParts;

LadderRootView::LadderRootView(const HubContext &context, QWidget *parent)
    : HubBox(Qt::Vertical, 8, parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("ladder"));
    AppState &s = context.state;
    AppState *sp = &s;
    auto *header = new HubBox(Qt::Horizontal, 6);
    header->setPadding(14, 12, 14, 0);
    header->add(backButton(s, [this] { back(); }), 0, Qt::AlignVCenter);
    header->addStretch();
    auto *hard = new HubBox(Qt::Horizontal, 3);
    const auto accent = role(s, &CounterPalette::accent);
    hard->add(symbol(QStringLiteral("lock.fill"), 10, accent), 0, Qt::AlignVCenter);
    hard->add(
        text(QStringLiteral("hub.hard"), 10, FontWeight::semibold, accent), 0, Qt::AlignVCenter);
    hard->setObjectName(QStringLiteral("hardBadge"));
    header->add(hard, 0, Qt::AlignVCenter);
    header->add(text(QStringLiteral("hub.escHint"), 11, FontWeight::regular,
                    role(s, &CounterPalette::textTertiary)),
        0, Qt::AlignVCenter);
    add(header);
    // The ladder always opens on its map.
    sp->ladderOnMap = true;
    refresh();
}

void LadderRootView::back()
{
    AppState &s = m_context.state;
    if (!s.ladderOnMap()) {
        s.practice->cancelSkipTest();
        s.ladderOnMap = true;
    } else {
        m_context.controller.setExercise(HubExercise::chooser);
    }
}

void LadderRootView::refresh()
{
    AppState &s = m_context.state;
    if (auto *hard = findChild<QWidget *>(QStringLiteral("hardBadge")))
        hard->setVisible(s.practiceSettings().hardMode());
    const bool onMap = s.ladderOnMap();
    if (m_onMap != onMap || !m_body) {
        m_onMap = onMap;
        delete m_body;
        AppState *sp = &s;
        if (onMap)
            m_body = new LadderMapView(m_context, [sp] { sp->ladderOnMap = false; });
        else
            m_body = new PracticeSessionView(m_context);
        add(m_body, 1);
    }
    HubBox::refresh();
}

} // namespace fingora
