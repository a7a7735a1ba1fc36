#pragma once
// A settings row with a title (wrapping when long), an optional green "recommended" badge and
// the switch at the right end. Only the switch takes clicks.

#include "ui/settings/Binding.h"

#include <QWidget>

namespace fingora {

class BrightToggle;
class RefreshHub;

class DarkToggleRow : public QWidget {
public:
    DarkToggleRow(RefreshHub &hub, const QString &titleKey, Binding<bool> isOn,
        bool recommended = false, QWidget *parent = nullptr);

    BrightToggle *toggle() const { return m_toggle; }

private:
    BrightToggle *m_toggle;
};

// The badge: a seal symbol and "common.recommended" in the switch's green on a faint capsule.
class RecommendedBadge : public QWidget {
public:
    explicit RecommendedBadge(QWidget *parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;
};

} // namespace fingora
