#pragma once
// What the per-application settings share: an application's icon by its id (from its desktop
// entry and the icon theme, cached for the life of the process), the running applications that
// may be added to a list, and the two small controls that set one application's fixed place:
// the anchor grid and the nudge pad.

#include "model/placement/PlacementAnchor.h"
#include "model/settings/RunningAppInfo.h"
#include "ui/settings/Binding.h"

#include <QAbstractButton>
#include <QIcon>
#include <QWidget>

#include <array>
#include <functional>

namespace fingora {

class RefreshHub;
class Workspace;
struct SettingsContext;

namespace AppIcons {

// The icon of the installed application with this id; null when none is found (not cached then,
// so a later lookup tries again).
QIcon icon(const Workspace *workspace, const QString &appId);
// Draws the icon, or the dashed application symbol at 0.72 of the box in white at 50 %.
void paint(QPainter &painter, const QRectF &box, const QIcon &icon);

} // namespace AppIcons

// The applications an add menu offers: running ones, not the program, none in `excluded`
// (lower-cased ids and names).
QList<RunningAppInfo> addableApps(const SettingsContext &context, const QSet<QString> &excluded);

class AppIconView : public QWidget {
public:
    AppIconView(const Workspace *workspace, const QString &appId, double size, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const Workspace *m_workspace;
    QString m_appId;
    double m_size;
};

// Three rows of three anchors; a tap picks its anchor and zeroes both offsets.
class AnchorGrid : public QWidget {
public:
    using Rows = std::array<std::array<PlacementAnchor, 3>, 3>;
    static constexpr Rows windowRows {{{PlacementAnchor::topLeft, PlacementAnchor::topCenter, PlacementAnchor::topRight},
        {PlacementAnchor::centerLeft, PlacementAnchor::center, PlacementAnchor::centerRight},
        {PlacementAnchor::bottomLeft, PlacementAnchor::bottomCenter, PlacementAnchor::bottomRight}}};

    AnchorGrid(RefreshHub &hub, Binding<PlacementAnchor> anchor, Binding<double> offsetX,
        Binding<double> offsetY, const Rows &rows = windowRows, QWidget *parent = nullptr);

    // The cell of row r and column c.
    QAbstractButton *cell(int r, int c) const { return m_cells[r * 3 + c]; }

private:
    std::array<QAbstractButton *, 9> m_cells {};
};

// Arrows that move the offsets by a step (up adds to y) and a reset that zeroes both.
class NudgePad : public QWidget {
public:
    enum class Button { left, up, down, right, reset };

    NudgePad(Binding<double> offsetX, Binding<double> offsetY, double step, QWidget *parent = nullptr);
    QAbstractButton *button(Button which) const { return m_buttons[int(which)]; }

private:
    std::array<QAbstractButton *, 5> m_buttons {};
};

} // namespace fingora
