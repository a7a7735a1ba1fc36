#include "ui/pickers/PickerDemos.h"

#include "model/app/AppState.h"
#include "model/overlay/OverlaySettings.h"
#include "model/placement/PlacementSettings.h"
#include "ui/pickers/PickerKit.h"
#include "ui/settings/RefreshHub.h"
#include "ui/settings/sections/FeatureDemos.h"

#include <QPointer>

namespace fingora {

namespace {

constexpr double tileScale = 0.46;

// Keeps a demo's inputs equal to the settings after every change.
template<class Demo, class Apply> Demo *following(PickerContext &context, Demo *demo, Apply apply)
{
    QPointer<Demo> d(demo);
    context.hub.watch(demo, [d, apply] {
        if (d)
            apply(*d);
    });
    return demo;
}

// A strategy tile's picture: drawn small, and the tile under it takes the clicks.
template<class Demo> Demo *onTile(Demo *demo)
{
    demo->setScale(tileScale);
    demo->setAttribute(Qt::WA_TransparentForMouseEvents);
    return demo;
}

bool fadesFirst(const AppState &s)
{
    return s.overlaySettings().adaptiveVisibility() && s.overlaySettings().adaptiveFadeMode() == 0;
}

} // namespace

namespace PickerDemos {

QWidget *parkBeside(PickerContext &context)
{
    AppState &s = context.state;
    return following(context,
        onTile(new ParkBesideDemo(int(s.placementSettings().parkSide()), false)),
        [&s](ParkBesideDemo &d) { d.setSide(int(s.placementSettings().parkSide())); });
}

QWidget *compact(PickerContext &context)
{
    AppState &s = context.state;
    return following(context, onTile(new CompactDemo(s.placementSettings().compactMinScale())),
        [&s](CompactDemo &d) { d.setFloor(s.placementSettings().compactMinScale()); });
}

QWidget *dodge(PickerContext &)
{
    return onTile(new DodgeDemo);
}

QWidget *makeRoom(PickerContext &)
{
    return onTile(new MakeRoomDemo);
}

QWidget *stages(PickerContext &context)
{
    AppState &s = context.state;
    auto *demo = new AutoHideStagesDemo(fadesFirst(s), s.overlaySettings().adaptiveMinOpacity());
    demo->setObjectName(QStringLiteral("stagesDemo"));
    return following(context, demo, [&s](AutoHideStagesDemo &d) {
        d.setTimeline(fadesFirst(s), s.overlaySettings().adaptiveMinOpacity());
    });
}

QWidget *pointerAperture(PickerContext &context)
{
    AppState &s = context.state;
    auto *demo = new PointerApertureDemo(
        s.pointerApertureStyle(), s.overlaySettings().pointerControlsOpacity());
    demo->setObjectName(QStringLiteral("pointerDemo"));
    return following(context, demo, [&s](PointerApertureDemo &d) {
        d.setValues(s.pointerApertureStyle(), s.overlaySettings().pointerControlsOpacity());
    });
}

} // namespace PickerDemos

} // namespace fingora
