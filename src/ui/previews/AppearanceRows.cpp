#include "ui/previews/AppearanceRows.h"

#include "model/app/AppState.h"
#include "model/hands/HandsAndCoachSettings.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "model/settings/SettingsFormats.h"
#include "ui/previews/HandPreviews.h"
#include "ui/previews/KeyPreviews.h"
#include "ui/previews/PreviewWidgets.h"
#include "ui/renderer/ModeFonts.h"
#include "ui/settings/ColorRow.h"
#include "ui/settings/RefreshHub.h"
#include "ui/settings/SettingsContext.h"
#include "ui/settings/SettingsStyle.h"
#include "ui/settings/SettingsText.h"
#include "ui/settings/SliderRow.h"
#include "ui/settings/VisualOptionCard.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace fingora {

using namespace SettingsStyle;

namespace {

class EngineChip : public QWidget {
public:
    EngineChip(AppState &state, GlassEngine engine, QWidget *parent)
        : QWidget(parent)
        , m_state(state)
        , m_engine(engine)
    {
        setCursor(Qt::PointingHandCursor);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setAccessibleName(GlassTuningSettings::chipTitle(engine));
    }
    bool selected() const { return m_state.keyboardLookSettings().glassEngine() == m_engine; }
    QSize sizeHint() const override
    {
        // Wide enough for the semibold title, so selecting does not move the others.
        const QFontMetricsF fm(systemFont(12, FontWeight::semibold));
        return QSize(int(std::ceil(fm.horizontalAdvance(GlassTuningSettings::chipTitle(m_engine)))) + 24, 26);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool on = selected();
        const QRectF r(rect());
        p.fillPath(ModeFonts::roundedRect(r, 7), on ? accent() : white(0.08));
        if (!on)
            p.strokePath(ModeFonts::roundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 6.5), QPen(white(0.1), 1));
        p.setFont(systemFont(12, on ? FontWeight::semibold : FontWeight::regular));
        p.setPen(on ? QColor(Qt::white) : white(0.8));
        p.drawText(r, Qt::AlignCenter, GlassTuningSettings::chipTitle(m_engine));
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())
            && !selected())
            m_state.keyboardLookSettings().glassEngine = m_engine;
    }

private:
    AppState &m_state;
    GlassEngine m_engine;
};

} // namespace

QString GlassTuningSettings::chipTitle(GlassEngine engine)
{
    switch (engine) {
    case GlassEngine::native:
        return QStringLiteral("Liquid Glass");
    case GlassEngine::clearPane:
        return QStringLiteral("Klart glass");
    case GlassEngine::vibrancy:
        return QStringLiteral("Vibrancy");
    }
    return {};
}

QString GlassTuningSettings::explanation(GlassEngine engine)
{
    switch (engine) {
    case GlassEngine::native:
        // On Linux no desktop material stands behind the window: the engine is a thin frosted
        // wash of our own over whatever is behind.
        return QStringLiteral("Et tynt, matt slør under glasset, tegnet av Fingora. Bakgrunnen ses gjennom, uten uskarphet.");
    case GlassEngine::clearPane:
        return QStringLiteral("Helt klart glass uten uskarphet. Du ser rett gjennom.");
    case GlassEngine::vibrancy:
        return QStringLiteral("Tett frost, tegnet av Fingora. Bakgrunnen dempes bak tastaturet.");
    }
    return {};
}

GlassTuningSettings::GlassTuningSettings(SettingsContext &context, QWidget *parent)
    : QWidget(parent)
{
    AppState &state = context.state;
    RefreshHub &hub = context.refresh;
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(10);

    auto *engineRow = new QHBoxLayout;
    engineRow->setSpacing(10);
    engineRow->setContentsMargins(0, 0, 0, 4);
    auto *title = SettingsText::key(hub, QStringLiteral("Glass-motor"), systemFont(12), white(0.9), false, this);
    title->setFixedWidth(96);
    engineRow->addWidget(title, 0, Qt::AlignTop);
    auto *column = new QVBoxLayout;
    column->setSpacing(6);
    auto *chips = new QHBoxLayout;
    chips->setSpacing(6);
    QList<EngineChip *> chipList;
    for (GlassEngine engine : {GlassEngine::native, GlassEngine::clearPane, GlassEngine::vibrancy}) {
        auto *chip = new EngineChip(state, engine, this);
        chips->addWidget(chip);
        chipList << chip;
    }
    chips->addStretch(1);
    column->addLayout(chips);
    column->addWidget(new SettingsText(
        hub, [&state] { return explanation(state.keyboardLookSettings().glassEngine()); },
        systemFont(11), white(0.55), true, this));
    engineRow->addLayout(column, 1);
    stack->addLayout(engineRow);
    hub.watch(this, [chipList] {
        for (EngineChip *chip : chipList)
            chip->update();
    });

    const auto quarter = [](double v) { return SettingsFormats::quarterRangeLabel(v); };
    const auto percent = [](double v) { return SettingsFormats::percentLabel(v); };
    const auto label = [](const char *text) {
        return [t = QString::fromUtf8(text)] { return localized(t); };
    };
    stack->addWidget(new SliderRow(hub, label("Ramme"),
        bind(state.keyboardLookSettings().glassSlabTint), 0, 0.4, 0.01, quarter, this));
    stack->addWidget(new SliderRow(hub, label("Taste-frost"),
        bind(state.keyboardLookSettings().glassKeyFrost), 0, 0.4, 0.01, quarter, this));
    stack->addWidget(new SliderRow(hub, label("Fargemengde"),
        bind(state.keyboardLookSettings().glassColorTint), 0, 1, 0.05, percent, this));
    stack->addWidget(new SliderRow(hub, label("Kant"), bind(state.keyboardLookSettings().glassRim),
        0, 1, 0.05, percent, this));
    stack->addWidget(new SliderRow(hub, label("Lesbarhet"),
        bind(state.keyboardLookSettings().glassLegibility), 0, 1, 0.05, percent, this));
}

