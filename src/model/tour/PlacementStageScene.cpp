#include "model/tour/PlacementStageScene.h"

#include <algorithm>

namespace fingora {

int PlacementStageScene::followKeyboardField(const PlacementStageInput &in)
{
    if (!in.autoDemo || !in.followActiveTextField)
        return in.boardField;
    // With the click setting the keyboard moves with the pointer, else with the first keystroke.
    const qint64 t = std::max<qint64>(in.elapsedMs, 0) % 6500;
    return t >= (in.followClickFallback ? 3000 : 3600) ? 1 : 0;
}

PlacementStageScene PlacementStageScene::make(const PlacementStageInput &in)
{
    using Page = OnboardingJourney::Page;
    PlacementStageScene s;
    s.frame = OnboardingDemoFrame::at(in.elapsedMs, in.page);
    s.showing = in.autoDemo ? s.frame.showingKeyboard : in.writing;
    s.roomMade = in.makeRoomInApp && s.showing;
    if (in.autoDemo) {
        s.secondsLeft = s.frame.remaining;
    } else {
        const qint64 left = 4000 - std::max<qint64>(in.sinceTypedMs, 0);
        const qint64 up = left >= 0 ? (left + 999) / 1000 : -((-left) / 1000);
        s.secondsLeft = int(std::clamp<qint64>(up, 0, 4));
    }
    s.hidden = s.secondsLeft == 0 && in.autoHideWhenIdle;
    s.keyboardField = followKeyboardField(in);
    s.activeField = in.autoDemo ? s.frame.field : in.activeField;

    switch (in.page) {
    case Page::room:
        if (s.showing)
            s.label = s.roomMade ? QStringLiteral("Teksten over. Tastaturet under.")
                                 : QStringLiteral("Tastaturet ligger over vinduet.");
        else
            s.label = (s.frame.restored || !in.textEmpty)
                ? QStringLiteral("Ferdig å skrive. Vinduet får full høyde igjen.")
                : QStringLiteral("Før du skriver: vinduet har full høyde.");
        break;
    case Page::follow:
        s.label = in.followActiveTextField
            ? QStringLiteral("Tastaturet er ved felt %1.")
                  .arg(s.keyboardField == 1 ? QStringLiteral("B") : QStringLiteral("A"))
            : QStringLiteral("Tastaturet blir stående, selv når du bytter felt.");
        break;
    case Page::pause:
        if (!in.autoHideWhenIdle)
            s.label = QStringLiteral("Skjuling er av. Tastaturet blir stående.");
        else
            s.label = s.hidden ? QStringLiteral("0 sekunder. Skjult til du skriver igjen.")
                               : QStringLiteral("Pause i skrivingen. Klokken teller ned fra 4.");
        break;
    default:
        break;
    }
    return s;
}

} // namespace fingora
