#include "ui/overlay/OverlayBanners.h"

#include "model/app/AppState.h"
#include "model/app/CommandNotifications.h"
#include "model/keymodel/L10n.h"
#include "model/overlay/OverlayChrome.h"
#include "model/overlay/OverlaySettings.h"
#include "model/renderer/SystemColors.h"
#include "platform/ports/Workspace.h"
#include "ui/kit/BlurCache.h"
#include "ui/overlay/LayerTransition.h"
#include "ui/overlay/OverlayContentView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace fingora {

namespace {

// Room round a capsule for its shadow (radius 6, 2 down).
constexpr int bannerShadowRoom = 6;
constexpr Color bannerRemedyGreen {0.45, 0.85, 0.6};

ChipStyle bannerLabel(const QString &symbol, double symbolSize, const QString &text, double size,
    FontWeight weight, Color colour)
{
    ChipStyle s;
    s.symbol = symbol;
    s.symbolSize = symbolSize;
    s.text = text;
    s.textSize = size;
    s.textWeight = weight;
    s.foreground = colour;
    s.paddingH = 0;
    s.paddingV = 0;
    return s;
}

// Sizes a banner's layer to its capsule's new content. A hidden layer hears of no size change,
// and its layout keeps the capsule's old size hint until the capsule says it changed: without
// that the root centres the layer by its old width.
void refit(QWidget *capsule, QWidget *layer)
{
    capsule->layout()->invalidate();
    capsule->updateGeometry();
    layer->layout()->invalidate();
    layer->adjustSize();
}

ChipStyle bannerSymbol(const QString &symbol, double size, Color colour)
{
    return bannerLabel(symbol, size, {}, 0, FontWeight::bold, colour);
}

ChipStyle bannerText(const QString &text, double size, FontWeight weight, Color colour)
{
    return bannerLabel({}, 0, text, size, weight, colour);
}

} // namespace

QWidget *paddedLayer(QWidget *child, QMargins margins)
{
    auto *layer = new QWidget;
    layer->setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QHBoxLayout(layer);
    layout->setContentsMargins(margins);
    layout->setSpacing(0);
    // The layer is always as large as its content asks.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(child);
    return layer;
}

BannerCapsule::BannerCapsule(Color fill, double fillOpacity, QWidget *parent)
    : QWidget(parent)
    , m_fill(fill.withAlpha(fillOpacity))
{
    setAttribute(Qt::WA_TranslucentBackground);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12 + bannerShadowRoom, 6 + bannerShadowRoom, 12 + bannerShadowRoom, 6 + bannerShadowRoom);
    layout->setSpacing(8);
}

ChromeChip *BannerCapsule::addSegment(const ChipStyle &style, std::function<void()> click)
{
    auto *chip = new ChromeChip(this);
    chip->setChipStyle(style);
    if (click)
        chip->setOnClick(std::move(click));
    layout()->addWidget(chip);
    return chip;
}

