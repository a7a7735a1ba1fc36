#include "model/app/AppState.h"
#include "model/hands/HandsAndCoachSettings.h"
#include "model/keymodel/L10n.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "ui/kit/Animator.h"
#include "ui/pickers/PickerKit.h"
#include "ui/pickers/PickerViews.h"
#include "ui/previews/HandPreviews.h"
#include "ui/settings/PreviewScope.h"

#include <QBoxLayout>
#include <QPainter>
#include <QTimer>

namespace fingora {

namespace {

// A finger tapping a key again and again, lighting up in the press colour of its tile.
class PressColorPreview : public QWidget {
public:
    PressColorPreview(PickerContext &context, ActiveFingerColorMode mode, double lift)
        : m_context(context)
        , m_mode(mode)
        , m_lift(lift)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        m_pressed.setOnChange([this] { update(); });
    }

    bool isTapping() const { return m_running; }

protected:
    void showEvent(QShowEvent *) override
    {
        ++m_gen;
        m_running = previewsAnimate(this);
        if (m_running)
            tap(m_gen);
    }
    void hideEvent(QHideEvent *) override
    {
        // Steps scheduled before find a newer generation and stop.
        ++m_gen;
        m_running = false;
        m_pressed.jumpTo(0);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppState &s = m_context.state;
        const bool light = s.keyboardLookSettings().keyboardTheme() == KeyboardTheme::light;
        const double press = std::clamp(m_pressed.value(), 0.0, 1.0);
        const QRectF r = rect();
        ActiveFingerSwatch key {ActiveFingerColorMode::off, Color(), false, light,
            ActiveFingerSwatch::Part::key, 2 * m_lift};
        key.paint(p, r);
        const QRectF fingerRect = r.translated(0, -m_lift * (1 - press));
        ActiveFingerSwatch bare {ActiveFingerColorMode::off, Color(), false, light,
            ActiveFingerSwatch::Part::finger, 2 * m_lift};
        bare.paint(p, fingerRect);
        if (m_mode != ActiveFingerColorMode::off && press > 0) {
            p.setOpacity(press);
            ActiveFingerSwatch lit {m_mode, s.handsAndCoachSettings().handActiveColor(), false,
                light, ActiveFingerSwatch::Part::finger, 2 * m_lift};
            lit.paint(p, fingerRect);
        }
    }

private:
    // One step of the loop: down at once, up after 0.42 s, the next tap 0.6 s later.
    void tap(int g)
    {
        if (g != m_gen)
            return;
        m_pressed.animateTo(1, Motion::spring(0.15, 0.62));
        QTimer::singleShot(420, this, [this, g] {
            if (g != m_gen)
                return;
            m_pressed.animateTo(0, Motion::easeOut(0.22));
            QTimer::singleShot(600, this, [this, g] { tap(g); });
        });
    }

    PickerContext &m_context;
    ActiveFingerColorMode m_mode;
    double m_lift;
    Animator m_pressed {0};
    int m_gen = 0;
    bool m_running = false;
};

} // namespace

namespace PickerViews {

QWidget *handsPicker(PickerContext &c)
{
    AppState &s = c.state;
    QWidget *frame = PickerKit::frame(c, 290);
    QBoxLayout *col = PickerKit::columnOf(frame);
    col->addWidget(PickerKit::header(
        c, [] { return QStringLiteral("Hender"); }, QStringLiteral("hand.raised.fill")));
    auto *show = new PickerSwitchRow(
        c, [] { return QStringLiteral("Vis hender"); },
        [&s] { return s.handsAndCoachSettings().showHandsOverlay(); },
        [&s] {
            s.handsAndCoachSettings().showHandsOverlay
                = !s.handsAndCoachSettings().showHandsOverlay();
        });
    show->setObjectName(QStringLiteral("switch:Vis hender"));
    col->addWidget(show);

    const auto icon = [&c](const QString &symbol) {
        return PickerKit::symbolPreview(c, symbol, 18, [](const PickerStyle &st) {
            QColor t = st.primaryText();
            t.setAlphaF(t.alphaF() * 0.8f);
            return t;
        });
    };
    struct Colouring {
        QString label;
        QString symbol;
        std::optional<PerFingerStyle> style; // none: per-finger colours off
    };
    const QList<Colouring> colourings = {{"Av", "hand.raised", std::nullopt},
        {"Helfinger", "hand.raised.fill", PerFingerStyle::fill},
        {"Negler", "hand.point.up.left.fill", PerFingerStyle::circle}};
    QList<QWidget *> colouringTiles;
    for (const Colouring &k : colourings) {
        auto *tile = new PickerTile(
            c, [l = k.label] { return l; },
            [&s, style = k.style] {
                return style ? s.handsAndCoachSettings().handPerFingerColors()
                        && s.handsAndCoachSettings().handPerFingerStyle() == *style
                             : !s.handsAndCoachSettings().handPerFingerColors();
            },
            26,
            [&s, style = k.style] {
                s.handsAndCoachSettings().handPerFingerColors = style.has_value();
                if (style)
                    s.handsAndCoachSettings().handPerFingerStyle = *style;
            },
            icon(k.symbol));
        tile->setObjectName("tile:colour:" + k.label);
        colouringTiles << tile;
    }

    const QList<std::pair<QString, ActiveFingerColorMode>> presses
        = {{"Av", ActiveFingerColorMode::off}, {"Fingerfarge", ActiveFingerColorMode::finger},
            {"Egen", ActiveFingerColorMode::custom}};
    QList<QWidget *> pressTiles;
    for (const auto &[label, mode] : presses) {
        auto *tile = new PickerTile(
            c, [l = label] { return l; },
            [&s, mode = mode] { return s.handsAndCoachSettings().handActiveColorMode() == mode; },
            44, [&s, mode = mode] { s.handsAndCoachSettings().handActiveColorMode = mode; },
            new PressColorPreview(c, mode, 5));
        tile->setObjectName("tile:press:" + label);
        pressTiles << tile;
    }
    auto *tip = PickerKit::note(
        c,
        [&s] {
            switch (s.handsAndCoachSettings().handActiveColorMode()) {
            case ActiveFingerColorMode::off:
                return L10n::text("presscolor.tip.off");
            case ActiveFingerColorMode::custom:
                return L10n::text("presscolor.tip.custom");
            case ActiveFingerColorMode::finger:
                break;
            }
            return L10n::text("presscolor.tip.finger");
        },
        11, [](const PickerStyle &st) { return st.secondaryText(); }, 2);
    tip->setObjectName(QStringLiteral("tip"));

    QWidget *block = PickerKit::stack(
        {PickerKit::rule(c), PickerKit::label(c, [] { return QStringLiteral("Fargelegging"); }),
            PickerKit::row(colouringTiles),
            PickerKit::label(c, [] { return QStringLiteral("Farge ved trykk"); }),
            PickerKit::row(pressTiles), tip},
        10);
    block->setObjectName(QStringLiteral("handsBlock"));
    col->addWidget(block);
    PickerKit::showWhile(
        c, block, [&s] { return s.handsAndCoachSettings().showHandsOverlay(); }, true);
    col->addWidget(PickerKit::rule(c));
    col->addWidget(PickerKit::footer(
        c, {QStringLiteral("anchor:perfingerfarger"), QStringLiteral("visibility")}));
    return frame;
}

} // namespace PickerViews

} // namespace fingora
