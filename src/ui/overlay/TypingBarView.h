#pragma once
// The one-line bar above the keyboard that echoes what was just typed, so the eyes can stay on
// the keys: the live typed text (its end kept, an ellipsis for the beginning) or a placeholder,
// with a blinking caret while the bar sits above the keyboard. While keys are held back (a
// secure-input lock, or one not yet ruled out) it shows nothing typed.

#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

namespace fingora {

class AppState;

class TypingBarView : public QWidget {
    Q_OBJECT
public:
    static constexpr double maxBarWidth = 380;
    static constexpr double blinkInterval = 0.53;

    // `keysHeld` may be empty (then only the lock of `state` holds keys back).
    TypingBarView(AppState &state, std::function<bool()> keysHeld, QWidget *parent = nullptr);

    void refresh();
    QSize sizeHint() const override;

    // What the bar shows: the typed text (head cut) or the placeholder.
    QString shownText() const;
    bool showsPlaceholder() const;
    bool showsCaret() const;
    bool caretVisible() const { return m_caretOn; }
    // The bar's rectangle (without the space below it).
    QRectF barRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // What a paint puts on screen, to repaint only when that changes.
    struct Drawn {
        QString text;
        bool placeholder = false;
        bool caret = false;
        bool light = false;
        double opacity = 0;
        QRectF bar;
        bool operator==(const Drawn &) const = default;
    };

    QString typed() const;
    double textRoom() const;
    Drawn drawn() const;
    void repaintIfChanged();

    AppState &m_state;
    std::function<bool()> m_keysHeld;
    QTimer m_blink;
    // The size last asked a layout for.
    QSize m_laidOut;
    bool m_caretOn = true;
    std::optional<Drawn> m_drawn;
};

} // namespace fingora
