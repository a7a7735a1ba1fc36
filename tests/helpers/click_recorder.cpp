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
    // and leave the focus on nothing: ask again until some window is active. A popup is never
    // the window manager's to activate.
    auto *retry = new QTimer(&window);
    int asked = 1;
    QObject::connect(retry, &QTimer::timeout, &window, [&window, retry, &asked] {
        // Another window active since is the test's own choice: it keeps the focus.
        if (window.isActiveWindow() || activeWindow() != 0 || ++asked > 10) {
            retry->stop();
            return;
        }
        window.activateWindow();
    });
    if (!popup)
        retry->start(500);
    std::printf("ready %llu\n", static_cast<unsigned long long>(window.winId()));
    std::fflush(stdout);
    return QApplication::exec();
}
