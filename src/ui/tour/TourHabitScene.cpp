#include "ui/tour/TourHabitScene.h"

#include "model/keymodel/PerformanceProfile.h"
#include "runtime/Resources.h"
#include "ui/tour/TourLoopingVideo.h"

#include <QPainter>
#include <QPainterPath>

namespace fingora {

namespace TourGazePhotos {

namespace {

std::optional<QList<QImage>> &storedFrames()
{
    static std::optional<QList<QImage>> images;
    return images;
}

std::optional<QList<std::optional<QString>>> &storedLoops()
{
    static std::optional<QList<std::optional<QString>>> clips;
    return clips;
}

} // namespace

const QList<QImage> &frames()
{
    std::optional<QList<QImage>> &images = storedFrames();
    if (!images) {
        images.emplace();
        for (int i = 0; i < 3; ++i) {
            const QString path = Resources::locate(QStringLiteral("Onboarding/gaze-%1.png").arg(i));
            QImage image;
            if (!path.isEmpty())
                image.load(path);
            images->append(image);
        }
    }
    return *images;
}

const QList<std::optional<QString>> &loops()
{
    std::optional<QList<std::optional<QString>>> &clips = storedLoops();
    if (!clips) {
        clips.emplace();
        for (int i = 0; i < 3; ++i) {
            const QString path
                = Resources::locate(QStringLiteral("Onboarding/gaze-loop-%1.mp4").arg(i));
            clips->append(path.isEmpty() ? std::nullopt : std::optional<QString>(path));
        }
    }
    return *clips;
}

void reset()
{
    storedFrames().reset();
    storedLoops().reset();
}

} // namespace TourGazePhotos

namespace {

bool habitReduced()
{
    return PerformanceProfile::shared().reduceMotion()();
}

// Scaled to cover `r` with its aspect ratio kept; the overflow is cut by the caller's clip.
void drawFill(QPainter &p, const QImage &image, const QRectF &r, double opacity)
{
    if (image.isNull() || opacity <= 0)
        return;
    const double s = std::max(r.width() / image.width(), r.height() / image.height());
    const QSizeF size(image.width() * s, image.height() * s);
    const QRectF target(r.center().x() - size.width() / 2, r.center().y() - size.height() / 2,
        size.width(), size.height());
    p.save();
    p.setOpacity(opacity);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(target, image);
    p.restore();
}

} // namespace

TourHabitScene::TourHabitScene(int gaze, QWidget *parent)
    : QWidget(parent)
    , m_gaze(gaze)
{
    setFixedHeight(214);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const auto [o1, o2] = opacities(gaze, habitReduced(), 0);
    m_o1.jumpTo(o1);
    m_o2.jumpTo(o2);
    m_o1.setOnChange([this] { update(); });
    m_o2.setOnChange([this] { update(); });
    m_timer.setSingleShot(true);
    QObject::connect(&m_timer, &QTimer::timeout, this, [this] { m_timer.start(stepSwing()); });
}

const QList<TourHabitScene::SwingStep> &TourHabitScene::swingScript()
{
    static const QList<SwingStep> script {{0, 1100}, {1, 320}, {2, 1100}, {1, 320}};
    return script;
}

std::pair<double, double> TourHabitScene::opacities(int gaze, bool reduceMotion, int swing)
{
    switch (gaze) {
    case 0:
        return {0, 0};
    case 1:
        if (reduceMotion)
            return {1, 0};
        return {swing >= 1 ? 1 : 0, swing >= 2 ? 1 : 0};
    default:
        return {1, 1};
    }
}

int TourHabitScene::stepSwing()
{
    m_step = (m_step + 1) % int(swingScript().size());
    const SwingStep step = swingScript().at(m_step);
    m_swing = step.still;
    const bool reduce = habitReduced();
    const auto [o1, o2] = opacities(m_gaze, reduce, m_swing);
    m_o1.animateTo(o1, Motion::easeInOut(0.26), reduce);
    m_o2.animateTo(o2, Motion::easeInOut(0.26), reduce);
    update();
    return step.holdMs;
}

void TourHabitScene::startSwing()
{
    // A clip shows the motion itself.
    if (m_gaze != 1 || habitReduced() || m_video)
        return;
    m_step = -1;
    m_timer.start(stepSwing());
}

void TourHabitScene::stopSwing()
{
    m_timer.stop();
}

void TourHabitScene::updateVideo()
{
    const std::optional<QString> clip
        = habitReduced() ? std::nullopt : TourGazePhotos::loops().value(m_gaze);
    if (!clip) {
        delete m_video;
        m_video = nullptr;
        return;
    }
    if (!m_video) {
        m_video = new TourLoopingVideo(*clip, this);
        m_video->setGeometry(rect());
        m_video->show();
    }
}

void TourHabitScene::resizeEvent(QResizeEvent *)
{
    if (m_video)
        m_video->setGeometry(rect());
}

void TourHabitScene::showEvent(QShowEvent *)
{
    updateVideo();
    const bool reduce = habitReduced();
    const auto [o1, o2] = opacities(m_gaze, reduce, m_swing);
    m_o1.jumpTo(o1);
    m_o2.jumpTo(o2);
    startSwing();
}

void TourHabitScene::hideEvent(QHideEvent *)
{
    stopSwing();
}

void TourHabitScene::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect());
    QPainterPath clip;
    clip.addRoundedRect(r, 9, 9);
    p.setClipPath(clip);
    const QList<QImage> &stills = TourGazePhotos::frames();
    drawFill(p, stills.value(0), r, 1);
    drawFill(p, stills.value(1), r, m_o1.value());
    drawFill(p, stills.value(2), r, m_o2.value());
}

} // namespace fingora
