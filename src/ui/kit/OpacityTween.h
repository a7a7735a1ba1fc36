#pragma once
// A window's fade on the shared frame clock: eases a value out from one opacity to another over
// a duration, hands every step to `apply`, and runs `done` once it arrives. A new fade or a
// cancel replaces the running one, whose `done` then never runs.

#include <functional>
#include <memory>

namespace fingora {

class OpacityTween {
public:
    explicit OpacityTween(std::function<void(double)> apply);
    ~OpacityTween();
    OpacityTween(const OpacityTween &) = delete;
    OpacityTween &operator=(const OpacityTween &) = delete;

    void animate(double from, double to, double duration, std::function<void()> done);
    void cancel();
    bool isRunning() const { return m_handle != 0; }

private:
    std::function<void(double)> m_apply;
    int m_handle = 0;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace fingora
