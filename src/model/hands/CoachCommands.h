#pragma once
// The home-row coach as the delegate's commands reach it: a preview of a named cue (asked for by
// the settings window), and its records written with everything else at quit. The coach
// implements it. Main thread.

namespace fingora {

struct CoachPreviewRequest;

class CoachCommands {
public:
    virtual ~CoachCommands() = default;

    // Plays the cue at once; the coach's own gate is not asked.
    virtual void playPreview(const CoachPreviewRequest &request) = 0;
    virtual void saveNow() = 0;
};

} // namespace fingora
