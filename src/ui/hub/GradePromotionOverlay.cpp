#include "ui/hub/GradePromotionOverlay.h"

#include "model/app/AppState.h"
#include "model/hub/HubColors.h"
#include "model/keymodel/L10n.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "ui/hub/ConfettiBurst.h"
#include "ui/hub/HubContext.h"
#include "ui/hub/HubParts.h"
#include "ui/hub/HubStyle.h"
#include "ui/hub/PracticeEffects.h"
#include "ui/kit/Animator.h"
#include "ui/kit/MotionEffect.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace fingora {

using namespace HubParts;

GradePromotionOverlay::GradePromotionOverlay(const HubContext &context, QWidget *parent)
    : QWidget(parent)
    , m_state(context.state)
    , m_fade(new Animator(0))
{
    setObjectName(QStringLiteral("promotion"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    m_fade->setOnChange([this] {
        update();
        if (m_content)
            PracticeEffects::motion(m_content)->setOpacity(m_fade->value());
        if (m_fade->value() <= 0 && !m_shown) {
            hide();
            delete m_content;
        }
    });
    hide();
    refresh();
}

GradePromotionOverlay::~GradePromotionOverlay()
{
    delete m_fade;
}

double GradePromotionOverlay::visibility() const
{
    return isVisible() ? m_fade->value() : 0;
}

void GradePromotionOverlay::refresh()
{
    const auto promoted = m_state.skillGrade.justPromoted();
    if (promoted == m_shown)
        return;
    const bool wasShown = m_shown.has_value();
    m_shown = promoted;
    if (!promoted) {
        m_fade->animateTo(0, Motion::easeOut(0.25));
        return;
    }
    if (!wasShown) {
        // A new arrival builds the content afresh, so the pop-ins and the confetti play again.
        delete m_content;
        build(*promoted);
        show();
        raise();
        m_fade->animateTo(1, Motion::easeOut(0.25));
    }
    update();
}

void GradePromotionOverlay::build(PracticeLevel)
{
    const AppState *s = &m_state;
    auto *content = new QWidget(this);
    content->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *column = new QVBoxLayout(content);
    column->setSpacing(10);
    column->addStretch();
    const auto grade = [this] { return m_shown.value_or(PracticeLevel::beginner); };

    auto *circle = new HubBox(Qt::Horizontal, 0);
    circle->setFixedSize(84, 84);
    circle->setShape(HubBox::Shape::circle);
    circle->setFill([grade] { return gradeColor(grade()).opacity(0.16); });
    auto *icon = symbol(QString(), 46, [grade] { return gradeColor(grade()); });
    icon->setName([grade] { return QString::fromLatin1(gradeSymbol(grade())); });
    circle->add(icon, 1, Qt::AlignCenter);
    PracticeEffects::popIn(circle, 0.15);
    column->addWidget(circle, 0, Qt::AlignHCenter);

    auto *title = label(QString(), 21, FontWeight::bold, role(*s, &CounterPalette::textPrimary));
    title->setText([grade] {
        const L10n &l = L10n::shared();
        return l.format(
            QStringLiteral("grade.promoted"), {l.string(PracticeLevels::nameKey(grade()))});
    });
    PracticeEffects::popIn(title, 0.35);
    column->addWidget(title, 0, Qt::AlignHCenter);

    auto *sub = text(QStringLiteral("grade.promoted.sub"), 11, FontWeight::regular,
        role(*s, &CounterPalette::textSecondary));
    PracticeEffects::popIn(sub, 0.55);
    column->addWidget(sub, 0, Qt::AlignHCenter);
    column->addStretch();

    content->setGeometry(rect());
    content->show();
    new ConfettiBurst(circle, this, QPointF(0, 0), {}, 32);
    m_content = content;
    refreshTree(content);
}

void GradePromotionOverlay::resizeEvent(QResizeEvent *)
{
    if (m_content)
        m_content->setGeometry(rect());
}

void GradePromotionOverlay::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), 18, 18);
    const bool light = m_state.keyboardLookSettings().keyboardTheme() == KeyboardTheme::light;
    p.setOpacity(m_fade->value());
    p.fillPath(card, light ? QColor::fromRgbF(1, 1, 1, 0.88) : QColor::fromRgbF(0, 0, 0, 0.88));
}

} // namespace fingora
