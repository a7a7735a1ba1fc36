#include "ui/previews/PreviewWidgets.h"

#include "model/app/AppState.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "ui/kit/Animator.h"
#include "ui/previews/HandPreviews.h"
#include "ui/previews/LookPreview.h"
#include "ui/renderer/ModeFonts.h"
#include "ui/settings/BrightToggle.h"
#include "ui/settings/RefreshHub.h"
#include "ui/settings/SettingsStyle.h"
#include "ui/settings/SettingsText.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace fingora {

using namespace SettingsStyle;

// --- PreviewWidget ---

PreviewWidget::PreviewWidget(Paint paint, QSize nominal, QWidget *parent)
    : QWidget(parent)
    , m_paint(std::move(paint))
    , m_nominal(nominal)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
}

QSize PreviewWidget::sizeHint() const
{
    return m_nominal.isEmpty() ? QWidget::sizeHint() : m_nominal;
}

void PreviewWidget::paintEvent(QPaintEvent *)
{
    if (width() <= 0 || height() <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    m_paint(p, QRectF(rect()));
}

// --- KeyboardLookTile ---

namespace {

constexpr double lookAreaHeight = 66;

} // namespace

KeyboardLookTile::KeyboardLookTile(RefreshHub &hub, AppState &state, KeyboardLook look,
    std::function<QString()> title, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_look(look)
    , m_title(std::move(title))
{
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setToolTip(helpText(look));
    setAccessibleName(m_title());
    hub.watch(this, [this] { setAccessibleName(m_title()); });
}

bool KeyboardLookTile::isSelected() const
{
    return m_state.keyboardLookSettings().keyboardLook() == m_look;
}

QRectF KeyboardLookTile::previewArea() const
{
    return QRectF(12, 14, std::max(0.0, width() - 24.0), lookAreaHeight - 28);
}

QString KeyboardLookTile::helpText(KeyboardLook look)
{
    switch (look) {
    case KeyboardLook::flat:
        return QStringLiteral("Flate taster uten dybde.");
    case KeyboardLook::raised3D:
        return QStringLiteral("Opphøyde taster med dybde. Velg ramme og bakpanel separat.");
    case KeyboardLook::raised3DTall:
        return QStringLiteral("Som 3D, men med ekstra høye taster. Velg ramme og bakpanel separat.");
    case KeyboardLook::glass:
        return QStringLiteral("Gjennomskinnelige glasstaster som bryter skrivebordet bak.");
    }
    return {};
}

QSize KeyboardLookTile::sizeHint() const
{
    const QFontMetricsF fm(systemFont(11, FontWeight::semibold));
    return QSize(120, int(lookAreaHeight + 8 + std::ceil(fm.height())));
}

void KeyboardLookTile::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const bool selected = isSelected();
    if (previewsActive(this))
        KeyboardLookPreview::make(m_look, m_state, Color::gray(SettingsStyle::panelGrey))
            .paint(p, previewArea());
    const double line = selected ? 2.5 : 1;
    const QRectF frame(line / 2, line / 2, width() - line, lookAreaHeight - line);
    p.strokePath(ModeFonts::roundedRect(frame, 10 - line / 2),
        QPen(selected ? accent() : white(0.12), line));
    p.setFont(systemFont(11, selected ? FontWeight::semibold : FontWeight::regular));
    p.setPen(selected ? white(0.95) : white(0.6));
    p.drawText(QRectF(0, lookAreaHeight + 8, width(), height() - lookAreaHeight - 8),
        Qt::AlignHCenter | Qt::AlignTop, m_title());
}

void KeyboardLookTile::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint()))
        return;
    m_state.keyboardLookSettings().keyboardLook = m_look;
}

// --- HandsVisibilityCard ---

