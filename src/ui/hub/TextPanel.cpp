#include "ui/hub/TextPanel.h"

#include "ui/hub/HubStyle.h"

#include <QPainter>
#include <QScrollBar>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace fingora {

// The text itself, inset on every side.
class TextPanel::Body : public QWidget {
public:
    Body(Lay lay, double inset)
        : m_lay(std::move(lay))
        , m_inset(inset)
    {
        QSizePolicy p(QSizePolicy::Expanding, QSizePolicy::Preferred);
        p.setHeightForWidth(true);
        setSizePolicy(p);
    }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override
    {
        QTextLayout layout;
        return int(std::ceil(m_lay(layout, w - 2 * m_inset) + 2 * m_inset));
    }
    QSize sizeHint() const override { return QSize(496, heightForWidth(496)); }
    // The line holding the character at `position`, in the body's coordinates.
    QRectF lineAt(int position) const
    {
        QTextLayout layout;
        m_lay(layout, width() - 2 * m_inset);
        const QTextLine line = layout.lineForTextPosition(position);
        if (!line.isValid())
            return {};
        return line.rect().translated(m_inset, m_inset);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QTextLayout layout;
        m_lay(layout, width() - 2 * m_inset);
        layout.draw(&p, QPointF(m_inset, m_inset));
    }

private:
    Lay m_lay;
    double m_inset;
};

TextPanel::TextPanel(double inset, QWidget *parent)
    : QScrollArea(parent)
    , m_inset(inset)
{ }

void TextPanel::setLay(Lay lay)
{
    m_body = new Body(std::move(lay), m_inset);
    HubStyle::plainScrollArea(this, true, m_body);
}

QWidget *TextPanel::body() const
{
    return m_body;
}

void TextPanel::setBackground(std::function<void(QPainter &, const QRectF &)> paint)
{
    m_background = std::move(paint);
    viewport()->update();
}

void TextPanel::relayout()
{
    if (!m_body)
        return;
    m_body->updateGeometry();
    m_body->update();
    viewport()->update();
}

void TextPanel::scrollToEnd()
{
    QMetaObject::invokeMethod(
        this, [this] { verticalScrollBar()->setValue(verticalScrollBar()->maximum()); },
        Qt::QueuedConnection);
}

void TextPanel::keepInView(int position)
{
    QMetaObject::invokeMethod(
        this,
        [this, position] {
            if (!m_body)
                return;
            const QRectF line = m_body->lineAt(position);
            if (line.isEmpty())
                return;
            // The whole line and a little of the lines around it, when the box is tall enough.
            const int margin = std::max(0, std::min(int(line.height()) / 2,
                (viewport()->height() - int(std::ceil(line.height()))) / 2));
            ensureVisible(int(line.left()), int(std::lround(line.center().y())), 0,
                int(std::ceil(line.height() / 2)) + margin);
        },
        Qt::QueuedConnection);
}

QSize TextPanel::sizeHint() const
{
    return QSize(528, m_body ? std::min(maximumHeight(), m_body->heightForWidth(528)) : 0);
}

QSize TextPanel::minimumSizeHint() const
{
    return QSize(100, sizeHint().height());
}

void TextPanel::paintEvent(QPaintEvent *event)
{
    if (m_background) {
        QPainter p(viewport());
        p.setRenderHint(QPainter::Antialiasing);
        m_background(p, QRectF(viewport()->rect()));
    }
    QScrollArea::paintEvent(event);
}

} // namespace fingora
