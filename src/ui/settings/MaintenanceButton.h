#pragma once
// The full-width action buttons of the settings window: "Replay tour" (posts the tour
// command) in white on a faint plate, and "Reset all settings" in red, which asks first with a
// critical alert whose default answer is Cancel and resets everything only on confirmation.

#include <QAbstractButton>

#include <functional>

namespace fingora {

class PanelWindowSystem;
struct SettingsContext;

class MaintenanceButton : public QAbstractButton {
public:
    enum class Style { neutral, destructive };
    // The alert's level: above the open settings panel, below popovers.
    static constexpr int modalLevel = 8;

    MaintenanceButton(const QString &symbol, const QString &titleKey, Style style,
        QWidget *parent = nullptr);

    static MaintenanceButton *replayOnboarding(SettingsContext &context, QWidget *parent = nullptr);
    static MaintenanceButton *resetAllSettings(SettingsContext &context, QWidget *parent = nullptr);
    // The reset question as the platform asks it: a critical alert, Cancel first and default,
    // the confirm button destructive. True when confirmed.
    static bool askResetConfirmation(QWidget *parent, PanelWindowSystem *windows);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QString m_symbol;
    QString m_titleKey;
    Style m_style;
};

} // namespace fingora
