#include "ui/settings/sections/RoomAndVisibilitySection.h"

#include "model/app/AppState.h"
#include "model/overlay/OverlaySettings.h"
#include "model/placement/PlacementSettings.h"
#include "model/settings/SettingsFormats.h"
#include "ui/settings/DarkToggleRow.h"
#include "ui/settings/RefreshHub.h"
#include "ui/settings/SettingsCard.h"
#include "ui/settings/SettingsContext.h"
#include "ui/settings/SettingsStyle.h"
#include "ui/settings/SettingsText.h"
#include "ui/settings/VisualOptionCard.h"
#include "ui/settings/sections/FeatureDemos.h"
#include "ui/settings/sections/SectionRows.h"

#include <QPointer>
#include <QVBoxLayout>

namespace fingora {

using namespace SectionRows;
using SettingsFormats::percentLabel;
using SettingsFormats::pixelLabel;

RoomFeatureCard::RoomFeatureCard(RefreshHub &hub, const QString &titleKey, const QString &descKey,
    Binding<bool> isOn, QWidget *demo, QWidget *options, QWidget *parent)
    : QWidget(parent)
    , m_demo(demo)
    , m_options(options)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *card = new SettingsCard;
    layout->addWidget(card);
    card->addRow(new DarkToggleRow(hub, titleKey, isOn));
    card->addRow(note(hub, descKey));
    card->addRow(demo);
    auto *divider = new CardDivider;
    auto *sub = new SubSetting;
    sub->addRow(options);
    card->addRow(divider);
    card->addRow(sub);
    const auto on = isOn.get;
    showWhile(hub, divider, on);
    showWhile(hub, sub, on);
}

namespace RoomAndVisibility {

namespace {

// The options of a card: rows one under the other.
QWidget *rows(std::initializer_list<QWidget *> items)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    for (QWidget *item : items)
        layout->addWidget(item);
    return box;
}

// A demo shown small inside an option card.
template<class Demo> Demo *scaled(Demo *demo, double factor)
{
    demo->setScale(factor);
    return demo;
}

// Keeps a demo's inputs equal to the settings at every refresh.
template<class Demo, class Apply> void follow(RefreshHub &hub, Demo *demo, Apply apply)
{
    QPointer<Demo> d(demo);
    hub.watch(demo, [d, apply] {
        if (d)
            apply(*d);
    });
}

RoomFeatureCard *adaptiveCard(SettingsContext &c)
{
    AppState &s = c.state;
    RefreshHub &hub = c.refresh;
    auto *demo = new AdaptiveVisibilityDemo(
        s.overlaySettings().adaptiveFadeMode() == 1, s.overlaySettings().adaptiveMinOpacity());
    follow(hub, demo, [&s](AdaptiveVisibilityDemo &d) {
        d.setValues(
            s.overlaySettings().adaptiveFadeMode() == 1, s.overlaySettings().adaptiveMinOpacity());
    });
    auto *when = new VisualOptionRow(hub, text(QStringLiteral("settings.adaptiveWhen")));
    const auto stages = [&hub, &s](bool fadesFirst) {
        auto *d = scaled(
            new AutoHideStagesDemo(fadesFirst, s.overlaySettings().adaptiveMinOpacity()), 0.54);
        follow(hub, d, [&s, fadesFirst](AutoHideStagesDemo &x) {
            x.setTimeline(fadesFirst, s.overlaySettings().adaptiveMinOpacity());
        });
        return d;
    };
    when->addCard(
        VisualOptionCard::make<qint64>(hub, 0, text(QStringLiteral("settings.adaptiveWhen.idle")),
            bind(s.overlaySettings().adaptiveFadeMode), SettingsStyle::accent(), stages(false)));
    when->addCard(
        VisualOptionCard::make<qint64>(hub, 1, text(QStringLiteral("settings.adaptiveWhen.typing")),
            bind(s.overlaySettings().adaptiveFadeMode), SettingsStyle::accent(), stages(true)));
    auto *options = rows({when,
        slider(hub, QStringLiteral("settings.adaptiveDelay"),
            bind(s.overlaySettings().adaptiveFadeDelay), 0.2, 3.0, 0.1,
            &SettingsFormats::secondsLabel),
        slider(hub, QStringLiteral("settings.adaptiveMinOpacity"),
            bind(s.overlaySettings().adaptiveMinOpacity), 0.05, 0.6, 0.01, &percentLabel)});
    return new RoomFeatureCard(hub, QStringLiteral("settings.adaptiveVisibility"),
        QStringLiteral("settings.adaptiveVisibility.desc"),
        bind(s.overlaySettings().adaptiveVisibility), demo, options);
}

RoomFeatureCard *parkCard(SettingsContext &c)
{
    AppState &s = c.state;
    RefreshHub &hub = c.refresh;
    auto *demo = new ParkBesideDemo(int(s.placementSettings().parkSide()), false);
    follow(
        hub, demo, [&s](ParkBesideDemo &d) { d.setSide(int(s.placementSettings().parkSide())); });
    auto *sides = new VisualOptionRow(hub, text(QStringLiteral("settings.parkSide")));
    const std::pair<qint64, const char *> choices[] = {
        {0, "settings.parkSide.auto"}, {1, "settings.parkSide.right"}, {2, "settings.parkSide.left"}};
    for (const auto &[value, key] : choices) {
        sides->addCard(VisualOptionCard::make<qint64>(hub, value, text(QString::fromLatin1(key)),
            bind(s.placementSettings().parkSide), SettingsStyle::accent(),
            scaled(new ParkBesideDemo(int(value), false), 0.42)));
    }
    auto *options = rows({sides, note(hub, QStringLiteral("settings.parkBeside.note"))});
    return new RoomFeatureCard(hub, QStringLiteral("settings.parkBeside"),
        QStringLiteral("settings.parkBeside.desc"), bind(s.placementSettings().parkBesideWindow),
        demo, options);
}

RoomFeatureCard *compactCard(SettingsContext &c)
{
    AppState &s = c.state;
    RefreshHub &hub = c.refresh;
    auto *demo = new CompactDemo(s.placementSettings().compactMinScale());
    follow(
        hub, demo, [&s](CompactDemo &d) { d.setFloor(s.placementSettings().compactMinScale()); });
    auto *options
        = rows({slider(hub, QStringLiteral("settings.compactFloor"),
                    bind(s.placementSettings().compactMinScale), 0.5, 1.0, 0.05, &percentLabel),
            note(hub, QStringLiteral("settings.compactUnderPressure.note"))});
    return new RoomFeatureCard(hub, QStringLiteral("settings.compactUnderPressure"),
        QStringLiteral("settings.compactUnderPressure.desc"),
        bind(s.placementSettings().compactUnderPressure), demo, options);
}

RoomFeatureCard *dodgeCard(SettingsContext &c)
{
    AppState &s = c.state;
    RefreshHub &hub = c.refresh;
    auto *options = rows({slider(hub, QStringLiteral("settings.dodgeMargin"),
                              bind(s.placementSettings().dodgeMargin), 8, 90, 2, &pixelLabel),
        note(hub, QStringLiteral("settings.dodgeCaret.note"))});
    return new RoomFeatureCard(hub, QStringLiteral("settings.dodgeCaret"),
        QStringLiteral("settings.dodgeCaret.desc"), bind(s.placementSettings().dodgeCaret),
        new DodgeDemo, options);
}

RoomFeatureCard *makeRoomCard(SettingsContext &c)
{
    AppState &s = c.state;
    RefreshHub &hub = c.refresh;
    auto *options = rows({new DarkToggleRow(hub, QStringLiteral("settings.makeRoom.restoreOnEnter"),
                              bind(s.placementSettings().makeRoomRestoreOnEnter)),
        new DarkToggleRow(hub, QStringLiteral("settings.makeRoom.restoreOnClick"),
            bind(s.placementSettings().makeRoomRestoreOnClick)),
        note(hub, QStringLiteral("settings.makeRoom.note"))});
    return new RoomFeatureCard(hub, QStringLiteral("settings.makeRoom"),
        QStringLiteral("settings.makeRoom.desc"), bind(s.placementSettings().makeRoomInApp),
        new MakeRoomDemo, options);
}

} // namespace

