#include "ui/counter/CounterScene.h"

#include "ui/kit/BlurCache.h"
#include "ui/kit/SymbolIcons.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace fingora {

namespace {

QBrush leadingToTrailing(const QList<Color> &colors, const QRectF &rect)
{
    if (colors.size() <= 1)
        return QBrush(colors.isEmpty() ? QColor(Qt::transparent) : colors.first().toQColor());
    QLinearGradient g(rect.topLeft(), rect.topRight());
    for (qsizetype i = 0; i < colors.size(); ++i)
        g.setColorAt(double(i) / double(colors.size() - 1), colors[i].toQColor());
    return QBrush(g);
}

// `font` drawn at `scale` of its size.
QFont scaledFont(const QFont &font, double scale)
{
    QFont f = font;
    if (font.pixelSize() > 0)
        f.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * scale))));
    else
        f.setPointSizeF(std::max(0.5, font.pointSizeF() * scale));
    return f;
}

class TextNode : public SceneNode {
public:
    TextNode(QString text, QFont font, QList<Color> fill, double opacity, double minimumScale)
        : m_text(std::move(text))
        , m_font(std::move(font))
        , m_fill(std::move(fill))
        , m_opacity(opacity)
        , m_minimumScale(minimumScale)
    { }

    QSizeF measure(std::optional<double> width) override
    {
        m_scale = 1;
        m_shown = m_text;
        QFontMetricsF fm(m_font);
        double w = fm.horizontalAdvance(m_text);
        if (width && w > *width && m_minimumScale < 1 && w > 0) {
            m_scale = std::max(m_minimumScale, *width / w);
            // Still too wide at its least scale: the end gives way to an ellipsis.
            if (w * m_scale > *width) {
                const QFontMetricsF small(scaledFont(m_font, m_scale));
                m_shown = small.elidedText(m_text, Qt::ElideRight, *width);
                w = small.horizontalAdvance(m_shown) / m_scale;
            }
        }
        m_size = QSizeF(w * m_scale, (fm.ascent() + fm.descent()) * m_scale);
        m_ascent = fm.ascent() * m_scale;
        return m_size;
    }
    double firstBaseline() const override { return m_ascent; }
    void paint(QPainter &p) const override
    {
        p.save();
        p.setOpacity(p.opacity() * m_opacity);
        p.setFont(m_scale < 1 ? scaledFont(m_font, m_scale) : m_font);
        p.setPen(QPen(leadingToTrailing(m_fill, m_frame), 0));
        p.drawText(QPointF(m_frame.left(), m_frame.top() + m_ascent), m_shown);
        p.restore();
    }

private:
    QString m_text;
    QString m_shown;
    QFont m_font;
    QList<Color> m_fill;
    double m_opacity;
    double m_minimumScale;
    double m_scale = 1;
    double m_ascent = 0;
};

class WrappedTextNode : public SceneNode {
public:
    WrappedTextNode(QString text, QFont font, Color color, double maxWidth)
        : m_text(std::move(text))
        , m_font(std::move(font))
        , m_color(color)
        , m_maxWidth(maxWidth)
    { }
    QSizeF measure(std::optional<double> width) override
    {
        const double limit = std::min(m_maxWidth, width.value_or(m_maxWidth));
        QFontMetricsF fm(m_font);
        m_lineWidth = std::min(limit, fm.horizontalAdvance(m_text));
        m_layout = std::make_shared<QTextLayout>(m_text, m_font);
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        m_layout->setTextOption(option);
        m_layout->beginLayout();
        double y = 0;
        double widest = 0;
        for (;;) {
            QTextLine line = m_layout->createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(std::max(1.0, m_lineWidth));
            line.setPosition(QPointF(0, y));
            y += line.height();
            widest = std::max(widest, line.naturalTextWidth());
        }
        m_layout->endLayout();
        m_ascent = fm.ascent();
        return m_size = QSizeF(std::ceil(widest), y);
    }
    double firstBaseline() const override { return m_ascent; }
    void paint(QPainter &p) const override
    {
        if (!m_layout)
            return;
        p.save();
        p.setPen(m_color.toQColor());
        m_layout->draw(&p, m_frame.topLeft());
        p.restore();
    }

private:
    QString m_text;
    QFont m_font;
    Color m_color;
    double m_maxWidth;
    double m_lineWidth = 0;
    double m_ascent = 0;
    std::shared_ptr<QTextLayout> m_layout;
};

class SymbolNode : public SceneNode {
public:
    SymbolNode(QString name, double pointSize, Color color, QSizeF box)
        : m_name(std::move(name))
        , m_pointSize(pointSize)
        , m_color(color)
        , m_box(box.isEmpty() ? QSizeF(pointSize, pointSize) : box)
    {
        tag = m_name;
    }
    QSizeF measure(std::optional<double>) override { return m_size = m_box; }
    void paint(QPainter &p) const override
    {
        const double s = m_pointSize;
        const QRectF box(m_frame.center() - QPointF(s / 2, s / 2), QSizeF(s, s));
        SymbolIcons::paint(p, m_name, box, m_color);
    }

private:
    QString m_name;
    double m_pointSize;
    Color m_color;
    QSizeF m_box;
};

