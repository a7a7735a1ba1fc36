#include "ui/editor/EditorKeyboard.h"

#include "model/app/AppState.h"
#include "model/editor/EditorKeyLayout.h"
#include "model/keymodel/Finger.h"
#include "model/renderer/FingerColors.h"
#include "model/renderer/KeyboardLook.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "model/renderer/SystemColors.h"
#include "ui/keymodel/FingoraBoltMark.h"
#include "ui/keymodel/KeyLegendView.h"
#include "ui/kit/FontRoles.h"
#include "ui/settings/SettingsStyle.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace fingora {

namespace {

double labelSize(const QString &label, double u)
{
    const qsizetype n = label.toUcs4().size();
    return n <= 1 ? 0.40 * u : n == 2 ? 0.32 * u : 0.26 * u;
}

} // namespace

// --- Key face ---

Color EditorKeyFace::textColor() const
{
    return fill.isLightTone() ? Color::gray(0.22) : Color::gray(0.95);
}

void EditorKeyFace::paint(
    QPainter &p, const QPainterPath &outline, const QPointF &labelCenter) const
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF bounds = outline.boundingRect();

    p.setBrush(fill.blended(Color(0, 0, 0, 1), 0.28).toQColor());
    p.drawPath(outline.translated(0, 0.05 * u));
    p.setBrush(fill.toQColor());
    p.drawPath(outline);
    QLinearGradient sheen(bounds.topLeft(), QPointF(bounds.left(), bounds.center().y()));
    sheen.setColorAt(0, SettingsStyle::white(0.16));
    sheen.setColorAt(1, SettingsStyle::white(0));
    p.setBrush(sheen);
    p.drawPath(outline);

    if (ring > 0) {
        p.save();
        p.setOpacity(p.opacity() * std::min(ring, 1.0));
        const double line = std::max(0.09 * u, 2.0);
        // The glow: the accent fading outwards over 0.18 u.
        p.setBrush(Qt::NoBrush);
        const int steps = 4;
        for (int i = steps; i >= 1; --i) {
            const double w = line + 2 * 0.18 * u * i / steps;
            p.setPen(QPen(SettingsStyle::accent(0.7 / (steps + 1)), w, Qt::SolidLine,
                Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(outline);
        }
        // A border inside the outline: twice the width, clipped to it.
        p.save();
        p.setClipPath(outline);
        p.setPen(QPen(SettingsStyle::accent(), 2 * line));
        p.drawPath(outline);
        p.restore();
        p.restore();
    }
    if (!selected && ring <= 0 && hover) {
        p.save();
        p.setClipPath(outline);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(SettingsStyle::white(0.55), 2 * 1.2));
        p.drawPath(outline);
        p.restore();
    }

    QRectF box = bounds;
    box.moveCenter(labelCenter);
    box = box.intersected(bounds);
    if (legend) {
        QRectF legendBox = box;
        // The mark fills the width it is given: on a wide key it keeps a key's width.
        if (legend->kind == KeyLegend::Kind::brand && legendBox.width() > u) {
            legendBox.setWidth(u);
            legendBox.moveCenter(labelCenter);
        }
        KeyLegendView {*legend, textColor(), 0.42 * u}.paint(p, legendBox);
    } else if (!label.isEmpty()) {
        const double size = labelSize(label, u);
        QFont font = FontRoles::font(FontRoles::Role::rounded, size, FontWeight::semibold);
        const double room = std::max(1.0, box.width() - 0.16 * u);
        const double width = QFontMetricsF(font).horizontalAdvance(label);
        if (width > room)
            font.setPixelSize(std::max(1, int(std::floor(std::max(size / 2, size * room / width)))));
        p.setFont(font);
        p.setPen(textColor().toQColor());
        p.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, label);
    }
    p.restore();
}

// --- Mini keyboard ---

