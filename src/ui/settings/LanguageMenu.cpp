#include "ui/settings/LanguageMenu.h"

#include "model/app/AppState.h"
#include "platform/ports/PanelWindowSystem.h"
#include "ui/settings/PopoverWindow.h"
#include "ui/settings/SettingsContext.h"
#include "ui/settings/SettingsStyle.h"
#include "ui/settings/SettingsText.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

namespace fingora {

using namespace SettingsStyle;

namespace {

constexpr int maxMenuWidth = 230;

class GlobeSymbol : public QWidget {
public:
    explicit GlobeSymbol(QWidget *parent)
        : QWidget(parent)
    {
        setFixedSize(15, 15);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        symbol(p, QStringLiteral("globe"), QRectF(1, 1, 13, 13), white(0.7));
    }
};

} // namespace

LanguageMenuButton::LanguageMenuButton(Binding<AppLanguage> language, PanelWindowSystem *windows, QWidget *parent)
    : QAbstractButton(parent)
    , m_language(std::move(language))
    , m_windows(windows)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMaximumWidth(maxMenuWidth);
    connect(this, &QAbstractButton::clicked, this, [this] { openMenu(); });
}

QString LanguageMenuButton::label(AppLanguage language)
{
    return language.flag() + QLatin1Char(' ') + language.displayName();
}

QMenu *LanguageMenuButton::buildMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->setFont(systemFont(12));
    menu->setStyleSheet(QStringLiteral(
        "QMenu { background: rgb(40,40,42); color: white; border: 1px solid rgba(255,255,255,0.15);"
        " border-radius: 6px; padding: 4px; }"
        "QMenu::item { padding: 4px 18px 4px 22px; border-radius: 4px; }"
        "QMenu::item:selected { background: rgb(10,132,255); }"
        "QMenu::indicator { width: 12px; left: 5px; }"));
    const AppLanguage current = m_language.get();
    for (const AppLanguage language : AppLanguage::allCases()) {
        QAction *item = menu->addAction(label(language));
        item->setData(language.rawValue());
        item->setCheckable(true);
        item->setChecked(language == current);
        connect(item, &QAction::triggered, this, [this, language] { choose(language); });
    }
    return menu;
}

void LanguageMenuButton::openMenu()
{
    QMenu *menu = buildMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (m_windows) {
        m_windows->setStackingLevel(menu->winId(), PopoverWindow::level);
        m_windows->keepOnTop(menu->winId(), true);
    }
    menu->popup(mapToGlobal(QPoint(0, height())));
}

QSize LanguageMenuButton::sizeHint() const
{
    const QFontMetricsF fm(systemFont(12));
    const double w = fm.horizontalAdvance(label(m_language.get())) + 10 + 14 + 8;
    return QSize(std::min(maxMenuWidth, int(std::ceil(w))), int(std::ceil(fm.height() + 8)));
}

void LanguageMenuButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath plate;
    plate.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    p.fillPath(plate, grey(isDown() ? 0.22 : 0.26));
    p.setPen(QPen(white(0.12), 1));
    p.drawPath(plate);
    p.setFont(systemFont(12));
    p.setPen(white(0.9));
    const QRectF textBox = QRectF(rect()).adjusted(8, 0, -22, 0);
    p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
        QFontMetricsF(p.font()).elidedText(label(m_language.get()), Qt::ElideRight, textBox.width()));
    // Up and down chevrons, as pop-up menus show.
    const double cx = width() - 12;
    const double cy = height() / 2.0;
    p.setPen(QPen(white(0.7), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPolyline(QPolygonF({QPointF(cx - 3, cy - 2), QPointF(cx, cy - 5), QPointF(cx + 3, cy - 2)}));
    p.drawPolyline(QPolygonF({QPointF(cx - 3, cy + 2), QPointF(cx, cy + 5), QPointF(cx + 3, cy + 2)}));
}

void LanguageMenuButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        updateGeometry();
    QAbstractButton::changeEvent(event);
}

LanguageRow::LanguageRow(SettingsContext &context, QWidget *parent)
    : QWidget(parent)
{
    auto *stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(10);
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    row->addWidget(new GlobeSymbol(this));
    row->addWidget(SettingsText::key(
        context.refresh, QStringLiteral("settings.language"), systemFont(12), white(0.9), false, this));
    row->addStretch(1);
    row->addSpacing(8 - 8);
    m_button = new LanguageMenuButton(bind(context.state.appLanguage), context.windows, this);
    row->addWidget(m_button);
    stack->addLayout(row);
    stack->addWidget(SettingsText::key(
        context.refresh, QStringLiteral("settings.language.desc"), systemFont(10), white(0.5), true, this));
    AppState &state = context.state;
    m_save = state.appLanguage.changes().sink([&state](const AppLanguage &language) {
        if (language != state.appLanguage())
            state.saveSettingsDebounced();
    });
}

} // namespace fingora
