#include "ui/tour/TourLoopingVideo.h"

#include <QMediaPlayer>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

#include <algorithm>

namespace fingora {

TourLoopingVideo::TourLoopingVideo(const QString &path, QWidget *parent)
    : QWidget(parent)
    , m_sink(std::make_unique<QVideoSink>())
    , m_player(std::make_unique<QMediaPlayer>())
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // No audio output at all: the clip is silent whatever it carries.
    m_player->setVideoSink(m_sink.get());
    m_player->setLoops(QMediaPlayer::Infinite);
    QObject::connect(m_sink.get(), &QVideoSink::videoFrameChanged, this,
        [this](const QVideoFrame &frame) { takeFrame(frame); });
    m_player->setSource(QUrl::fromLocalFile(path));
}

TourLoopingVideo::~TourLoopingVideo()
{
    // The sink goes after the player, which still hands it frames until it stops.
    m_player->stop();
    m_player.reset();
}

bool TourLoopingVideo::isPlaying() const
{
    return m_player->playbackState() == QMediaPlayer::PlayingState;
}

bool TourLoopingVideo::isSilent() const
{
    return m_player->audioOutput() == nullptr;
}

void TourLoopingVideo::takeFrame(const QVideoFrame &frame)
{
    if (!frame.isValid())
        return;
    QImage image = frame.toImage();
    if (image.isNull())
        return;
    m_frame = std::move(image);
    ++m_framesShown;
    update();
}

void TourLoopingVideo::showEvent(QShowEvent *)
{
    m_player->play();
}

void TourLoopingVideo::hideEvent(QHideEvent *)
{
    m_player->pause();
}

void TourLoopingVideo::paintEvent(QPaintEvent *)
{
    if (m_frame.isNull() || m_frame.width() <= 0 || m_frame.height() <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF r = QRectF(rect());
    QPainterPath clip;
    clip.addRoundedRect(r, 9, 9);
    p.setClipPath(clip);
    // Cover: the larger of the two scales, centred; the overflow is cut.
    const double s = std::max(r.width() / m_frame.width(), r.height() / m_frame.height());
    const QSizeF size(m_frame.width() * s, m_frame.height() * s);
    p.drawImage(QRectF(r.center().x() - size.width() / 2, r.center().y() - size.height() / 2,
                    size.width(), size.height()),
        m_frame);
}

} // namespace fingora
