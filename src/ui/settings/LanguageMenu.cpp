#include "ui/settings/LanguageMenu.h"

#include "model/app/AppState.h"
#include "model/settings/GeneralSettings.h"
#include "platform/ports/PanelWindowSystem.h"
#include "ui/settings/MenuPicker.h"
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
    setObjectName(QStringLiteral("settings.language"));
    connect(this, &QAbstractButton::clicked, this, [this] { openMenu(); });
}

QString LanguageMenuButton::label(AppLanguage language)
{
    return language.flag() + QLatin1Char(' ') + language.displayName();
}

QMenu *LanguageMenuButton::buildMenu(QWidget *parent)
{
    QMenu *menu = PopUpMenus::make(parent);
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
    PopUpMenus::open(buildMenu(this), m_windows, mapToGlobal(QPoint(0, height())));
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
    PopUpMenus::paintButton(p, QRectF(rect()), label(m_language.get()), isDown());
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
    m_button = new LanguageMenuButton(
        bind(context.state.generalSettings().appLanguage), context.windows, this);
    row->addWidget(m_button);
    stack->addLayout(row);
    stack->addWidget(SettingsText::key(
        context.refresh, QStringLiteral("settings.language.desc"), systemFont(10), white(0.5), true, this));
    AppState &state = context.state;
    m_save
        = state.generalSettings().appLanguage.changes().sink([&state](const AppLanguage &language) {
              if (language != state.generalSettings().appLanguage())
                  state.saveSettingsDebounced();
          });
}

} // namespace fingora