RoomFeatureCard *pointerApertureCard(SettingsContext &c)
{
    AppState &s = c.state;
    RefreshHub &hub = c.refresh;
    auto *demo = new PointerApertureDemo(
        s.pointerApertureStyle(), s.overlaySettings().pointerControlsOpacity());
    follow(hub, demo, [&s](PointerApertureDemo &d) {
        d.setValues(s.pointerApertureStyle(), s.overlaySettings().pointerControlsOpacity());
    });
    auto *options = rows({
        slider(hub, QStringLiteral("settings.pointerHoleDiameter"),
            bind(s.overlaySettings().pointerHoleDiameter), 40, 240, 4, &pixelLabel),
        slider(hub, QStringLiteral("settings.pointerHoleFeather"),
            bind(s.overlaySettings().pointerHoleFeather), 0, 100, 2, &pixelLabel),
        slider(hub, QStringLiteral("settings.pointerHoleTransparency"),
            bind(s.overlaySettings().pointerHoleTransparency), 0, 1, 0.05,
            &SettingsFormats::roundedPercentLabel),
        slider(hub, QStringLiteral("settings.pointerControlsOpacity"),
            bind(s.overlaySettings().pointerControlsOpacity), 0.1, 1, 0.05,
            &SettingsFormats::roundedPercentLabel),
    });
    return new RoomFeatureCard(hub, QStringLiteral("settings.hideKeyboardOnHover"),
        QStringLiteral("settings.hideKeyboardOnHover.desc"),
        bind(s.overlaySettings().hideKeyboardOnHover), demo, options);
}

QWidget *section(SettingsContext &c)
{
    auto *box = rows({note(c.refresh, QStringLiteral("settings.roomIntro")), pointerApertureCard(c), adaptiveCard(c),
        parkCard(c), compactCard(c), dodgeCard(c), makeRoomCard(c)});
    return box;
}

} // namespace RoomAndVisibility

} // namespace fingora