EditorMiniKeyboard::EditorMiniKeyboard(AppState &state, std::function<EditorKeyLayout()> layout,
    std::function<QSet<QString>()> selection, std::function<void(const QString &, bool)> onTap,
    QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_layout(std::move(layout))
    , m_selection(std::move(selection))
    , m_onTap(std::move(onTap))
{
    setMouseTracking(true);
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_clock.start();
    m_ringTick = new QTimer(this);
    m_ringTick->setInterval(16);
    connect(m_ringTick, &QTimer::timeout, this, [this] { update(); });
}

namespace {
constexpr qint64 kRingMs = 120;
}

double EditorMiniKeyboard::ringLevel(const QString &id, bool selected, qint64 now) const
{
    const auto it = m_ringChanged.constFind(id);
    if (it == m_ringChanged.cend())
        return selected ? 1 : 0;
    const double t = std::clamp(double(now - *it) / kRingMs, 0.0, 1.0);
    const double eased = 1 - (1 - t) * (1 - t);
    return selected ? eased : 1 - eased;
}

void EditorMiniKeyboard::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A hidden keyboard gets no paints, and only a paint lets a ring settle: the rings stop
    // here, and the next show starts from the selection as it is then.
    m_ringTick->stop();
    m_ringChanged.clear();
    m_shown.reset();
}

int EditorMiniKeyboard::heightForWidth(int width) const
{
    return int(std::ceil(width / EditorKeyboardGeometry::aspect(m_layout().showFunctionRow())));
}

QSize EditorMiniKeyboard::sizeHint() const
{
    return QSize(420, heightForWidth(420));
}

QRectF EditorMiniKeyboard::keyRect(const QString &id) const
{
    const EditorKeyboardGeometry geometry(m_layout(), width());
    const EditorKeyboardGeometry::Face *face = geometry.face(id);
    return face ? face->rect : QRectF();
}

std::optional<QString> EditorMiniKeyboard::keyAt(const QPointF &point) const
{
    return EditorKeyboardGeometry(m_layout(), width()).keyAt(point);
}

void EditorMiniKeyboard::paintEvent(QPaintEvent *)
{
    const EditorKeyLayout layout = m_layout();
    const EditorKeyboardGeometry geometry(layout, width());
    const double u = geometry.unit();
    const QSet<QString> selection = m_selection();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);

    const QRectF panel(QPointF(0, 0), geometry.size());
    p.setPen(Qt::NoPen);
    p.setBrush(m_state.keyboardLookSettings().customBackPanelColor().toQColor());
    p.drawRoundedRect(panel, 0.45 * u, 0.45 * u);
    if (KeyboardLooks::isRaised3D(m_state.keyboardLookSettings().keyboardLook())) {
        const double line = std::max(0.14 * u, 2.0);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(m_state.keyboardLookSettings().customFrameColor().toQColor(), line));
        const QRectF inner = panel.adjusted(line / 2, line / 2, -line / 2, -line / 2);
        p.drawRoundedRect(inner, 0.45 * u - line / 2, 0.45 * u - line / 2);
    }

    // Keys whose selection changed since the last paint ease their ring in or out.
    const qint64 now = m_clock.elapsed();
    if (m_shown) {
        for (const QString &id : (selection - *m_shown) + (*m_shown - selection))
            m_ringChanged.insert(id, now);
    }
    m_shown = selection;
    for (auto it = m_ringChanged.begin(); it != m_ringChanged.end();) {
        if (now - *it >= kRingMs)
            it = m_ringChanged.erase(it);
        else
            ++it;
    }
    if (m_ringChanged.isEmpty())
        m_ringTick->stop();
    else if (!m_ringTick->isActive())
        m_ringTick->start();

    const auto &legends = m_state.keyboardLookSettings().customKeyLegends();
    for (const EditorKeyboardGeometry::Face &face : geometry.faces()) {
        EditorKeyFace look;
        look.fill = m_state.customColor(face.id, m_state.fingerMapping.finger(face.id));
        const auto legend = legends.constFind(face.id);
        if (legend != legends.cend())
            look.legend = *legend;
        look.label = face.label;
        look.selected = selection.contains(face.id);
        look.ring = ringLevel(face.id, look.selected, now);
        look.hover = !look.selected && m_hover == face.id;
        look.u = face.faceUnit;
        look.paint(p, face.outline, face.labelCenter);
    }
}

void EditorMiniKeyboard::mouseMoveEvent(QMouseEvent *event)
{
    const std::optional<QString> hover = keyAt(event->position());
    if (hover != m_hover) {
        m_hover = hover;
        setCursor(hover ? Qt::PointingHandCursor : Qt::ArrowCursor);
        update();
    }
}

void EditorMiniKeyboard::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = keyAt(event->position());
}

