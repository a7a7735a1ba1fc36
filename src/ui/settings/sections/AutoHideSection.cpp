// The auto-hide section: the pointer card, when the keyboard hides and how it comes back, the
// modifier popup, the right-hand command key, the toggle chord, and the applications it hides
// in; and the shortcut overlays' section.

#include "model/app/AppState.h"
#include "model/keymodel/ToggleHotkey.h"
#include "model/overlay/OverlaySettings.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "model/settings/SettingsFormats.h"
#include "model/shortcuts/ShortcutSettings.h"
#include "ui/previews/AppearanceRows.h"
#include "ui/previews/KeyPreviews.h"
#include "ui/previews/PreviewWidgets.h"
#include "ui/settings/AnchorRegistry.h"
#include "ui/settings/DarkToggleRow.h"
#include "ui/settings/InlineSection.h"
#include "ui/settings/MenuPicker.h"
#include "ui/settings/RefreshHub.h"
#include "ui/settings/SettingsCard.h"
#include "ui/settings/SettingsContext.h"
#include "ui/settings/SettingsSections.h"
#include "ui/settings/SettingsStyle.h"
#include "ui/settings/SettingsText.h"
#include "ui/settings/VisualOptionCard.h"
#include "ui/settings/sections/ExcludedAppsCard.h"
#include "ui/settings/sections/FeatureDemos.h"
#include "ui/settings/sections/PlacingSections.h"
#include "ui/settings/sections/RoomAndVisibilitySection.h"
#include "ui/settings/sections/SectionRows.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace fingora {

using namespace SectionRows;
using namespace SettingsStyle;

namespace {

const QColor amber = QColor::fromRgbF(0.95f, 0.72f, 0.3f);

SettingsText *grayNote(RefreshHub &hub, const QString &key)
{
    return note(hub, key, 10, grey(0.56));
}

QWidget *column(std::initializer_list<QWidget *> items, int spacing = 10)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    for (QWidget *item : items)
        layout->addWidget(item);
    return box;
}

// A symbol beside the first line of a text, in the text's colour and as tall as its letters.
class LineSymbol : public QWidget {
public:
    LineSymbol(QString name, const QFont &font, const QColor &color)
        : m_name(std::move(name))
        , m_color(color)
    {
        const QFontMetricsF metrics(font);
        m_size = metrics.capHeight() + metrics.descent();
        setFixedSize(int(std::ceil(m_size)) + 1, int(std::ceil(metrics.height())));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        symbol(p, m_name, QRectF((width() - m_size) / 2, (height() - m_size) / 2, m_size, m_size),
            m_color);
    }

private:
    QString m_name;
    QColor m_color;
    double m_size = 0;
};

// A wrapped note led by a symbol at its first line.
QWidget *labelledNote(RefreshHub &hub, const QString &symbolName, const QString &key, double size,
    const QColor &color)
{
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto *mark = new LineSymbol(symbolName, systemFont(size), color);
    mark->setObjectName(key + QStringLiteral(".symbol"));
    layout->addWidget(mark, 0, Qt::AlignTop);
    auto *text = note(hub, key, size, color);
    text->setObjectName(key);
    layout->addWidget(text, 1);
    return row;
}

// The toggle chord: caption and note, and a pop-up of the chords the program can grab.
QWidget *hotkeyRow(SettingsContext &c)
{
    RefreshHub &hub = c.refresh;
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(column({SettingsText::key(hub, QStringLiteral("settings.toggleHotkey"), systemFont(12), white(0.9)),
                                 grayNote(hub, QStringLiteral("settings.toggleHotkey.desc"))},
                          2),
        1);
    std::vector<std::pair<ToggleHotkey, QString>> chords;
    for (const ToggleHotkey hotkey : ToggleHotkeys::allCases)
        chords.emplace_back(hotkey, ToggleHotkeys::label(hotkey));
    layout->addWidget(new MenuPicker<ToggleHotkey>(bind(c.state.shortcutSettings().toggleHotkey),
                          std::move(chords), c.windows),
        0, Qt::AlignVCenter);
    c.anchors.add(QStringLiteral("anchor:hurtigtast"), row);
    return row;
}

} // namespace

