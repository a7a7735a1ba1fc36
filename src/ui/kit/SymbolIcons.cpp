#include "ui/kit/SymbolIcons.h"

#include "ui/kit/SymbolShapes.h"

#include <QCache>
#include <QFile>
#include <QHash>
#include <QSvgRenderer>
#include <QtGlobal>

#include <cmath>
#include <optional>

namespace fingora::SymbolIcons {

namespace {

// Symbol name -> icon files inside the themes, best first.
const QHash<QString, QStringList> &table()
{
    static const QHash<QString, QStringList> t = {
        {"sun.min", {"breeze/actions/22/brightness-low.svg"}},
        {"sun.max", {"breeze/actions/22/brightness-high.svg"}},
        {"rectangle.3.group",
         {"breeze/actions/22/view-pages-overview.svg", "Adwaita/scalable/ui/focus-windows-symbolic.svg"}},
        {"magnifyingglass",
         {"breeze/actions/symbolic/system-search-symbolic.svg",
          "Adwaita/scalable/actions/system-search-symbolic.svg"}},
        {"mic",
         {"breeze/devices/symbolic/audio-input-microphone-symbolic.svg",
          "Adwaita/scalable/devices/audio-input-microphone-symbolic.svg"}},
        {"moon", {"Adwaita/scalable/status/weather-clear-night-symbolic.svg"}},
        {"backward.fill",
         {"breeze/actions/symbolic/media-seek-backward-symbolic.svg",
          "Adwaita/scalable/actions/media-seek-backward-symbolic.svg"}},
        {"playpause.fill",
         {"breeze/actions/symbolic/media-playback-start-symbolic.svg",
          "Adwaita/scalable/actions/media-playback-start-symbolic.svg"}},
        {"forward.fill",
         {"breeze/actions/symbolic/media-seek-forward-symbolic.svg",
          "Adwaita/scalable/actions/media-seek-forward-symbolic.svg"}},
        {"speaker.slash.fill",
         {"breeze/status/symbolic/audio-volume-muted-symbolic.svg",
          "Adwaita/scalable/status/audio-volume-muted-symbolic.svg"}},
        {"speaker.wave.1.fill",
         {"breeze/status/symbolic/audio-volume-low-symbolic.svg",
          "Adwaita/scalable/status/audio-volume-low-symbolic.svg"}},
        {"speaker.wave.3.fill",
         {"breeze/status/symbolic/audio-volume-high-symbolic.svg",
          "Adwaita/scalable/status/audio-volume-high-symbolic.svg"}},
        {"touchid",
         {"breeze/actions/22/fingerprint.svg", "Adwaita/scalable/devices/auth-fingerprint-symbolic.svg"}},
        {"heart.fill", {"breeze/actions/22/love.svg", "Adwaita/scalable/emotes/emote-love-symbolic.svg"}},
        {"square.on.square",
         {"breeze/actions/symbolic/edit-copy-symbolic.svg", "Adwaita/scalable/actions/edit-copy-symbolic.svg"}},
        {"arrow.up.left.and.arrow.down.right",
         {"breeze/actions/symbolic/view-fullscreen-symbolic.svg",
          "Adwaita/scalable/actions/view-fullscreen-symbolic.svg"}},
        {"hand.draw", {"breeze/actions/22/transform-browse.svg", "breeze/actions/22/hand.svg"}},
        {"rectangle.dashed",
         {"breeze/actions/22/select-rectangular.svg", "Adwaita/scalable/actions/selection-mode-symbolic.svg"}},
        {"paintbrush.pointed", {"breeze/actions/22/draw-brush.svg"}},
        {"cursorarrow", {"breeze/actions/22/tool-pointer.svg"}},
        // Tool-focus buttons.
        {"cursorarrow.rays", {"breeze/actions/22/edit-select.svg"}},
        {"pencil.tip", {"breeze/actions/22/draw-calligraphic.svg"}},
        {"point.topleft.down.curvedto.point.bottomright.up", {"breeze/actions/22/format-node-curve.svg"}},
        {"textformat", {"breeze/actions/22/draw-text.svg"}},
        {"crop", {"breeze/actions/22/transform-crop.svg"}},
        {"rectangle.on.rectangle", {"breeze/actions/22/window-duplicate.svg"}},
        {"photo",
         {"breeze/actions/22/photo.svg", "Adwaita/scalable/mimetypes/image-x-generic-symbolic.svg"}},
        {"keyboard",
         {"breeze/devices/22/input-keyboard.svg", "Adwaita/scalable/devices/input-keyboard-symbolic.svg"}},
        {"star.fill", {"breeze/actions/22/favorite.svg", "Adwaita/scalable/status/starred-symbolic.svg"}},
        {"speedometer", {"breeze/actions/22/speedometer.svg"}},
        // Speed counter's hide menu.
        {"clock", {"breeze/actions/22/clock.svg", "Adwaita/scalable/actions/document-open-recent-symbolic.svg"}},
        {"moon.stars", {"Adwaita/scalable/status/weather-clear-night-symbolic.svg"}},
        // Statistics card: distinct keys, accuracy and the reset button.
        {"character.textbox",
         {"breeze/actions/22/draw-text.svg",
          "Adwaita/scalable/actions/format-text-plaintext-symbolic.svg"}},
        {"arrow.counterclockwise",
         {"Adwaita/scalable/actions/object-rotate-left-symbolic.svg",
          "breeze/actions/symbolic/edit-undo-symbolic.svg"}},
        {"trophy.fill", {"breeze/actions/22/games-highscores.svg"}},
        {"checkmark", {"breeze/actions/symbolic/checkmark-symbolic.svg", "breeze/actions/22/checkmark.svg",
                       "Adwaita/scalable/actions/object-select-symbolic.svg"}},
        // Tray menu.
        {"gauge.with.dots.needle.67percent", {"breeze/actions/22/speedometer.svg"}},
        {"gamecontroller", {"Adwaita/scalable/devices/input-gaming-symbolic.svg"}},
        {"gamecontroller.fill", {"Adwaita/scalable/devices/input-gaming-symbolic.svg"}},
        {"fish", {"Adwaita/scalable/categories/applications-games-symbolic.svg"}},
        {"moon.zzz", {"Adwaita/scalable/status/weather-clear-night-symbolic.svg"}},
        {"bell", {"breeze/actions/22/notifications.svg", "Adwaita/scalable/status/alarm-symbolic.svg"}},
        {"gearshape.fill",
         {"breeze/actions/22/configure.svg", "Adwaita/scalable/categories/preferences-system-symbolic.svg"}},
        {"map", {"breeze/actions/22/map-flat.svg"}},
        {"arrow.down.circle", {"breeze/actions/22/download.svg"}},
        {"power",
         {"breeze/actions/symbolic/system-shutdown-symbolic.svg",
          "Adwaita/scalable/actions/system-shutdown-symbolic.svg"}},
        // Overlay: the drag grip, the dimmer's exit pill, an application without its own icon.
        {"line.3.horizontal",
         {"breeze/actions/22/application-menu.svg", "Adwaita/scalable/actions/open-menu-symbolic.svg"}},
        {"xmark.circle.fill",
         {"breeze/actions/22/window-close.svg",
          "Adwaita/scalable/ui/window-close-symbolic.svg"}},
        {"app",
         {"breeze/mimetypes/22/application-x-desktop.svg",
          "Adwaita/scalable/mimetypes/application-x-executable-symbolic.svg"}},
        // Settings window.
        {"xmark", {"Adwaita/scalable/ui/window-close-symbolic.svg", "breeze/actions/symbolic/window-close-symbolic.svg"}},
        {"lock.shield", {"breeze/status/symbolic/security-high-symbolic.svg"}},
        {"globe", {"breeze/actions/22/globe.svg"}},
        {"slider.horizontal.3", {"breeze/actions/22/adjustlevels.svg"}},
        {"command", {"Adwaita/scalable/legacy/preferences-desktop-keyboard-shortcuts-symbolic.svg"}},
        {"hand.raised", {"breeze/actions/22/transform-browse.svg"}},
        // The overlay's own controls: snooze menu, pills, banners.
        {"hand.raised.fill", {"breeze/actions/22/transform-browse.svg"}},
        {"nosign", {"breeze/actions/22/dialog-cancel.svg"}},
        {"escape", {"breeze/actions/22/application-exit.svg"}},
        {"cursor.rays", {"breeze/actions/22/edit-select-text.svg"}},
        {"paintpalette.fill", {"breeze/actions/22/color-management.svg"}},
        {"scope", {"breeze/actions/22/crosshairs.svg"}},
        {"pin", {"breeze/actions/symbolic/window-unpin-symbolic.svg"}},
        {"arrow.up.and.down.and.arrow.left.and.right", {"breeze/actions/22/transform-move.svg"}},
        {"eye.slash", {"breeze/actions/22/view-hidden.svg"}},
        {"eye.slash.fill", {"breeze/actions/22/view-hidden.svg"}},
        {"chart.bar", {"breeze/actions/22/office-chart-bar.svg"}},
        {"chart.bar.fill", {"breeze/actions/22/office-chart-bar.svg"}},
        {"checkmark.circle.fill",
         {"breeze/emblems/symbolic/emblem-ok-symbolic.svg", "Adwaita/scalable/emblems/emblem-ok-symbolic.svg"}},
        {"checkmark.seal", {"breeze/emblems/symbolic/emblem-ok-symbolic.svg"}},
        {"checkmark.seal.fill", {"breeze/emblems/symbolic/emblem-ok-symbolic.svg"}},
        {"exclamationmark.triangle.fill", {"breeze/status/symbolic/dialog-warning-symbolic.svg"}},
        {"play.circle", {"breeze/actions/symbolic/media-playback-start-symbolic.svg"}},
        {"play.fill", {"breeze/actions/symbolic/media-playback-start-symbolic.svg"}},
        {"trash", {"breeze/places/symbolic/user-trash-symbolic.svg"}},
        {"arrow.clockwise", {"breeze/actions/symbolic/view-refresh-symbolic.svg"}},
        {"keyboard.fill", {"breeze/devices/symbolic/input-keyboard-symbolic.svg"}},
        {"wifi", {"breeze/devices/symbolic/network-wireless-symbolic.svg"}},
        {"battery.100percent", {"breeze/status/symbolic/battery-full-symbolic.svg"}},
        {"square.grid.2x2", {"breeze/actions/symbolic/view-app-grid-symbolic.svg"}},
        {"sparkles", {"breeze/status/symbolic/starred-symbolic.svg"}},
        {"plus", {"breeze/actions/symbolic/list-add-symbolic.svg"}},
        {"plus.circle.fill", {"breeze/actions/symbolic/list-add-symbolic.svg"}},
        {"arrow.left", {"breeze/actions/symbolic/go-previous-symbolic.svg"}},
        {"arrow.right", {"breeze/actions/symbolic/go-next-symbolic.svg"}},
        {"arrow.up", {"breeze/actions/symbolic/go-up-symbolic.svg"}},
        {"arrow.down", {"breeze/actions/symbolic/go-down-symbolic.svg"}},
        {"chevron.right", {"breeze/actions/symbolic/go-next-symbolic.svg"}},
        {"text.cursor", {"breeze/actions/22/edit-select-text.svg"}},
        {"cursorarrow.click", {"breeze/actions/22/tool-pointer.svg"}},
        {"pin.fill", {"breeze/actions/symbolic/window-pin-symbolic.svg"}},
        {"rectangle.on.rectangle.angled", {"breeze/actions/22/view-pages-overview.svg"}},
        {"moon.zzz.fill", {"Adwaita/scalable/status/weather-clear-night-symbolic.svg"}},
        // Quick pickers.
        {"hand.raised.fill", {"breeze/actions/22/hand.svg", "breeze/actions/22/transform-browse.svg"}},
        {"hand.tap.fill", {"breeze/actions/22/pointer.svg", "breeze/actions/22/tool-pointer.svg"}},
        {"scope", {"breeze/actions/22/crosshairs.svg", "breeze/actions/22/find-location.svg"}},
        {"paintpalette.fill",
         {"breeze/actions/22/color-management.svg", "Adwaita/scalable/categories/preferences-color-symbolic.svg"}},
        // Key legends and controls of the keyboard editor.
        {"moon.fill", {"Adwaita/scalable/status/weather-clear-night-symbolic.svg"}},
        {"sun.max.fill", {"breeze/actions/22/brightness-high.svg"}},
        {"cloud.fill", {"Adwaita/scalable/status/weather-overcast-symbolic.svg"}},
        {"music.note",
         {"breeze/emblems/symbolic/emblem-music-symbolic.svg",
          "Adwaita/scalable/mimetypes/audio-x-generic-symbolic.svg"}},
        {"house.fill", {"breeze/actions/symbolic/go-home-symbolic.svg"}},
        {"bell.fill", {"breeze/actions/22/notifications.svg", "Adwaita/scalable/status/alarm-symbolic.svg"}},
        {"camera.fill", {"breeze/devices/symbolic/camera-photo-symbolic.svg"}},
        {"paintbrush.pointed.fill", {"breeze/actions/22/draw-brush.svg"}},
        {"pencil", {"breeze/actions/symbolic/document-edit-symbolic.svg"}},
        {"trash.fill", {"breeze/places/symbolic/user-trash-symbolic.svg"}},
        {"minus", {"breeze/actions/symbolic/list-remove-symbolic.svg"}},
        {"return", {"breeze/actions/22/key-enter.svg"}},
        {"delete.left.fill", {"breeze/actions/22/edit-clear-locationbar-rtl.svg"}},
        // A key's own letter; the typed-text tab has "textformat".
        {"character", {"breeze/actions/22/font.svg", "breeze/actions/22/format-text-uppercase.svg"}},
        {"face.smiling", {"Adwaita/scalable/emotes/face-smile-symbolic.svg", "breeze/emotes/22/face-smile.svg"}},
        {"arrow.uturn.backward", {"breeze/actions/symbolic/edit-undo-symbolic.svg"}},
        {"photo.badge.plus", {"breeze/actions/symbolic/insert-image-symbolic.svg"}},
    };
    return t;
}

std::optional<QStringList> &rootsOverride()
{
    static std::optional<QStringList> roots;
    return roots;
}

struct CacheKey {
    QString name;
    int size;
    QRgb rgba;
    bool operator==(const CacheKey &) const = default;
};

size_t qHash(const CacheKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.name, k.size, k.rgba);
}

QCache<CacheKey, QImage> &cache()
{
    static QCache<CacheKey, QImage> c(8 * 1024 * 1024); // cost: bytes
    return c;
}

QHash<QString, QString> &pathCache()
{
    static QHash<QString, QString> c;
    return c;
}

} // namespace

