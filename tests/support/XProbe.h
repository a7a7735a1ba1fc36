#pragma once
// Reads back what the X server shows, for the integration tests: map state, override redirect,
// stacking, the active window, window properties and screen pixels.

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>

struct xcb_connection_t;

namespace fingora {

class XProbe {
public:
    explicit XProbe(const QString &display);
    ~XProbe();
    XProbe(const XProbe &) = delete;
    XProbe &operator=(const XProbe &) = delete;

    bool isConnected() const { return m_connection != nullptr; }

    bool isViewable(std::uint32_t window);
    bool isOverrideRedirect(std::uint32_t window);
    // The root's child that holds the window (its frame, or itself).
    std::uint32_t topLevelOf(std::uint32_t window);
    // Position among the root's children, bottom first; -1 when not a child.
    int stackingIndex(std::uint32_t topLevel);
    std::optional<std::uint32_t> activeWindow();
    QList<std::uint32_t> clientList();
    // _NET_WM_WINDOW_OPACITY, scaled to 0..1; none when the window has no such property.
    std::optional<double> opacity(std::uint32_t window);
    // The colour the screen shows at a point of the root window.
    std::optional<QColor> pixel(int x, int y);
    // What the screen shows in a rectangle of the root window; null when it cannot be read
    // (a rectangle reaching past the screen cannot).
    QImage image(const QRect &area);
    // What a window itself holds, its whole area; null when it cannot be read. Where the root
    // shows nothing (a rootless XWayland), the windows still hold what they drew.
    QImage windowImage(std::uint32_t window);
    // The screen: the root window's rectangle.
    QRect screen() const { return m_screen; }
    // The work area of the first desktop (_NET_WORKAREA: the screen less the panels' struts),
    // as the window manager keeps it; the screen when it keeps none.
    QRect workArea();
    // How many resources of a type (the server's name for it, e.g. "ShmSeg") the connections of
    // a local process hold; none when the server cannot tell.
    std::optional<int> resourcesOf(qint64 pid, const char *type);
    // The running window manager's name (the _NET_WM_NAME of the window the root names in
    // _NET_SUPPORTING_WM_CHECK), empty without one.
    QString windowManagerName();
    // Whether a compositor runs (owns _NET_WM_CM_S0).
    bool compositing();

protected:
    xcb_connection_t *connection() const { return m_connection; }
    std::uint32_t root() const { return m_root; }
    std::uint32_t atom(const char *name);

    // The readers every query here and in the screen checks is made of; each answers none
    // when the server cannot tell.
    struct Attributes {
        bool viewable = false;
        bool overrideRedirect = false;
        bool inputOutput = false; // drawn, not an input-only window
    };
    std::optional<Attributes> attributes(std::uint32_t window);
    // The rectangle in the parent, without the border, and the border's width.
    struct Geometry {
        QRect rect;
        int border = 0;
    };
    std::optional<Geometry> geometry(std::uint32_t window);
    // The children, bottom first; empty when they cannot be read.
    QList<std::uint32_t> children(std::uint32_t window);
    // A property's value, up to `longs` 32-bit units of it; none when the window lacks it.
    std::optional<QByteArray> property(
        std::uint32_t window, std::uint32_t property, std::uint32_t type, std::uint32_t longs);
    // A property of 32-bit values (cardinals, windows).
    std::optional<QList<std::uint32_t>> cardinals(
        std::uint32_t window, const char *property, std::uint32_t type);
    // One pixel as the drawable holds it: 32-bit, little-endian (blue, green, red, then alpha
    // in a 32-bit window), and the drawable's depth.
    struct RawPixel {
        std::array<std::uint8_t, 4> bytes {};
        int depth = 0;
    };
    std::optional<RawPixel> rawPixel(std::uint32_t drawable, QPoint at);

private:
    // A rectangle of a drawable as 32-bit pixels; null when it cannot be read.
    QImage imageOf(std::uint32_t drawable, const QRect &area);

    xcb_connection_t *m_connection = nullptr;
    std::uint32_t m_root = 0;
    QRect m_screen;
};

} // namespace fingora
