#include "support/ScreenCheck.h"

#include "support/Spin.h"

#include <QDir>

#include <xcb/xcb.h>

#include <cstdlib>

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

std::uint32_t ScreenCheck::clientOf(std::uint32_t topLevel)
{
    // A managed window carries WM_STATE; its frame holds it a level or two down. Windows that
    // bypass the manager have no frame and stand for themselves.
    const std::uint32_t wmState = atom("WM_STATE");
    QList<std::uint32_t> level {topLevel};
    for (int depth = 0; depth < 4 && !level.empty(); ++depth) {
        QList<std::uint32_t> next;
        for (std::uint32_t w : level) {
            if (property(w, wmState, XCB_ATOM_ANY, 0))
                return w;
            next << children(w);
        }
        level = std::move(next);
    }
    return topLevel;
}

std::uint32_t ScreenCheck::topmostAt(QPoint at)
{
    const QList<std::uint32_t> stack = children(root());
    std::uint32_t found = 0;
    // The children come bottom first: the topmost drawn one that covers the point wins.
    for (qsizetype i = stack.size() - 1; i >= 0 && !found; --i) {
        const auto a = attributes(stack[i]);
        if (!a || !a->viewable || !a->inputOutput)
            continue;
        const auto g = geometry(stack[i]);
        if (g && g->rect.adjusted(0, 0, 2 * g->border, 2 * g->border).contains(at))
            found = stack[i];
    }
    return found ? clientOf(found) : 0;
}

QString ScreenCheck::nameOf(std::uint32_t window)
{
    QString name;
    if (const auto wmClass = property(window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 256))
        name = QString::fromLatin1(wmClass->split('\0').value(1));
    const auto title = property(window, atom("_NET_WM_NAME"), XCB_ATOM_ANY, 256);
    if (title && !title->isEmpty())
        name += QStringLiteral(" \"%1\"").arg(QString::fromUtf8(*title));
    return name.isEmpty() ? QStringLiteral("(unnamed)") : name;
}

bool ScreenCheck::shownAsDrawn(std::uint32_t window, QPoint at, QPoint origin)
{
    // A window's own pixels can be read while covered only when the compositor keeps them.
    if (!compositing() || !screen().contains(at))
        return true;
    // A translucent window blends with what lies below it by design.
    for (std::uint32_t w : {window, topLevelOf(window)}) {
        if (opacity(w).value_or(1.0) < double(0xF0000000u) / 0xFFFFFFFFu)
            return true;
    }
    const auto own = rawPixel(window, at - origin);
    const auto shown = rawPixel(root(), at);
    bool same = true;
    if (own && shown && (own->depth != 32 || own->bytes[3] == 0xFF)) {
        for (int k = 0; k < 3; ++k)
            same = same && std::abs(int(own->bytes[k]) - int(shown->bytes[k])) <= 8;
    }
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
    look.mapped = isViewable(window);
    const auto g = geometry(window);
    auto *t = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, window, root(), 0, 0), nullptr);
    if (g && t)
        look.frame = QRect(QPoint(t->dst_x, t->dst_y), g->rect.size());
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
    return waitFor(
        window, content, [](const Look &l) { return l.good(); }, timeoutMs, inset);
}

ScreenCheck::Look ScreenCheck::waitFor(std::uint32_t window, QSize content,
    const std::function<bool(const Look &)> &wanted, int timeoutMs, int inset)
{
    Look last;
    spinUntil(
        [&] {
            last = look(window, content, inset);
            if (wanted(last))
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
