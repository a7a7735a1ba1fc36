#include "ui/tour/TourPlacementPage.h"

#include "model/app/AppState.h"
#include "model/overlay/OverlaySettings.h"
#include "model/placement/PlacementSettings.h"
#include "model/tour/OnboardingPreview.h"
#include "model/tour/TourDemoState.h"
#include "runtime/Scheduler.h"
#include "ui/tour/PlacementStage.h"
#include "ui/tour/TourButton.h"
#include "ui/tour/TourChoice.h"
#include "ui/tour/TourPages.h"
#include "ui/tour/TourStyle.h"
#include "ui/tour/TourSwitch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace fingora {

using Page = OnboardingJourney::Page;

struct TourPlacementPage::Texts {
    int number;
    QString shortName;
    QString heading;
    QString falseCard;
    QString trueCard;
};

TourPlacementPage::Texts TourPlacementPage::texts(int page)
{
    switch (Page(page)) {
    case Page::follow:
        return {2, QStringLiteral("Følg meg"), QStringLiteral("Ha tastaturet der du skriver."),
            QStringLiteral("Behold plasseringen"), QStringLiteral("Følg skrivingen")};
    case Page::pause:
        return {3, QStringLiteral("Ro i pausene"), QStringLiteral("Borte når du tar en pause."),
            QStringLiteral("Alltid synlig"), QStringLiteral("Skjul i pausene")};
    default:
        return {1, QStringLiteral("Plass til teksten"),
            QStringLiteral("Begynn å skrive. Vinduet gir plass."), QStringLiteral("Over vinduet"),
            QStringLiteral("Egen plass under")};
    }
}

namespace {

// The card's mark, its title and, on "Egen plass under", the badge.
class PlacementCardRow : public QWidget {
public:
    PlacementCardRow() { setMinimumHeight(27); }
    bool selected = false;
    QString m_title;
    bool m_badge = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const double y = (height() - 18) / 2.0;
        TourStyle::symbol(p, selected ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle"),
            QRectF(0, y, 18, 18), selected ? TourStyle::accent : TourStyle::muted);
        TourStyle::text(p, QRectF(26, 0, width() - 26, height()), m_title,
            TourStyle::font(13, FontWeight::semibold), TourStyle::ink, Qt::AlignLeft | Qt::AlignVCenter);
        if (m_badge) {
            const QFont f = TourStyle::font(10, FontWeight::semibold);
            const double w = QFontMetricsF(f).horizontalAdvance(QStringLiteral("Anbefalt")) + 10;
            const QRectF badge(width() - w, (height() - 23) / 2.0, w, 23);
            TourStyle::roundedRect(p, badge, 6, TourStyle::wash);
            TourStyle::text(p, badge, QStringLiteral("Anbefalt"), f, TourStyle::muted, Qt::AlignCenter);
        }
    }
};

} // namespace

TourPlacementPage::TourPlacementPage(TourContext &context, QWidget *parent)
    : TourPage(context, parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(13);

    auto *header = new QWidget;
    auto *headerRow = new QHBoxLayout(header);
    headerRow->setContentsMargins(0, 0, 0, 0);
    m_counter = TourStyle::label(QString(), 12, FontWeight::semibold, TourStyle::muted, false);
    headerRow->addWidget(m_counter);
    headerRow->addStretch();
    m_play = new TourButton(QStringLiteral("Pause"), TourButton::Style::plain, [this] {
        auto &v = m_c.demo;
        if (!v.autoDemo) {
            v.autoDemo = true;
            v.demoPlaying = true;
            v.ticks = 0;
            v.focusedField.reset();
            m_stage->setFocusedField(std::nullopt);
        } else {
            v.demoPlaying = !v.demoPlaying;
        }
        m_c.changed();
    });
    headerRow->addWidget(m_play);
    headerRow->addWidget(new TourButton(QStringLiteral("Prøv selv"), TourButton::Style::bordered, [this] {
        auto &v = m_c.demo;
        v.autoDemo = false;
        v.writing = false;
        v.focusedField = 0;
        m_c.changed();
        m_stage->setFocusedField(0);
    }));
    column->addWidget(header);

    m_heading = TourStyle::label(QString(), 20, FontWeight::semibold, TourStyle::ink, true);
    column->addWidget(m_heading);
    m_caption = TourStyle::caption(QString());
    column->addWidget(m_caption);

    auto *cards = new QWidget;
    auto *cardRow = new QHBoxLayout(cards);
    cardRow->setContentsMargins(0, 0, 0, 0);
    cardRow->setSpacing(12);
    for (bool value : {false, true}) {
        auto *card = new TourChoice(false, [this, value] { choose(value); });
        card->setFixedHeight(59);
        card->content()->setContentsMargins(16, 0, 16, 0);
        auto *row = new PlacementCardRow;
        card->addContent(row);
        (value ? m_trueCard : m_falseCard) = card;
        cardRow->addWidget(card, 1);
    }
    column->addWidget(cards);

    m_switch = new TourSwitch(QStringLiteral("Flytt også når jeg klikker i et nytt felt"), 12,
        [this](bool on) { setClickFallback(on); });
    column->addWidget(m_switch, 0, Qt::AlignLeft);

    m_stage = new PlacementStage(m_c.preview.state(), m_c.layout, m_c.scheduler);
    m_stage->onTyped = [this](const QString &text, int field) {
        (field == 0 ? m_c.demo.text : m_c.demo.secondText) = text;
        m_c.typed(text, field);
    };
    m_stage->onFocus = [this](std::optional<int> field) { m_c.focusChanged(field); };
    m_stage->onFinishWriting = [this] {
        auto &v = m_c.demo;
        v.autoDemo = false;
        v.writing = false;
        v.focusedField.reset();
        m_stage->setFocusedField(std::nullopt);
        m_c.preview.press(std::nullopt, std::nullopt);
        m_c.changed();
    };
    m_subscriptions.add(m_c.focusRequested.connect([this](int field) { m_stage->setFocusedField(field); }));
    column->addWidget(m_stage);
    column->addStretch();
    refresh();
}

