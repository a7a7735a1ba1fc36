#include "ui/hub/GradePanel.h"

#include "model/app/AppState.h"
#include "model/hub/HubColors.h"
#include "model/keymodel/L10n.h"
#include "model/practice/PracticeSettings.h"
#include "ui/hub/HubContext.h"
#include "ui/hub/HubParts.h"
#include "ui/hub/HubStyle.h"
#include "ui/hub/PracticeEffects.h"
#include "ui/kit/Animator.h"
#include "ui/kit/MotionEffect.h"

#include <QMouseEvent>
#include <QPainter>

namespace fingora {

using namespace HubParts;

namespace {

constexpr Color kGood = HubColors::good;
constexpr Color kAccent = HubColors::accent;

Color earnedColor(const AppState &s)
{
    return gradeColor(s.skillGrade.grade());
}

// Three pips that fill toward the next grade.
class Pips : public QWidget, public HubRefreshable {
public:
    explicit Pips(const AppState &s)
        : m_state(s)
    {
        setFixedSize(3 * 13 + 2 * 3, 4);
    }
    void refresh() override { update(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int filled = m_state.skillGrade.pips();
        const CounterPalette palette = HubStyle::palette(m_state);
        for (int i = 0; i < 3; ++i) {
            const Color c = i < filled ? earnedColor(m_state) : palette.stroke.opacity(0.3);
            p.setBrush(HubStyle::q(c));
            p.setPen(Qt::NoPen);
            p.drawRoundedRect(QRectF(i * 16, 0, 13, 4), 2, 2);
        }
    }

private:
    const AppState &m_state;
};

// The four level chips with the accent capsule sliding to the chosen one.
class LevelSelector : public QWidget, public HubRefreshable {
public:
    explicit LevelSelector(AppState &s)
        : m_state(s)
    {
        setMinimumHeight(
            int(QFontMetricsF(HubStyle::font(10, FontWeight::semibold)).height()) + 12);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        m_at.jumpTo(PracticeLevels::rawValue(s.practiceSettings().practiceLevel()));
        m_shown = s.practiceSettings().practiceLevel();
        m_at.setOnChange([this] { update(); });
        setObjectName(QStringLiteral("levelSelector"));
    }
    void refresh() override
    {
        if (m_state.practiceSettings().practiceLevel() != m_shown) {
            m_shown = m_state.practiceSettings().practiceLevel();
            m_at.animateTo(PracticeLevels::rawValue(m_shown), Motion::spring(0.35, 0.75));
        }
        update();
    }
    QSize sizeHint() const override { return QSize(200, minimumHeight()); }
    QRectF chipRect(int i) const
    {
        const double w = (width() - 3 * 5.0) / 4;
        return QRectF(i * (w + 5), 0, w, height());
    }
    void choose(int i) { m_state.setPracticeLevel(PracticeLevels::allCases[i]); }

protected:
    void mouseReleaseEvent(QMouseEvent *e) override
    {
        for (int i = 0; i < 4; ++i) {
            QPainterPath path;
            const QRectF r = chipRect(i);
            path.addRoundedRect(r, r.height() / 2, r.height() / 2);
            if (path.contains(e->position())) {
                choose(i);
                return;
            }
        }
    }
    void mousePressEvent(QMouseEvent *e) override { e->accept(); }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const CounterPalette palette = HubStyle::palette(m_state);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 4; ++i) {
            const QRectF r = chipRect(i);
            p.setBrush(HubStyle::q(palette.tabInactiveSurface));
            p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
        }
        // The sliding selection, between the chips while it moves.
        const double at = m_at.value();
        const QRectF from = chipRect(0);
        const QRectF sel(from.x() + at * (from.width() + 5), 0, from.width(), height());
        p.setBrush(HubStyle::q(palette.accent));
        p.drawRoundedRect(sel, sel.height() / 2, sel.height() / 2);
        for (int i = 0; i < 4; ++i) {
            const PracticeLevel level = PracticeLevels::allCases[i];
            const QRectF r = chipRect(i).adjusted(3, 0, -3, 0);
            const QString name = L10n::shared().string(PracticeLevels::nameKey(level));
            QFont f = HubStyle::font(10, FontWeight::semibold);
            const double w = QFontMetricsF(f).horizontalAdvance(name);
            if (w > r.width())
                f.setPixelSize(std::max(1, int(10 * std::max(0.7, r.width() / w))));
            p.setFont(f);
            p.setPen(HubStyle::q(level == m_state.practiceSettings().practiceLevel()
                    ? palette.accentText
                    : palette.textSecondary));
            p.drawText(
                r, Qt::AlignCenter, QFontMetricsF(f).elidedText(name, Qt::ElideRight, r.width()));
        }
    }

private:
    AppState &m_state;
    PracticeLevel m_shown;
    Animator m_at {0};
};

// The end of a requirement row: the green seal once the requirement is met, the count before.
class ReqEnd : public HubBox {
public:
    ReqEnd(const AppState &s, std::function<double()> frac, std::function<QString()> value)
        : HubBox(Qt::Horizontal, 0)
        , m_frac(std::move(frac))
    {
        m_seal = symbol(QStringLiteral("checkmark.seal.fill"), 10, fixed(kGood));
        auto *count = new HubLabel(QString(), HubStyle::font(10, FontWeight::semibold),
            role(s, &CounterPalette::textPrimary));
        count->setText(std::move(value));
        count->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_count = count;
        add(m_seal, 0, Qt::AlignRight | Qt::AlignVCenter);
        add(m_count, 1, Qt::AlignRight | Qt::AlignVCenter);
        setMinimumWidth(44);
        refresh();
    }
    void refresh() override
    {
        const bool met = m_frac() >= 1;
        m_seal->setVisible(met);
        m_count->setVisible(!met);
        HubBox::refresh();
    }

private:
    std::function<double()> m_frac;
    QWidget *m_seal;
    QWidget *m_count;
};

HubBox *reqRow(const AppState &s, const QString &icon, Color tint, const QString &labelKey,
    std::function<double()> frac, std::function<QString()> value)
{
    auto *row = new HubBox(Qt::Horizontal, 7);
    auto *sym = symbol(icon, 10, fixed(tint));
    sym->setFrameSize(QSizeF(14, 12));
    row->add(sym, 0, Qt::AlignVCenter);
    auto *name = text(labelKey, 10, FontWeight::regular, role(s, &CounterPalette::textSecondary));
    name->setFixedWidth(62);
    name->setMinimumScale(0.75);
    row->add(name, 0, Qt::AlignVCenter);
    row->add(capsuleBar(5, role(s, &CounterPalette::stroke, 0.25), fixed(tint), frac, 4), 1,
        Qt::AlignVCenter);
    row->add(new ReqEnd(s, std::move(frac), std::move(value)), 0, Qt::AlignVCenter);
    return row;
}

} // namespace

