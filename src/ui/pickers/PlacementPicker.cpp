#include "model/app/AppState.h"
#include "model/keymodel/L10n.h"
#include "model/placement/PlacementSettings.h"
#include "model/settings/SettingsFormats.h"
#include "ui/pickers/PickerDemos.h"
#include "ui/pickers/PickerKit.h"
#include "ui/pickers/PickerViews.h"

#include <QBoxLayout>

namespace fingora {

namespace {

TextFn key(const char *k)
{
    return [k] { return L10n::text(k); };
}

// A switch that flips one setting; with `save` it also asks for the debounced save.
PickerSwitchRow *toggle(PickerContext &c, const char *title, Published<bool> &setting, bool save)
{
    AppState &s = c.state;
    auto *row = new PickerSwitchRow(
        c, key(title), [&setting] { return setting(); },
        [&s, &setting, save] {
            setting = !setting();
            if (save)
                s.saveSettingsDebounced();
        });
    row->setObjectName(QStringLiteral("switch:") + QLatin1String(title));
    return row;
}

} // namespace

namespace PickerViews {

QWidget *placementPicker(PickerContext &c)
{
    AppState &s = c.state;
    QWidget *frame = PickerKit::frame(c, 360);
    QBoxLayout *col = PickerKit::columnOf(frame);
    col->addWidget(PickerKit::header(c, key("pill.placement"), QStringLiteral("scope")));
    col->addWidget(PickerKit::label(c, key("placement.howItFollows")));

    struct Mode {
        PlacementMode mode;
        const char *label;
        QString glyph;
        const char *explanation;
    };
    static const QList<Mode> modes = {
        {PlacementMode::follow, "placement.follow", QStringLiteral("🎯"),
            "placement.explain.follow"},
        {PlacementMode::followClick, "placement.followClick", QStringLiteral("👆"),
            "placement.explain.followClick"},
        {PlacementMode::fixed, "placement.fixed", QStringLiteral("📌"), "placement.explain.fixed"},
    };
    QList<QWidget *> modeTiles;
    for (const Mode &m : modes) {
        auto *tile = new PickerTile(
            c, key(m.label), [&s, mode = m.mode] { return s.placementMode() == mode; }, 26,
            [&s, mode = m.mode] { s.setPlacementMode(mode); },
            PickerKit::glyphPreview(m.glyph, 18));
        tile->setObjectName(QStringLiteral("tile:") + QLatin1String(m.label));
        modeTiles << tile;
    }
    col->addWidget(PickerKit::row(modeTiles));
    col->addWidget(PickerKit::note(
        c,
        [&s] {
            for (const Mode &m : modes) {
                if (m.mode == s.placementMode())
                    return L10n::text(m.explanation);
            }
            return QString();
        },
        11, [](const PickerStyle &st) { return st.secondaryText(); }, 2));

    // Strategies against covering the field, with their options.
    const auto strategy = [&c](const char *label, Published<bool> &setting, QWidget *demo) {
        auto *tile = new PickerTile(
            c, key(label), [&setting] { return setting(); }, 40,
            [&setting] { setting = !setting(); }, demo);
        tile->setObjectName(QStringLiteral("tile:") + QLatin1String(label));
        return tile;
    };
    QWidget *grid = PickerKit::stack(
        {PickerKit::row({strategy("settings.parkBeside.short",
                             s.placementSettings().parkBesideWindow, PickerDemos::parkBeside(c)),
             strategy("settings.compactUnderPressure.short",
                 s.placementSettings().compactUnderPressure, PickerDemos::compact(c))}),
            PickerKit::row({strategy("settings.dodgeCaret.short", s.placementSettings().dodgeCaret,
                                PickerDemos::dodge(c)),
                strategy("settings.makeRoom.short", s.placementSettings().makeRoomInApp,
                    PickerDemos::makeRoom(c))})},
        6);

    QList<QWidget *> sideChips;
    for (const auto &[label, value] : {std::pair {"settings.parkSide.auto", 0},
             {"settings.parkSide.right", 1}, {"settings.parkSide.left", 2}}) {
        auto *chip = new PickerChip(
            c, key(label), [&s, v = value] { return s.placementSettings().parkSide() == v; },
            [&s, v = value] {
                s.placementSettings().parkSide = v;
                s.saveSettingsDebounced();
            });
        chip->setObjectName(QStringLiteral("chip:") + QLatin1String(label));
        sideChips << chip;
    }
    QWidget *parkGroup
        = PickerKit::group(c, key("settings.parkBeside.short"), PickerKit::row(sideChips));
    QWidget *compactGroup = PickerKit::group(c, key("settings.compactUnderPressure.short"),
        PickerKit::slider(c, key("settings.compactFloor"),
            bind(s.placementSettings().compactMinScale), 0.5, 1.0, 0.05,
            &SettingsFormats::percentLabel));
    QWidget *dodgeGroup = PickerKit::group(c, key("settings.dodgeCaret.short"),
        PickerKit::slider(c, key("settings.dodgeMargin"), bind(s.placementSettings().dodgeMargin),
            8, 90, 2, &SettingsFormats::pixelLabel));
    QWidget *roomGroup = PickerKit::group(c, key("settings.makeRoom.short"),
        PickerKit::stack({toggle(c, "settings.makeRoom.restoreOnEnter",
                              s.placementSettings().makeRoomRestoreOnEnter, true),
                             toggle(c, "settings.makeRoom.restoreOnClick",
                                 s.placementSettings().makeRoomRestoreOnClick, true)},
            8));
    parkGroup->setObjectName(QStringLiteral("group:park"));
    compactGroup->setObjectName(QStringLiteral("group:compact"));
    dodgeGroup->setObjectName(QStringLiteral("group:dodge"));
    roomGroup->setObjectName(QStringLiteral("group:makeRoom"));

    QWidget *gap = PickerKit::slider(c, key("settings.fieldGap"),
        bind(s.placementSettings().fieldFollowGap), 10, 200, 5, &SettingsFormats::pixelLabel);
    gap->setObjectName(QStringLiteral("slider:settings.fieldGap"));
    QWidget *following = PickerKit::stack(
        {PickerKit::rule(c), PickerKit::label(c, key("placement.avoidCovering")), grid, parkGroup,
            compactGroup, dodgeGroup, roomGroup, PickerKit::rule(c), gap,
            toggle(c, "settings.useDockArea", s.placementSettings().useDockArea, false)},
        11);
    following->setObjectName(QStringLiteral("following"));
    col->addWidget(following);
    PickerKit::showWhile(c, following, [&s] { return s.placementMode() != PlacementMode::fixed; });
    PickerKit::showWhile(c, parkGroup, [&s] { return s.placementSettings().parkBesideWindow(); });
    PickerKit::showWhile(
        c, compactGroup, [&s] { return s.placementSettings().compactUnderPressure(); });
    PickerKit::showWhile(c, dodgeGroup, [&s] { return s.placementSettings().dodgeCaret(); });
    PickerKit::showWhile(c, roomGroup, [&s] { return s.placementSettings().makeRoomInApp(); });

    col->addWidget(PickerKit::rule(c));
    col->addWidget(
        PickerKit::footer(c, {QStringLiteral("anchor:folgfelt"), QStringLiteral("placement")}));
    return frame;
}

} // namespace PickerViews

} // namespace fingora