namespace SettingsSections {

InlineSection *autoHide(SettingsContext &c)
{
    AppState &s = c.state;
    RefreshHub &hub = c.refresh;
    InlineSection *section = SettingsSections::section(c, QStringLiteral("autohide"));
    section->addToBody(RoomAndVisibility::pointerApertureCard(c));

    auto *card = new SettingsCard;
    card->addRow(new DarkToggleRow(hub, QStringLiteral("settings.hideWhenNotTyping"),
        bind(s.overlaySettings().autoHideWhenIdle), true));
    // Fades first only in the after-a-pause mode.
    const auto fadesFirst = [&s] {
        return s.overlaySettings().adaptiveVisibility()
            && s.overlaySettings().adaptiveFadeMode() == 0;
    };
    auto *stages = new AutoHideStagesDemo(fadesFirst(), s.overlaySettings().adaptiveMinOpacity());
    QPointer<AutoHideStagesDemo> stagesRef(stages);
    hub.watch(stages, [stagesRef, fadesFirst, &s] {
        if (stagesRef)
            stagesRef->setTimeline(fadesFirst(), s.overlaySettings().adaptiveMinOpacity());
    });
    card->addRow(stages);

    auto *hiding = new SubSetting;
    hiding->addRow(new DarkToggleRow(hub, QStringLiteral("settings.fadeBeforeHiding"),
        bind(s.overlaySettings().adaptiveVisibility)));
    auto *warning = note(hub, QStringLiteral("settings.fadeAfterHideWarning"), 10, amber);
    auto *tuning = column({slider(hub, QStringLiteral("settings.adaptiveDelay"),
                               bind(s.overlaySettings().adaptiveFadeDelay), 0.2, 3.0, 0.1,
                               &SettingsFormats::secondsLabel),
        slider(hub, QStringLiteral("settings.adaptiveMinOpacity"),
            bind(s.overlaySettings().adaptiveMinOpacity), 0.05, 0.6, 0.01,
            &SettingsFormats::percentLabel),
        warning});
    auto *fadeNote = grayNote(hub, QStringLiteral("settings.fadeWhileTypingNote"));
    hiding->addRow(tuning);
    hiding->addRow(fadeNote);
    showWhile(hub, tuning, [&s] {
        return s.overlaySettings().adaptiveVisibility()
            && s.overlaySettings().adaptiveFadeMode() == 0;
    });
    showWhile(hub, fadeNote, [&s] {
        return s.overlaySettings().adaptiveVisibility()
            && s.overlaySettings().adaptiveFadeMode() != 0;
    });
    // Equal delays count: the keyboard would hide before it could fade.
    showWhile(hub, warning, [&s] {
        return s.overlaySettings().autoHideIdleDelay() <= s.overlaySettings().adaptiveFadeDelay();
    });
    hiding->addRow(new CardDivider);
    hiding->addRow(slider(hub, QStringLiteral("settings.hideAfter"),
        bind(s.overlaySettings().autoHideIdleDelay), 1.0, 10.0, 0.5,
        &SettingsFormats::secondsLabel));
    hiding->addRow(new DarkToggleRow(hub, QStringLiteral("settings.hideOnClickOutsideShort"),
        bind(s.overlaySettings().autoHideOnClickOutside), true));
    hiding->addRow(new DarkToggleRow(hub, QStringLiteral("settings.showOnFieldClickShort"),
        bind(s.overlaySettings().showOnFieldClick)));
    hiding->addRow(grayNote(hub, QStringLiteral("settings.showOnFieldClick.desc")));
    card->addRow(hiding);
    showWhile(hub, hiding, [&s] { return s.overlaySettings().autoHideWhenIdle(); });

    card->addDivider();
    card->addRow(new DarkToggleRow(hub, QStringLiteral("settings.popupOnModifier"),
        bind(s.shortcutSettings().popupOnModifierHold)));
    card->addRow(grayNote(hub, QStringLiteral("settings.popupOnModifier.desc")));
    card->addRow(new DarkToggleRow(hub, QStringLiteral("settings.dictationCommand"),
        bind(s.shortcutSettings().reserveRightCommandForDictation)));
    card->addRow(grayNote(hub, QStringLiteral("settings.dictationCommand.desc")));
    card->addDivider();
    card->addRow(hotkeyRow(c));
    section->addToBody(card);

    auto *excluded = new ExcludedAppsCard(c);
    c.anchors.add(QStringLiteral("anchor:hideapps"), excluded);
    section->addToBody(excluded);
    return section;
}

InlineSection *shortcuts(SettingsContext &c)
{
    AppState &s = c.state;
    RefreshHub &hub = c.refresh;
    InlineSection *section = SettingsSections::section(c, QStringLiteral("shortcuts"));
    auto *card = new SettingsCard;
    const Color previewAccent(0.3, 0.7, 0.95);

    // Choosing shortcuts-only also turns its popup on; going back leaves the popup as it was.
    const Binding<bool> shortcutsOnly {[&s] { return s.shortcutSettings().shortcutsOnlyMode(); },
        [&s](const bool &on) {
            if (on == s.shortcutSettings().shortcutsOnlyMode())
                return;
            if (on)
                s.shortcutSettings().shortcutsOnlyPopup = true;
            s.shortcutSettings().shortcutsOnlyMode = on;
        }};
    auto *mode = new VisualOptionRow(hub, text(QStringLiteral("shortcuts.mode")));
    mode->addCard(VisualOptionCard::make<bool>(hub, false, text(QStringLiteral("shortcuts.mode.full")), shortcutsOnly,
        accent(), PreviewWidget::of([previewAccent] { return ShortcutsModePreview {false, previewAccent}; }, QSize(76, 38))));
    mode->addCard(VisualOptionCard::make<bool>(hub, true, text(QStringLiteral("shortcuts.mode.only")), shortcutsOnly,
        accent(), PreviewWidget::of([previewAccent] { return ShortcutsModePreview {true, previewAccent}; }, QSize(76, 38))));
    c.anchors.add(QStringLiteral("anchor:kunsnarveier"), mode);
    card->addRow(mode);
    auto *modeNote = new SubSetting;
    modeNote->addRow(labelledNote(
        hub, QStringLiteral("command"), QStringLiteral("shortcuts.mode.desc"), 11, white(0.6)));
    card->addRow(modeNote);
    showWhile(hub, modeNote, [&s] { return s.shortcutSettings().shortcutsOnlyMode(); });
    card->addDivider();

    const auto description = [&hub](const char *key) { return note(hub, QString::fromLatin1(key), 10, white(0.5)); };
    card->addRow(new DarkToggleRow(hub, QStringLiteral("settings.hiddenShortcutHint"),
        bind(s.shortcutSettings().showHiddenShortcutHint)));
    card->addRow(description("settings.hiddenShortcutHint.desc"));
    card->addDivider();

    const auto hints = [&s](bool withHint) {
        return PreviewWidget::of([&s, withHint] {
            return HotkeyHintPreview {withHint, s.keyboardLookSettings().hotkeyHintStyle(),
                s.keyboardLookSettings().hotkeyHintColor(), {"S", "N", "Z"}};
        });
    };
    card->addRow(boolVisualToggleRow(hub, text(QStringLiteral("settings.hotkeyHintsOnKeys")),
        nullptr, bind(s.overlaySettings().showHotkeyHints), hints(false), hints(true)));
    auto *style = new SubSetting;
    style->addRow(new HotkeyHintStyleRow(c));
    card->addRow(style);
    showWhile(hub, style, [&s] { return s.overlaySettings().showHotkeyHints(); });
    card->addDivider();

    card->addRow(new DarkToggleRow(
        hub, QStringLiteral("pocket.toggle"), bind(s.shortcutSettings().shortcutPocketEnabled)));
    card->addRow(description("pocket.toggle.systemDesc"));
    card->addDivider();

    card->addRow(boolVisualToggleRow(hub, text(QStringLiteral("shortcuts.dimHands")), nullptr,
        bind(s.shortcutSettings().dimHandsOnShortcuts),
        PreviewWidget::of(
            [previewAccent] {
                return DimHandsPreview {false, previewAccent};
            },
            QSize(76, 38)),
        PreviewWidget::of(
            [previewAccent] {
                return DimHandsPreview {true, previewAccent};
            },
            QSize(76, 38))));
    card->addRow(description("shortcuts.dimHands.desc"));
    section->addToBody(card);
    return section;
}

} // namespace SettingsSections

} // namespace fingora
