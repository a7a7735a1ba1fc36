// The speed counter's section (on or off, following the field, its look, the snooze) and the
// settings footer (rebuild the overlay, the version line).

#include "model/app/AppState.h"
#include "model/app/CommandNotifications.h"
#include "model/counter/CounterPalette.h"
#include "model/counter/CounterSettings.h"
#include "model/keymodel/L10n.h"
#include "runtime/Scheduler.h"
#include "ui/app/VersionStatusView.h"
#include "ui/counter/CounterScene.h"
#include "ui/counter/CounterViews.h"
#include "ui/previews/PreviewWidgets.h"
#include "ui/settings/AnchorRegistry.h"
#include "ui/settings/DarkToggleRow.h"
#include "ui/settings/InlineSection.h"
#include "ui/settings/RefreshHub.h"
#include "ui/settings/SettingsCard.h"
#include "ui/settings/SettingsContext.h"
#include "ui/settings/SettingsSections.h"
#include "ui/settings/SettingsStyle.h"
#include "ui/settings/SettingsText.h"
#include "ui/settings/VisualOptionCard.h"
#include "ui/settings/sections/SectionParts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace fingora::SettingsSections {

using namespace SettingsStyle;
using SectionParts::text;

namespace {

const QColor snoozeBlue = QColor::fromRgbF(0.0f, 0.48f, 1.0f, 0.85f);

// A look in its own colours, filling the card's slot.
PreviewWidget *counterLookSwatch(std::function<CounterLook()> look)
{
    return new PreviewWidget([look = std::move(look)](QPainter &p, const QRectF &r) {
        SceneRef scene = CounterViews::lookSwatch(look(), r.size());
        Scene::layout(*scene);
        p.save();
        p.translate(r.topLeft());
        scene->paint(p);
        p.restore();
    });
}

QWidget *snoozeBanner(SettingsContext &c)
{
    AppState &s = c.state;
    RefreshHub &hub = c.refresh;
    auto *banner = new QWidget;
    auto *stack = new QVBoxLayout(banner);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(10);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    auto *eye = new PreviewWidget(
        [](QPainter &p, const QRectF &r) { symbol(p, QStringLiteral("eye.slash"), r, white(0.6)); }, QSize(13, 13));
    eye->setFixedSize(13, 13);
    row->addWidget(eye);
    row->addWidget(new SettingsText(hub, [&s] {
        return L10n::shared().format(QStringLiteral("overlay.snoozeActive"), {s.counterSnoozeRemainingText()});
    }, systemFont(12), white(0.8), true), 1);
    row->addSpacing(8);
    auto *cancel = new FaceButton(hub, {nullptr, text("menu.snooze.cancel"), systemFont(11, FontWeight::semibold),
                                           [] { return QColor(Qt::white); }, [] { return snoozeBlue; }, 0, -1,
                                           {10, 4, 10, 4}});
    cancel->setObjectName(QStringLiteral("speedometer.cancelSnooze"));
    QObject::connect(cancel, &QAbstractButton::clicked, cancel,
        [&c] { c.post(CommandNotifications::cancelCounterSnoozeRequested); });
    row->addWidget(cancel);
    stack->addLayout(row);
    stack->addWidget(new CardDivider);
    banner->setObjectName(QStringLiteral("speedometer.snooze"));
    return SectionParts::onlyWhile(hub, banner, [&s] { return s.counterIsSnoozed(); });
}

} // namespace

