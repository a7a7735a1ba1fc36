// A plain white application window for the overlay tests: it reports on standard output when
// it is shown ("ready <window id>"), each mouse press ("click <x> <y>", global coordinates) and
// each change of its activation ("active 1" / "active 0") and the text of each key typed into
// it ("key <text>").
// Arguments: x y width height [popup] [app=NAME]; a popup bypasses the window manager, as menus
// do; NAME is the application's name, and so its window class (as another program's would be).

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <xcb/xcb.h>
#include <QWidget>

#include <cstdio>

namespace {

class Recorder : public QWidget {
protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        const QPoint p = event->globalPosition().toPoint();
        std::printf("click %d %d\n", p.x(), p.y());
        std::fflush(stdout);
    }
    void keyPressEvent(QKeyEvent *event) override
    {
        std::printf("key %s\n", event->text().toUtf8().constData());
        std::fflush(stdout);
    }
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::ActivationChange) {
            std::printf("active %d\n", isActiveWindow() ? 1 : 0);
            std::fflush(stdout);
        }
        QWidget::changeEvent(event);
    }
};

// The window the window manager calls active; 0 for none.
xcb_window_t activeWindow()
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c)
        return 0;
    const char name[] = "_NET_ACTIVE_WINDOW";
    xcb_intern_atom_reply_t *atom
        = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr);
    if (!atom)
        return 0;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_get_property_reply_t *reply = xcb_get_property_reply(
        c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
    free(atom);
    xcb_window_t active = 0;
    if (reply && xcb_get_property_value_length(reply) == sizeof(xcb_window_t))
        active = *static_cast<xcb_window_t *>(xcb_get_property_value(reply));
    free(reply);
    return active;
}

// Whether the window is mapped; a window manager that lost the request leaves it unmapped.
bool isViewable(const QWidget &window)
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *c = x11 ? x11->connection() : nullptr;
    if (!c)
        return true;
    xcb_get_window_attributes_reply_t *reply = xcb_get_window_attributes_reply(
        c, xcb_get_window_attributes(c, static_cast<xcb_window_t>(window.winId())), nullptr);
    const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    free(reply);
    return viewable;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    const QStringList a = QApplication::arguments();
    for (const QString &arg : a) {
        if (arg.startsWith(QLatin1String("app=")))
            QApplication::setApplicationName(arg.mid(4));
    }
    Recorder window;
    const bool popup = a.value(5) == QLatin1String("popup");
    if (popup)
        window.setWindowFlags(
            Qt::Window | Qt::FramelessWindowHint | Qt::X11BypassWindowManagerHint);
    window.setWindowTitle(QStringLiteral("click-recorder"));
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::white);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    window.setGeometry(a.value(1, "100").toInt(), a.value(2, "100").toInt(),
        a.value(3, "800").toInt(), a.value(4, "500").toInt());
    window.show();
    window.activateWindow();
    // On a loaded machine the window manager may map the window before it takes the request
    // and leave the focus where it was: ask again until it is ours. A popup is never the window
    // manager's to activate.
    const xcb_window_t activeBefore = activeWindow();
    auto *retry = new QTimer(&window);
    int asked = 1;
    QObject::connect(retry, &QTimer::timeout, &window, [&window, retry, &asked, activeBefore] {
        // Another window made active since is the test's own choice: it keeps the focus.
        const xcb_window_t active = activeWindow();
        if (window.isActiveWindow() || (active != 0 && active != activeBefore) || ++asked > 40) {
            retry->stop();
            return;
        }
        // A window manager still starting can drop the map request: ask for the map again.
        if (asked % 4 == 0 && !isViewable(window)) {
            window.hide();
            window.show();
        }
        window.activateWindow();
    });
    if (!popup)
        retry->start(500);
    std::printf("ready %llu\n", static_cast<unsigned long long>(window.winId()));
    std::fflush(stdout);
    return QApplication::exec();
}
