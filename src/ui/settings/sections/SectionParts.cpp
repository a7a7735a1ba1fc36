#include "ui/settings/sections/SectionParts.h"

#include "ui/settings/IconTextLabel.h"
#include "ui/settings/RefreshHub.h"
#include "ui/settings/SettingsCard.h"
#include "ui/settings/SettingsStyle.h"
#include "ui/settings/SettingsText.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace fingora {

using namespace SettingsStyle;

namespace SectionParts {

std::function<QString()> text(const char *key)
{
    return [k = QString::fromUtf8(key)] { return localized(k); };
}

QWidget *named(QWidget *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QWidget *subSetting(std::initializer_list<QWidget *> rows)
{
    auto *sub = new SubSetting;
    for (QWidget *row : rows)
        sub->addRow(row);
    return sub;
}

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(float(alpha));
    return color;
}

SettingsText *note(RefreshHub &hub, const char *key, double size, double opacity)
{
    return new SettingsText(hub, text(key), systemFont(size), white(opacity), true);
}

QWidget *onlyWhile(RefreshHub &hub, QWidget *entry, std::function<bool()> exists)
{
    const auto follow = [entry, exists = std::move(exists)] { entry->setVisible(exists()); };
    follow();
    hub.watch(entry, follow);
    return entry;
}

namespace {

class SymbolImage : public QWidget {
public:
    SymbolImage(QString name, QColor color, double size)
        : m_name(std::move(name))
        , m_color(std::move(color))
    {
        setFixedSize(int(std::ceil(size)), int(std::ceil(size)));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        symbol(p, m_name, QRectF(rect()), m_color);
    }

private:
    QString m_name;
    QColor m_color;
};

} // namespace

QWidget *symbolLabel(RefreshHub &hub, const QString &symbol, const QColor &symbolColor,
    std::function<QString()> text, const QFont &font, const QColor &color)
{
    auto *w = new QWidget;
    auto *row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    const double size = QFontMetricsF(font).height() * 0.85;
    row->addWidget(new SymbolImage(symbol, symbolColor, size), 0, Qt::AlignTop);
    row->addWidget(new SettingsText(hub, std::move(text), font, color, true), 1);
    return w;
}

} // namespace SectionParts

FaceButton::FaceButton(RefreshHub &hub, Face face, QWidget *parent)
    : QAbstractButton(parent)
    , m_face(std::move(face))
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(m_face.fullWidth ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The face's functions may read what a subclass has not built yet: first read at a refresh.
    hub.watch(this, [this] {
        setAccessibleName(m_face.text());
        updateGeometry();
        update();
    });
}

QSize FaceButton::sizeHint() const
{
    const QFontMetricsF fm(m_face.font);
    double w = contentWidth();
    if (!m_face.trailingSymbol.isEmpty())
        w += m_face.spacing + fm.height();
    const QMargins m = m_face.padding + contentsMargins();
    return QSize(int(std::ceil(w)) + m.left() + m.right(), int(std::ceil(fm.height())) + m.top() + m.bottom());
}

double FaceButton::contentWidth() const
{
    if (!m_face.symbol)
        return QFontMetricsF(m_face.font).horizontalAdvance(m_face.text());
    return IconTextLabel::width(m_face.text(), m_face.font, m_face.spacing);
}

void FaceButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF r(rect());
    if (m_face.plate) {
        const double radius = m_face.radius < 0 ? r.height() / 2 : m_face.radius;
        QPainterPath plate;
        plate.addRoundedRect(r, radius, radius);
        p.fillPath(plate, m_face.plate());
    }
    if (isDown())
        p.setOpacity(0.7);
    const QColor ink = m_face.ink();
    QRectF content = r.marginsRemoved(QMarginsF(m_face.padding + contentsMargins()));
    const QFontMetricsF fm(m_face.font);
    if (!m_face.trailingSymbol.isEmpty()) {
        const double size = fm.height() * 0.7;
        symbol(p, m_face.trailingSymbol,
            QRectF(content.right() - size, content.center().y() - size / 2, size, size), ink);
        content.setRight(content.right() - size - m_face.spacing);
    }
    QRectF box = content;
    if (!m_face.centred)
        box.setWidth(std::min(contentWidth(), content.width()));
    if (m_face.symbol) {
        IconTextLabel::paint(p, box, m_face.symbol(), m_face.text(), m_face.font, ink, m_face.spacing);
    } else {
        p.setFont(m_face.font);
        p.setPen(ink);
        p.drawText(box, Qt::AlignCenter, m_face.text());
    }
}

void FaceButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        updateGeometry();
    QAbstractButton::changeEvent(event);
}

} // namespace fingora
