#include "support/XProbe.h"

#include <xcb/res.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace fingora {

XProbe::XProbe(const QString &display)
{
    xcb_connection_t *c = xcb_connect(display.toLocal8Bit().constData(), nullptr);
    if (xcb_connection_has_error(c)) {
        xcb_disconnect(c);
        return;
    }
    m_connection = c;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    m_root = screen->root;
    m_screen = QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels);
}

XProbe::~XProbe()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

std::uint32_t XProbe::atom(const char *name)
{
    auto cookie = xcb_intern_atom(m_connection, 0, std::uint16_t(qstrlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(m_connection, cookie, nullptr);
    const std::uint32_t a = reply ? reply->atom : 0;
    std::free(reply);
    return a;
}

QString XProbe::windowManagerName()
{
    const auto check = cardinals(m_root, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW);
    if (!check || check->isEmpty() || !check->first())
        return {};
    return QString::fromUtf8(
        property(check->first(), atom("_NET_WM_NAME"), XCB_ATOM_ANY, 256).value_or(QByteArray()));
}

bool XProbe::compositing()
{
    auto cookie = xcb_get_selection_owner(m_connection, atom("_NET_WM_CM_S0"));
    auto *reply = xcb_get_selection_owner_reply(m_connection, cookie, nullptr);
    const bool owned = reply && reply->owner != XCB_WINDOW_NONE;
    std::free(reply);
    return owned;
}

std::optional<int> XProbe::resourcesOf(qint64 pid, const char *type)
{
    const std::uint32_t typeAtom = atom(type);
    const xcb_res_client_id_spec_t every {0, XCB_RES_CLIENT_ID_MASK_LOCAL_CLIENT_PID};
    auto *ids = xcb_res_query_client_ids_reply(
        m_connection, xcb_res_query_client_ids(m_connection, 1, &every), nullptr);
    if (!ids || !typeAtom) {
        std::free(ids);
        return std::nullopt;
    }
    QList<std::uint32_t> clients;
    for (auto it = xcb_res_query_client_ids_ids_iterator(ids); it.rem;
         xcb_res_client_id_value_next(&it)) {
        if (xcb_res_client_id_value_value_length(it.data) == 1
            && *xcb_res_client_id_value_value(it.data) == std::uint32_t(pid))
            clients.append(it.data->spec.client);
    }
    std::free(ids);
    if (clients.isEmpty())
        return std::nullopt;
    int count = 0;
    for (const std::uint32_t client : clients) {
        auto *held = xcb_res_query_client_resources_reply(
            m_connection, xcb_res_query_client_resources(m_connection, client), nullptr);
        if (!held)
            return std::nullopt;
        for (auto it = xcb_res_query_client_resources_types_iterator(held); it.rem;
             xcb_res_type_next(&it)) {
            if (it.data->resource_type == typeAtom)
                count += int(it.data->count);
        }
        std::free(held);
    }
    return count;
}

std::optional<XProbe::Attributes> XProbe::attributes(std::uint32_t window)
{
    auto cookie = xcb_get_window_attributes(m_connection, window);
    auto *reply = xcb_get_window_attributes_reply(m_connection, cookie, nullptr);
    if (!reply)
        return std::nullopt;
    const Attributes result {reply->map_state == XCB_MAP_STATE_VIEWABLE,
        reply->override_redirect != 0, reply->_class == XCB_WINDOW_CLASS_INPUT_OUTPUT};
    std::free(reply);
    return result;
}

std::optional<XProbe::Geometry> XProbe::geometry(std::uint32_t window)
{
    auto *reply
        = xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
    if (!reply)
        return std::nullopt;
    const Geometry result {
        QRect(reply->x, reply->y, reply->width, reply->height), reply->border_width};
    std::free(reply);
    return result;
}

QList<std::uint32_t> XProbe::children(std::uint32_t window)
{
    auto *reply = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, window), nullptr);
    if (!reply)
        return {};
    const xcb_window_t *first = xcb_query_tree_children(reply);
    const QList<std::uint32_t> result(first, first + xcb_query_tree_children_length(reply));
    std::free(reply);
    return result;
}

std::optional<QByteArray> XProbe::property(
    std::uint32_t window, std::uint32_t property, std::uint32_t type, std::uint32_t longs)
{
    auto cookie = xcb_get_property(m_connection, 0, window, property, type, 0, longs);
    auto *reply = xcb_get_property_reply(m_connection, cookie, nullptr);
    std::optional<QByteArray> result;
    if (reply && reply->type != XCB_ATOM_NONE) {
        result = QByteArray(static_cast<const char *>(xcb_get_property_value(reply)),
            xcb_get_property_value_length(reply));
    }
    std::free(reply);
    return result;
}

