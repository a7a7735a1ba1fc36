#include "platform/linux/x11/X11ScreenScale.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace fingora {

X11ScreenScale::X11ScreenScale(QObject *parent)
    : QObject(parent)
{
    // Runs beside a core application too, which qGuiApp would cast to a GUI one unchecked.
    auto *gui = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    if (!gui)
        return;
    refresh();
    auto follow = [this](QScreen *screen) {
        connect(screen, &QScreen::geometryChanged, this, &X11ScreenScale::refresh);
        connect(screen, &QScreen::refreshRateChanged, this, &X11ScreenScale::refresh);
        connect(screen, &QScreen::physicalDotsPerInchChanged, this, &X11ScreenScale::refresh);
    };
    for (QScreen *screen : QGuiApplication::screens())
        follow(screen);
    connect(gui, &QGuiApplication::screenAdded, this, [this, follow](QScreen *screen) {
        follow(screen);
        refresh();
    });
    connect(gui, &QGuiApplication::screenRemoved, this, &X11ScreenScale::refresh);
    connect(gui, &QGuiApplication::primaryScreenChanged, this, &X11ScreenScale::refresh);
}

void X11ScreenScale::refresh()
{
    std::vector<Screen> screens;
    QList<QScreen *> list = QGuiApplication::screens();
    if (QScreen *primary = QGuiApplication::primaryScreen()) {
        list.removeAll(primary);
        list.prepend(primary);
    }
    for (QScreen *s : list)
        screens.push_back(
            {QRectF(s->geometry()), s->devicePixelRatio(), int(std::lround(s->refreshRate()))});
    std::lock_guard lock(m_mutex);
    m_screens = std::move(screens);
}

std::vector<X11ScreenScale::Screen> X11ScreenScale::screens() const
{
    std::lock_guard lock(m_mutex);
    return m_screens;
}

const X11ScreenScale::Screen *X11ScreenScale::screenAtDevice(QPointF p) const
{
    for (const Screen &s : m_screens) {
        const QRectF device(s.logical.topLeft(), s.logical.size() * s.ratio);
        if (device.contains(p))
            return &s;
    }
    return m_screens.empty() ? nullptr : &m_screens.front();
}

const X11ScreenScale::Screen *X11ScreenScale::screenAtLogical(QPointF p) const
{
    for (const Screen &s : m_screens) {
        if (s.logical.contains(p))
            return &s;
    }
    return m_screens.empty() ? nullptr : &m_screens.front();
}

QPointF X11ScreenScale::toLogical(QPointF p) const
{
    std::lock_guard lock(m_mutex);
    const Screen *s = screenAtDevice(p);
    if (!s || s->ratio == 1.0)
        return p;
    const QPointF origin = s->logical.topLeft();
    return origin + (p - origin) / s->ratio;
}

QRectF X11ScreenScale::toLogical(const QRectF &r) const
{
    std::lock_guard lock(m_mutex);
    const Screen *s = screenAtDevice(r.topLeft());
    if (!s || s->ratio == 1.0)
        return r;
    const QPointF origin = s->logical.topLeft();
    return QRectF(origin + (r.topLeft() - origin) / s->ratio, r.size() / s->ratio);
}

QPointF X11ScreenScale::toDevice(QPointF p) const
{
    std::lock_guard lock(m_mutex);
    const Screen *s = screenAtLogical(p);
    if (!s || s->ratio == 1.0)
        return p;
    const QPointF origin = s->logical.topLeft();
    return origin + (p - origin) * s->ratio;
}

QSizeF X11ScreenScale::sizeToDevice(QSizeF size, QPointF at) const
{
    std::lock_guard lock(m_mutex);
    const Screen *s = screenAtLogical(at);
    return s ? size * s->ratio : size;
}

} // namespace fingora