void TourPlacementPage::restartExample()
{
    auto &v = m_c.demo;
    v.autoDemo = true;
    v.demoPlaying = true;
    v.ticks = 0;
}

void TourPlacementPage::choose(bool value)
{
    AppState &s = m_c.appState;
    OnboardingJourney::Progress p = m_c.journey.progress.get();
    switch (m_c.journey.progress.get().page) {
    case Page::room:
        s.placementSettings().makeRoomInApp = value;
        s.placementSettings().makeRoomRestoreOnClick = true;
        p.editedSettings.insert(QStringLiteral("room"));
        break;
    case Page::follow:
        // The keyboard stays where it stands when following is switched off.
        m_c.demo.boardField = PlacementStageScene::followKeyboardField(stageInput());
        s.placementSettings().followActiveTextField = value;
        p.editedSettings.insert(QStringLiteral("follow"));
        break;
    case Page::pause:
        s.overlaySettings().autoHideWhenIdle = value;
        s.overlaySettings().autoHideIdleDelay = 4.0;
        p.editedSettings.insert(QStringLiteral("autoHide"));
        break;
    default:
        return;
    }
    m_c.journey.progress = p;
    m_c.journey.save();
    s.saveSettings();
    m_c.configurePreview();
    restartExample();
    m_c.changed();
}

void TourPlacementPage::setClickFallback(bool on)
{
    if (!m_c.appState.placementSettings().followActiveTextField.get())
        return;
    m_c.appState.placementSettings().followClickFallback = on;
    OnboardingJourney::Progress p = m_c.journey.progress.get();
    p.editedSettings.insert(QStringLiteral("clicks"));
    m_c.journey.progress = p;
    m_c.journey.save();
    m_c.appState.saveSettings();
    m_c.configurePreview();
    restartExample();
    m_c.changed();
}

PlacementStageInput TourPlacementPage::stageInput() const
{
    const AppState &s = m_c.appState;
    const auto &v = m_c.demo;
    PlacementStageInput in;
    in.page = m_c.journey.progress.get().page;
    in.elapsedMs = v.elapsedMs();
    in.autoDemo = v.autoDemo;
    in.writing = v.writing;
    in.sinceTypedMs = qint64((m_c.scheduler.now() - v.lastTyped) * 1000);
    in.activeField = v.activeField;
    in.boardField = v.boardField;
    in.textEmpty = v.text.isEmpty();
    in.makeRoomInApp = s.placementSettings().makeRoomInApp.get();
    in.followActiveTextField = s.placementSettings().followActiveTextField.get();
    in.followClickFallback = s.placementSettings().followClickFallback.get();
    in.autoHideWhenIdle = s.overlaySettings().autoHideWhenIdle.get();
    return in;
}

void TourPlacementPage::refresh()
{
    const Page page = m_c.journey.progress.get().page;
    const Texts t = texts(int(page));
    const AppState &s = m_c.appState;
    const auto &v = m_c.demo;
    m_counter->setText(QStringLiteral("%1 av 3 · %2").arg(t.number).arg(t.shortName));
    m_play->setTitle(v.autoDemo && v.demoPlaying ? QStringLiteral("Pause")
                                                 : QStringLiteral("Spill eksemplet"));
    m_heading->setText(t.heading);
    QString caption;
    bool setting = false;
    switch (page) {
    case Page::follow:
        setting = s.placementSettings().followActiveTextField.get();
        caption = setting ? QStringLiteral("Se pekeren bytte felt. Tastaturet flytter seg dit du skriver. "
                                           "Velg «Prøv selv» når du vil teste.")
                          : QStringLiteral("Se pekeren bytte felt. Tastaturet beholder samme plass mens "
                                           "du skriver i begge feltene.");
        break;
    case Page::pause:
        setting = s.overlaySettings().autoHideWhenIdle.get();
        caption = QStringLiteral("Skriv litt, og vent fire sekunder. Se klokken telle ned og "
                                 "tastaturet forsvinne.");
        break;
    default:
        setting = s.placementSettings().makeRoomInApp.get();
        caption = QStringLiteral("Vinduet blir lavere når du skriver. Klikk ferdig, så får det full "
                                 "høyde igjen.");
        break;
    }
    m_caption->setText(caption);
    for (bool value : {false, true}) {
        TourChoice *card = value ? m_trueCard : m_falseCard;
        card->setSelected(setting == value);
        auto *row = static_cast<PlacementCardRow *>(card->findChild<QWidget *>());
        row->selected = setting == value;
        row->m_title = value ? t.trueCard : t.falseCard;
        // Only "Egen plass under" carries the badge.
        row->m_badge = page == Page::room && value;
        row->update();
    }
    m_switch->setVisible(page == Page::follow);
    m_switch->setEnabled(s.placementSettings().followActiveTextField.get());
    m_switch->setOn(s.placementSettings().followActiveTextField.get()
        && s.placementSettings().followClickFallback.get());
    m_stage->setInput(stageInput(), v.text, v.secondText, m_c.reduceMotion);
}

} // namespace fingora
