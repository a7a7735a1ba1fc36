#pragma once
// One exercise of the hub's chooser: a card with the exercise's tinted icon tile, its title and
// one-line subtitle, its best result and a chevron. It rises into place after a delay set by its
// position, lifts slightly under the pointer, and runs its action on a click.

#include "model/renderer/Color.h"
#include "ui/hub/HubBox.h"

namespace fingora {

class AppState;

class HubExerciseRow : public HubBox {
    Q_OBJECT
public:
    HubExerciseRow(const AppState &state, int index, const QString &icon, Color tint,
        const QString &title, const QString &sub, const QString &best, std::function<void()> action,
        QWidget *parent = nullptr);

    // Seconds after first showing at which the row starts to rise.
    static double entranceDelay(int index) { return index * 0.055 + 0.05; }
    double hoverAmount() const;

private:
    class Hover;
    Hover *m_hover;
};

} // namespace fingora
