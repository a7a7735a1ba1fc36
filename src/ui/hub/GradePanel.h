#pragma once
// The skill-grade card of the hub's chooser: the earned grade's badge with its three pips, what
// the next grade still asks for (ladder and proven speed, each with a bar) or the top-grade line,
// and a slider button that swaps those for a selector of the practice level with its
// description. It writes only through the practice-level setter.

#include "ui/hub/HubBox.h"

namespace fingora {

class AppState;
struct HubContext;

class GradePanel : public HubBox {
    Q_OBJECT
public:
    explicit GradePanel(const HubContext &context, QWidget *parent = nullptr);

    bool showsOverride() const { return m_showOverride; }
    void toggleOverride();
    void refresh() override;

private:
    enum class Middle { none, selector, requirements, master };
    void rebuildMiddle(Middle kind);

    AppState &m_state;
    bool m_showOverride = false;
    Middle m_middle = Middle::none;
    HubBox *m_row = nullptr;
    QWidget *m_middleWidget = nullptr;
    QWidget *m_description = nullptr;
    QWidget *m_sliderButton = nullptr;
};

} // namespace fingora
