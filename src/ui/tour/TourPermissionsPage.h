#pragma once
// The tour's permissions page: which of the two permissions comes next and why, a drawn sketch
// of the desktop's settings with a short frame-by-frame walk through what to switch on, a
// second walk for when Fingora is missing from the list, and help behind a disclosure. The
// footer's button makes the request; the frame's clock re-reads both permissions every tick, so
// the page moves on by itself.

#include "runtime/Subscription.h"

#include <QWidget>

class QLabel;

namespace fingora {

class DesktopSession;
struct TourContext;
class TourButton;

class TourPermissionsPage : public QWidget {
public:
    // `session` shows the program in the file manager; none: the button does nothing.
    TourPermissionsPage(TourContext &context, DesktopSession *session, QString applicationPath,
        QWidget *parent = nullptr);

    // The frame labels of the sequence on show ("1. Finn Fingora", ...).
    QStringList frameTitles() const;
    // The caption under the player.
    QString hint() const;

private:
    class Strip;
    class Sketch;

    void sync();
    void updateHelpToggle();

    TourContext &m_context;
    DesktopSession *m_session;
    QString m_applicationPath;
    Strip *m_strip = nullptr;
    QWidget *m_success = nullptr;
    QWidget *m_steps = nullptr;
    QLabel *m_lead = nullptr;
    Sketch *m_sketch = nullptr;
    QWidget *m_player = nullptr;
    QList<TourButton *> m_frameButtons;
    TourButton *m_play = nullptr;
    QLabel *m_hint = nullptr;
    TourButton *m_missing = nullptr;
    TourButton *m_revealButton = nullptr;
    TourButton *m_helpToggle = nullptr;
    QLabel *m_help = nullptr;
    SubscriptionBag m_watch;
};

} // namespace fingora
