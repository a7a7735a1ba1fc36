#include "support/ScreenCheck.h"

#include "support/Spin.h"

#include <QDir>

#include <xcb/xcb.h>

#include <cstdlib>
#include <vector>

namespace fingora {

namespace {

QString rectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

bool ScreenCheck::Look::onTop() const
{
    if (spots.isEmpty())
        return false;
    for (const Spot &s : spots) {
        if (!s.ours || !s.shownAsDrawn)
            return false;
    }
    return true;
}

QString ScreenCheck::Look::describe() const
{
    QString text = QStringLiteral("window 0x%1 %2, frame %3 on screen %4, content %5x%6")
                       .arg(window, 0, 16)
                       .arg(mapped ? QStringLiteral("mapped") : QStringLiteral("NOT mapped"))
                       .arg(rectText(frame), rectText(screen))
                       .arg(content.width())
                       .arg(content.height());
    if (!insideScreen())
        text += QStringLiteral("; NOT wholly inside the screen");
    if (!asLargeAsContent())
        text += QStringLiteral("; SMALLER than its content");
    for (const Spot &s : spots) {
        text += QStringLiteral("; %1 (%2,%3): ").arg(s.name).arg(s.at.x()).arg(s.at.y());
        if (!s.ours)
            text += QStringLiteral("COVERED by 0x%1 %2").arg(s.topmost, 0, 16).arg(s.topmostName);
        else if (!s.shownAsDrawn)
            text += QStringLiteral("on top but the screen shows other pixels");
        else
            text += QStringLiteral("shown");
    }
    return text;
}

bool ScreenCheck::hasProperty(std::uint32_t window, std::uint32_t property)
{
    auto cookie = xcb_get_property(connection(), 0, window, property, XCB_ATOM_ANY, 0, 0);
    auto *reply = xcb_get_property_reply(connection(), cookie, nullptr);
    const bool has = reply && reply->type != XCB_ATOM_NONE;
    std::free(reply);
    return has;
}

bool ScreenCheck::compositing()
{
    auto cookie = xcb_get_selection_owner(connection(), atom("_NET_WM_CM_S0"));
    auto *reply = xcb_get_selection_owner_reply(connection(), cookie, nullptr);
    const bool owned = reply && reply->owner != XCB_WINDOW_NONE;
    std::free(reply);
    return owned;
}

std::uint32_t ScreenCheck::clientOf(std::uint32_t topLevel)
{
    // A managed window carries WM_STATE; its frame holds it a level or two down. Windows that
    // bypass the manager have no frame and stand for themselves.
    const std::uint32_t wmState = atom("WM_STATE");
    std::vector<std::uint32_t> level {topLevel};
    for (int depth = 0; depth < 4 && !level.empty(); ++depth) {
        std::vector<std::uint32_t> next;
        for (std::uint32_t w : level) {
            if (hasProperty(w, wmState))
                return w;
            auto *tree = xcb_query_tree_reply(
                connection(), xcb_query_tree(connection(), w), nullptr);
            if (!tree)
                continue;
            const xcb_window_t *children = xcb_query_tree_children(tree);
            next.insert(next.end(), children, children + xcb_query_tree_children_length(tree));
            std::free(tree);
        }
        level = std::move(next);
    }
    return topLevel;
}

std::uint32_t ScreenCheck::topmostAt(QPoint at)
{
    xcb_connection_t *c = connection();
    auto *tree = xcb_query_tree_reply(c, xcb_query_tree(c, root()), nullptr);
    if (!tree)
        return 0;
    const xcb_window_t *children = xcb_query_tree_children(tree);
    const int count = xcb_query_tree_children_length(tree);
    std::uint32_t found = 0;
    // The children come bottom first: the topmost drawn one that covers the point wins.
    for (int i = count - 1; i >= 0 && !found; --i) {
        auto *attributes
            = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr);
        const bool drawn = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE
            && attributes->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT;
        std::free(attributes);
        if (!drawn)
            continue;
        auto *g = xcb_get_geometry_reply(c, xcb_get_geometry(c, children[i]), nullptr);
        if (g
            && QRect(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width)
                   .contains(at))
            found = children[i];
        std::free(g);
    }
    std::free(tree);
    return found ? clientOf(found) : 0;
}

QString ScreenCheck::nameOf(std::uint32_t window)
{
    xcb_connection_t *c = connection();
    QString name;
    auto cookie = xcb_get_property(c, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 256);
    if (auto *reply = xcb_get_property_reply(c, cookie, nullptr)) {
        const QByteArray value(static_cast<const char *>(xcb_get_property_value(reply)),
            xcb_get_property_value_length(reply));
        name = QString::fromLatin1(value.split('\0').value(1));
        std::free(reply);
    }
    cookie = xcb_get_property(c, 0, window, atom("_NET_WM_NAME"), XCB_ATOM_ANY, 0, 256);
    if (auto *reply = xcb_get_property_reply(c, cookie, nullptr)) {
        const QByteArray value(static_cast<const char *>(xcb_get_property_value(reply)),
            xcb_get_property_value_length(reply));
        if (!value.isEmpty())
            name += QStringLiteral(" \"%1\"").arg(QString::fromUtf8(value));
        std::free(reply);
    }
    return name.isEmpty() ? QStringLiteral("(unnamed)") : name;
}

QString ScreenCheck::windowManagerName()
{
    xcb_connection_t *c = connection();
    auto cookie = xcb_get_property(
        c, 0, root(), atom("_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW, 0, 1);
    auto *reply = xcb_get_property_reply(c, cookie, nullptr);
    std::uint32_t check = 0;
    if (reply && xcb_get_property_value_length(reply) >= 4)
        check = *static_cast<const std::uint32_t *>(xcb_get_property_value(reply));
    std::free(reply);
    if (!check)
        return {};
    cookie = xcb_get_property(c, 0, check, atom("_NET_WM_NAME"), XCB_ATOM_ANY, 0, 256);
    reply = xcb_get_property_reply(c, cookie, nullptr);
    QString name;
    if (reply) {
        name = QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(reply)),
            xcb_get_property_value_length(reply));
    }
    std::free(reply);
    return name;
}

bool ScreenCheck::shownAsDrawn(std::uint32_t window, QPoint at, QPoint origin)
{
    xcb_connection_t *c = connection();
    // A window's own pixels can be read while covered only when the compositor keeps them.
    if (!compositing() || !screen().contains(at))
        return true;
    // A translucent window blends with what lies below it by design.
    for (std::uint32_t w : {window, topLevelOf(window)}) {
        if (opacity(w).value_or(1.0) < double(0xF0000000u) / 0xFFFFFFFFu)
            return true;
    }
    const QPoint local = at - origin;
    auto own = xcb_get_image_reply(c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, window, std::int16_t(local.x()),
            std::int16_t(local.y()), 1, 1, ~0u),
        nullptr);
    auto shown = xcb_get_image_reply(c,
        xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, root(), std::int16_t(at.x()),
            std::int16_t(at.y()), 1, 1, ~0u),
        nullptr);
    bool same = true;
    if (own && shown && xcb_get_image_data_length(own) >= 4
        && xcb_get_image_data_length(shown) >= 4) {
        // 32-bit pixels, little-endian: blue, green, red, and alpha in a 32-bit window.
        const std::uint8_t *o = xcb_get_image_data(own);
        const std::uint8_t *s = xcb_get_image_data(shown);
        const bool opaque = own->depth != 32 || o[3] == 0xFF;
        if (opaque) {
            for (int k = 0; k < 3; ++k)
                same = same && std::abs(int(o[k]) - int(s[k])) <= 8;
        }
    }
    std::free(own);
    std::free(shown);
    return same;
}

