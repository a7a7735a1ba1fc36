// The counter's hint: where it shows, how long it stays, and a show that comes while it fades
// out taking the window over.

#include "model/counter/CounterHintController.h"
#include "runtime/VirtualScheduler.h"

#include <gtest/gtest.h>

using namespace fingora;

namespace {

// Fades end when the test says so.
class FakeHint : public CounterHintSurface {
public:
    QSizeF setMessage(const QString &m) override
    {
        message = m;
        return size;
    }
    void setFrame(const QRectF &f) override { frame = f; }
    bool isVisible() const override { return visible; }
    void orderFront() override { visible = true; }
    void orderOut() override
    {
        visible = false;
        ++orderOuts;
    }
    double alpha() const override { return alphaValue; }
    void setAlpha(double a) override { alphaValue = a; }
    void animateAlpha(double target, double, std::function<void()> done) override
    {
        fadeTarget = target;
        fadeDone = std::move(done);
    }
    std::vector<HubScreen> screens() const override { return screenList; }
    std::optional<HubScreen> mainScreen() const override { return screenList.front(); }
    QPointF mouseLocation() const override { return mouse; }

    // The running fade arrives.
    void finishFade()
    {
        alphaValue = fadeTarget;
        if (auto done = std::exchange(fadeDone, {}))
            done();
    }

    QString message;
    QSizeF size {300, 44};
    QRectF frame;
    bool visible = false;
    int orderOuts = 0;
    double alphaValue = 1;
    double fadeTarget = 1;
    std::function<void()> fadeDone;
    std::vector<HubScreen> screenList {
        {QRectF(0, 0, 1440, 900), QRectF(0, 70, 1440, 806)},
        {QRectF(1440, 0, 1920, 1080), QRectF(1440, 0, 1920, 1050)},
    };
    QPointF mouse {2000, 500};
};

} // namespace

TEST(CounterHint, ShowsOnThePointersScreenAndStaysFromTheLastShow)
{
    VirtualScheduler clock;
    FakeHint *hint = nullptr;
    CounterHintController controller(clock, [&hint] {
        auto h = std::make_unique<FakeHint>();
        hint = h.get();
        return h;
    });
    controller.hide();
    EXPECT_FALSE(hint) << "nothing to hide before the first show";

    controller.show(QStringLiteral("first"), 5);
    ASSERT_TRUE(hint);
    // Centred on the second screen's visible frame, 64 above its bottom.
    EXPECT_EQ(hint->frame, QRectF(1440 + 960 - 150, 64, 300, 44));
    EXPECT_TRUE(hint->visible);
    EXPECT_EQ(hint->alphaValue, 0) << "fades in from nothing";
    EXPECT_EQ(hint->fadeTarget, 1);
    hint->finishFade();

    clock.advance(3);
    hint->mouse = QPointF(-500, -500); // on no screen: the main one
    controller.show(QStringLiteral("second"), 5);
    EXPECT_EQ(hint->message, QStringLiteral("second"));
    EXPECT_EQ(hint->frame.topLeft(), QPointF(720 - 150, 70 + 64));
    EXPECT_EQ(hint->alphaValue, 1) << "already shown: no flicker to 0";
    hint->finishFade();

    clock.advance(4.9);
    EXPECT_EQ(hint->fadeTarget, 1) << "5 s from the second show, not the first";
    clock.advance(0.2);
    EXPECT_EQ(hint->fadeTarget, 0);
    hint->finishFade();
    EXPECT_FALSE(hint->visible);
    EXPECT_EQ(hint->alphaValue, 1) << "ready for the next show";
}

TEST(CounterHint, AShowDuringTheFadeOutKeepsTheHint)
{
    VirtualScheduler clock;
    FakeHint *hint = nullptr;
    CounterHintController controller(clock, [&hint] {
        auto h = std::make_unique<FakeHint>();
        hint = h.get();
        return h;
    });
    controller.show(QStringLiteral("hidden"), 5);
    hint->finishFade();
    clock.advance(5);
    ASSERT_EQ(hint->fadeTarget, 0);
    auto staleEnd = hint->fadeDone;
    controller.show(QStringLiteral("hidden"), 5);
    staleEnd(); // the fade-out's end still runs, late
    EXPECT_TRUE(hint->visible);
    EXPECT_EQ(hint->orderOuts, 0);
    EXPECT_EQ(hint->fadeTarget, 1);
}
