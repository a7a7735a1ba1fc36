#include "ui/app/FeedUpdater.h"

#include "model/keymodel/L10n.h"
#include "ui/app/VersionStatusView.h"

namespace fingora {

FeedUpdater::FeedUpdater(const BuildSettings &settings, UpdateStatusEnvironment environment,
    std::function<void(const QString &)> present)
    : m_status(std::make_unique<UpdateStatus>(settings, std::move(environment)))
    , m_present(std::move(present))
{
    // Its own status, so its checks never touch the shared one.
    m_observer = m_status->state.subscribe([this](const UpdateStatus::State &state) {
        if (!m_awaiting || state.kind() == UpdateStatus::State::Case::checking)
            return;
        m_awaiting = false;
        if (m_present)
            m_present(outcomeText(state));
    });
}

FeedUpdater::~FeedUpdater() = default;

std::optional<QString> FeedUpdater::startUpdater()
{
    if (!m_status->feedURL())
        return QStringLiteral("this build names no update feed");
    m_started = true;
    return std::nullopt;
}

void FeedUpdater::checkForUpdates()
{
    if (!m_status->feedURL()) {
        // A command that does nothing visible would look broken.
        if (m_present)
            m_present(L10n::shared().string(QStringLiteral("update.noFeed")));
        return;
    }
    if (!m_started)
        return;
    // A fresh question each time: the last answer is not the one to show.
    m_status->state = UpdateStatus::State::unknown();
    m_awaiting = true;
    m_status->refresh();
}

QString FeedUpdater::outcomeText(const UpdateStatus::State &state)
{
    switch (state.kind()) {
    case UpdateStatus::State::Case::upToDate:
        return L10n::shared().string(QStringLiteral("update.upToDate"));
    case UpdateStatus::State::Case::behind:
        return VersionStatusView::behindText(state.behindCount());
    case UpdateStatus::State::Case::unknown:
    case UpdateStatus::State::Case::checking:
        break;
    }
    return L10n::shared().string(QStringLiteral("update.checkFailed"));
}

} // namespace fingora
