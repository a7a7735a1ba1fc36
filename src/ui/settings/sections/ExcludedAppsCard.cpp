#include "ui/settings/sections/ExcludedAppsCard.h"

#include "model/app/AppState.h"
#include "model/keymodel/L10n.h"
#include "model/keymodel/PerformanceProfile.h"
#include "model/keymodel/ToggleHotkey.h"
#include "model/overlay/OverlaySettings.h"
#include "model/shortcuts/ShortcutSettings.h"
#include "platform/ports/Workspace.h"
#include "ui/kit/Animator.h"
#include "ui/settings/MenuPicker.h"
#include "ui/settings/PopoverWindow.h"
#include "ui/settings/RefreshHub.h"
#include "ui/settings/SettingsCard.h"
#include "ui/settings/SettingsContext.h"
#include "ui/settings/SettingsStyle.h"
#include "ui/settings/SettingsText.h"
#include "ui/settings/sections/AppListParts.h"

#include <QCursor>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace fingora {

using namespace SettingsStyle;

namespace {

constexpr int tileMinWidth = 78;
constexpr int tileMaxWidth = 110;
constexpr int tileGap = 8;
constexpr int tileHeight = 82;
constexpr double tileHoverSeconds = 0.12;
constexpr double tileChangeSeconds = 0.15;

// The name an application's tile and menu show, as plain text.
QString shownName(const SettingsContext &c, const ExcludedApp &app)
{
    if (c.workspace)
        return app.displayName(*c.workspace);
    QString name = app.appName;
    if (name.endsWith(QLatin1String(".app")))
        name.chop(4);
    return name;
}

// The icon at a saturation between grey (0) and full colour (1).
QImage desaturated(const QIcon &icon, QSize size, double dpr, double saturation)
{
    QImage image = icon.pixmap(size, dpr).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = line[x];
            const double l = 0.2126 * qRed(c) + 0.7152 * qGreen(c) + 0.0722 * qBlue(c);
            const auto mix = [&](int v) { return std::clamp(int(std::lround(l + (v - l) * saturation)), 0, 255); };
            line[x] = qRgba(mix(qRed(c)), mix(qGreen(c)), mix(qBlue(c)), qAlpha(c));
        }
    }
    return image;
}

// The frame both kinds of tile share: the icon in a 42 pt box over a one-line label, on a
// rounded plate that lightens under the pointer.
class Tile : public QAbstractButton {
public:
    explicit Tile(QString label)
        : m_label(std::move(label))
    {
        m_hoverAmount.setOnChange([this] { update(); });
        m_shown.setOnChange([this] { update(); });
        setAccessibleName(m_label);
        setMinimumSize(tileMinWidth, tileHeight);
        setMaximumSize(tileMaxWidth, tileHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setAttribute(Qt::WA_Hover);
    }
    void setLabel(const QString &label)
    {
        m_label = label;
        setAccessibleName(label);
        update();
    }
    bool hovering() const { return m_hover; }
    const QString &label() const { return m_label; }
    // How far the pointer's highlight has come in, 0 to 1 (eases over 0.12 s).
    double hoverAmount() const { return m_hoverAmount.value(); }
    // How far a tile just added has faded in, 0 to 1.
    double shownAmount() const { return m_shown.value(); }
    // A tile that came with a change of the list fades in.
    void fadeIn()
    {
        m_shown.jumpTo(0);
        m_shown.animateTo(1, Motion::easeOut(tileChangeSeconds), reduceMotion());
    }

protected:
    virtual void paintIcon(QPainter &p, const QRectF &box) = 0;
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(shownAmount());
        QPainterPath plate;
        plate.addRoundedRect(QRectF(rect()), 10, 10);
        p.fillPath(plate, grey(0.21 + 0.05 * hoverAmount()));
        const QRectF icon(width() / 2.0 - 21, 9 + 2, 42, 42);
        paintIcon(p, icon);
        const QFont f = systemFont(9.5, FontWeight::medium);
        p.setFont(f);
        p.setPen(white(0.68));
        const QRectF labelBox(4, icon.bottom() + 6, width() - 8, QFontMetricsF(f).height());
        p.drawText(labelBox, Qt::AlignCenter,
            QFontMetricsF(f).elidedText(m_label, Qt::ElideMiddle, labelBox.width()));
    }
    void enterEvent(QEnterEvent *event) override
    {
        QAbstractButton::enterEvent(event);
        setHover(true);
    }
    void leaveEvent(QEvent *event) override
    {
        QAbstractButton::leaveEvent(event);
        setHover(false);
    }
    virtual void setHover(bool hover)
    {
        m_hover = hover;
        m_hoverAmount.animateTo(hover ? 1 : 0, Motion::easeOut(tileHoverSeconds), reduceMotion());
        update();
    }
    static bool reduceMotion() { return PerformanceProfile::shared().reduceMotion()(); }

private:
    QString m_label;
    bool m_hover = false;
    Animator m_hoverAmount {0};
    Animator m_shown {1};
};