class HandsVisibilityCard::Illustration : public QWidget {
public:
    Illustration(bool on, QWidget *parent)
        : QWidget(parent)
        , fade(on ? 1.0 : 0.0)
    {
        setFixedSize(140, 60);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        fade.setOnChange([this] { update(); });
    }
    void follow(bool on)
    {
        const double target = on ? 1.0 : 0.0;
        if (fade.target() != target)
            fade.animateTo(target, Motion::easeInOut(0.15), !isVisible() || !previewsAnimate(this));
    }
    Animator fade;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Four rows of ten keys on a dark plate, at the top of the frame.
        const double keyW = (140 - 12 - 18) / 10.0;
        const double plateHeight = 12 + 4 * 10 + 3 * 2;
        p.fillPath(ModeFonts::roundedRect(QRectF(0, 0, 140, plateHeight), 6), grey(0.12));
        for (int row = 0; row < 4; ++row) {
            for (int i = 0; i < 10; ++i)
                p.fillPath(ModeFonts::roundedRect(
                               QRectF(6 + i * (keyW + 2), 6 + row * 12, keyW, 10), 2),
                    grey(0.28));
        }
        if (fade.value() > 0) {
            p.setOpacity(std::clamp(fade.value(), 0.0, 1.0));
            paintMiniHands(p, QRectF(4, 0, 132, 60), MiniHandView());
        }
    }
};

namespace {

class OnOffBadge : public QWidget {
public:
    OnOffBadge(std::function<bool()> isOn, QWidget *parent)
        : QWidget(parent)
        , m_isOn(std::move(isOn))
    {
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    QSize sizeHint() const override
    {
        const QFontMetricsF fm(systemFont(10, FontWeight::bold));
        const double w = std::max(fm.horizontalAdvance(localized(QStringLiteral("common.on"))),
            fm.horizontalAdvance(localized(QStringLiteral("common.off"))));
        return QSize(int(std::ceil(w)) + 16, int(std::ceil(fm.height())) + 4);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const bool on = m_isOn();
        const QString text = localized(on ? QStringLiteral("common.on") : QStringLiteral("common.off"));
        const QFontMetricsF fm(systemFont(10, FontWeight::bold));
        const double w = std::min(fm.horizontalAdvance(text) + 16, double(width()));
        const QRectF capsule(width() - w, 0, w, height());
        p.fillPath(ModeFonts::roundedRect(capsule, capsule.height() / 2), on ? accent() : white(0.1));
        p.setFont(systemFont(10, FontWeight::bold));
        p.setPen(on ? QColor(Qt::white) : white(0.55));
        p.drawText(capsule, Qt::AlignCenter, text);
    }

private:
    std::function<bool()> m_isOn;
};

} // namespace

HandsVisibilityCard::HandsVisibilityCard(RefreshHub &hub, Binding<bool> isOn, QWidget *parent)
    : QWidget(parent)
    , m_isOn(isOn)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 6, 0, 6);
    row->setSpacing(14);
    m_illustration = new Illustration(m_isOn.get(), this);
    row->addWidget(m_illustration, 0, Qt::AlignVCenter);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(4);
    texts->addWidget(SettingsText::key(
        hub, QStringLiteral("settings.showHands"), systemFont(12, FontWeight::semibold), white(0.9), false, this));
    m_detail = new SettingsText(
        hub,
        [get = m_isOn.get] {
            return localized(get() ? QStringLiteral("settings.showHands.on")
                                   : QStringLiteral("settings.showHands.off"));
        },
        systemFont(10), white(0.55), true, this);
    // At most two lines.
    m_detail->setMaximumHeight(int(std::ceil(QFontMetricsF(systemFont(10)).lineSpacing() * 2)) + 1);
    texts->addWidget(m_detail);
    row->addLayout(texts, 1);
    row->addSpacing(8);
    m_badge = new OnOffBadge(m_isOn.get, this);
    row->addWidget(m_badge, 0, Qt::AlignVCenter);
    row->addWidget(new BrightToggle(hub, m_isOn, this), 0, Qt::AlignVCenter);
    hub.watch(this, [this] {
        m_illustration->follow(m_isOn.get());
        m_badge->update();
    });
}

double HandsVisibilityCard::handsOpacity() const
{
    return m_illustration->fade.value();
}

void HandsVisibilityCard::paintEvent(QPaintEvent *)
{
}

} // namespace fingora
