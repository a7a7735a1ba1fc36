#pragma once
// Hosts a mini hand view at whatever size its card gives it.

#include "model/hands/MiniHandView.h"

#include <QWidget>

namespace fingora {

class MiniHandWidget : public QWidget {
public:
    explicit MiniHandWidget(QWidget *parent = nullptr);
    void setView(const MiniHandView &view);
    const MiniHandView &view() const { return m_view; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    MiniHandView m_view;
};

} // namespace fingora
