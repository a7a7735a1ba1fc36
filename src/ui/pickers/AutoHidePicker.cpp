#include "model/app/AppState.h"
#include "model/keymodel/L10n.h"
#include "model/overlay/OverlaySettings.h"
#include "model/settings/SettingsFormats.h"
#include "ui/pickers/PickerDemos.h"
#include "ui/pickers/PickerKit.h"
#include "ui/pickers/PickerViews.h"

#include <QBoxLayout>

namespace fingora {

namespace PickerViews {

bool fadeAfterHideWarning(const AppState &s)
{
    return s.overlaySettings().adaptiveVisibility() && s.overlaySettings().adaptiveFadeMode() == 0
        && s.overlaySettings().autoHideWhenIdle()
        && s.overlaySettings().adaptiveFadeDelay() >= s.overlaySettings().autoHideIdleDelay();
}

QWidget *autoHidePicker(PickerContext &c)
{
    AppState &s = c.state;
    const auto key = [](const char *k) -> TextFn { return [k] { return L10n::text(k); }; };
    const auto secondary = [](const PickerStyle &st) { return st.secondaryText(); };
    const auto switchRow = [&c, key](const char *title, FlagFn isOn, std::function<void()> action) {
        auto *row = new PickerSwitchRow(c, key(title), std::move(isOn), std::move(action));
        row->setObjectName(QStringLiteral("switch:") + QLatin1String(title));
        return row;
    };
    const auto slider = [&c, key](const char *title, Published<double> &setting, double lower,
                            double upper, double step, std::function<QString(double)> format) {
        QWidget *w = PickerKit::slider(
            c, key(title), bind(setting), lower, upper, step, std::move(format));
        w->setObjectName(QStringLiteral("slider:") + QLatin1String(title));
        return w;
    };

    QWidget *frame = PickerKit::frame(c, 330);
    QBoxLayout *col = PickerKit::columnOf(frame);
    const auto add = [col](QWidget *w) {
        col->addWidget(w);
        return w;
    };
    add(PickerKit::header(c, key("pill.autohide"), QStringLiteral("eye.slash")));
    add(PickerDemos::stages(c));
    add(PickerKit::label(c, key("autohide.stage1")));
    add(switchRow(
        "settings.fadeBeforeHiding", [&s] { return s.overlaySettings().adaptiveVisibility(); },
        [&s] {
            s.overlaySettings().adaptiveVisibility = !s.overlaySettings().adaptiveVisibility();
            s.saveSettingsDebounced();
        }));
    QWidget *fadeDelay = add(slider("settings.adaptiveDelay", s.overlaySettings().adaptiveFadeDelay,
        0.2, 3.0, 0.1, &PickerKit::secondsText));
    QWidget *fadeOpacity = add(slider("settings.adaptiveMinOpacity",
        s.overlaySettings().adaptiveMinOpacity, 0.05, 0.6, 0.01, &SettingsFormats::percentLabel));
    QWidget *warning = add(PickerKit::note(c, key("settings.fadeAfterHideWarning"), 10,
        [](const PickerStyle &) { return QColor::fromRgbF(0.95f, 0.72f, 0.30f); }));
    warning->setObjectName(QStringLiteral("warning"));
    QWidget *whileTyping
        = add(PickerKit::note(c, key("settings.fadeWhileTypingNote"), 10, secondary));
    whileTyping->setObjectName(QStringLiteral("fadeWhileTypingNote"));
    const auto idleFade = [&s] {
        return s.overlaySettings().adaptiveVisibility()
            && s.overlaySettings().adaptiveFadeMode() == 0;
    };
    PickerKit::showWhile(c, fadeDelay, idleFade);
    PickerKit::showWhile(c, fadeOpacity, idleFade);
    PickerKit::showWhile(c, warning, [&s] { return fadeAfterHideWarning(s); });
    PickerKit::showWhile(c, whileTyping, [&s] {
        return s.overlaySettings().adaptiveVisibility()
            && s.overlaySettings().adaptiveFadeMode() != 0;
    });

    add(PickerKit::rule(c));
    add(switchRow(
        "settings.hideKeyboardOnHover", [&s] { return s.overlaySettings().hideKeyboardOnHover(); },
        [&s] {
            s.overlaySettings().hideKeyboardOnHover = !s.overlaySettings().hideKeyboardOnHover();
        }));
    add(PickerKit::note(c, key("settings.hideKeyboardOnHover.desc"), 10, secondary));
    QWidget *pointerDemo = add(PickerDemos::pointerAperture(c));
    QWidget *diameter = add(slider("settings.pointerHoleDiameter",
        s.overlaySettings().pointerHoleDiameter, 40, 240, 4, &SettingsFormats::pixelLabel));
    QWidget *feather = add(slider("settings.pointerHoleFeather",
        s.overlaySettings().pointerHoleFeather, 0, 100, 2, &SettingsFormats::pixelLabel));
    for (QWidget *w : {pointerDemo, diameter, feather})
        PickerKit::showWhile(c, w, [&s] { return s.overlaySettings().hideKeyboardOnHover(); });

    add(PickerKit::rule(c));
    add(PickerKit::label(c, key("autohide.stage2")));
    add(switchRow(
        "settings.hideWhenNotTyping", [&s] { return s.overlaySettings().autoHideWhenIdle(); },
        [&s] { s.overlaySettings().autoHideWhenIdle = !s.overlaySettings().autoHideWhenIdle(); }));
    QWidget *hideAfter = add(slider("settings.hideAfter", s.overlaySettings().autoHideIdleDelay,
        1.0, 10.0, 0.5, &PickerKit::secondsText));
    QWidget *clickOutside = add(switchRow(
        "settings.hideOnClickOutsideShort",
        [&s] { return s.overlaySettings().autoHideOnClickOutside(); },
        [&s] {
            s.overlaySettings().autoHideOnClickOutside
                = !s.overlaySettings().autoHideOnClickOutside();
            s.saveSettingsDebounced();
        }));
    for (QWidget *w : {hideAfter, clickOutside})
        PickerKit::showWhile(c, w, [&s] { return s.overlaySettings().autoHideWhenIdle(); });

    add(PickerKit::rule(c));
    add(PickerKit::footer(c, {QStringLiteral("autohide"), QStringLiteral("autohide")}));
    return frame;
}

} // namespace PickerViews

} // namespace fingora