class ShapeNode : public SceneNode {
public:
    ShapeNode(QSizeF size, double radius, Color color, bool fillsWidth)
        : m_fixed(size)
        , m_radius(radius)
        , m_color(color)
        , m_fillsWidth(fillsWidth)
    { }
    QSizeF measure(std::optional<double> width) override
    {
        m_size = m_fixed;
        if (m_fillsWidth)
            m_size.setWidth(width.value_or(0));
        return m_size;
    }
    void paint(QPainter &p) const override
    {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(m_color.toQColor());
        const double r = std::min(m_radius, std::min(m_frame.width(), m_frame.height()) / 2);
        p.drawRoundedRect(m_frame, r, r);
        p.restore();
    }

private:
    QSizeF m_fixed;
    double m_radius;
    Color m_color;
    bool m_fillsWidth;
};

class SpacerNode : public SceneNode {
public:
    explicit SpacerNode(double minimum)
        : m_minimum(minimum)
    { }
    QSizeF measure(std::optional<double>) override { return m_size = QSizeF(m_minimum, 0); }
    double firstBaseline() const override { return 0; }
    void paint(QPainter &) const override { }
    std::optional<double> spacerMinimum() const override { return m_minimum; }

private:
    double m_minimum;
};

class ContainerNode : public SceneNode {
public:
    explicit ContainerNode(std::vector<SceneRef> children)
        : m_children(std::move(children))
    { }
    void paint(QPainter &p) const override
    {
        for (const SceneRef &c : m_children)
            c->paint(p);
    }
    void visit(const std::function<void(const SceneNode &)> &fn) const override
    {
        fn(*this);
        for (const SceneRef &c : m_children)
            c->visit(fn);
    }

protected:
    std::vector<SceneRef> m_children;
};

class RowNode : public ContainerNode {
public:
    RowNode(double spacing, Scene::RowAlignment alignment, std::vector<SceneRef> children)
        : ContainerNode(std::move(children))
        , m_spacing(spacing)
        , m_alignment(alignment)
    { }

    QSizeF measure(std::optional<double> width) override
    {
        const double gaps = m_spacing * std::max<int>(0, int(m_children.size()) - 1);
        double fixed = gaps;
        int spacers = 0;
        for (const SceneRef &c : m_children) {
            if (c->spacerMinimum())
                ++spacers;
            fixed += c->measure(std::nullopt).width();
        }
        // Squeeze what may shrink when the row is offered less than it asks.
        if (width && fixed > *width) {
            const double over = fixed - *width;
            for (const SceneRef &c : m_children) {
                const double before = c->size().width();
                const double after = c->measure(std::max(0.0, before - over)).width();
                fixed -= before - after;
                if (fixed <= *width)
                    break;
            }
        }
        m_extra = (width && spacers > 0) ? std::max(0.0, *width - fixed) / spacers : 0;
        const double w = (width && spacers > 0) ? std::max(*width, fixed) : fixed;

        m_above = 0;
        double below = 0;
        double tallest = 0;
        for (const SceneRef &c : m_children) {
            if (c->spacerMinimum())
                continue;
            tallest = std::max(tallest, c->size().height());
            m_above = std::max(m_above, c->firstBaseline());
            below = std::max(below, c->size().height() - c->firstBaseline());
        }
        const double h = m_alignment == Scene::RowAlignment::center ? tallest : m_above + below;
        return m_size = QSizeF(w, h);
    }
    double firstBaseline() const override
    {
        if (m_alignment == Scene::RowAlignment::firstBaseline)
            return m_above;
        for (const SceneRef &c : m_children) {
            if (!c->spacerMinimum())
                return (m_size.height() - c->size().height()) / 2 + c->firstBaseline();
        }
        return m_size.height();
    }
    void place(const QRectF &rect) override
    {
        m_frame = rect;
        double x = rect.left();
        for (const SceneRef &c : m_children) {
            double w = c->size().width();
            if (c->spacerMinimum())
                w += m_extra;
            const double h = c->size().height();
            const double y = m_alignment == Scene::RowAlignment::center
                ? rect.top() + (rect.height() - h) / 2
                : rect.top() + m_above - c->firstBaseline();
            c->place(QRectF(x, y, w, h));
            x += w + m_spacing;
        }
    }

private:
    double m_spacing;
    Scene::RowAlignment m_alignment;
    double m_extra = 0;
    double m_above = 0;
};