QStringList iconRoots()
{
    if (rootsOverride())
        return *rootsOverride();
    QStringList roots;
    const QString dirs = qEnvironmentVariable("XDG_DATA_DIRS");
    for (const QString &d : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        roots << d + QStringLiteral("/icons");
    if (roots.isEmpty())
        roots = {QStringLiteral("/usr/local/share/icons"), QStringLiteral("/usr/share/icons")};
    return roots;
}

void setIconRootsForTesting(const QStringList &roots)
{
    rootsOverride() = roots;
    pathCache().clear();
    cache().clear();
}

QStringList candidates(const QString &symbolName)
{
    return table().value(symbolName);
}

QString resolvedPath(const QString &symbolName)
{
    auto it = pathCache().constFind(symbolName);
    if (it != pathCache().constEnd())
        return *it;
    QString found;
    for (const QString &rel : candidates(symbolName)) {
        for (const QString &root : iconRoots()) {
            const QString p = root + QLatin1Char('/') + rel;
            if (QFile::exists(p)) {
                found = p;
                break;
            }
        }
        if (!found.isEmpty())
            break;
    }
    pathCache().insert(symbolName, found);
    return found;
}

bool has(const QString &symbolName)
{
    return !resolvedPath(symbolName).isEmpty() || SymbolShapes::has(symbolName);
}

QImage image(const QString &symbolName, int pixelSize, const Color &color)
{
    if (pixelSize <= 0)
        return {};
    const CacheKey key{symbolName, pixelSize, color.toQColor().rgba()};
    if (QImage *hit = cache().object(key))
        return *hit;
    const QString path = resolvedPath(symbolName);
    if (path.isEmpty()) {
        const auto shape = SymbolShapes::path(symbolName);
        if (!shape)
            return {};
        QImage img(pixelSize, pixelSize, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        {
            QPainter p(&img);
            p.setRenderHint(QPainter::Antialiasing);
            p.scale(pixelSize / 24.0, pixelSize / 24.0);
            p.fillPath(*shape, color.toQColor());
        }
        cache().insert(key, new QImage(img), int(img.sizeInBytes()));
        return img;
    }
    QSvgRenderer svg(path);
    if (!svg.isValid())
        return {};
    QImage img(pixelSize, pixelSize, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        // Keep the drawing's aspect inside the square.
        QSizeF s = svg.defaultSize();
        if (s.isEmpty())
            s = QSizeF(pixelSize, pixelSize);
        s.scale(pixelSize, pixelSize, Qt::KeepAspectRatio);
        svg.render(&p, QRectF((pixelSize - s.width()) / 2, (pixelSize - s.height()) / 2, s.width(),
                              s.height()));
        // The themes draw in their own ink; keep only the shape and lay our colour on it.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(img.rect(), color.toQColor());
    }
    cache().insert(key, new QImage(img), int(img.sizeInBytes()));
    return img;
}

void paint(QPainter &painter, const QString &symbolName, const QRectF &box, const Color &color)
{
    const double side = std::min(box.width(), box.height());
    if (side <= 0)
        return;
    const double dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QImage img = image(symbolName, int(std::ceil(side * dpr)), color);
    if (img.isNull())
        return;
    const QRectF target(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, img);
    painter.restore();
}

} // namespace fingora::SymbolIcons
