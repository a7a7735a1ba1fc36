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

bool XProbe::isViewable(std::uint32_t window)
{
    auto cookie = xcb_get_window_attributes(m_connection, window);
    auto *reply = xcb_get_window_attributes_reply(m_connection, cookie, nullptr);
    const bool viewable = reply && reply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(reply);
    return viewable;
}

bool XProbe::isOverrideRedirect(std::uint32_t window)
{
    auto cookie = xcb_get_window_attributes(m_connection, window);
    auto *reply = xcb_get_window_attributes_reply(m_connection, cookie, nullptr);
    const bool result = reply && reply->override_redirect;
    std::free(reply);
    return result;
}

std::uint32_t XProbe::topLevelOf(std::uint32_t window)
{
    std::uint32_t current = window;
    for (int depth = 0; depth < 16; ++depth) {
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
    auto cookie = xcb_query_tree(m_connection, m_root);
    auto *reply = xcb_query_tree_reply(m_connection, cookie, nullptr);
    if (!reply)
        return -1;
    const xcb_window_t *children = xcb_query_tree_children(reply);
    const int n = xcb_query_tree_children_length(reply);
    int index = -1;
    for (int i = 0; i < n; ++i) {
        if (children[i] == topLevel)
            index = i;
    }
    std::free(reply);
    return index;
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
    auto cookie = xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root,
        std::int16_t(x), std::int16_t(y), 1, 1, ~0u);
    auto *reply = xcb_get_image_reply(m_connection, cookie, nullptr);
    std::optional<QColor> result;
    if (reply && xcb_get_image_data_length(reply) >= 4) {
        // 24-bit depth in 32-bit pixels, little-endian: blue, green, red.
        const std::uint8_t *d = xcb_get_image_data(reply);
        result = QColor(d[2], d[1], d[0]);
    }
    std::free(reply);
    return result;
}

QImage XProbe::windowImage(std::uint32_t window)
{
    auto *geometry = xcb_get_geometry_reply(
        m_connection, xcb_get_geometry(m_connection, window), nullptr);
    if (!geometry)
        return {};
    const int width = geometry->width;
    const int height = geometry->height;
    std::free(geometry);
    auto cookie = xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
        std::uint16_t(width), std::uint16_t(height), ~0u);
    auto *reply = xcb_get_image_reply(m_connection, cookie, nullptr);
    QImage result;
    if (reply && xcb_get_image_data_length(reply) >= qsizetype(width) * height * 4) {
        result = QImage(xcb_get_image_data(reply), width, height, width * 4, QImage::Format_RGB32)
                     .copy();
    }
    std::free(reply);
    return result;
}

QImage XProbe::image(const QRect &area)
{
    if (!m_connection)
        return {};
    auto cookie = xcb_get_image(m_connection, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root,
        std::int16_t(area.x()), std::int16_t(area.y()), std::uint16_t(area.width()),
        std::uint16_t(area.height()), ~0u);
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

} // namespace fingora