VisualOptionRow *perFingerColorRow(SettingsContext &context, QWidget *parent)
{
    enum class Choice { off, fill, nails };
    AppState &state = context.state;
    RefreshHub &hub = context.refresh;
    const Binding<Choice> choice {[&state] {
                                      if (!state.handsAndCoachSettings().handPerFingerColors())
                                          return Choice::off;
                                      return state.handsAndCoachSettings().handPerFingerStyle()
                                              == PerFingerStyle::circle
                                          ? Choice::nails
                                          : Choice::fill;
                                  },
        [&state](const Choice &c) {
            if (c == Choice::off) {
                state.handsAndCoachSettings().handPerFingerColors = false;
                return;
            }
            state.handsAndCoachSettings().handPerFingerColors = true;
            state.handsAndCoachSettings().handPerFingerStyle
                = c == Choice::nails ? PerFingerStyle::circle : PerFingerStyle::fill;
        }};
    auto *row = new VisualOptionRow(
        hub, [] { return localized(QStringLiteral("settings.perFingerColors")); }, nullptr, parent);
    const auto card = [&](Choice value, const char *key, MiniHandView view) {
        row->addCard(VisualOptionCard::make<Choice>(
            hub, value, [k = QString::fromLatin1(key)] { return localized(k); }, choice, accent(),
            new PreviewWidget([view](QPainter &p, const QRectF &r) { paintMiniHands(p, r, view); })));
    };
    card(Choice::off, "common.off", perFingerColorPreview(false));
    card(Choice::fill, "perFinger.fill", perFingerStylePreview(PerFingerStyle::fill));
    card(Choice::nails, "perFinger.nails", perFingerStylePreview(PerFingerStyle::circle));
    return row;
}

HotkeyHintStyleRow::HotkeyHintStyleRow(SettingsContext &context, QWidget *parent)
    : QWidget(parent)
{
    AppState &state = context.state;
    RefreshHub &hub = context.refresh;
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(8);
    auto *row = new VisualOptionRow(
        hub, [] { return localized(QStringLiteral("settings.hintStyle")); }, nullptr, this);
    const auto card = [&](HotkeyHintStyle style, const char *key) {
        row->addCard(VisualOptionCard::make<HotkeyHintStyle>(
            hub, style, [k = QString::fromLatin1(key)] { return localized(k); },
            bind(state.keyboardLookSettings().hotkeyHintStyle), accent(),
            PreviewWidget::of([&state, style] {
                return HotkeyHintPreview {
                    true, style, state.keyboardLookSettings().hotkeyHintColor(), {"S", "N", "Z"}};
            })));
    };
    card(HotkeyHintStyle::normal, "hint.normal");
    card(HotkeyHintStyle::glow, "highlight.glow");
    card(HotkeyHintStyle::color, "common.customColor");
    stack->addWidget(row);
    m_colorRow = new ColorPickerRow(
        context, [] { return localized(QStringLiteral("settings.hintColor")); },
        bind(state.keyboardLookSettings().hotkeyHintColor), this);
    stack->addWidget(m_colorRow);
    const auto follow = [this, &state] {
        const bool colored
            = state.keyboardLookSettings().hotkeyHintStyle() == HotkeyHintStyle::color;
        // A look chosen elsewhere while the popover is open takes the popover away with its row.
        if (!colored)
            static_cast<ColorPickerRow *>(m_colorRow)->setShowPicker(false);
        m_colorRow->setVisible(colored);
    };
    follow();
    hub.watch(this, follow);
}

} // namespace fingora
