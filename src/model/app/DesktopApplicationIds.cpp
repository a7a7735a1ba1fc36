#include "model/app/DesktopApplicationIds.h"

namespace fingora::DesktopApplicationIds {

QList<ExcludedApp> fileManagersAndViewers()
{
    struct Entry {
        const char *id;
        const char *name;
    };
    static const Entry entries[] = {
        // GNOME
        {"org.gnome.nautilus", "Files"},
        {"org.gnome.evince", "Document Viewer"},
        {"org.gnome.papers", "Papers"},
        {"org.gnome.eog", "Image Viewer"},
        {"org.gnome.loupe", "Loupe"},
        // KDE
        {"dolphin", "Dolphin"},
        {"okular", "Okular"},
        {"gwenview", "Gwenview"},
        // Xfce
        {"org.xfce.thunar", "Thunar"},
        {"ristretto", "Ristretto"},
        // Cinnamon
        {"org.nemo", "Nemo"},
        {"org.x.reader", "Xreader"},
        {"org.x.viewer", "Xviewer"},
        // MATE
        {"org.mate.caja", "Caja"},
        {"org.mate.atril", "Atril"},
        {"org.mate.eom.applicationservice", "Eye of MATE"},
        // LXQt
        {"pcmanfm-qt", "PCManFM-Qt"},
        {"lximage-qt", "LXImage-Qt"},
        {"qpdfview", "qpdfview"},
    };
    QList<ExcludedApp> apps;
    for (const Entry &e : entries)
        apps.append({QString::fromLatin1(e.id), QString::fromUtf8(e.name)});
    return apps;
}

QStringList seededBrowsers()
{
    return {QStringLiteral("firefox"), QStringLiteral("firefox-esr"),
        QStringLiteral("google-chrome"), QStringLiteral("chromium")};
}

} // namespace fingora::DesktopApplicationIds
