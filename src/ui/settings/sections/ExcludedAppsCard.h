#pragma once
// The applications the overlay hides in: a grid of icon tiles (a remove button shows while the
// pointer is over one; tiles ease in and out as the list changes), then an add tile whose menu offers the running applications not listed
// yet and, last, a checklist of every running application to switch several at once. Every
// change writes `AppState.excludedApps` (ids in lower case), whose observers save it and hide
// or show the overlay in the front application at once.

#include "model/settings/RunningAppInfo.h"

#include <QAbstractButton>
#include <QWidget>

class QGridLayout;
class QMenu;

namespace fingora {

class PopoverWindow;
struct SettingsContext;

class ExcludedAppsCard : public QWidget {
public:
    explicit ExcludedAppsCard(SettingsContext &context, QWidget *parent = nullptr);

    // The add tile's menu as it would open now (the caller owns it).
    QMenu *makeAddMenu(QWidget *parent);
    // Adds the application: its id in lower case and its name, at the end.
    void add(const RunningAppInfo &app);
    // Removes every entry with exactly this id.
    void remove(const QString &appId);
    // A checklist row switched: on adds, off removes the lower-cased id.
    void toggle(const RunningAppInfo &app, bool on);
    // Opens the checklist above the add tile; null outside a window.
    PopoverWindow *openChecklist();
    PopoverWindow *checklist() const;

    // The tiles shown, one per listed application, by application id.
    QStringList tileIds() const { return m_shownIds; }
    QAbstractButton *addTile() const { return m_addTile; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuildTiles();

    SettingsContext &m_context;
    QGridLayout *m_grid;
    QWidget *m_gridBox;
    QWidget *m_emptyLine;
    QAbstractButton *m_addTile;
    QStringList m_shownIds;
    int m_columns = 0;
    bool m_built = false;
    QList<QWidget *> m_tiles;
    class Checklist;
    PopoverWindow *m_popover = nullptr;
};

} // namespace fingora
