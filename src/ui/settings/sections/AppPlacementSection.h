#pragma once
// The per-application placements: one card per application (icon, name, remove button, anchor
// grid, nudge pad) and a button whose menu adds one of the running applications. Every edit
// writes `AppState.appPlacements`, whose observers save it and re-place the overlay.

#include "model/settings/RunningAppInfo.h"

#include <QWidget>

class QMenu;
class QVBoxLayout;

namespace fingora {

struct SettingsContext;

class AppPlacementList : public QWidget {
public:
    static constexpr double nudgeStep = 16;

    explicit AppPlacementList(SettingsContext &context, QWidget *parent = nullptr);

    // The add menu as it would open now (the caller owns it).
    QMenu *makeAddMenu(QWidget *parent) const;
    // Appends a placement for the application: its id in lower case, its name, bottom centre,
    // no offsets.
    void add(const RunningAppInfo &app);
    // Removes every entry with exactly this id.
    void remove(const QString &appId);
    // The cards shown, by application id.
    QList<QWidget *> cards() const;

private:
    void rebuildCards();
    QWidget *makeCard(const QString &appId, const QString &appName);

    SettingsContext &m_context;
    QVBoxLayout *m_cards;
    QStringList m_shownIds;
};

} // namespace fingora
