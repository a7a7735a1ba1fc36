#pragma once
// The short messages at the keyboard's top edge, each a layer of the root view: the escape hint,
// the hover tip, the excluded-app banner with its show-always button, the field-click banner with
// its turn-off button, and the permission banner that opens the permission primer. They read
// and write the settings state; the delegate decides when the two interactive ones come and go.

#include "ui/overlay/ChromeChip.h"
#include "ui/overlay/OverlayChromeContext.h"

#include <QWidget>

namespace fingora {

// A capsule holding a row of chips (symbols, texts, text buttons), with the banners' chrome.
class BannerCapsule : public QWidget {
    Q_OBJECT
public:
    BannerCapsule(Color fill, double fillOpacity, QWidget *parent = nullptr);
    ChromeChip *addSegment(const ChipStyle &style, std::function<void()> click = {});
    void clear();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Color m_fill;
};

// Everything at the top edge, stacked in the banners' order; the host adds each as a layer.
class LayerTransition;

class OverlayBanners : public QObject {
    Q_OBJECT
public:
    explicit OverlayBanners(const OverlayChromeContext &context, QObject *parent = nullptr);
    void refresh();

    // Layers, lowest first: escape hint, hover tip, excluded app, field click, permission.
    QList<QWidget *> layers() const
    {
        return {m_escape, m_tip, m_excluded, m_fieldClick, m_permission};
    }
    QWidget *escapeHint() const { return m_escape; }
    QWidget *hoverTip() const { return m_tip; }
    QWidget *excludedAppBanner() const { return m_excluded; }
    QWidget *fieldClickBanner() const { return m_fieldClick; }
    // How the hover tip and the field-click banner come and go.
    LayerTransition *hoverTipTransition() const { return m_tipIn; }
    LayerTransition *fieldClickTransition() const { return m_fieldClickIn; }
    QWidget *permissionBanner() const { return m_permission; }
    ChromeChip *showAlwaysButton() const { return m_showAlways; }
    ChromeChip *turnOffButton() const { return m_turnOff; }
    ChromeChip *permissionButton() const { return m_permissionChip; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Looks every fixed text up again in the language in effect.
    void retranslate();

    OverlayChromeContext m_ctx;
    QWidget *m_escape;
    QWidget *m_tip;
    BannerCapsule *m_tipCapsule;
    QWidget *m_excluded;
    BannerCapsule *m_excludedCapsule;
    ChromeChip *m_excludedText;
    ChromeChip *m_showAlways;
    QWidget *m_fieldClick;
    BannerCapsule *m_fieldClickCapsule;
    ChromeChip *m_fieldClickText;
    ChromeChip *m_turnOff;
    QWidget *m_permission;
    ChromeChip *m_permissionChip;
    ChromeChip *m_escapeChip;
    QString m_shownTip;
    LayerTransition *m_tipIn;
    LayerTransition *m_fieldClickIn;
};

// Wraps `child` in a transparent layer with `margins` round it (the room a region includes).
QWidget *paddedLayer(QWidget *child, QMargins margins);

} // namespace fingora