// A removed tile's picture where the tile stood, fading out while the others close up.
class TileGhost : public QWidget {
public:
    TileGhost(QWidget *tile, QWidget *parent)
        : QWidget(parent)
        , m_picture(tile->grab())
        , m_fade(1)
    {
        setObjectName(QStringLiteral("removedTile"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(tile->geometry());
        m_fade.setOnChange([this] {
            update();
            if (m_fade.value() <= 0)
                deleteLater();
        });
        m_fade.animateTo(0, Motion::easeOut(tileChangeSeconds), PerformanceProfile::shared().reduceMotion()());
        if (m_fade.value() <= 0)
            deleteLater();
        show();
        raise();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setOpacity(m_fade.value());
        p.drawPixmap(0, 0, m_picture);
    }

private:
    QPixmap m_picture;
    Animator m_fade;
};

// A symbol image standing in a row of text.
class SymbolGlyph : public QWidget {
public:
    SymbolGlyph(QString name, double size, QColor color)
        : m_name(std::move(name))
        , m_size(size)
        , m_color(std::move(color))
    {
        setFixedSize(int(std::ceil(size)) + 2, int(std::ceil(size)) + 2);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        symbol(p, m_name, QRectF(1, 1, m_size, m_size), m_color);
    }

private:
    QString m_name;
    double m_size;
    QColor m_color;
};

// The remove button of a tile: an x on a dark circle.
class RemoveBadge : public QAbstractButton {
public:
    explicit RemoveBadge(QWidget *parent)
        : QAbstractButton(parent)
    {
        setFixedSize(18, 18);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(black(0.6));
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        symbol(p, QStringLiteral("xmark.circle.fill"), QRectF(2, 2, 14, 14), white(0.95));
    }
};

class AppTile : public Tile {
public:
    AppTile(const SettingsContext &context, const ExcludedApp &app, std::function<void()> onRemove)
        : Tile(shownName(context, app))
        , m_icon(AppIcons::icon(context.workspace, app.appId))
    {
        setObjectName(app.appId);
        m_remove = new RemoveBadge(this);
        retranslate();
        m_remove->hide();
        connect(m_remove, &QAbstractButton::clicked, this, std::move(onRemove));
    }
    QAbstractButton *removeButton() const { return m_remove; }

protected:
    void changeEvent(QEvent *event) override
    {
        Tile::changeEvent(event);
        if (event->type() == QEvent::LanguageChange)
            retranslate();
    }
    void resizeEvent(QResizeEvent *) override { m_remove->move(width() - m_remove->width() - 2, 2); }
    void setHover(bool hover) override
    {
        Tile::setHover(hover);
        m_remove->setVisible(hover);
    }
    void paintIcon(QPainter &p, const QRectF &box) override
    {
        p.save();
        p.setOpacity(p.opacity() * 0.75);
        if (m_icon.isNull())
            AppIcons::paint(p, box, m_icon);
        else
            p.drawImage(box, desaturated(m_icon, box.size().toSize(), devicePixelRatioF(), 0.45 + 0.2 * hoverAmount()));
        p.restore();
        // The hidden-in badge in the icon's lower right corner.
        const QRectF badge(box.right() - 15 + 5, box.bottom() - 15 + 5, 15, 15);
        p.setPen(Qt::NoPen);
        p.setBrush(black(0.78));
        p.drawEllipse(badge);
        symbol(p, QStringLiteral("eye.slash.fill"), badge.adjusted(3.5, 3.5, -3.5, -3.5), white(0.9));
    }

private:
    void retranslate()
    {
        m_remove->setToolTip(L10n::shared().format(QStringLiteral("perapp.remove"), {FormatArg(label())}));
    }

    QIcon m_icon;
    QAbstractButton *m_remove;
};

class AddTile : public Tile {
public:
    AddTile()
        : Tile(localized(QStringLiteral("perapp.addApp")))
    {
        setToolTip(label());
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void changeEvent(QEvent *event) override
    {
        Tile::changeEvent(event);
        if (event->type() == QEvent::LanguageChange) {
            setLabel(localized(QStringLiteral("perapp.addApp")));
            setToolTip(label());
        }
    }
    void paintIcon(QPainter &p, const QRectF &box) override
    {
        QPainterPath shape;
        shape.addRoundedRect(box.adjusted(0.5, 0.5, -0.5, -0.5), 9.5, 9.5);
        const double h = hoverAmount();
        p.fillPath(shape, white(0.10 + 0.08 * h));
        p.setPen(QPen(white(0.2 + 0.2 * h), 1));
        p.drawPath(shape);
        symbol(p, QStringLiteral("plus"), QRectF(box.center().x() - 8.5, box.center().y() - 8.5, 17, 17),
            white(0.6 + 0.35 * h));
    }
};

// One row of the checklist: icon, name, and a check that is green while the application is in
// the list.
class ChecklistRow : public QAbstractButton {
public:
    ChecklistRow(const SettingsContext &context, const RunningAppInfo &app, std::function<bool()> isOn)
        : m_app(app)
        , m_icon(AppIcons::icon(context.workspace, app.appId.toLower()))
        , m_isOn(std::move(isOn))
    {
        setObjectName(app.appId);
        setFixedHeight(29);
        setAttribute(Qt::WA_Hover);
    }
    bool isOn() const { return m_isOn(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        if (underMouse()) {
            QPainterPath plate;
            plate.addRoundedRect(QRectF(rect()), 6, 6);
            p.fillPath(plate, white(0.08));
        }
        const QRectF icon(8, height() / 2.0 - 9, 18, 18);
        if (m_icon.isNull())
            symbol(p, QStringLiteral("app.dashed"), icon, white(0.55));
        else
            m_icon.paint(&p, icon.toRect());
        const QRectF check(width() - 8 - 14, height() / 2.0 - 7, 14, 14);
        const QFont f = systemFont(12);
        p.setFont(f);
        p.setPen(white(0.9));
        const QRectF name(icon.right() + 8, 0, check.left() - 12 - icon.right() - 8, height());
        p.drawText(name, Qt::AlignVCenter | Qt::AlignLeft, QFontMetricsF(f).elidedText(m_app.name, Qt::ElideMiddle, name.width()));
        if (m_isOn()) {
            symbol(p, QStringLiteral("checkmark.circle.fill"), check, QColor::fromRgbF(0.2f, 0.78f, 0.35f));
        } else {
            p.setPen(QPen(white(0.3), 1.2));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(check.adjusted(1, 1, -1, -1));
        }
    }
    void enterEvent(QEnterEvent *) override { update(); }
    void leaveEvent(QEvent *) override { update(); }

private:
    RunningAppInfo m_app;
    QIcon m_icon;
    std::function<bool()> m_isOn;
};

} // namespace

// The checklist popover: every running application (the program left out), in name order,
// fixed when it opens; the checks follow the list at once.
class ExcludedAppsCard::Checklist : public QWidget {
public:
    Checklist(ExcludedAppsCard &card, SettingsContext &context)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
        auto *title = SettingsText::key(context.refresh, QStringLiteral("hideapps.picker.title"),
            systemFont(12, FontWeight::semibold), white(0.95));
        title->setContentsMargins(14, 12, 14, 8);
        layout->addWidget(title);
        auto *divider = new CardDivider;
        layout->addWidget(divider);
        const QList<RunningAppInfo> candidates = addableApps(context, {});
        auto *list = new QWidget;
        auto *rows = new QVBoxLayout(list);
        rows->setContentsMargins(6, 6, 6, 6);
        rows->setSpacing(1);
        AppState &s = context.state;
        QPointer<ExcludedAppsCard> owner(&card);
        for (const RunningAppInfo &app : candidates) {
            const QString id = app.appId.toLower();
            auto *row = new ChecklistRow(context, app, [&s, id] { return s.excludedApp(id).has_value(); });
            QObject::connect(row, &QAbstractButton::clicked, row, [owner, row, app] {
                if (owner)
                    owner->toggle(app, !row->isOn());
                row->update();
            });
            rows->addWidget(row);
            m_rows << row;
        }
        auto *scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setWidget(list);
        scroll->setFixedSize(260, std::min(30 * int(candidates.size()) + 12, 360));
        scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->viewport()->setAutoFillBackground(false);
        list->setAutoFillBackground(false);
        layout->addWidget(scroll);
        QPointer<Checklist> self(this);
        context.refresh.watch(this, [self] {
            if (self) {
                for (QWidget *row : std::as_const(self->m_rows))
                    row->update();
            }
        });
    }
    QList<QWidget *> m_rows;
};

ExcludedAppsCard::ExcludedAppsCard(SettingsContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
{
    RefreshHub &hub = context.refresh;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *card = new SettingsCard;
    outer->addWidget(card);

    auto *header = new QWidget;
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(6);
    headerRow->addWidget(new SymbolGlyph(QStringLiteral("eye.slash.fill"), 11, white(0.8)));
    headerRow->addWidget(SettingsText::key(hub, QStringLiteral("hideapps.title"), systemFont(12, FontWeight::semibold), white(1)));
    headerRow->addStretch(1);
    card->addRow(header);
    AppState &s = context.state;
    card->addRow(new SettingsText(
        hub,
        [&s] {
            return L10n::shared().format(QStringLiteral("hideapps.desc"),
                {FormatArg(ToggleHotkeys::label(s.shortcutSettings().toggleHotkey()))});
        },
        systemFont(10), grey(0.56), true));
    // Where password fields cannot be seen, hiding the keyboard is the user's own safeguard.
    card->addRow(SettingsText::key(
        hub, QStringLiteral("hideapps.noTree"), systemFont(10), grey(0.56), true));
    card->addDivider();
    m_emptyLine = SettingsText::key(hub, QStringLiteral("hideapps.empty"), systemFont(11), white(0.55), true);
    card->addRow(m_emptyLine);

    m_gridBox = new QWidget;
    m_grid = new QGridLayout(m_gridBox);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(tileGap);
    m_grid->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    card->addRow(m_gridBox);
    m_addTile = new AddTile;
    m_addTile->setObjectName(QStringLiteral("hiddenIn.add"));
    connect(m_addTile, &QAbstractButton::clicked, this, [this] {
        PopUpMenus::open(makeAddMenu(this), m_context.windows, QCursor::pos());
    });
    rebuildTiles();
    QPointer<ExcludedAppsCard> self(this);
    hub.watch(this, [self] {
        if (self)
            self->rebuildTiles();
    });
}

QMenu *ExcludedAppsCard::makeAddMenu(QWidget *parent)
{
    QMenu *menu = PopUpMenus::make(parent);
    QSet<QString> listed;
    for (const ExcludedApp &app : m_context.state.overlaySettings().excludedApps())
        listed.insert(app.appId);
    const QList<RunningAppInfo> apps = addableApps(m_context, listed);
    if (apps.isEmpty()) {
        menu->addAction(localized(QStringLiteral("perapp.noMoreApps")))->setEnabled(false);
        return menu;
    }
    QPointer<ExcludedAppsCard> self(this);
    for (const RunningAppInfo &app : apps) {
        QString title = app.name;
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction *action = menu->addAction(AppIcons::icon(m_context.workspace, app.appId.toLower()), title);
        connect(action, &QAction::triggered, menu, [self, app] {
            if (self)
                self->add(app);
        });
    }
    menu->addSeparator();
    connect(menu->addAction(localized(QStringLiteral("hideapps.addMore"))), &QAction::triggered, menu, [self] {
        if (self)
            self->openChecklist();
    });
    return menu;
}

void ExcludedAppsCard::add(const RunningAppInfo &app)
{
    QList<ExcludedApp> list = m_context.state.overlaySettings().excludedApps();
    list.append(ExcludedApp {app.appId.toLower(), app.name});
    m_context.state.overlaySettings().excludedApps = list;
}

void ExcludedAppsCard::remove(const QString &appId)
{
    QList<ExcludedApp> list = m_context.state.overlaySettings().excludedApps();
    list.removeIf([&appId](const ExcludedApp &e) { return e.appId == appId; });
    m_context.state.overlaySettings().excludedApps = list;
}

void ExcludedAppsCard::toggle(const RunningAppInfo &app, bool on)
{
    if (on)
        add(app);
    else
        remove(app.appId.toLower());
}

PopoverWindow *ExcludedAppsCard::openChecklist()
{
    if (m_popover)
        m_popover->close();
    m_popover = new PopoverWindow(new Checklist(*this, m_context), m_context.windows, this);
    QPointer<ExcludedAppsCard> self(this);
    PopoverWindow *popover = m_popover;
    popover->onClosed = [self, popover] {
        if (self && self->m_popover == popover)
            self->m_popover = nullptr;
        popover->deleteLater();
    };
    popover->showAbove(m_addTile);
    return popover;
}

PopoverWindow *ExcludedAppsCard::checklist() const
{
    return m_popover;
}

void ExcludedAppsCard::rebuildTiles()
{
    const QList<ExcludedApp> apps = m_context.state.overlaySettings().excludedApps();
    QStringList ids;
    for (const ExcludedApp &app : apps)
        ids << app.appId;
    m_emptyLine->setVisible(apps.isEmpty());
    const int available = std::max(width() - 24, tileMinWidth);
    const int columns = std::max(1, (available + tileGap) / (tileMinWidth + tileGap));
    if (ids == m_shownIds && columns == m_columns)
        return;
    // The first build shows the list as it is; later ones animate what the change brought.
    const bool changed = m_built && ids != m_shownIds;
    const QStringList before = m_shownIds;
    m_built = true;
    m_shownIds = ids;
    m_columns = columns;
    m_grid->removeWidget(m_addTile);
    for (QWidget *tile : std::as_const(m_tiles)) {
        if (changed && tile->isVisible() && !ids.contains(tile->objectName()))
            new TileGhost(tile, m_gridBox);
        tile->deleteLater();
    }
    m_tiles.clear();
    int i = 0;
    const auto place = [this, columns, &i](QWidget *w) {
        m_grid->addWidget(w, i / columns, i % columns);
        ++i;
    };
    QPointer<ExcludedAppsCard> self(this);
    for (const ExcludedApp &app : apps) {
        auto *tile = new AppTile(m_context, app, [self, id = app.appId] {
            if (self)
                self->remove(id);
        });
        if (changed && !before.contains(app.appId))
            tile->fadeIn();
        m_tiles << tile;
        place(tile);
    }
    place(m_addTile);
    for (int c = 0; c < m_grid->columnCount(); ++c)
        m_grid->setColumnStretch(c, c < columns ? 1 : 0);
}

void ExcludedAppsCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    rebuildTiles();
}

} // namespace fingora
