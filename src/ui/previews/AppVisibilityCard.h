#pragma once
// A card with a preview picture on top and a titled switch below, outlined in the accent colour
// while its setting is on. Only the switch writes; the preview shows the value the binding
// reads back.

#include "ui/settings/Binding.h"

#include <QWidget>

namespace fingora {

class BrightToggle;
class RefreshHub;

class AppVisibilityCard : public QWidget {
public:
    // `preview` is owned by the card and stretched to its width, 56 pt high.
    AppVisibilityCard(RefreshHub &hub, const QString &titleKey, Binding<bool> isOn, QWidget *preview,
        QWidget *parent = nullptr);

    BrightToggle *toggle() const { return m_toggle; }

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    Binding<bool> m_isOn;
    BrightToggle *m_toggle;
};

} // namespace fingora
