#pragma once
// The version line of the settings window: the version, the build date and the update state,
// in a one-line (compact) or stacked form. A click asks for an update check; showing the view
// checks the feed when the last check is more than an hour old.

#include "runtime/Subscription.h"

#include <QColor>
#include <QFont>
#include <QWidget>

#include <optional>

namespace fingora {

class UpdateStatus;

class VersionStatusView : public QWidget {
    Q_OBJECT
public:
    // Everything that signals newer releases is drawn in this orange.
    static const QColor behindColor;

    // One line of the label.
    struct Line {
        QString text;
        QFont font;
        QColor color;
        // Drawn before the text: the dot of a behind state.
        bool dot = false;
    };

    VersionStatusView(UpdateStatus &status, bool compact, QWidget *parent = nullptr);

    bool isCompact() const { return m_compact; }
    bool isHovering() const { return m_hovering; }
    // The label's lines as they are drawn now, top to bottom.
    QList<Line> lines() const;
    // "Version 1.2" with the version filled in.
    QString versionText() const;
    // The behind text for `count` newer releases.
    static QString behindText(int count);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool event(QEvent *event) override;

private:
    std::optional<Line> statusLine(double opacityHovered, double opacity) const;
    void setHovering(bool hovering);

    UpdateStatus &m_status;
    bool m_compact;
    bool m_hovering = false;
    Subscription m_stateObserver;
};

} // namespace fingora