void EditorMiniKeyboard::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const std::optional<QString> key = keyAt(event->position());
    const bool same = key && key == m_pressed;
    m_pressed.reset();
    if (same) {
        // Control stands for the Command key of the original keyboard.
        const bool toggle = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
        m_onTap(*key, toggle);
    }
}

void EditorMiniKeyboard::leaveEvent(QEvent *)
{
    m_hover.reset();
    update();
}

bool EditorMiniKeyboard::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const std::optional<QString> key = keyAt(help->pos());
        if (!key) {
            QToolTip::hideText();
            return true;
        }
        const std::optional<Finger> finger = m_state.fingerMapping.finger(*key);
        const QString fallback = *key == QLatin1String("RETURN") ? QStringLiteral("Enter") : *key;
        QToolTip::showText(help->globalPos(), finger ? Fingers::displayName(*finger) : fallback, this);
        return true;
    }
    return QWidget::event(event);
}

// --- Keycap ---

EditorKeycap::EditorKeycap(double size, std::function<EditorKeyFace()> face, QWidget *parent)
    : QWidget(parent)
    , m_size(size)
    , m_face(std::move(face))
{
    setFixedSize(int(std::ceil(size)), int(std::ceil(size + 0.05 * size)));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void EditorKeycap::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    EditorKeyFace face = m_face();
    face.selected = false;
    face.ring = 0;
    face.hover = false;
    face.u = m_size;
    QPainterPath outline;
    const QRectF square(0, 0, m_size, m_size);
    outline.addRoundedRect(square, 0.2 * m_size, 0.2 * m_size);
    face.paint(p, outline, square.center());
}

// --- Template thumbnail ---

namespace {

constexpr Finger kColumnFingers[10] = {Finger::leftPinky, Finger::leftRing, Finger::leftMiddle,
    Finger::leftIndex, Finger::leftIndex, Finger::rightIndex, Finger::rightIndex,
    Finger::rightMiddle, Finger::rightRing, Finger::rightPinky};

Color hexOrGray(const QString &hex)
{
    return Color::fromHex(hex).value_or(SystemColors::gray);
}

// The fixed palette holds every finger.
Color paletteFinger(Finger finger)
{
    return FingerColors::palette()[finger];
}

} // namespace

TemplateThumbnail::TemplateThumbnail(CustomKeyboardTemplate t, QWidget *parent)
    : QWidget(parent)
    , m_template(t)
{
    setFixedHeight(34);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

Color TemplateThumbnail::cellColor(
    const CustomKeyboardTemplates::Palette &palette, int row, int column)
{
    if (row == 1 && column == 10) {
        if (const auto hex = palette.enter ? palette.enter : palette.alpha)
            return hexOrGray(*hex);
        return hexOrGray(paletteFinger(Finger::rightPinky).toHex());
    }
    if (column == 0) {
        if (const auto hex = palette.mod ? palette.mod : palette.alpha)
            return hexOrGray(*hex);
        return paletteFinger(kColumnFingers[0]);
    }
    if (palette.alpha)
        return hexOrGray(*palette.alpha);
    return paletteFinger(kColumnFingers[std::min(column, 9)]);
}

void TemplateThumbnail::paint(QPainter &p, const QRectF &frame, CustomKeyboardTemplate t)
{
    const CustomKeyboardTemplates::Palette palette = CustomKeyboardTemplates::palette(t);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(hexOrGray(palette.panel).toQColor());
    p.drawRoundedRect(frame, 4, 4);
    const double kw = (frame.width() - 25) / 11;
    const double kh = (frame.height() - 11) / 3;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 11; ++c) {
            const QRectF key(frame.left() + 5 + c * (kw + 1.5), frame.top() + 4 + r * (kh + 1.5),
                kw, kh);
            p.setBrush(cellColor(palette, r, c).toQColor());
            p.drawRoundedRect(key, 1.5, 1.5);
            if (r == 1 && c == 10 && palette.legends.contains(QStringLiteral("RETURN"))) {
                QRectF mark(0, 0, 0.4 * kh, 0.66 * kh);
                mark.moveCenter(key.center());
                FingoraBoltMark {Color(1, 1, 1, 1)}.paint(p, mark);
            }
        }
    }
    p.restore();
}

void TemplateThumbnail::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paint(p, QRectF(rect()), m_template);
}

} // namespace fingora
