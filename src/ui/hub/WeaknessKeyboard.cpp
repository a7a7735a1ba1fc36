#include "ui/hub/WeaknessKeyboard.h"

#include "model/app/AppState.h"
#include "model/hub/WeaknessMap.h"
#include "model/keymodel/KeyboardForm.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "ui/hub/HubParts.h"
#include "ui/hub/HubStyle.h"
#include "ui/kit/FontRoles.h"

namespace fingora {

using namespace HubParts;

WeaknessKeyboard::WeaknessKeyboard(
    const AppState &state, Color good, Color yellow, Color bad, QWidget *parent)
    : HubBox(Qt::Vertical, 4, parent)
    , m_state(state)
    , m_good(good)
    , m_yellow(yellow)
    , m_bad(bad)
{
    setObjectName(QStringLiteral("weaknessKeyboard"));
    rebuild();
}

Color WeaknessKeyboard::fillColor(
    const PracticeStats &stats, const QString &recordName, Color good, Color yellow, Color bad)
{
    const WeaknessMap::Fill f = WeaknessMap::fill(stats, recordName);
    switch (f.shade) {
    case WeaknessMap::Shade::noData:
        return Color(0.56, 0.56, 0.58, f.opacity); // the standard gray
    case WeaknessMap::Shade::good:
        return good.withAlpha(f.opacity);
    case WeaknessMap::Shade::middling:
        return yellow.withAlpha(f.opacity);
    case WeaknessMap::Shade::weak:
        break;
    }
    return bad.withAlpha(f.opacity);
}

Color WeaknessKeyboard::legendColor(const AppState &state)
{
    const CounterPalette palette = HubStyle::palette(state);
    // White legends vanish on the pale caps of a pale card (the light looks, and the pink one
    // in either theme); there they take the look's dark text.
    return palette.surface.isLightTone() ? palette.textPrimary : Color(1, 1, 1);
}

void WeaknessKeyboard::rebuild()
{
    const AppState &s = m_state;
    const auto script = s.currentInputScript();
    const KeyboardForm form = s.effectiveKeyboardForm();
    QString signature = QString::number(int(form)) + QLatin1Char('|')
        + QString::number(script ? int(*script) : -1) + QLatin1Char('|')
        + QString::number(s.practiceStats->revision()) + QLatin1Char('|')
        + QString::number(int(s.counterFollowLook())) + QLatin1Char('|')
        + QString::number(int(s.keyboardLookSettings().keyboardTheme()));
    for (auto it = s.keyLabels().cbegin(); it != s.keyLabels().cend(); ++it)
        signature += it.key() + it.value();
    if (signature == m_signature)
        return;
    m_signature = signature;
    while (QLayoutItem *item = box()->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const CounterPalette palette = HubStyle::palette(s);
    const Color legendInk = legendColor(s);
    for (const QStringList &row : WeaknessMap::rows(form)) {
        auto *line = new HubBox(Qt::Horizontal, 3);
        for (const QString &position : row) {
            const QString name = WeaknessMap::recordName(position, script, s.keyLabels());
            const Color c = fillColor(*s.practiceStats, name, m_good, m_yellow, m_bad);
            auto *cap = new HubBox(Qt::Horizontal, 0);
            cap->setObjectName(QStringLiteral("cap-") + position);
            cap->setFixedSize(31, 28);
            cap->setShape(HubBox::Shape::rounded, 5);
            cap->setFill(fixed(c));
            auto *legend = new HubLabel(WeaknessMap::label(position, script, s.keyLabels()),
                FontRoles::font(FontRoles::Role::rounded, 11, FontWeight::semibold),
                fixed(legendInk));
            legend->setAlignment(Qt::AlignCenter);
            legend->setMinimumScale(0.6);
            legend->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            cap->add(legend, 1);
            line->add(cap);
        }
        add(line, 0, Qt::AlignHCenter);
    }
    auto *hint = text(QStringLiteral("insights.heatmap.hint"), 9, FontWeight::regular,
        fixed(palette.textTertiary));
    auto *hintBox = new HubBox(Qt::Vertical, 0);
    hintBox->setPadding(0, 2, 0, 0);
    hintBox->add(hint, 0, Qt::AlignHCenter);
    add(hintBox, 0, Qt::AlignHCenter);
}

void WeaknessKeyboard::refresh()
{
    rebuild();
    HubBox::refresh();
}

} // namespace fingora
