#pragma once
// A flow of widgets at their ideal sizes that wraps into left-aligned rows, with one spacing
// between items and between rows (the ladder map's stage chips).

#include <QLayout>
#include <QList>

namespace fingora {

class WrapBox : public QLayout {
    Q_OBJECT
public:
    explicit WrapBox(double spacing, QWidget *parent = nullptr);
    ~WrapBox() override;

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    QList<QSizeF> sizes() const;

    double m_spacing;
    QList<QLayoutItem *> m_items;
};

} // namespace fingora