class ColumnNode : public ContainerNode {
public:
    ColumnNode(double spacing, std::vector<SceneRef> children)
        : ContainerNode(std::move(children))
        , m_spacing(spacing)
    { }
    QSizeF measure(std::optional<double> width) override
    {
        double w = 0;
        double h = m_spacing * std::max<int>(0, int(m_children.size()) - 1);
        for (const SceneRef &c : m_children) {
            const QSizeF s = c->measure(width);
            w = std::max(w, s.width());
            h += s.height();
        }
        // Bars across the width take the widest child's width when nothing was offered.
        if (!width) {
            for (const SceneRef &c : m_children) {
                if (c->size().width() < w)
                    c->measure(w);
            }
        }
        return m_size = QSizeF(width ? std::max(*width, w) : w, h);
    }
    double firstBaseline() const override
    {
        return m_children.empty() ? 0 : m_children.front()->firstBaseline();
    }
    void place(const QRectF &rect) override
    {
        m_frame = rect;
        double y = rect.top();
        for (const SceneRef &c : m_children) {
            c->place(QRectF(QPointF(rect.left(), y), c->size()));
            y += c->size().height() + m_spacing;
        }
    }

private:
    double m_spacing;
};

// One child, with room round it and a width rule.
class WrapperNode : public SceneNode {
public:
    explicit WrapperNode(SceneRef child)
        : m_child(std::move(child))
    { }
    void paint(QPainter &p) const override { m_child->paint(p); }
    void visit(const std::function<void(const SceneNode &)> &fn) const override
    {
        fn(*this);
        m_child->visit(fn);
    }

protected:
    SceneRef m_child;
};

class PaddedNode : public WrapperNode {
public:
    PaddedNode(SceneRef child, QMarginsF margins)
        : WrapperNode(std::move(child))
        , m_margins(margins)
    { }
    QSizeF measure(std::optional<double> width) override
    {
        const double h = m_margins.left() + m_margins.right();
        std::optional<double> inner;
        if (width)
            inner = std::max(0.0, *width - h);
        const QSizeF s = m_child->measure(inner);
        return m_size = QSizeF(s.width() + h, s.height() + m_margins.top() + m_margins.bottom());
    }
    double firstBaseline() const override { return m_margins.top() + m_child->firstBaseline(); }
    void place(const QRectF &rect) override
    {
        m_frame = rect;
        m_child->place(QRectF(rect.left() + m_margins.left(), rect.top() + m_margins.top(),
            m_child->size().width(), m_child->size().height()));
    }

private:
    QMarginsF m_margins;
};

class WidthNode : public WrapperNode {
public:
    enum class Rule { exact, exactCentred, atLeastTrailing };
    WidthNode(SceneRef child, double width, Rule rule)
        : WrapperNode(std::move(child))
        , m_width(width)
        , m_rule(rule)
    { }
    QSizeF measure(std::optional<double>) override
    {
        const QSizeF s = m_rule == Rule::atLeastTrailing ? m_child->measure(std::nullopt)
                                                         : m_child->measure(m_width);
        const double w = m_rule == Rule::atLeastTrailing ? std::max(m_width, s.width()) : m_width;
        return m_size = QSizeF(w, s.height());
    }
    double firstBaseline() const override { return m_child->firstBaseline(); }
    void place(const QRectF &rect) override
    {
        m_frame = rect;
        const double cw = m_child->size().width();
        double x = rect.left();
        if (m_rule == Rule::exactCentred)
            x += (rect.width() - cw) / 2;
        else if (m_rule == Rule::atLeastTrailing)
            x += rect.width() - cw;
        m_child->place(QRectF(x, rect.top(), cw, m_child->size().height()));
    }

private:
    double m_width;
    Rule m_rule;
};

class BackgroundNode : public WrapperNode {
public:
    BackgroundNode(SceneRef child, Scene::Shape shape)
        : WrapperNode(std::move(child))
        , m_shape(shape)
    { }
    QSizeF measure(std::optional<double> width) override { return m_size = m_child->measure(width); }
    double firstBaseline() const override { return m_child->firstBaseline(); }
    void place(const QRectF &rect) override
    {
        m_frame = rect;
        m_child->place(rect);
    }
    void paint(QPainter &p) const override
    {
        const double r = std::min(m_shape.radius, m_frame.height() / 2);
        QPainterPath path;
        path.addRoundedRect(m_frame, r, r);
        if (m_shape.shadow) {
            const QString key = QStringLiteral("counter:%1x%2:%3")
                                    .arg(m_frame.width())
                                    .arg(m_frame.height())
                                    .arg(r);
            QPainterPath local;
            local.addRoundedRect(QRectF(QPointF(0, 0), m_frame.size()), r, r);
            BlurCache::paint(p, local, key, m_shape.shadowRadius / 2, *m_shape.shadow,
                m_frame.topLeft() + m_shape.shadowOffset);
        }
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        if (m_shape.top) {
            const Color bottom = m_shape.bottom.value_or(*m_shape.top);
            QLinearGradient g(m_frame.topLeft(), m_frame.bottomLeft());
            g.setColorAt(0, m_shape.top->toQColor());
            g.setColorAt(1, bottom.toQColor());
            p.fillPath(path, QBrush(g));
        }
        p.restore();
        m_child->paint(p);
        if (m_shape.stroke) {
            p.save();
            p.setRenderHint(QPainter::Antialiasing);
            p.setBrush(Qt::NoBrush);
            QPen pen(m_shape.stroke->toQColor(), m_shape.strokeWidth);
            pen.setJoinStyle(Qt::MiterJoin);
            p.setPen(pen);
            // Stroked along the edge, half inside and half outside, as an outline overlay is.
            p.drawPath(path);
            p.restore();
        }
    }

private:
    Scene::Shape m_shape;
};