std::optional<XProbe::RawPixel> XProbe::rawPixel(std::uint32_t drawable, QPoint at)
{
    auto cookie = xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable,
        std::int16_t(at.x()), std::int16_t(at.y()), 1, 1, ~0u);
    auto *reply = xcb_get_image_reply(m_connection, cookie, nullptr);
    std::optional<RawPixel> result;
    if (reply && xcb_get_image_data_length(reply) >= 4) {
        const std::uint8_t *d = xcb_get_image_data(reply);
        result = RawPixel {{d[0], d[1], d[2], d[3]}, reply->depth};
    }
    std::free(reply);
    return result;
}

bool XProbe::isViewable(std::uint32_t window)
{
    const auto a = attributes(window);
    return a && a->viewable;
}

bool XProbe::isOverrideRedirect(std::uint32_t window)
{
    const auto a = attributes(window);
    return a && a->overrideRedirect;
}

std::uint32_t XProbe::topLevelOf(std::uint32_t window)
{
    std::uint32_t current = window;
    for (int depth = 0; depth < 16; ++depth) {
        // The parent, which children() does not give.
        auto cookie = xcb_query_tree(m_connection, current);
        auto *reply = xcb_query_tree_reply(m_connection, cookie, nullptr);
        if (!reply)
            return 0;
        const std::uint32_t parent = reply->parent;
        std::free(reply);
        if (parent == m_root)
            return current;
        current = parent;
    }
    return 0;
}

int XProbe::stackingIndex(std::uint32_t topLevel)
{
    return int(children(m_root).lastIndexOf(topLevel));
}

std::optional<QList<std::uint32_t>> XProbe::cardinals(
    std::uint32_t window, const char *property, std::uint32_t type)
{
    auto cookie = xcb_get_property(m_connection, 0, window, atom(property), type, 0, 1024);
    auto *reply = xcb_get_property_reply(m_connection, cookie, nullptr);
    std::optional<QList<std::uint32_t>> result;
    if (reply && reply->format == 32) {
        const auto *values = static_cast<const std::uint32_t *>(xcb_get_property_value(reply));
        QList<std::uint32_t> list;
        for (int i = 0; i < xcb_get_property_value_length(reply) / 4; ++i)
            list << values[i];
        result = list;
    }
    std::free(reply);
    return result;
}

QRect XProbe::workArea()
{
    const auto values = cardinals(m_root, "_NET_WORKAREA", XCB_ATOM_CARDINAL);
    if (!values || values->size() < 4)
        return m_screen;
    return QRect(int(values->at(0)), int(values->at(1)), int(values->at(2)), int(values->at(3)));
}

std::optional<std::uint32_t> XProbe::activeWindow()
{
    const auto values = cardinals(m_root, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW);
    if (!values || values->isEmpty())
        return std::nullopt;
    return values->first();
}

QList<std::uint32_t> XProbe::clientList()
{
    return cardinals(m_root, "_NET_CLIENT_LIST", XCB_ATOM_WINDOW).value_or(QList<std::uint32_t>());
}

std::optional<double> XProbe::opacity(std::uint32_t window)
{
    const auto values = cardinals(window, "_NET_WM_WINDOW_OPACITY", XCB_ATOM_CARDINAL);
    if (!values || values->isEmpty())
        return std::nullopt;
    return double(values->first()) / 0xFFFFFFFFu;
}

std::optional<QColor> XProbe::pixel(int x, int y)
{
    // 24-bit depth in 32-bit pixels: blue, green, red.
    const auto p = rawPixel(m_root, QPoint(x, y));
    if (!p)
        return std::nullopt;
    return QColor(p->bytes[2], p->bytes[1], p->bytes[0]);
}

QImage XProbe::imageOf(std::uint32_t drawable, const QRect &area)
{
    auto cookie
        = xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, drawable, std::int16_t(area.x()),
            std::int16_t(area.y()), std::uint16_t(area.width()), std::uint16_t(area.height()), ~0u);
    auto *reply = xcb_get_image_reply(m_connection, cookie, nullptr);
    QImage result;
    const qsizetype bytes = qsizetype(area.width()) * area.height() * 4;
    if (reply && xcb_get_image_data_length(reply) >= bytes) {
        // The same 32-bit pixels as pixel() reads, row after row without padding.
        result = QImage(xcb_get_image_data(reply), area.width(), area.height(),
                     area.width() * 4, QImage::Format_RGB32)
                     .copy();
    }
    std::free(reply);
    return result;
}

QImage XProbe::windowImage(std::uint32_t window)
{
    const auto g = geometry(window);
    if (!g)
        return {};
    return imageOf(window, QRect(QPoint(0, 0), g->rect.size()));
}

QImage XProbe::image(const QRect &area)
{
    if (!m_connection)
        return {};
    return imageOf(m_root, area);
}

} // namespace fingora
