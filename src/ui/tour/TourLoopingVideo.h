#pragma once
// A clip of the tour played silently and endlessly, scaled to cover the widget with its aspect
// kept and cut to the tour's rounded corners. It plays while shown and pauses while hidden; a
// clip that cannot be played leaves the widget clear, so whatever lies below shows.

#include <QImage>
#include <QString>
#include <QWidget>

#include <memory>

class QMediaPlayer;
class QVideoFrame;
class QVideoSink;

namespace fingora {

class TourLoopingVideo : public QWidget {
public:
    explicit TourLoopingVideo(const QString &path, QWidget *parent = nullptr);
    ~TourLoopingVideo() override;

    bool isPlaying() const;
    // The player has no audio output: nothing of the clip is heard.
    bool isSilent() const;
    // The picture shown now; null before the first frame has been decoded.
    const QImage &currentFrame() const { return m_frame; }
    // How many frames have been shown since the widget was made.
    int framesShown() const { return m_framesShown; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void takeFrame(const QVideoFrame &frame);

    std::unique_ptr<QVideoSink> m_sink;
    std::unique_ptr<QMediaPlayer> m_player;
    QImage m_frame;
    int m_framesShown = 0;
};

} // namespace fingora
