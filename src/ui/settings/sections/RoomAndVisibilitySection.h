#pragma once
// The features that get the overlay out of the user's way or give it room, one card each: a
// switch, a line on what it does, its live demo and, while it is on, its options. The pointer
// card also stands alone at the head of the auto-hide section.

#include "ui/settings/Binding.h"

#include <QWidget>

namespace fingora {

class AppState;
class RefreshHub;
struct SettingsContext;

class RoomFeatureCard : public QWidget {
public:
    // `demo` and `options` are owned by the card; the options show only while the switch is on.
    RoomFeatureCard(RefreshHub &hub, const QString &titleKey, const QString &descKey,
        Binding<bool> isOn, QWidget *demo,
        QWidget *options, QWidget *parent = nullptr);

    QWidget *demo() const { return m_demo; }
    QWidget *options() const { return m_options; }

private:
    QWidget *m_demo;
    QWidget *m_options;
};

namespace RoomAndVisibility {

RoomFeatureCard *pointerApertureCard(SettingsContext &context);
// The intro note and the six cards.
QWidget *section(SettingsContext &context);

} // namespace RoomAndVisibility

} // namespace fingora