InlineSection *speedometer(SettingsContext &c)
{
    AppState &s = c.state;
    RefreshHub &hub = c.refresh;
    InlineSection *section = SettingsSections::section(c, QStringLiteral("speedometer"));
    auto *body = new SettingsCard;

    // 1: the counter in the look in force, centred.
    auto *miniature = new QWidget;
    auto *centre = new QHBoxLayout(miniature);
    centre->setContentsMargins(0, 0, 0, 0);
    auto *counter = new SceneView(
        [&s] { return CounterViews::settingsPreview(CounterPalette::make(s.resolvedCounterLook())); });
    counter->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    hub.watch(counter, [counter] { counter->refresh(); });
    centre->addStretch(1);
    centre->addWidget(counter);
    centre->addStretch(1);
    c.anchors.add(QStringLiteral("anchor:teller"), miniature);
    body->addRow(miniature);

    // 2-6: the snooze, the two switches and what they do.
    body->addRow(snoozeBanner(c));
    body->addRow(new DarkToggleRow(
        hub, QStringLiteral("counter.enable"), bind(s.counterSettings().counterWindowEnabled)));
    body->addRow(new DarkToggleRow(
        hub, QStringLiteral("counter.follow"), bind(s.counterSettings().counterFollowField)));
    body->addRow(SectionParts::note(hub, "counter.enable.desc", 10, 0.45));
    body->addDivider();

    // 7-8: the look: the counter's own, the keyboard's, or one picked by hand.
    auto *modes = new VisualOptionRow(hub, text("settings.counterTheme"));
    modes->addCard(VisualOptionCard::make<qint64>(hub, 0, text("common.off"),
        bind(s.counterSettings().counterThemeMode), accent(),
        counterLookSwatch([] { return CounterLook::dark; })));
    modes->addCard(VisualOptionCard::make<qint64>(hub, 1, text("keytext.followTheme"),
        bind(s.counterSettings().counterThemeMode), accent(),
        counterLookSwatch([&s] { return s.counterFollowLook(); })));
    modes->addCard(VisualOptionCard::make<qint64>(hub, 2, text("common.manual"),
        bind(s.counterSettings().counterThemeMode), accent(),
        counterLookSwatch([&s] { return s.counterSettings().counterTheme(); })));
    c.anchors.add(QStringLiteral("anchor:speedometertema"), modes);
    body->addRow(modes);

    auto *picked = new SubSetting;
    picked->setObjectName(QStringLiteral("speedometer.pickedLooks"));
    struct Look {
        CounterLook look;
        const char *title;
    };
    const QList<QList<Look>> rows {
        {{CounterLook::dark, "theme.dark"}, {CounterLook::light, "theme.light"}, {CounterLook::colored, "kbcolor.colored"}},
        {{CounterLook::rgb, "kbcolor.rgb"}, {CounterLook::cutePink, "kbcolor.cutePink"}}};
    for (const QList<Look> &looks : rows) {
        auto *line = new QWidget;
        auto *cards = new QHBoxLayout(line);
        cards->setContentsMargins(0, 0, 0, 0);
        cards->setSpacing(8);
        for (const Look &l : looks)
            cards->addWidget(VisualOptionCard::make<CounterLook>(hub, l.look, text(l.title),
                                 bind(s.counterSettings().counterTheme), accent(),
                                 counterLookSwatch([look = l.look] { return look; })),
                1, Qt::AlignVCenter);
        // The second row keeps the first row's card width.
        if (looks.size() < 3)
            cards->addStretch(3 - int(looks.size()));
        picked->addRow(line);
    }
    body->addRow(SectionParts::onlyWhile(
        hub, picked, [&s] { return s.counterSettings().counterThemeMode() == 2; }));

    section->addToBody(body);
    return section;
}

QWidget *footer(SettingsContext &c)
{
    auto *row = new QWidget;
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto *reload = new FaceButton(c.refresh, {[] { return QStringLiteral("arrow.clockwise"); }, text("settings.reload"),
                                                 systemFont(10), [] { return QColor(Qt::gray); }, nullptr, 4});
    reload->setObjectName(QStringLiteral("footer.reload"));
    // Posted a turn later: the rebuild closes this very panel.
    QObject::connect(reload, &QAbstractButton::clicked, reload,
        [&c] { c.scheduler.post([&c] { c.post(CommandNotifications::reloadOverlay); }); });
    line->addWidget(reload);
    line->addStretch(1);
    if (c.updateStatus)
        line->addWidget(new VersionStatusView(*c.updateStatus, true));
    return row;
}

} // namespace fingora::SettingsSections