class PlainNode : public WrapperNode {
public:
    using WrapperNode::WrapperNode;
    QSizeF measure(std::optional<double> width) override { return m_size = m_child->measure(width); }
    double firstBaseline() const override { return m_child->firstBaseline(); }
    std::optional<double> spacerMinimum() const override { return m_child->spacerMinimum(); }
    void place(const QRectF &rect) override
    {
        m_frame = rect;
        m_child->place(rect);
    }
};

} // namespace

namespace Scene {

SceneRef text(const QString &s, const QFont &font, const QList<Color> &fill, double opacity,
    double minimumScale)
{
    auto n = std::make_shared<TextNode>(s, font, fill, opacity, minimumScale);
    n->tag = s;
    n->textContent = s;
    return n;
}

SceneRef wrappedText(const QString &s, const QFont &font, const Color &color, double maxWidth)
{
    auto n = std::make_shared<WrappedTextNode>(s, font, color, maxWidth);
    n->tag = s;
    n->textContent = s;
    return n;
}

SceneRef symbol(const QString &name, double pointSize, const Color &color, QSizeF box)
{
    return std::make_shared<SymbolNode>(name, pointSize, color, box);
}

SceneRef circle(double d, const Color &color)
{
    return std::make_shared<ShapeNode>(QSizeF(d, d), d / 2, color, false);
}

SceneRef roundedBar(QSizeF size, double radius, const Color &color)
{
    return std::make_shared<ShapeNode>(size, radius, color, false);
}

SceneRef hairline(double height, const Color &color)
{
    return std::make_shared<ShapeNode>(QSizeF(0, height), 0, color, true);
}

SceneRef spacer(double minimum)
{
    return std::make_shared<SpacerNode>(minimum);
}

SceneRef row(double spacing, RowAlignment alignment, std::vector<SceneRef> children)
{
    return std::make_shared<RowNode>(spacing, alignment, std::move(children));
}

SceneRef column(double spacing, std::vector<SceneRef> children)
{
    return std::make_shared<ColumnNode>(spacing, std::move(children));
}

SceneRef padded(SceneRef child, QMarginsF margins)
{
    return std::make_shared<PaddedNode>(std::move(child), margins);
}

SceneRef fixedWidth(SceneRef child, double width, bool centred)
{
    return std::make_shared<WidthNode>(std::move(child), width,
        centred ? WidthNode::Rule::exactCentred : WidthNode::Rule::exact);
}

SceneRef minWidthTrailing(SceneRef child, double width)
{
    return std::make_shared<WidthNode>(std::move(child), width, WidthNode::Rule::atLeastTrailing);
}

SceneRef background(SceneRef child, Shape shape)
{
    return std::make_shared<BackgroundNode>(std::move(child), shape);
}

SceneRef button(
    SceneRef child, std::function<void()> action, const QString &tooltip, const QString &hoverKey)
{
    auto n = std::make_shared<PlainNode>(std::move(child));
    n->action = std::move(action);
    n->tooltip = tooltip;
    n->hoverKey = hoverKey;
    return n;
}

SceneRef tagged(SceneRef node, const QString &tag)
{
    node->tag = tag;
    return node;
}

QSizeF layout(SceneNode &root, std::optional<double> width)
{
    const QSizeF s = root.measure(width);
    root.place(QRectF(QPointF(0, 0), s));
    return s;
}

const SceneNode *buttonAt(const SceneNode &root, QPointF point)
{
    const SceneNode *hit = nullptr;
    root.visit([&](const SceneNode &n) {
        if (n.action && n.frame().contains(point))
            hit = &n;
    });
    return hit;
}

const SceneNode *find(const SceneNode &root, const QString &tag)
{
    const SceneNode *found = nullptr;
    root.visit([&](const SceneNode &n) {
        if (!found && n.tag == tag)
            found = &n;
    });
    return found;
}

} // namespace Scene

} // namespace fingora
