#include "ui/settings/sections/AppListParts.h"

#include "platform/ports/RunningApplicationList.h"
#include "platform/ports/Workspace.h"
#include "ui/settings/RefreshHub.h"
#include "ui/settings/SettingsContext.h"
#include "ui/settings/SettingsStyle.h"

#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace fingora {

using namespace SettingsStyle;

namespace AppIcons {

QIcon icon(const Workspace *workspace, const QString &appId)
{
    static QHash<QString, QIcon> cache;
    if (const auto it = cache.constFind(appId); it != cache.cend())
        return *it;
    if (!workspace)
        return {};
    const auto name = workspace->applicationIconName(appId);
    if (!name || name->isEmpty())
        return {};
    QIcon found;
    // A path only as the installed entry writes it; a theme name never as a path.
    if (name->startsWith(QLatin1Char('/'))) {
        if (QFileInfo(*name).isFile())
            found = QIcon(*name);
    } else if (!name->contains(QLatin1Char('/')) && !name->startsWith(QLatin1Char('.'))) {
        found = QIcon::fromTheme(*name);
    }
    if (found.isNull())
        return {};
    cache.insert(appId, found);
    return found;
}

void paint(QPainter &p, const QRectF &box, const QIcon &icon)
{
    if (!icon.isNull()) {
        p.save();
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        icon.paint(&p, box.toAlignedRect());
        p.restore();
        return;
    }
    const double side = box.width() * 0.72;
    symbol(p, QStringLiteral("app.dashed"),
        QRectF(box.center().x() - side / 2, box.center().y() - side / 2, side, side), white(0.5));
}

} // namespace AppIcons

QList<RunningAppInfo> addableApps(const SettingsContext &context, const QSet<QString> &excluded)
{
    if (!context.runningApps)
        return {};
    QString own = QGuiApplication::desktopFileName();
    if (own.isEmpty())
        own = QCoreApplication::applicationName();
    return RunningAppInfo::addable(context.runningApps->runningApplications(), excluded, own);
}

AppIconView::AppIconView(const Workspace *workspace, const QString &appId, double size, QWidget *parent)
    : QWidget(parent)
    , m_workspace(workspace)
    , m_appId(appId)
    , m_size(size)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFixedSize(sizeHint());
}

QSize AppIconView::sizeHint() const
{
    return QSize(int(m_size), int(m_size));
}

void AppIconView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    AppIcons::paint(p, QRectF(0, 0, m_size, m_size), AppIcons::icon(m_workspace, m_appId));
}

namespace {

// A plain button drawn by a function of its state.
class PaintedButton : public QAbstractButton {
public:
    using Paint = std::function<void(QPainter &, const QRectF &)>;
    PaintedButton(QSize size, Paint paint, QWidget *parent = nullptr)
        : QAbstractButton(parent)
        , m_paint(std::move(paint))
    {
        setFixedSize(size);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        m_paint(p, QRectF(rect()));
    }

private:
    Paint m_paint;
};

} // namespace

AnchorGrid::AnchorGrid(RefreshHub &hub, Binding<PlacementAnchor> anchor, Binding<double> offsetX,
    Binding<double> offsetY, const Rows &rows, QWidget *parent)
    : QWidget(parent)
{
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(4);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            const PlacementAnchor cellAnchor = rows[r][c];
            auto *cell = new PaintedButton(QSize(28, 18), [get = anchor.get, cellAnchor](QPainter &p, const QRectF &box) {
                const bool selected = get() == cellAnchor;
                QPainterPath shape;
                shape.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
                p.fillPath(shape, selected ? QColor::fromRgbF(0.04f, 0.52f, 1.0f) : grey(0.3));
                if (selected) {
                    p.setPen(QPen(white(0.5), 1));
                    p.drawPath(shape);
                }
            });
            cell->setToolTip(PlacementAnchors::displayName(cellAnchor));
            // The anchor first, then both offsets back to zero (also for the selected cell).
            connect(cell, &QAbstractButton::clicked, this, [anchor, offsetX, offsetY, cellAnchor] {
                anchor.set(cellAnchor);
                offsetX.set(0);
                offsetY.set(0);
            });
            grid->addWidget(cell, r, c);
            m_cells[r * 3 + c] = cell;
        }
    }
    QPointer<AnchorGrid> self(this);
    hub.watch(this, [self, rows] {
        if (!self)
            return;
        for (int i = 0; i < 9; ++i) {
            self->m_cells[i]->setToolTip(PlacementAnchors::displayName(rows[i / 3][i % 3]));
            self->m_cells[i]->update();
        }
    });
}

NudgePad::NudgePad(Binding<double> offsetX, Binding<double> offsetY, double step, QWidget *parent)
    : QWidget(parent)
{
    const auto make = [this](Button which, const char *symbolName, std::function<void()> action) {
        const QString name = QString::fromLatin1(symbolName);
        auto *b = new PaintedButton(QSize(24, 20), [name](QPainter &p, const QRectF &box) {
            QPainterPath plate;
            plate.addRoundedRect(box, 5, 5);
            p.fillPath(plate, grey(0.28));
            symbol(p, name, QRectF(box.center().x() - 5, box.center().y() - 5, 10, 10), white(0.85));
        });
        connect(b, &QAbstractButton::clicked, this, std::move(action));
        m_buttons[int(which)] = b;
        return b;
    };
    // Every write reads the bound value afresh; the offsets have no bounds here.
    auto *left = make(Button::left, "arrow.left", [offsetX, step] { offsetX.set(offsetX.get() - step); });
    auto *up = make(Button::up, "arrow.up", [offsetY, step] { offsetY.set(offsetY.get() + step); });
    auto *down = make(Button::down, "arrow.down", [offsetY, step] { offsetY.set(offsetY.get() - step); });
    auto *right = make(Button::right, "arrow.right", [offsetX, step] { offsetX.set(offsetX.get() + step); });
    auto *reset = make(Button::reset, "arrow.counterclockwise", [offsetX, offsetY] {
        offsetX.set(0);
        offsetY.set(0);
    });
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(left);
    auto *column = new QVBoxLayout;
    column->setSpacing(4);
    column->addWidget(up);
    column->addWidget(down);
    row->addLayout(column);
    row->addWidget(right);
    row->addWidget(reset);
}

} // namespace fingora
