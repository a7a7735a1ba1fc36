#include "ui/shortcuts/HintWindow.h"

#include "model/app/AppState.h"
#include "model/shortcuts/ShortcutSettings.h"
#include "platform/ports/PanelWindowSystem.h"
#include "ui/kit/BlurCache.h"
#include "ui/kit/FloatingPanel.h"
#include "ui/kit/FontRoles.h"
#include "ui/kit/PanelFade.h"
#include "ui/kit/SymbolIcons.h"

#include <QCursor>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QWidget>

namespace fingora {

namespace {

constexpr double hintSymbol = 12;
constexpr double hintRowSpacing = 8;
constexpr double hintCapSpacing = 3;
constexpr double hintCapMinWidth = 13;
constexpr double hintCapPadding = 3;
constexpr double hintCapHeight = 18;
constexpr double hintCapRadius = 4;
constexpr double hintPadX = 11;
constexpr double hintPadY = 7;

QFont hintCapFont()
{
    return FontRoles::font(FontRoles::Role::rounded, 11, FontWeight::semibold);
}

double hintCapWidth(const QFontMetricsF &metrics, const QString &cap)
{
    return std::max(hintCapMinWidth, metrics.horizontalAdvance(cap)) + 2 * hintCapPadding;
}

} // namespace

QSizeF HintWindowController::contentSize(ToggleHotkey hotkey)
{
    const QFontMetricsF metrics(hintCapFont());
    const QStringList caps = ToggleHotkeys::keycaps(hotkey);
    double capsWidth = 0;
    for (const QString &cap : caps)
        capsWidth += hintCapWidth(metrics, cap);
    capsWidth += hintCapSpacing * std::max<qsizetype>(0, caps.size() - 1);
    const double width = hintPadX * 2 + hintSymbol + hintRowSpacing + capsWidth;
    const double height = hintPadY * 2 + std::max(hintCapHeight, hintSymbol);
    return QSizeF(width, height);
}

void HintWindowController::paintContent(QPainter &p, const QRectF &capsule, ToggleHotkey hotkey)
{
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
    const QString key = QStringLiteral("hint:%1x%2").arg(capsule.width()).arg(capsule.height());
    BlurCache::paint(p, shape, key, 4, Color(0, 0, 0, 0.35), QPointF(0, 2));
    p.fillPath(shape, QColor::fromRgbF(0, 0, 0, 0.72f));
    p.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.16f), 1));
    p.drawPath(shape);

    double x = capsule.left() + hintPadX;
    const double midY = capsule.center().y();
    SymbolIcons::paint(p, QStringLiteral("keyboard"),
        QRectF(x, midY - hintSymbol / 2, hintSymbol, hintSymbol), Color(1, 1, 1, 0.9));
    x += hintSymbol + hintRowSpacing;

    const QFont font = hintCapFont();
    const QFontMetricsF metrics(font);
    p.setFont(font);
    for (const QString &cap : ToggleHotkeys::keycaps(hotkey)) {
        const QRectF face(x, midY - hintCapHeight / 2, hintCapWidth(metrics, cap), hintCapHeight);
        QPainterPath rounded;
        rounded.addRoundedRect(face, hintCapRadius, hintCapRadius);
        p.fillPath(rounded, QColor::fromRgbF(1, 1, 1, 0.18f));
        p.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.22f), 0.5));
        p.drawPath(rounded);
        p.setPen(Qt::white);
        p.drawText(face, Qt::AlignCenter, cap);
        x = face.right() + hintCapSpacing;
    }
    p.restore();
}

class HintWindowController::Panel : public QWidget {
public:
    explicit Panel(AppState &state)
        : m_state(state)
    {
        FloatingPanel::configure(*this, false, QStringLiteral("Fingora"));
        // Every click reaches the window underneath.
        setWindowFlag(Qt::WindowTransparentForInput);
    }

    void fit()
    {
        const QSizeF content = contentSize(m_state.shortcutSettings().toggleHotkey());
        resize(QSize(int(std::ceil(content.width() + 2 * shadowMargin)),
            int(std::ceil(content.height() + 2 * shadowMargin))));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QSizeF content = contentSize(m_state.shortcutSettings().toggleHotkey());
        paintContent(p, QRectF(QPointF(shadowMargin, shadowMargin), content),
            m_state.shortcutSettings().toggleHotkey());
    }

private:
    AppState &m_state;
};

HintWindowController::HintWindowController(
    AppState &state, PanelWindowSystem &windows, std::function<QPointF()> mouseLocation)
    : m_state(state)
    , m_windows(windows)
    , m_mouseLocation(std::move(mouseLocation))
    , m_fade(std::make_unique<PanelFade>(windows))
{ }

HintWindowController::~HintWindowController()
{
    m_fade->cancel();
    if (m_panel && m_panel->testAttribute(Qt::WA_WState_Created))
        m_windows.release(m_panel->winId());
}

QWidget *HintWindowController::panel() const
{
    return m_panel.get();
}

double HintWindowController::opacity() const
{
    return m_fade->opacity();
}

void HintWindowController::place()
{
    const QPointF mouse = m_mouseLocation ? m_mouseLocation() : QPointF(QCursor::pos());
    QScreen *screen = QGuiApplication::screenAt(mouse.toPoint());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    m_panel->fit();
    if (!screen)
        return;
    const QRect visible = screen->availableGeometry();
    const double capsuleHeight = m_panel->height() - 2 * shadowMargin;
    const double x = visible.x() + visible.width() / 2.0 - m_panel->width() / 2.0;
    const double capsuleTop = visible.y() + visible.height() - bottomGap - capsuleHeight;
    m_panel->move(QPoint(int(std::lround(x)), int(std::lround(capsuleTop - shadowMargin))));
}

void HintWindowController::show()
{
    if (!m_panel) {
        m_panel = std::make_unique<Panel>(m_state);
        m_fade->setWindow(m_panel.get());
    }
    place();
    ++m_fadeToken;
    if (!m_panel->isVisible()) {
        m_fade->set(0);
        m_panel->show();
        m_windows.setStackingLevel(m_panel->winId(), stackingLevel);
        m_windows.keepOnTop(m_panel->winId(), false);
    }
    m_panel->update();
    m_fade->animate(1.0, fadeInDuration);
}

void HintWindowController::hide()
{
    if (!m_panel || !m_panel->isVisible())
        return;
    const int token = ++m_fadeToken;
    std::weak_ptr<int> alive = m_alive;
    m_fade->animate(0.0, fadeOutDuration, [this, alive, token] {
        if (!alive.lock() || token != m_fadeToken)
            return;
        m_panel->hide();
        m_fade->set(1.0);
    });
}

} // namespace fingora
