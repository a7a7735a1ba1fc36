// The placement section: how the overlay finds its place (the mode chooser), the gap and panel
// area while it follows the field or the note on fixed placement, then the room and visibility
// features.

#include "model/app/AppState.h"
#include "model/placement/PlacementSettings.h"
#include "model/settings/SettingsFormats.h"
#include "ui/settings/AnchorRegistry.h"
#include "ui/settings/DarkToggleRow.h"
#include "ui/settings/InlineSection.h"
#include "ui/settings/RefreshHub.h"
#include "ui/settings/SettingsCard.h"
#include "ui/settings/SettingsContext.h"
#include "ui/settings/SettingsSections.h"
#include "ui/settings/SettingsStyle.h"
#include "ui/settings/SettingsText.h"
#include "ui/settings/VisualOptionCard.h"
#include "ui/settings/sections/PlacingSections.h"
#include "ui/settings/sections/RoomAndVisibilitySection.h"
#include "ui/settings/sections/SectionRows.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace fingora {

using namespace SectionRows;

namespace {

const QColor settingsBlue = QColor::fromRgbF(0.34f, 0.66f, 1.0f);
const QColor settingsGreen = QColor::fromRgbF(0.25f, 0.78f, 0.45f);

// A symbol beside a translated text, in one colour.
class SymbolNote : public QWidget {
public:
    SymbolNote(RefreshHub &hub, const QString &symbol, const QString &key, const QColor &color)
        : m_symbol(symbol)
        , m_color(color)
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(16, 0, 0, 0);
        row->setSpacing(0);
        row->addWidget(note(hub, key, 11, color), 1);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        SettingsStyle::symbol(p, m_symbol, QRectF(0, 1, 12, 12), m_color);
    }

private:
    QString m_symbol;
    QColor m_color;
};

} // namespace

PlacementModePreview::PlacementModePreview(PlacementMode mode, QWidget *parent)
    : QWidget(parent)
    , m_mode(mode)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QString PlacementModePreview::symbolName(PlacementMode mode)
{
    switch (mode) {
    case PlacementMode::follow:
        return QStringLiteral("text.cursor");
    case PlacementMode::followClick:
        return QStringLiteral("cursorarrow.click");
    case PlacementMode::fixed:
        break;
    }
    return QStringLiteral("pin.fill");
}

void PlacementModePreview::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double side = 17;
    SettingsStyle::symbol(p, symbolName(m_mode),
        QRectF(width() / 2.0 - side / 2, height() / 2.0 - side / 2, side, side), settingsBlue);
}

PlacementModeRow::PlacementModeRow(RefreshHub &hub, AppState &state, QWidget *parent)
    : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *row = new VisualOptionRow(hub, text(QStringLiteral("settings.keyboardPlacement")));
    const Binding<PlacementMode> mode {[&state] { return state.placementMode(); },
        [&state](const PlacementMode &m) { state.setPlacementMode(m); }};
    const std::pair<PlacementMode, const char *> cards[] = {{PlacementMode::follow, "placement.follow"},
        {PlacementMode::followClick, "placement.followClick"}, {PlacementMode::fixed, "placement.fixed"}};
    for (const auto &[value, key] : cards) {
        row->addCard(VisualOptionCard::make<PlacementMode>(hub, value, text(QString::fromLatin1(key)), mode,
            SettingsStyle::accent(), new PlacementModePreview(value)));
    }
    layout->addWidget(row);
}

namespace SettingsSections {

InlineSection *placement(SettingsContext &c)
{
    AppState &s = c.state;
    RefreshHub &hub = c.refresh;
    InlineSection *section = SettingsSections::section(c, QStringLiteral("placement"));
    auto *card = new SettingsCard;
    auto *chooser = new PlacementModeRow(hub, s);
    c.anchors.add(QStringLiteral("anchor:folgfelt"), chooser);
    card->addRow(chooser);

    auto *following = new SubSetting;
    following->addRow(slider(hub, QStringLiteral("settings.fieldGap"),
        bind(s.placementSettings().fieldFollowGap), 10, 200, 5, &SettingsFormats::pixelLabel));
    following->addRow(new CardDivider);
    following->addRow(new DarkToggleRow(
        hub, QStringLiteral("settings.useDockArea"), bind(s.placementSettings().useDockArea)));
    following->addRow(note(hub, QStringLiteral("settings.useDockArea.desc")));
    auto *fixed = new SubSetting;
    fixed->addRow(note(hub, QStringLiteral("settings.fixedPlacement.desc")));
    fixed->addRow(new SymbolNote(hub, QStringLiteral("checkmark.seal.fill"), QStringLiteral("settings.recommendFollow"),
        settingsGreen));
    card->addRow(following);
    card->addRow(fixed);
    // Exactly one of the two, from the mode at each redraw.
    showWhile(hub, following, [&s] { return s.placementMode() != PlacementMode::fixed; });
    showWhile(hub, fixed, [&s] { return s.placementMode() == PlacementMode::fixed; });

    section->addToBody(card);
    section->addToBody(RoomAndVisibility::section(c));
    return section;
}

} // namespace SettingsSections

} // namespace fingora