ScreenCheck::Look ScreenCheck::look(std::uint32_t window, QSize content, int inset)
{
    Look look;
    look.window = window;
    look.screen = screen();
    look.content = content;
    if (!connection() || !window)
        return look;
    xcb_connection_t *c = connection();
    auto *attributes
        = xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr);
    look.mapped = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(attributes);
    auto *g = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    auto *t = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, window, root(), 0, 0), nullptr);
    if (g && t)
        look.frame = QRect(t->dst_x, t->dst_y, g->width, g->height);
    std::free(g);
    std::free(t);
    if (!look.mapped || look.frame.isEmpty())
        return look;
    const QRect r = look.frame;
    const int dx = std::min(inset, r.width() / 2);
    const int dy = std::min(inset, r.height() / 2);
    const QList<std::pair<QString, QPoint>> points {{QStringLiteral("centre"), r.center()},
        {QStringLiteral("top-left"), QPoint(r.left() + dx, r.top() + dy)},
        {QStringLiteral("top-right"), QPoint(r.right() - dx, r.top() + dy)},
        {QStringLiteral("bottom-left"), QPoint(r.left() + dx, r.bottom() - dy)},
        {QStringLiteral("bottom-right"), QPoint(r.right() - dx, r.bottom() - dy)}};
    const std::uint32_t top = topLevelOf(window);
    for (const auto &[name, at] : points) {
        Spot spot;
        spot.name = name;
        spot.at = at;
        spot.topmost = topmostAt(at);
        spot.ours = spot.topmost == window || (spot.topmost != 0 && spot.topmost == top);
        if (!spot.ours)
            spot.topmostName = nameOf(spot.topmost);
        else
            spot.shownAsDrawn = shownAsDrawn(window, at, r.topLeft());
        look.spots << spot;
    }
    return look;
}

ScreenCheck::Look ScreenCheck::waitForGood(
    std::uint32_t window, QSize content, int timeoutMs, int inset)
{
    Look last;
    spinUntil(
        [&] {
            last = look(window, content, inset);
            if (last.good())
                return true;
            serveEvents(100);
            return false;
        },
        timeoutMs);
    return last;
}

void ScreenCheck::picture(const QString &name)
{
    const QString folder = qEnvironmentVariable("FINGORA_TEST_PICTURES");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    image(screen()).save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

} // namespace fingora
