// The hands section: the drawn hands on or off and how they sit over the keys. The three letter
// options exclude one another; the settings state turns the others off.

#include "model/app/AppState.h"
#include "model/hands/HandsAndCoachSettings.h"
#include "ui/previews/HandPreviews.h"
#include "ui/previews/PreviewWidgets.h"
#include "ui/settings/InlineSection.h"
#include "ui/settings/SettingsCard.h"
#include "ui/settings/SettingsContext.h"
#include "ui/settings/SettingsSections.h"
#include "ui/settings/VisualOptionCard.h"
#include "ui/settings/sections/SectionParts.h"

#include <QPainter>

namespace fingora::SettingsSections {

using SectionParts::named;
using SectionParts::text;

namespace {

PreviewWidget *homeHand(HomeHandPreview::Kind kind, bool flag)
{
    return PreviewWidget::of([kind, flag] { return HomeHandPreview {kind, flag}; });
}

PreviewWidget *fade(bool fading)
{
    return new PreviewWidget([fading](QPainter &p, const QRectF &r) { paintMiniHands(p, r, handFadePreview(fading)); });
}

} // namespace

InlineSection *hands(SettingsContext &c)
{
    AppState &s = c.state;
    RefreshHub &hub = c.refresh;
    InlineSection *section = SettingsSections::section(c, QStringLiteral("hands"));
    auto *body = new SettingsCard;
    using Kind = HomeHandPreview::Kind;

    body->addRow(new HandsVisibilityCard(hub, bind(s.handsAndCoachSettings().showHandsOverlay)));
    body->addDivider();
    body->addRow(boolVisualToggleRow(hub, text("settings.handsExtend"), nullptr,
        bind(s.handsAndCoachSettings().handExtendBelow),
        PreviewWidget::of([] { return HandsExtendPreview {false}; }),
        PreviewWidget::of([] { return HandsExtendPreview {true}; })));
    body->addDivider();
    body->addRow(named(
        boolVisualToggleRow(hub, text("settings.seeThroughLetters"), nullptr,
            bind(s.handsAndCoachSettings().handSeeThroughLetters),
            homeHand(Kind::seeThroughLetters, false), homeHand(Kind::seeThroughLetters, true)),
        "hands.seeThroughLetters"));
    body->addDivider();
    body->addRow(
        named(boolVisualToggleRow(hub, text("settings.pressedKeyOnTop"), nullptr,
                  bind(s.handsAndCoachSettings().showPressedKeyOnTop),
                  homeHand(Kind::pressedKeyOnTop, false), homeHand(Kind::pressedKeyOnTop, true)),
            "hands.pressedKeyOnTop"));
    body->addDivider();
    body->addRow(
        named(boolVisualToggleRow(hub, text("settings.letterOnFingertip"),
                  text("settings.letterOnFingertip.detail"),
                  bind(s.handsAndCoachSettings().showLetterOnFingertip),
                  homeHand(Kind::fingertipLetter, false), homeHand(Kind::fingertipLetter, true)),
            "hands.letterOnFingertip"));
    body->addDivider();
    body->addRow(boolVisualToggleRow(hub, text("settings.floatFade"), nullptr,
        bind(s.handsAndCoachSettings().handFloatFade), fade(false), fade(true)));

    section->addToBody(body);
    return section;
}

} // namespace fingora::SettingsSections
