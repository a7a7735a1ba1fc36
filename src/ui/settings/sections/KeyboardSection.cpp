// The keyboard section: the keyboard's form, its optional rows and sensor key, the opposite
// Shift hint, the typing bar, the typing aids with the coach preview, and the way into the
// practice hub.

#include "model/app/AppState.h"
#include "model/app/CommandNotifications.h"
#include "model/hands/HandsAndCoachSettings.h"
#include "model/hands/HomeRowCoach.h"
#include "model/input/InputSettings.h"
#include "model/keymodel/KeyboardForm.h"
#include "model/keymodel/L10n.h"
#include "model/keymodel/TouchIDHardware.h"
#include "model/overlay/OverlaySettings.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "model/settings/SettingsFormats.h"
#include "ui/previews/KeyPreviews.h"
#include "ui/previews/PreviewWidgets.h"
#include "ui/settings/AnchorRegistry.h"
#include "ui/settings/DarkToggleRow.h"
#include "ui/settings/InlineSection.h"
#include "ui/settings/SettingsCard.h"
#include "ui/settings/SettingsContext.h"
#include "ui/settings/SettingsSections.h"
#include "ui/settings/SettingsStyle.h"
#include "ui/settings/SettingsText.h"
#include "ui/settings/SliderRow.h"
#include "ui/settings/VisualOptionCard.h"
#include "ui/settings/sections/SectionParts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace fingora::SettingsSections {

using namespace SettingsStyle;
using SectionParts::onlyWhile;
using SectionParts::named;
using SectionParts::subSetting;
using SectionParts::withAlpha;
using SectionParts::text;

namespace {

const QColor formOrange = QColor::fromRgbF(1.0f, 0.584f, 0.0f);
const QColor actionGreen = QColor::fromRgbF(0.25f, 0.78f, 0.45f);

// The formOrange box that says a form was chosen by hand.
class ManualFormWarning : public QWidget {
public:
    explicit ManualFormWarning(RefreshHub &hub)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(10, 8, 10, 8);
        row->setSpacing(7);
        const QFont font = systemFont(12, FontWeight::medium);
        auto *label = SectionParts::symbolLabel(hub, QStringLiteral("exclamationmark.triangle.fill"), formOrange,
            text("settings.manualFormWarning"), font, white(0.95));
        // The translation may stress words with Markdown.
        for (auto *t : label->findChildren<SettingsText *>())
            t->setTextFormat(Qt::MarkdownText);
        row->addWidget(label, 1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath box;
        box.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
        p.fillPath(box, withAlpha(formOrange, 0.16));
        p.strokePath(box, QPen(withAlpha(formOrange, 0.55), 1));
    }
};

QString detectedFormText(const AppState &s)
{
    const char *key = "form.iso";
    switch (KeyboardForms::detected(s.layoutSource())) {
    case KeyboardForm::ansi:
        key = "form.ansi";
        break;
    case KeyboardForm::iso:
        key = "form.iso";
        break;
    case KeyboardForm::jis:
        key = "form.jis";
        break;
    }
    return L10n::shared().format(QStringLiteral("settings.detectedAuto"), {localized(QString::fromLatin1(key))});
}

QString detectedTouchIDText()
{
    const QString what = TouchIDHardware::isPresent() ? QStringLiteral("Touch ID") : localized(QStringLiteral("touchid.none"));
    return L10n::shared().format(QStringLiteral("settings.detected"), {what});
}

QWidget *boolRow(SettingsContext &c, const char *title, Published<bool> &setting, QWidget *off, QWidget *on)
{
    return boolVisualToggleRow(c.refresh, text(title), nullptr, bind(setting), off, on);
}

} // namespace

