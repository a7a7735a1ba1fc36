#pragma once
// The hub's celebration of a new skill grade: over the whole card, whatever screen it shows, a
// veil with the grade's symbol, a line naming the grade and a subtitle, popping in one after the
// other with a burst of confetti. It shows exactly while the skill grade holds a promotion, fades
// in and out over 0.25 s and lets every click through to the screen beneath.

#include "model/practice/PracticeLevel.h"
#include "ui/hub/HubRefresh.h"

#include <QPointer>
#include <QWidget>

#include <optional>

namespace fingora {

class Animator;
struct HubContext;
class AppState;

class GradePromotionOverlay : public QWidget, public HubRefreshable {
    Q_OBJECT
public:
    explicit GradePromotionOverlay(const HubContext &context, QWidget *parent = nullptr);
    ~GradePromotionOverlay() override;

    void refresh() override;
    std::optional<PracticeLevel> shown() const { return m_shown; }
    double visibility() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void build(PracticeLevel level);

    AppState &m_state;
    std::optional<PracticeLevel> m_shown;
    Animator *m_fade;
    QPointer<QWidget> m_content;
};

} // namespace fingora