GradePanel::GradePanel(const HubContext &context, QWidget *parent)
    : HubBox(Qt::Vertical, 6, parent)
    , m_state(context.state)
{
    setObjectName(QStringLiteral("gradePanel"));
    AppState &s = m_state;
    setPadding(12, 8);
    setShape(HubBox::Shape::rounded, 11);
    setFill(role(s, &CounterPalette::tabInactiveSurface));
    const AppState *sp = &s;
    setStroke([sp] { return earnedColor(*sp).opacity(0.4); }, 1);

    m_row = new HubBox(Qt::Horizontal, 14);
    add(m_row);

    // Badge: tile, name and pips, 148 wide.
    auto *badge = new HubBox(Qt::Horizontal, 9);
    badge->setFixedWidth(148);
    auto *tile = new HubBox(Qt::Horizontal, 0);
    tile->setFixedSize(38, 38);
    tile->setShape(HubBox::Shape::rounded, 10);
    tile->setFill([sp] { return earnedColor(*sp).opacity(0.16); });
    auto *badgeSymbol = symbol(QString(), 19, [sp] { return earnedColor(*sp); });
    badgeSymbol->setName([sp] { return QString::fromLatin1(gradeSymbol(sp->skillGrade.grade())); });
    tile->add(badgeSymbol, 1, Qt::AlignCenter);
    PracticeEffects::popIn(tile, 0.05);
    badge->add(tile, 0, Qt::AlignVCenter);
    auto *nameAndPips = new HubBox(Qt::Vertical, 3);
    auto *name = new HubLabel(
        QString(), HubStyle::font(13.5, FontWeight::bold), role(s, &CounterPalette::textPrimary));
    name->setText(
        [sp] { return L10n::shared().string(PracticeLevels::nameKey(sp->skillGrade.grade())); });
    name->setMinimumScale(0.8);
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    nameAndPips->add(name);
    nameAndPips->add(new Pips(s));
    badge->add(nameAndPips, 1, Qt::AlignVCenter);
    m_row->add(badge, 0, Qt::AlignVCenter);

    // The middle part goes at index 1, rebuilt when its kind changes.
    auto *slider = new HubBox(Qt::Horizontal, 0);
    slider->add(symbol(QStringLiteral("slider.horizontal.3"), 12, [this, sp] {
        return m_showOverride ? HubStyle::palette(*sp).accent : HubStyle::palette(*sp).textTertiary;
    }));
    slider->setPadding(5, 5);
    slider->setToolTip(L10n::shared().string(QStringLiteral("grade.override")));
    slider->setAction([this] { toggleOverride(); });
    slider->setObjectName(QStringLiteral("gradeOverrideButton"));
    m_sliderButton = slider;
    m_row->add(slider, 0, Qt::AlignVCenter);

    auto *description
        = new HubLabel(QString(), HubStyle::font(10), role(s, &CounterPalette::textSecondary));
    description->setText([sp] {
        return L10n::shared().string(
            PracticeLevels::descKey(sp->practiceSettings().practiceLevel()));
    });
    description->setWraps(true, Qt::AlignHCenter);
    m_description = description;
    add(description);
    refresh();
}

