#pragma once
// Asks whether the overlay should hide in an application from now on. The confirm button stays
// disabled for five seconds, counting down in its title ("… (5)", "… (4)", …), so a hurried
// click or key cannot add an application by mistake; only a confirmation after the countdown
// counts. Floats above other windows and comes forward when shown, clear of the overlay, which
// stays above every other window and would otherwise cover it.

#include <QIcon>
#include <QMessageBox>
#include <QRect>

#include <functional>
#include <optional>

class QTimer;

namespace fingora {

class AppExclusionConfirmation : public QMessageBox {
public:
    static constexpr double countdown = 5.0;
    static constexpr int tickMs = 100;

    // `uptime` gives seconds on a steady clock; an empty icon shows the generic application
    // symbol.
    AppExclusionConfirmation(const QString &appName, const QIcon &icon,
        std::function<double()> uptime, QWidget *parent = nullptr);

    // Runs the dialog modally and answers whether the user confirmed after the countdown.
    // `keepClear` (global, top-left origin): the overlay's frame while it shows.
    static bool confirm(
        const QString &appName, const QIcon &icon, std::optional<QRect> keepClear = {});
    // Where a dialog of `size` (its frame) goes on the `available` area: centred across, a
    // third of the way down; when that meets `keepClear`, above it, else below it, else beside
    // it, wherever it fits whole; where nothing fits, the first place.
    static QPoint placement(QSize size, QRect available, std::optional<QRect> keepClear);

    QPushButton *confirmButton() const { return m_confirm; }
    QPushButton *cancelButton() const { return m_cancel; }
    // The confirm button pressed at or after the deadline.
    bool confirmed() const;
    // Brings the countdown up to date (the timer calls it every 0.1 s).
    void tick();

private:
    QString m_action;
    std::function<double()> m_uptime;
    double m_deadline = 0;
    QPushButton *m_confirm = nullptr;
    QPushButton *m_cancel = nullptr;
    QTimer *m_timer = nullptr;
};

} // namespace fingora
