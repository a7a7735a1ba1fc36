#include "section_sheets.h"

#include "model/app/AppState.h"
#include "model/counter/CounterSettings.h"
#include "model/hands/HandsAndCoachSettings.h"
#include "model/input/InputSettings.h"
#include "model/overlay/OverlaySettings.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "runtime/Scheduler.h"
#include "ui/settings/InlineSection.h"
#include "ui/settings/RefreshHub.h"
#include "ui/settings/SettingsContext.h"
#include "ui/settings/SettingsSections.h"
#include "ui/settings/SettingsStyle.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPainter>
#include <QTextStream>
#include <QVBoxLayout>

#include <tuple>

namespace fingora::gallery {

namespace {

// The panel's grey behind one section, as wide as the column.
class SectionSheet : public QWidget {
public:
    explicit SectionSheet(QWidget *content)
    {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(18, 18, 18, 18);
        layout->addWidget(content);
        setFixedWidth(640);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), SettingsStyle::grey(SettingsStyle::panelGrey));
    }
};

void shoot(SettingsContext &c, QWidget *content, const QString &path, const std::function<void(QWidget &)> &before = {})
{
    SectionSheet sheet(content);
    sheet.show();
    for (int i = 0; i < 3; ++i) {
        c.refresh.refreshNow();
        QApplication::processEvents();
        sheet.adjustSize();
    }
    if (before) {
        before(sheet);
        c.refresh.refreshNow();
        QApplication::processEvents();
        sheet.adjustSize();
        QApplication::processEvents();
    }
    if (!sheet.grab().toImage().save(path))
        QTextStream(stderr) << "cannot write " << path << "\n";
    else
        QTextStream(stdout) << path << "\n";
}

} // namespace

void sectionShots(SettingsContext &column, const QString &out, const QString &prefix)
{
    // Outside the column: the previews always run.
    SettingsContext c = column;
    c.tracking = nullptr;
    AppState &s = c.state;
    const auto path = [&](const QString &name) { return out + QStringLiteral("/%1-section-%2.png").arg(prefix, name); };

    // As the user finds them, then with every entry that belongs to a chosen value.
    shoot(c, SettingsSections::visibility(c), path("visibility"));
    const auto keep = std::make_tuple(s.keyboardLookSettings().keyHighlightMode(),
        s.keyboardLookSettings().keyboardLook(), s.keyboardLookSettings().keyboardColorMode(),
        s.keyboardLookSettings().keyLabelColorMode(),
        s.handsAndCoachSettings().handActiveColorMode());
    s.keyboardLookSettings().keyHighlightMode = KeyHighlightMode::custom;
    s.keyboardLookSettings().keyboardLook = KeyboardLook::glass;
    s.keyboardLookSettings().keyboardColorMode = KeyboardColorMode::rgb;
    s.keyboardLookSettings().keyLabelColorMode = KeyLabelColorMode::custom;
    s.handsAndCoachSettings().handActiveColorMode = ActiveFingerColorMode::custom;
    shoot(c, SettingsSections::visibility(c), path("visibility-custom"));
    s.keyboardLookSettings().keyboardColorMode = KeyboardColorMode::colored;
    s.keyboardLookSettings().keyboardLook = KeyboardLook::raised3DTall;
    shoot(c, SettingsSections::visibility(c), path("visibility-raised"));
    s.keyboardLookSettings().keyHighlightMode = std::get<0>(keep);
    s.keyboardLookSettings().keyboardLook = std::get<1>(keep);
    s.keyboardLookSettings().keyboardColorMode = std::get<2>(keep);
    s.keyboardLookSettings().keyLabelColorMode = std::get<3>(keep);
    s.handsAndCoachSettings().handActiveColorMode = std::get<4>(keep);

    shoot(c, SettingsSections::keyboard(c), path("keyboard"));
    s.keyboardLookSettings().keyboardFormOverride = 2;
    s.overlaySettings().showFunctionRow = true;
    s.overlaySettings().showSpaceRow = false;
    s.inputSettings().typingBarMode = TypingBarMode::aboveKeyboard;
    shoot(c, SettingsSections::keyboard(c), path("keyboard-manual"));
    s.keyboardLookSettings().keyboardFormOverride = 0;
    s.overlaySettings().showFunctionRow = false;
    s.overlaySettings().showSpaceRow = true;
    s.inputSettings().typingBarMode = TypingBarMode::off;

    shoot(c, SettingsSections::hands(c), path("hands"));

    shoot(c, SettingsSections::statistics(c), path("statistics"));
    s.overlaySettings().currentMode = DisplayMode::statisticsHeatmap;
    shoot(c, SettingsSections::statistics(c), path("statistics-armed"), [](QWidget &sheet) {
        if (auto *reset = sheet.findChild<QAbstractButton *>(QStringLiteral("statistics.reset")))
            reset->click();
    });
    s.overlaySettings().currentMode = DisplayMode::handsOverlay;

    shoot(c, SettingsSections::speedometer(c), path("speedometer"));
    s.counterSettings().counterThemeMode = 2;
    s.counterSettings().counterTheme = CounterLook::cutePink;
    s.counterSettings().counterSnoozedUntil = c.scheduler.now() + 25 * 60;
    shoot(c, SettingsSections::speedometer(c), path("speedometer-manual"));
    s.counterSettings().counterThemeMode = 0;
    s.counterSettings().counterSnoozedUntil = std::nullopt;

    shoot(c, SettingsSections::footer(c), path("footer"));
}

} // namespace fingora::gallery