InlineSection *keyboard(SettingsContext &c)
{
    AppState &s = c.state;
    RefreshHub &hub = c.refresh;
    InlineSection *section = SettingsSections::section(c, QStringLiteral("keyboard"));
    auto *body = new SettingsCard;

    // 1-2: the form, and what the automatic card follows.
    auto *forms = new VisualOptionRow(hub, text("settings.keyboardForm"));
    const auto formPreview = [&s](std::optional<KeyboardForm> form) {
        return PreviewWidget::of([&s, form] {
            return KeyboardFormPreview {form, KeyboardForms::detected(s.layoutSource())};
        });
    };
    forms->addCard(VisualOptionCard::make<qint64>(hub, 0, text("common.auto"),
        bind(s.keyboardLookSettings().keyboardFormOverride), accent(), formPreview(std::nullopt)));
    for (KeyboardForm form : KeyboardForms::allCases) {
        const qint64 value = KeyboardForms::rawValue(form) + 1;
        const QString title = KeyboardForms::caseName(form).toUpper();
        forms->addCard(VisualOptionCard::make<qint64>(
            hub, value, [title] { return title; },
            bind(s.keyboardLookSettings().keyboardFormOverride), formOrange, formPreview(form)));
    }
    c.anchors.add(QStringLiteral("anchor:tastatur-form"), forms);
    body->addRow(forms);
    auto *detected = new SubSetting;
    detected->addRow(SectionParts::symbolLabel(hub, QStringLiteral("checkmark.seal"), white(0.5),
        [&s] { return detectedFormText(s); }, systemFont(11), white(0.5)));
    body->addRow(onlyWhile(hub, named(detected, "keyboard.detectedForm"),
        [&s] { return s.keyboardLookSettings().keyboardFormOverride() == 0; }));
    auto *warning = subSetting({new ManualFormWarning(hub)});
    body->addRow(onlyWhile(hub, named(warning, "keyboard.manualForm"),
        [&s] { return s.keyboardLookSettings().keyboardFormOverride() != 0; }));
    body->addDivider();

    // 4-5: the function row and, with it, the sensor key.
    body->addRow(boolRow(c, "settings.functionRow", s.overlaySettings().showFunctionRow,
        PreviewWidget::of([] { return FunctionRowPreview {false}; }),
        PreviewWidget::of([] { return FunctionRowPreview {true}; })));
    auto *touchRow = new VisualOptionRow(hub, text("settings.touchIDButton"));
    const auto touchPreview = [](std::optional<bool> present) {
        return PreviewWidget::of([present] { return TouchIDPreview {present, TouchIDHardware::isPresent()}; });
    };
    touchRow->addCard(VisualOptionCard::make<qint64>(hub, 0, text("common.auto"),
        bind(s.keyboardLookSettings().touchIDOverride), accent(), touchPreview(std::nullopt)));
    touchRow->addCard(VisualOptionCard::make<qint64>(hub, 1, text("touchid.with"),
        bind(s.keyboardLookSettings().touchIDOverride), accent(), touchPreview(true)));
    touchRow->addCard(VisualOptionCard::make<qint64>(hub, 2, text("touchid.without"),
        bind(s.keyboardLookSettings().touchIDOverride), accent(), touchPreview(false)));
    auto *touchDetected = new SettingsText(hub, [] { return detectedTouchIDText(); }, systemFont(11), white(0.5));
    auto *touch = subSetting(
        {touchRow, onlyWhile(hub, named(touchDetected, "keyboard.detectedTouchID"), [&s] {
             return s.keyboardLookSettings().touchIDOverride() == 0;
         })});
    body->addRow(onlyWhile(hub, named(touch, "keyboard.touchID"),
        [&s] { return s.overlaySettings().showFunctionRow(); }));
    body->addDivider();

    // 7-12: the number and space rows, the opposite Shift.
    auto *numberRow
        = boolRow(c, "settings.numberRow", s.overlaySettings().showNumberRow, PreviewWidget::of([] {
              return RowTogglePreview {RowTogglePreview::Row::number, false};
          }),
            PreviewWidget::of([] {
                return RowTogglePreview {RowTogglePreview::Row::number, true};
            }));
    c.anchors.add(QStringLiteral("anchor:tallrad"), numberRow);
    body->addRow(numberRow);
    body->addDivider();
    auto *spaceRow
        = boolRow(c, "settings.spaceRow", s.overlaySettings().showSpaceRow, PreviewWidget::of([] {
              return RowTogglePreview {RowTogglePreview::Row::space, false};
          }),
            PreviewWidget::of([] {
                return RowTogglePreview {RowTogglePreview::Row::space, true};
            }));
    c.anchors.add(QStringLiteral("anchor:mellomromsrad"), spaceRow);
    body->addRow(spaceRow);
    auto *spaceNote = subSetting({SectionParts::note(hub, "settings.spaceRow.off", 11, 0.5)});
    body->addRow(onlyWhile(hub, named(spaceNote, "keyboard.spaceRowNote"),
        [&s] { return !s.overlaySettings().showSpaceRow(); }));
    body->addDivider();
    body->addRow(boolRow(c, "settings.oppositeShift", s.overlaySettings().useOppositeShift,
        PreviewWidget::of([&s] {
            return OppositeShiftPreview {false, DemoKeyLabels::current(s.layoutSource())};
        }),
        PreviewWidget::of([&s] {
            return OppositeShiftPreview {true, DemoKeyLabels::current(s.layoutSource())};
        })));
    body->addDivider();

    // 14-15: the typing bar and its opacity.
    auto *bar = new VisualOptionRow(hub, text("settings.typingBar"));
    struct Bar {
        TypingBarMode mode;
        const char *title;
    };
    for (const Bar &b : {Bar {TypingBarMode::overlayOnKeyboard, "typingbar.onKeys"},
             Bar {TypingBarMode::aboveKeyboard, "typingbar.above"}, Bar {TypingBarMode::off, "common.off"}})
        bar->addCard(VisualOptionCard::make<TypingBarMode>(hub, b.mode, text(b.title),
            bind(s.inputSettings().typingBarMode), accent(),
            PreviewWidget::of([mode = b.mode] { return TypingBarPreview {mode}; })));
    c.anchors.add(QStringLiteral("anchor:skrivefelt"), bar);
    body->addRow(bar);
    auto *opacity = subSetting({new SliderRow(hub, text("settings.typingBarVisibility"),
        bind(s.inputSettings().typingBarOpacity), 0.2, 1.0, 0.1,
        [](double v) { return SettingsFormats::percentLabel(v); })});
    body->addRow(onlyWhile(hub, named(opacity, "keyboard.typingBarOpacity"),
        [&s] { return s.inputSettings().typingBarMode() != TypingBarMode::off; }));
    body->addDivider();

    // 17-18: the hub, then the anticipation aid (no line between them).
    auto *hubButton = new FaceButton(hub, {[] { return QStringLiteral("rectangle.on.rectangle.angled"); },
                                              text("hub.open"), systemFont(13, FontWeight::medium),
                                              [] { return actionGreen; }, nullptr, 8, 0, {0, 2, 0, 2}, true, false,
                                              QStringLiteral("chevron.right")});
    hubButton->setObjectName(QStringLiteral("keyboard.openHub"));
    QObject::connect(hubButton, &QAbstractButton::clicked, hubButton,
        [&c] { c.post(CommandNotifications::practiceHubRequested); });
    body->addRow(hubButton);
    body->addRow(new DarkToggleRow(hub, QStringLiteral("settings.anticipateNextKey"),
        bind(s.handsAndCoachSettings().anticipateNextKey)));
    body->addDivider();

    // 20-21: the coach and its preview.
    body->addRow(new DarkToggleRow(hub, QStringLiteral("settings.homeRowCoach"),
        bind(s.handsAndCoachSettings().homeRowCoachEnabled)));
    auto *coach = new QWidget;
    auto *coachRow = new QHBoxLayout(coach);
    coachRow->setContentsMargins(0, 0, 0, 0);
    coachRow->setSpacing(10);
    coachRow->addWidget(SectionParts::note(hub, "settings.homeRowCoach.help", 11, 0.55), 1, Qt::AlignTop);
    coachRow->addSpacing(4);
    auto *preview = new FaceButton(hub, {[] { return QStringLiteral("play.fill"); }, text("settings.homeRowCoach.preview"),
                                            systemFont(11, FontWeight::medium), [] { return actionGreen; }});
    preview->setObjectName(QStringLiteral("keyboard.coachPreview"));
    // Plays whether or not the coach is on: the user is asking to see the cues.
    QObject::connect(preview, &QAbstractButton::clicked, preview, [] {
        if (HomeRowCoach *shared = HomeRowCoach::shared())
            shared->playSettingsPreview();
    });
    coachRow->addWidget(preview, 0, Qt::AlignTop);
    body->addRow(coach);

    section->addToBody(body);
    return section;
}

} // namespace fingora::SettingsSections
