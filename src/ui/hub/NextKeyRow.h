#pragma once
// The small arrow and the keycap of the next unit to type (wide for a space), flashing in the
// miss colour after a wrong key. The drill screens and the fixed text show it under the line.

#include "model/renderer/Color.h"

#include <QWidget>

#include <functional>
#include <optional>

namespace fingora {

class Animator;
class AppState;

class NextKeyRow : public QWidget {
    Q_OBJECT
public:
    struct Source {
        // The unit the keycap shows; none when the line has none left.
        std::function<std::optional<QString>()> unit;
        std::function<bool()> missFlash;
        // The row's opacity (the drills dim it while no run goes on).
        std::function<double()> opacity;
    };

    NextKeyRow(const AppState &state, Source source, Color accent, Color bad,
        QWidget *parent = nullptr);
    ~NextKeyRow() override;

    // Follows the engine: shows or hides itself and eases the miss flash.
    void follow();
    std::optional<QString> unit() const { return m_source.unit(); }
    QSize sizeHint() const override { return QSize(200, 32); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const AppState &m_state;
    Source m_source;
    Color m_accent;
    Color m_bad;
    Animator *m_flash;
};

} // namespace fingora
