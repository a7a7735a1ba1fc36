#include "ui/settings/sections/AppPlacementSection.h"

#include "model/app/AppState.h"
#include "model/keymodel/L10n.h"
#include "model/placement/PlacementSettings.h"
#include "ui/settings/InlineSection.h"
#include "ui/settings/MenuPicker.h"
#include "ui/settings/RefreshHub.h"
#include "ui/settings/SettingsCard.h"
#include "ui/settings/SettingsContext.h"
#include "ui/settings/SettingsSections.h"
#include "ui/settings/SettingsStyle.h"
#include "ui/settings/SettingsText.h"
#include "ui/settings/sections/AppListParts.h"
#include "ui/settings/sections/PlacingSections.h"
#include "ui/settings/sections/SectionRows.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

namespace fingora {

using namespace SettingsStyle;

namespace {

// The icon of an application as a menu shows it.
QIcon menuIcon(const Workspace *workspace, const QString &appId)
{
    return AppIcons::icon(workspace, appId);
}

// The wide add button: a plus and "perapp.addApp" centred on a grey plate.
class AddButton : public QAbstractButton {
public:
    AddButton()
    {
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        return QSize(200, int(QFontMetricsF(systemFont(12, FontWeight::medium)).height() + 18));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath plate;
        plate.addRoundedRect(QRectF(rect()), 8, 8);
        p.fillPath(plate, grey(underMouse() ? 0.24 : 0.2));
        const QFont f = systemFont(12, FontWeight::medium);
        const QString label = localized(QStringLiteral("perapp.addApp"));
        const double textWidth = QFontMetricsF(f).horizontalAdvance(label);
        const double side = 13;
        const double x = width() / 2.0 - (side + 6 + textWidth) / 2;
        symbol(p, QStringLiteral("plus.circle.fill"), QRectF(x, height() / 2.0 - side / 2, side, side), white(0.85));
        p.setFont(f);
        p.setPen(white(0.85));
        p.drawText(QRectF(x + side + 6, 0, textWidth + 2, height()), Qt::AlignVCenter | Qt::AlignLeft, label);
    }
    void enterEvent(QEnterEvent *) override { update(); }
    void leaveEvent(QEvent *) override { update(); }
};

// The trash button of a card.
class RemoveButton : public QAbstractButton {
public:
    RemoveButton()
    {
        setFixedSize(18, 18);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        symbol(p, QStringLiteral("trash"), QRectF(3.5, 3.5, 11, 11), QColor::fromRgbF(1, 0.23f, 0.19f, 0.8f));
    }
};

QWidget *captioned(RefreshHub &hub, const QString &key, std::function<QString()> detail)
{
    auto *box = new QWidget;
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(SettingsText::key(hub, key, systemFont(12), white(0.9)));
    if (detail)
        column->addWidget(new SettingsText(hub, std::move(detail), systemFont(10), grey(0.56)));
    return box;
}

} // namespace

AppPlacementList::AppPlacementList(SettingsContext &context, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    layout->addWidget(SectionRows::note(context.refresh, QStringLiteral("perapp.desc"), 10, grey(0.56)));
    m_cards = new QVBoxLayout;
    m_cards->setContentsMargins(0, 0, 0, 0);
    m_cards->setSpacing(10);
    layout->addLayout(m_cards);
    auto *addButton = new AddButton;
    addButton->setObjectName(QStringLiteral("perApp.add"));
    connect(addButton, &QAbstractButton::clicked, this, [this, addButton] {
        PopUpMenus::open(makeAddMenu(this), m_context.windows, addButton->mapToGlobal(QPoint(0, addButton->height())));
    });
    layout->addWidget(addButton);
    rebuildCards();
    QPointer<AppPlacementList> self(this);
    context.refresh.watch(this, [self] {
        if (self)
            self->rebuildCards();
    });
}

QMenu *AppPlacementList::makeAddMenu(QWidget *parent) const
{
    QMenu *menu = PopUpMenus::make(parent);
    QSet<QString> taken;
    for (const AppPlacementConfig &entry : m_context.state.placementSettings().appPlacements())
        taken.insert(entry.appId.toLower());
    const QList<RunningAppInfo> apps = addableApps(m_context, taken);
    if (apps.isEmpty()) {
        menu->addAction(localized(QStringLiteral("perapp.noMoreApps")));
        return menu;
    }
    QPointer<AppPlacementList> self(const_cast<AppPlacementList *>(this));
    for (const RunningAppInfo &app : apps) {
        // The name as plain text: an ampersand is not a shortcut marker here.
        QString title = app.name;
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction *action = menu->addAction(menuIcon(m_context.workspace, app.appId), title);
        QObject::connect(action, &QAction::triggered, menu, [self, app] {
            if (self)
                self->add(app);
        });
    }
    return menu;
}

void AppPlacementList::add(const RunningAppInfo &app)
{
    QList<AppPlacementConfig> list = m_context.state.placementSettings().appPlacements();
    list.append(AppPlacementConfig {app.appId.toLower(), app.name, PlacementAnchor::bottomCenter, 0, 0});
    m_context.state.placementSettings().appPlacements = list;
}

void AppPlacementList::remove(const QString &appId)
{
    QList<AppPlacementConfig> list = m_context.state.placementSettings().appPlacements();
    list.removeIf([&appId](const AppPlacementConfig &e) { return e.appId == appId; });
    m_context.state.placementSettings().appPlacements = list;
}

QList<QWidget *> AppPlacementList::cards() const
{
    QList<QWidget *> out;
    for (int i = 0; i < m_cards->count(); ++i) {
        if (QWidget *w = m_cards->itemAt(i)->widget())
            out << w;
    }
    return out;
}

void AppPlacementList::rebuildCards()
{
    QStringList ids;
    const QList<AppPlacementConfig> entries = m_context.state.placementSettings().appPlacements();
    for (const AppPlacementConfig &e : entries)
        ids << e.appId;
    if (ids == m_shownIds)
        return;
    m_shownIds = ids;
    while (QLayoutItem *item = m_cards->takeAt(0)) {
        if (QWidget *w = item->widget())
            w->deleteLater();
        delete item;
    }
    for (const AppPlacementConfig &e : entries)
        m_cards->addWidget(makeCard(e.appId, e.appName));
}

QWidget *AppPlacementList::makeCard(const QString &appId, const QString &appName)
{
    AppState &s = m_context.state;
    RefreshHub &hub = m_context.refresh;
    auto *card = new SettingsCard;
    card->setObjectName(appId);

    // The first entry with the card's id, read afresh and written back as a whole list.
    const auto field = [&s, appId](auto member) {
        using T = std::remove_reference_t<decltype(AppPlacementConfig {}.*member)>;
        return Binding<T> {
            [&s, appId, member] {
                for (const AppPlacementConfig &e : s.placementSettings().appPlacements()) {
                    if (e.appId == appId)
                        return e.*member;
                }
                return T {};
            },
            [&s, appId, member](const T &value) {
                QList<AppPlacementConfig> list = s.placementSettings().appPlacements();
                for (AppPlacementConfig &e : list) {
                    if (e.appId == appId) {
                        e.*member = value;
                        break;
                    }
                }
                s.placementSettings().appPlacements = list;
            }};
    };
    const Binding<PlacementAnchor> anchor = field(&AppPlacementConfig::anchor);
    const Binding<double> offsetX = field(&AppPlacementConfig::offsetX);
    const Binding<double> offsetY = field(&AppPlacementConfig::offsetY);

    auto *header = new QWidget;
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    headerRow->setSpacing(8);
    headerRow->addWidget(new AppIconView(m_context.workspace, appId, 18));
    headerRow->addWidget(new SettingsText(hub, [appName] { return appName; }, systemFont(12, FontWeight::semibold), white(1)));
    headerRow->addStretch(1);
    auto *removeButton = new RemoveButton;
    removeButton->setToolTip(L10n::shared().format(QStringLiteral("perapp.remove"), {FormatArg(appName)}));
    QPointer<AppPlacementList> self(this);
    connect(removeButton, &QAbstractButton::clicked, this, [self, appId] {
        if (self)
            self->remove(appId);
    });
    headerRow->addWidget(removeButton);
    card->addRow(header);
    card->addDivider();

    auto *anchorRow = new QWidget;
    auto *anchorLayout = new QHBoxLayout(anchorRow);
    anchorLayout->setContentsMargins(0, 0, 0, 0);
    anchorLayout->addWidget(captioned(hub, QStringLiteral("inlinesec.placement"),
        [get = anchor.get] { return PlacementAnchors::displayName(get()); }));
    anchorLayout->addStretch(1);
    anchorLayout->addWidget(new AnchorGrid(hub, anchor, offsetX, offsetY));
    card->addRow(anchorRow);
    card->addDivider();

    auto *nudgeRow = new QWidget;
    auto *nudgeLayout = new QHBoxLayout(nudgeRow);
    nudgeLayout->setContentsMargins(0, 0, 0, 0);
    nudgeLayout->addWidget(captioned(hub, QStringLiteral("perapp.nudge"), nullptr));
    nudgeLayout->addStretch(1);
    nudgeLayout->addWidget(new NudgePad(offsetX, offsetY, nudgeStep));
    card->addRow(nudgeRow);
    return card;
}

namespace SettingsSections {

InlineSection *perApp(SettingsContext &c)
{
    InlineSection *section = SettingsSections::section(c, QStringLiteral("perapp"));
    section->addToBody(new AppPlacementList(c));
    return section;
}

} // namespace SettingsSections

} // namespace fingora