void BannerCapsule::clear()
{
    while (QLayoutItem *item = layout()->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void BannerCapsule::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF capsule
        = QRectF(rect()).adjusted(bannerShadowRoom, bannerShadowRoom, -bannerShadowRoom, -bannerShadowRoom);
    const double r = capsule.height() / 2;
    QPainterPath path;
    path.addRoundedRect(capsule, r, r);
    BlurCache::paint(p, path,
        QStringLiteral("banner:%1x%2").arg(capsule.width()).arg(capsule.height()), 3,
        Color::gray(0, 0.35), QPointF(0, 2));
    ChromeChip::paintCapsule(p, capsule, m_fill, Color::gray(1, 0.25), 1);
}

OverlayBanners::OverlayBanners(const OverlayChromeContext &context, QObject *parent)
    : QObject(parent)
    , m_ctx(context)
{
    const Color white = Color::gray(1);

    // Escape hint: takes no clicks and reports no region.
    m_escapeChip = new ChromeChip;
    ChipStyle esc = bannerLabel(QStringLiteral("escape"), 12, {}, 11,
        FontWeight::semibold, white);
    esc.paddingH = 10;
    esc.paddingV = 6;
    esc.fill = Color::gray(0, 0.8);
    esc.stroke = Color::gray(1, 0.25);
    m_escapeChip->setChipStyle(esc);
    m_escape = paddedLayer(m_escapeChip, {0, 8, 0, 0});
    m_escape->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Hover tip: passive, clicks reach the keyboard.
    m_tipCapsule = new BannerCapsule(Color::gray(0), 0.8);
    m_tip = paddedLayer(m_tipCapsule, {0, 8 - bannerShadowRoom, 0, 0});
    m_tip->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_tipIn = new LayerTransition(m_tip, m_ctx.root, Motion::spring(0.35, 0.8));

    // Excluded application.
    m_excludedCapsule = new BannerCapsule(Color::gray(0), 0.85);
    m_excludedCapsule->addSegment(bannerSymbol(QStringLiteral("eye.slash.fill"), 12, Color::gray(1, 0.85)));
    m_excludedText = m_excludedCapsule->addSegment(bannerText({}, 11, FontWeight::semibold, white));
    m_showAlways = m_excludedCapsule->addSegment(bannerText({}, 11, FontWeight::bold, bannerRemedyGreen),
        [this] {
            AppState &st = m_ctx.state;
            const auto banner = st.excludedAppBanner();
            if (!banner)
                return;
            QList<ExcludedApp> kept;
            for (const ExcludedApp &a : st.overlaySettings().excludedApps()) {
                if (a.appId != banner->appId)
                    kept << a;
            }
            st.overlaySettings().excludedApps = kept;
        });
    m_excludedCapsule->addSegment(bannerSymbol(QStringLiteral("xmark"), 10, Color::gray(1, 0.6)),
        [this] { m_ctx.state.excludedAppBanner = std::nullopt; });
    m_excluded = paddedLayer(m_excludedCapsule, {0, 8 - bannerShadowRoom, 0, 0});
    OverlayContentView::markPointerRegion(m_excluded, QStringLiteral("excludedAppControl"));

    // Field click.
    auto *field = m_fieldClickCapsule = new BannerCapsule(Color::gray(0), 0.85);
    field->addSegment(bannerSymbol(QStringLiteral("cursor.rays"), 12, Color::gray(1, 0.85)));
    m_fieldClickText = field->addSegment(bannerText({}, 11, FontWeight::semibold, white));
    m_turnOff = field->addSegment(bannerText({}, 11, FontWeight::bold, bannerRemedyGreen),
        [this] { m_ctx.state.overlaySettings().showOnFieldClick = false; });
    field->addSegment(bannerSymbol(QStringLiteral("xmark"), 10, Color::gray(1, 0.6)),
        [this] { m_ctx.state.fieldClickBannerVisible = false; });
    m_fieldClick = paddedLayer(field, {0, 8 - bannerShadowRoom, 0, 0});
    OverlayContentView::markPointerRegion(m_fieldClick, QStringLiteral("fieldClickControl"));
    // Nothing sets the pace for this one: the toolkit's usual ease.
    m_fieldClickIn = new LayerTransition(m_fieldClick, m_ctx.root, Motion::easeInOut(0.35));

    // Missing permissions.
    m_permissionChip = new ChromeChip;
    ChipStyle perm = bannerLabel(QStringLiteral("exclamationmark.triangle.fill"), 12, {}, 11,
        FontWeight::semibold, white);
    perm.spacing = 6;
    perm.paddingH = 12;
    perm.paddingV = 6;
    perm.fill = SystemColors::orange.withAlpha(0.95);
    perm.stroke = Color::gray(1, 0.45);
    perm.shadow = Color::gray(0, 0.35);
    perm.shadowRadius = 6;
    perm.shadowOffsetY = 2;
    m_permissionChip->setChipStyle(perm);
    m_permissionChip->setOnClick(
        [this] { m_ctx.center.post(CommandNotifications::permissionPrimerRequested); });
    m_permission = paddedLayer(m_permissionChip, {0, 0, 0, 0});
    OverlayContentView::markPointerRegion(m_permission, QStringLiteral("permissionControl"));
    // Every widget hears of a language change; one of them is enough to look the texts up again.
    m_escape->installEventFilter(this);
    retranslate();
}

bool OverlayBanners::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_escape && event->type() == QEvent::LanguageChange)
        retranslate();
    return QObject::eventFilter(watched, event);
}

void OverlayBanners::retranslate()
{
    const auto setText = [](ChromeChip *chip, const QString &text) {
        ChipStyle style = chip->chipStyle();
        style.text = text;
        chip->setChipStyle(style);
    };
    setText(m_escapeChip, L10n::shared().string(QStringLiteral("Escape")));
    setText(m_showAlways, L10n::text("hideapps.banner.showAlways"));
    setText(m_fieldClickText, L10n::text("fieldclick.banner.why"));
    setText(m_turnOff, L10n::text("fieldclick.banner.turnOff"));
    m_escapeChip->updateGeometry();
    m_escape->adjustSize();
    refit(m_fieldClickCapsule, m_fieldClick);
    refit(m_excludedCapsule, m_excluded);
    refresh();
}

void OverlayBanners::refresh()
{
    AppState &s = m_ctx.state;
    const OverlayChrome::TopBanners b = OverlayChrome::topBanners(s);
    m_escape->setVisible(b.escapeHint);

    const auto tip = s.hoverTipContent();
    if (tip && tip->title + QLatin1Char('\n') + tip->text != m_shownTip) {
        m_shownTip = tip->title + QLatin1Char('\n') + tip->text;
        m_tipCapsule->clear();
        const Color white = Color::gray(1);
        m_tipCapsule->addSegment(bannerText(tip->title, 11, FontWeight::bold, white));
        m_tipCapsule->addSegment(bannerText(QStringLiteral("·"), 11, FontWeight::bold, white.withAlpha(0.45)));
        m_tipCapsule->addSegment(bannerText(tip->text, 11, FontWeight::medium, white.withAlpha(0.92)));
        refit(m_tipCapsule, m_tip);
    }
    m_tipIn->setShown(tip.has_value());

    if (const auto app = s.excludedAppBanner()) {
        QString name = app->appName;
        if (m_ctx.workspace) {
            name = app->displayName(*m_ctx.workspace);
        } else if (name.endsWith(QLatin1String(".app"))) {
            name.chop(4);
        }
        ChipStyle text = m_excludedText->chipStyle();
        text.text = L10n::shared().format(QStringLiteral("hideapps.banner.hiddenIn"), {name});
        if (text != m_excludedText->chipStyle()) {
            m_excludedText->setChipStyle(text);
            refit(m_excludedCapsule, m_excluded);
        }
    }
    m_excluded->setVisible(b.excludedApp);
    m_fieldClickIn->setShown(b.fieldClick);
    if (b.permission) {
        ChipStyle text = m_permissionChip->chipStyle();
        text.text = OverlayChrome::permissionBannerText(s);
        if (text != m_permissionChip->chipStyle()) {
            m_permissionChip->setChipStyle(text);
            m_permissionChip->updateGeometry();
            m_permission->adjustSize();
        }
    }
    m_permission->setVisible(b.permission);
}

} // namespace fingora