void GradePanel::toggleOverride()
{
    m_showOverride = !m_showOverride;
    refresh();
    // The new middle part and the description come in with a short ease-out.
    for (QWidget *w : {m_middleWidget, m_description}) {
        if (w && w->isVisible())
            PracticeEffects::fadeIn(w, 0.18);
    }
}

void GradePanel::rebuildMiddle(Middle kind)
{
    if (kind == m_middle && m_middleWidget)
        return;
    m_middle = kind;
    delete m_middleWidget;
    m_middleWidget = nullptr;
    AppState &s = m_state;
    const AppState *sp = &s;
    QWidget *w = nullptr;
    switch (kind) {
    case Middle::none:
        return;
    case Middle::selector:
        w = new LevelSelector(s);
        break;
    case Middle::requirements: {
        auto *block = new HubBox(Qt::Vertical, 4);
        const auto np
            = [sp] { return sp->skillGrade.nextProgress().value_or(SkillGrade::NextProgress {}); };
        block->add(reqRow(
            s, QStringLiteral("graduationcap.fill"), kGood, QStringLiteral("grade.req.ladder"),
            [np] { return np().ladderProgress; },
            [np] { return QStringLiteral("%1/%2").arg(np().stagesDone).arg(np().stagesNeeded); }));
        block->add(reqRow(
            s, QStringLiteral("speedometer"), kAccent, QStringLiteral("grade.req.speed"),
            [np] { return np().speedProgress; },
            [np, sp] {
                return QStringLiteral("%1/%2")
                    .arg(sp->displayValue(np().cpmDone))
                    .arg(sp->displayValue(np().cpmNeed));
            }));
        auto *next
            = new HubLabel(QString(), HubStyle::font(9), role(s, &CounterPalette::textTertiary));
        next->setText([np] {
            const L10n &l = L10n::shared();
            const QString grade = l.string(PracticeLevels::nameKey(np().level));
            return l.format(QStringLiteral("grade.next"), {grade}) + QStringLiteral(" \u00B7 ")
                + l.string(np().needsBoth ? QStringLiteral("grade.req.both")
                                          : QStringLiteral("grade.req.either"));
        });
        next->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        block->add(next);
        w = block;
        break;
    }
    case Middle::master: {
        auto *row = new HubBox(Qt::Horizontal, 7);
        row->add(
            symbol(QStringLiteral("crown.fill"), 13, fixed(HubColors::star)), 0, Qt::AlignVCenter);
        auto *max = text(QStringLiteral("grade.max"), 12, FontWeight::semibold,
            role(s, &CounterPalette::textPrimary));
        PracticeEffects::shimmerOnce(max, 0.8);
        row->add(max, 0, Qt::AlignVCenter);
        row->addStretch();
        w = row;
        break;
    }
    }
    w->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_middleWidget = w;
    m_row->box()->insertWidget(1, w, 1, Qt::AlignVCenter);
}

void GradePanel::refresh()
{
    // Looked up at every refresh, so a language change reaches it too.
    m_sliderButton->setToolTip(L10n::shared().string(QStringLiteral("grade.override")));
    if (m_showOverride)
        rebuildMiddle(Middle::selector);
    else if (m_state.skillGrade.nextProgress())
        rebuildMiddle(Middle::requirements);
    else
        rebuildMiddle(Middle::master);
    if (m_description)
        m_description->setVisible(m_showOverride);
    HubBox::refresh();
}

} // namespace fingora
