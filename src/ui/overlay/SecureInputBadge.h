#pragma once
// The badge over the greyed keyboard while secure keyboard input is on: a lock, a title naming
// the application when known and a line saying why no key lights. Drawn at the overlay's scale;
// it takes no clicks and is read as one item by assistive technology.

#include "model/input/SecureInputLock.h"

#include <QWidget>

namespace fingora {

class SecureInputBadge : public QWidget {
    Q_OBJECT
public:
    explicit SecureInputBadge(QWidget *parent = nullptr);
    void setLock(const SecureInputLock &lock, double scale);
    QString title() const { return m_title; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QSizeF capsuleSize() const;
    SecureInputLock m_lock;
    double m_scale = 1;
    QString m_title;
};

} // namespace fingora
