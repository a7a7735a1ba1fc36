#pragma once
// A small map of the character keys in the rows of the user's keyboard form, each cap coloured
// by how weak the practice record says the user is on the key it types, with the legends of the
// current input source and a line that explains the colours.

#include "ui/hub/HubBox.h"

namespace fingora {

class AppState;
class PracticeStats;

class WeaknessKeyboard : public HubBox {
    Q_OBJECT
public:
    WeaknessKeyboard(const AppState &state, Color good, Color yellow, Color bad,
        QWidget *parent = nullptr);

    void refresh() override;

    // The fill of a cap (and of a key the insights list as weak), so the two always agree.
    static Color fillColor(
        const PracticeStats &stats, const QString &recordName, Color good, Color yellow, Color bad);
    // The legend over such a fill on the current look's card.
    static Color legendColor(const AppState &state);

private:
    void rebuild();

    const AppState &m_state;
    Color m_good;
    Color m_yellow;
    Color m_bad;
    QString m_signature;
};

} // namespace fingora
