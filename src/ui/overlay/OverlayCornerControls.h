#pragma once
// The keyboard's two upper corners: at the top leading corner the hide button and the snooze
// button with its menu (or, while a snooze runs, the pill that ends it); at the top trailing
// corner the settings button while the pointer is over the overlay, or the shortcuts-only badge.
// Every action is a command notification, except opening the settings panel.

#include "ui/kit/Animator.h"
#include "ui/overlay/OverlayChromeContext.h"

#include <QPointer>
#include <QWidget>

namespace fingora {

class ChromeChip;
class SnoozeMenuPopup;

// The round icon button of the overlay: blue, ringed and 10 % larger under the pointer.
class OverlayIconButton : public QWidget {
    Q_OBJECT
public:
    OverlayIconButton(const QString &symbol, double fontSize, std::function<void()> action,
        QWidget *parent = nullptr);
    static constexpr double hoverSeconds = 0.12;

    ChromeChip *chip() const { return m_chip; }
    QSize sizeHint() const override { return {22, 22}; }
    // How far the hover look has come in (0 to 1): blue, a ring and a 110 % symbol.
    double hoverAmount() const { return m_hover.value(); }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void restyle();
    ChromeChip *m_chip;
    QString m_symbol;
    double m_fontSize;
    Animator m_hover {0};
};

class DismissControls : public QWidget {
    Q_OBJECT
public:
    explicit DismissControls(const OverlayChromeContext &context, QWidget *parent = nullptr);
    ~DismissControls() override;

    // Follows the settings and the root view's hover and menu state.
    void refresh();

    OverlayIconButton *hideButton() const { return m_hide; }
    ChromeChip *snoozeButton() const { return m_snooze; }
    ChromeChip *stopSnoozePill() const { return m_stop; }
    SnoozeMenuPopup *snoozeMenu() const { return m_menu; }
    // How far the snooze button has widened into its labelled capsule (0 to 1); it eases out
    // over 0.14 s.
    double snoozeExpansion() const { return m_expand.value(); }
    static constexpr double expandSeconds = 0.14;

private:
    void toggleMenu();
    void openMenu();
    void restyleSnooze();

    OverlayChromeContext m_ctx;
    OverlayIconButton *m_hide;
    ChromeChip *m_snooze;
    ChromeChip *m_stop;
    QPointer<SnoozeMenuPopup> m_menu;
    Animator m_expand {0};
};

// The top trailing corner's badge in shortcuts-only mode: the active profile's name on its
// accent colour, else the mode's name on blue.
struct ChipStyle;
ChipStyle shortcutsOnlyBadgeStyle(const AppState &state);

} // namespace fingora
