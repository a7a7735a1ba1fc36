#pragma once
// The orange "new version" pill of the settings window, present only while the update feed
// lists newer releases (never in a development build). It fades in and out as it comes and
// goes; a click asks for an update check.

#include "runtime/Subscription.h"

#include <QWidget>

class QVariantAnimation;

namespace fingora {

class UpdateStatus;

class NewVersionBadge : public QWidget {
    Q_OBJECT
public:
    // How long the badge takes to fade in or out.
    static constexpr int fadeMilliseconds = 250;

    explicit NewVersionBadge(UpdateStatus &status, QWidget *parent = nullptr);

    // Whether the status calls for the badge.
    bool isPresent() const;
    bool isHovering() const { return m_hovering; }
    // The badge's text and tooltip.
    QString labelText() const;
    QString toolTipText() const;
    // The current fade, 0 (gone) to 1.
    double opacity() const { return m_opacity; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    void sync();
    QRectF pillRect() const;

    UpdateStatus &m_status;
    bool m_hovering = false;
    bool m_shownState = false;
    double m_opacity = 0.0;
    QVariantAnimation *m_fade;
    Subscription m_stateObserver;
};

} // namespace fingora
