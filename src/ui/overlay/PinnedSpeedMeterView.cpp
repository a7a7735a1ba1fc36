#include "ui/overlay/PinnedSpeedMeterView.h"

#include "model/app/AppState.h"
#include "model/hands/HandsAndCoachSettings.h"
#include "model/keymodel/L10n.h"
#include "model/overlay/OverlayChrome.h"
#include "model/overlay/OverlaySettings.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "ui/kit/FontRoles.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace fingora {

namespace {

const QString meterSeparator = QStringLiteral("  \u00B7  ");

QFont meterNumberFont(double s)
{
    return FontRoles::font(FontRoles::Role::condensedNumerals, 11 * s, FontWeight::bold);
}

QFont meterSmallFont(double s, double size)
{
    return FontRoles::font(FontRoles::Role::displayText, size * s, FontWeight::bold);
}

} // namespace

PinnedSpeedMeterView::PinnedSpeedMeterView(AppState &state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

double PinnedSpeedMeterView::baselineAboveBottom() const
{
    const double s = m_state.shownOverlayScale() * m_state.compactScale();
    const double cap = QFontMetricsF(meterNumberFont(s)).capHeight();
    return OverlayChrome::meterBaselineAboveBottom(s, m_state.overlaySettings().currentMode(),
        m_state.handsAndCoachSettings().handExtendBelow(),
        m_state.keyboardLookSettings().keyboardLook(),
        m_state.keyboardLookSettings().keyboardFrameStyle(),
        cap > 0 ? std::optional<double>(cap) : std::nullopt);
}

void PinnedSpeedMeterView::refresh()
{
    readFigures();
    if (isVisibleTo(parentWidget()))
        update();
}

void PinnedSpeedMeterView::refreshFigures()
{
    if (readFigures() && isVisibleTo(parentWidget()))
        update();
}

bool PinnedSpeedMeterView::readFigures()
{
    const auto in = OverlayChrome::MeterInputs::of(m_state);
    setVisible(OverlayChrome::meterVisible(in));
    if (!isVisibleTo(parentWidget()))
        return false;
    QStringList periods;
    for (const auto &e : OverlayChrome::meterPeriods(
             in, [this](OverlayChrome::MeterPeriod p) { return OverlayChrome::meterPeriodRate(m_state, p); }))
        periods << L10n::shared().string(e.labelKey) + QLatin1Char(' ') + e.value;
    QString smalls;
    QString number;
    if (in.cpmPinned) {
        if (in.showAccuracy)
            smalls += QString::number(m_state.statistics.accuracyPercent()) + QLatin1Char('%') + meterSeparator;
        if (in.showCount)
            smalls += QString::number(m_state.statistics.sittingStrokes()()) + meterSeparator;
        smalls += m_state.speedUnitLabel();
        number = OverlayChrome::liveNumberText(
            m_state.displaySpeed(m_state.statistics), m_state.statistics.isTypingNow());
    }
    const QString joined = periods.join(meterSeparator);
    const bool typing = m_state.statistics.isTypingNow();
    if (joined == m_periods && smalls == m_smalls && number == m_number && typing == m_typing)
        return false;
    m_periods = joined;
    m_smalls = smalls;
    m_number = number;
    m_typing = typing;
    return true;
}

void PinnedSpeedMeterView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = m_state.shownOverlayScale() * m_state.compactScale();
    const Color key = KeyboardThemes::keyTextColor(m_state.keyboardLookSettings().keyboardTheme());
    const bool typing = m_state.statistics.isTypingNow();
    const Color live = key.withAlpha(typing ? 0.9 : 0.5);
    const Color period = key.withAlpha(0.45);
    const double baseline = height() - baselineAboveBottom();
    double right = width() - 36 * s;

    struct Piece {
        QString text;
        QFont font;
        Color colour;
        double minWidth = 0;
    };
    QList<Piece> pieces; // left to right
    if (!m_periods.isEmpty())
        pieces.append({m_periods, meterSmallFont(s, 9), period});
    if (!m_number.isEmpty()) {
        // The unit is the last piece of the small text and smaller than its numbers.
        const QString unit = m_state.speedUnitLabel();
        const QString head = m_smalls.left(m_smalls.size() - unit.size());
        if (!pieces.isEmpty())
            pieces.append({QStringLiteral(" "), meterSmallFont(s, 9), period, 8 * s - 2});
        if (!head.isEmpty())
            pieces.append({head, meterSmallFont(s, 9), live});
        pieces.append({unit, meterSmallFont(s, 8), live});
        pieces.append({QStringLiteral(" "), meterSmallFont(s, 8), live, 3 * s - 2});
        pieces.append({m_number, meterNumberFont(s), live, 14 * s});
    }
    double total = 0;
    QList<double> widths;
    for (const Piece &piece : std::as_const(pieces)) {
        const double w = std::max(QFontMetricsF(piece.font).horizontalAdvance(piece.text), piece.minWidth);
        widths << w;
        total += w;
    }
    double x = right - total;
    if (m_state.usesFramelessKeyboard() && total > 0) {
        const QFontMetricsF fm(meterNumberFont(s));
        const QRectF plate(x - 5 * s, baseline - fm.ascent() - s, total + 10 * s, fm.height() + 2 * s);
        QPainterPath path;
        path.addRoundedRect(plate, 4 * s, 4 * s);
        const bool light = m_state.keyboardLookSettings().keyboardTheme() == KeyboardTheme::light;
        p.fillPath(path, Color::gray(light ? 0.96 : 0.12).toQColor());
    }
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const Piece &piece = pieces[i];
        const double w = widths[i];
        const double tw = QFontMetricsF(piece.font).horizontalAdvance(piece.text);
        p.setFont(piece.font);
        p.setPen(piece.colour.toQColor());
        // The live number sits at the trailing edge of its frame.
        p.drawText(QPointF(x + (w - tw), baseline), piece.text);
        x += w;
    }
}

} // namespace fingora
