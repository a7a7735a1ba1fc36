#include "ui/settings/MenuPicker.h"

#include "platform/ports/PanelWindowSystem.h"
#include "ui/settings/PopoverWindow.h"
#include "ui/settings/SettingsStyle.h"

#include <QMenu>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace fingora {

using namespace SettingsStyle;

namespace PopUpMenus {

QMenu *make(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->setFont(systemFont(12));
    menu->setStyleSheet(QStringLiteral(
        "QMenu { background: rgb(40,40,42); color: white; border: 1px solid rgba(255,255,255,0.15);"
        " border-radius: 6px; padding: 4px; }"
        "QMenu::item { padding: 4px 18px 4px 22px; border-radius: 4px; }"
        "QMenu::item:selected { background: rgb(10,132,255); }"
        "QMenu::item:disabled { color: rgba(255,255,255,0.4); }"
        "QMenu::separator { height: 1px; background: rgba(255,255,255,0.12); margin: 4px 6px; }"
        "QMenu::indicator { width: 12px; left: 5px; }"));
    return menu;
}

void open(QMenu *menu, PanelWindowSystem *windows, QPoint at)
{
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (windows) {
        windows->setStackingLevel(menu->winId(), PopoverWindow::level);
        windows->keepOnTop(menu->winId(), true);
    }
    menu->popup(at);
}

void paintButton(QPainter &p, const QRectF &rect, const QString &text, bool down)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath plate;
    plate.addRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    p.fillPath(plate, grey(down ? 0.22 : 0.26));
    p.setPen(QPen(white(0.12), 1));
    p.drawPath(plate);
    p.setFont(systemFont(12));
    p.setPen(white(0.9));
    const QRectF textBox = rect.adjusted(8, 0, -22, 0);
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
        QFontMetricsF(p.font()).elidedText(text, Qt::ElideRight, textBox.width()));
    // Up and down chevrons, as pop-up menus show.
    const double cx = rect.right() - 12;
    const double cy = rect.center().y();
    p.setPen(QPen(white(0.7), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(cx - 3, cy - 2), QPointF(cx, cy - 5), QPointF(cx + 3, cy - 2)}));
    p.drawPolyline(QPolygonF({QPointF(cx - 3, cy + 2), QPointF(cx, cy + 5), QPointF(cx + 3, cy + 2)}));
    p.restore();
}

void addChoice(QMenu *menu, const QString &label, bool checked, std::function<void()> choose)
{
    QAction *item = menu->addAction(label);
    item->setCheckable(true);
    item->setChecked(checked);
    QObject::connect(item, &QAction::triggered, menu, std::move(choose));
}

} // namespace PopUpMenus

MenuPickerBase::MenuPickerBase(PanelWindowSystem *windows, QWidget *parent)
    : QAbstractButton(parent)
    , m_windows(windows)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setObjectName(QStringLiteral("popUpButton"));
    connect(this, &QAbstractButton::clicked, this,
        [this] { PopUpMenus::open(buildMenu(this), m_windows, mapToGlobal(QPoint(0, height()))); });
}

QSize MenuPickerBase::sizeHint() const
{
    // As wide as the longest choice, so the button keeps its size whatever is chosen.
    const QFontMetricsF fm(systemFont(12));
    double widest = 0;
    for (const QString &label : labels())
        widest = std::max(widest, fm.horizontalAdvance(label));
    return QSize(int(std::ceil(widest + 8 + 22)), int(std::ceil(fm.height() + 8)));
}

void MenuPickerBase::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    PopUpMenus::paintButton(p, QRectF(rect()), currentLabel(), isDown());
}

} // namespace fingora
