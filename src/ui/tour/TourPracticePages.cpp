#include "ui/tour/TourPracticePages.h"

#include "model/app/AppState.h"
#include "model/overlay/OverlaySettings.h"
#include "model/placement/PlacementSettings.h"
#include "model/renderer/KeyboardLookSettings.h"
#include "model/tour/OnboardingPreview.h"
#include "model/tour/TourDemoState.h"
#include "model/tour/TourSummaryTexts.h"
#include "ui/tour/TourKeyboard.h"
#include "ui/tour/TourPages.h"
#include "ui/tour/TourStyle.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace fingora {

class TourPracticePage::Tiles : public QWidget {
public:
    Tiles() { setFixedSize(5 * 48 + 4 * 8, 53); }
    QList<bool> lit {false, false, false, false, false};

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QString letters = TourSummaryTexts::practiceWord.toUpper();
        for (int i = 0; i < letters.size(); ++i) {
            const QRectF r(i * 56, 0, 48, 53);
            TourStyle::roundedRect(p, r, 9,
                lit.value(i) ? TourStyle::green.opacity(0.25) : TourStyle::white.opacity(0.6));
            TourStyle::text(p, r, letters.mid(i, 1), TourStyle::font(27, FontWeight::semibold),
                TourStyle::ink, Qt::AlignCenter);
        }
    }
};

TourPracticePage::TourPracticePage(TourContext &context, QWidget *parent)
    : TourPage(context, parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    auto *lead = TourStyle::caption(
        QStringLiteral("Skriv «fjell» i feltet. Se fingeren og tasten lyse opp for hvert trykk."));
    lead->setAlignment(Qt::AlignHCenter);
    column->addWidget(lead);
    m_tiles = new Tiles;
    column->addWidget(m_tiles, 0, Qt::AlignHCenter);
    m_field = TourStyle::field(QStringLiteral("Skriv her …"), 19, true);
    m_field->setMaximumWidth(440);
    m_field->setMinimumWidth(300);
    column->addWidget(m_field, 0, Qt::AlignHCenter);
    QObject::connect(m_field, &QLineEdit::textEdited, this, [this](const QString &t) {
        m_c.demo.text = t;
        m_c.typed(t, 0);
        refresh();
    });
    m_subscriptions.add(m_c.focusRequested.connect([this](int field) {
        if (field == 0)
            m_field->setFocus(Qt::OtherFocusReason);
    }));
    column->addWidget(new TourKeyboard(m_c.preview.state(), m_c.layout, m_c.scheduler, 230, 0.8, 1));
    m_closing = TourStyle::caption(QString());
    m_closing->setAlignment(Qt::AlignHCenter);
    column->addWidget(m_closing);
    column->addStretch();
    refresh();
}

void TourPracticePage::refresh()
{
    const QString text = m_c.demo.text;
    if (m_field->text() != text)
        m_field->setText(text);
    m_tiles->lit = TourSummaryTexts::litTiles(text);
    m_tiles->update();
    m_closing->setText(TourSummaryTexts::practiceClosingLine(text));
}

namespace {

// A symbol and its text.
class SummaryFact : public QWidget {
public:
    SummaryFact(QString symbol, QString text)
        : m_symbol(std::move(symbol))
        , m_text(std::move(text))
    {
        const double w = QFontMetricsF(TourStyle::font(13)).horizontalAdvance(m_text);
        setFixedSize(int(18 + 6 + w + 2), 22);
    }
    QString text() const { return m_text; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        TourStyle::symbol(p, m_symbol, QRectF(0, 2, 18, 18), TourStyle::ink);
        TourStyle::text(p, QRectF(24, 0, width() - 24, height()), m_text, TourStyle::font(13),
            TourStyle::ink, Qt::AlignLeft | Qt::AlignVCenter);
    }

private:
    QString m_symbol;
    QString m_text;
};

} // namespace

TourSummaryPage::TourSummaryPage(TourContext &context, QWidget *parent)
    : TourPage(context, parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(18);
    column->addWidget(new TourKeyboard(m_c.preview.state(), m_c.layout, m_c.scheduler, 230, 0.8, 1));
    auto *title = TourStyle::label(QStringLiteral("Oppsettet ditt er lagret."), 20,
        FontWeight::semibold, TourStyle::ink, false);
    title->setAlignment(Qt::AlignHCenter);
    column->addWidget(title);
    auto *lead = TourStyle::caption(
        QStringLiteral("Du finner alltid innstillingene og omvisningen i Fingora-menyen."));
    lead->setAlignment(Qt::AlignHCenter);
    column->addWidget(lead);
    m_facts = new QWidget;
    auto *row = new QHBoxLayout(m_facts);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(20);
    column->addWidget(m_facts, 0, Qt::AlignHCenter);
    column->addStretch();
    refresh();
}

QStringList TourSummaryPage::facts() const
{
    const AppState &s = m_c.appState;
    return {TourSummaryTexts::scalePercent(s.overlaySettings().overlayScale.get()),
        TourSummaryTexts::lookName(s.keyboardLookSettings().keyboardLook.get()),
        TourSummaryTexts::placement(s.placementSettings().makeRoomInApp.get())};
}

void TourSummaryPage::refresh()
{
    auto *row = static_cast<QHBoxLayout *>(m_facts->layout());
    while (QLayoutItem *item = row->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const QStringList texts = facts();
    const QString symbols[] = {QStringLiteral("arrow.up.left.and.arrow.down.right"),
        QStringLiteral("keyboard"), QStringLiteral("macwindow")};
    for (int i = 0; i < 3; ++i)
        row->addWidget(new SummaryFact(symbols[i], texts.at(i)));
}

} // namespace fingora
