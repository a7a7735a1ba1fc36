#include "model/app/UpdateStatus.h"

#include "model/app/AppcastReader.h"
#include "model/app/VersionComparator.h"
#include "model/keymodel/L10n.h"
#include "platform/ports/HttpClient.h"
#include "runtime/Log.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>

#include <limits>

namespace fingora {

namespace {

std::unique_ptr<UpdateStatus> &sharedSlot()
{
    static std::unique_ptr<UpdateStatus> instance;
    return instance;
}

std::optional<QUrl> feedAddress(const std::optional<QString> &text)
{
    if (!text || text->isEmpty())
        return std::nullopt;
    const QUrl url(*text, QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || url.host().isEmpty()
        || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
        return std::nullopt;
    return url;
}

// An internet date and time: full date, full time and a time zone, as "2025-03-14T09:30:00Z"
// or "2025-03-14T09:30:00+01:00".
std::optional<Date> internetDate(const QString &text)
{
    static const QRegularExpression form(
        QStringLiteral(R"(^\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(Z|[+-]\d{2}:\d{2})$)"));
    if (!form.match(text).hasMatch())
        return std::nullopt;
    const QDateTime parsed = QDateTime::fromString(text, Qt::ISODate);
    if (!parsed.isValid())
        return std::nullopt;
    return Date::fromSecondsSince1970(double(parsed.toMSecsSinceEpoch()) / 1000.0);
}

std::optional<Date> fileModificationDate(const QString &path)
{
    if (path.isEmpty())
        return std::nullopt;
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    const QDateTime modified = info.lastModified();
    if (!modified.isValid())
        return std::nullopt;
    return Date::fromSecondsSince1970(double(modified.toMSecsSinceEpoch()) / 1000.0);
}

// Day, abbreviated month and year in the locale's own order and punctuation: the locale's long
// date without the weekday, with the short month name.
QString dayMonthYearFormat(const QLocale &locale)
{
    QString format = locale.dateFormat(QLocale::LongFormat);
    static const QRegularExpression weekday(QStringLiteral(R"([,\s]*dddd[,\s]*)"));
    const QRegularExpressionMatch match = weekday.match(format);
    if (match.hasMatch()) {
        const bool atEdge = match.capturedStart() == 0 || match.capturedEnd() == format.size();
        format.replace(match.capturedStart(), match.capturedLength(),
            atEdge ? QString() : QStringLiteral(" "));
    }
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return format.trimmed();
}

} // namespace

UpdateStatus::UpdateStatus(const BuildSettings &settings, UpdateStatusEnvironment environment)
    : m_version(settings.version.value_or(QStringLiteral("dev")))
    , m_build(settings.build.value_or(QStringLiteral("0")))
    , m_isDevBuild(settings.devBuild.value_or(false) || !settings.version.has_value())
    , m_feedURL(feedAddress(settings.feedURL))
    , m_env(std::move(environment))
{
    if (settings.buildDate)
        m_buildDate = internetDate(*settings.buildDate);
    if (!m_buildDate)
        m_buildDate = fileModificationDate(m_env.executablePath);
}

UpdateStatus &UpdateStatus::shared()
{
    auto &slot = sharedSlot();
    if (!slot)
        slot = std::make_unique<UpdateStatus>(BuildSettings {}, UpdateStatusEnvironment {});
    return *slot;
}

std::unique_ptr<UpdateStatus> UpdateStatus::installShared(std::unique_ptr<UpdateStatus> instance)
{
    return std::exchange(sharedSlot(), std::move(instance));
}

double UpdateStatus::secondsSinceLastCheck() const
{
    if (!m_env.scheduler)
        return std::numeric_limits<double>::infinity();
    return m_env.scheduler->now() - m_lastCheck;
}

void UpdateStatus::refresh()
{
    if (!m_feedURL || !m_env.http || !m_env.scheduler)
        return;
    m_lastCheck = m_env.scheduler->now();
    if (state().kind() == State::Case::unknown)
        state = State::checking();

    HttpRequest request;
    request.url = *m_feedURL;
    request.headers.append({QByteArrayLiteral("User-Agent"), ("Fingora/" + m_version).toUtf8()});
    request.timeoutSeconds = m_env.requestTimeout;
    request.ignoreLocalCache = true;
    // Replacing the running check cancels it, so an older reply never overwrites a newer one.
    m_runningCheck
        = m_env.http->get(request, [this](const HttpResponse &response) { finish(response); });
}

void UpdateStatus::finish(const HttpResponse &response)
{
    State result = State::unknown();
    if (!response.received) {
        qCInfo(lcApp) << "update check failed:" << response.errorText;
    } else if (!response.isSuccess()) {
        // An error page is no feed, whatever it contains.
        qCInfo(lcApp) << "update check answered with status" << response.statusCode;
    } else if (const auto count
        = newerReleases(response.body, m_build)) {
        result = *count == 0 ? State::upToDate() : State::behind(*count);
    } else {
        qCInfo(lcApp) << "update feed is not well-formed";
    }
    state = result;
}

std::optional<int> UpdateStatus::newerReleases(const QByteArray &data, const QString &build)
{
    const auto items = AppcastReader::read(data);
    if (!items)
        return std::nullopt;
    int count = 0;
    for (const AppcastReader::Item &item : *items) {
        if (VersionComparator::compareVersion(build, item.version)
            == VersionComparator::Order::ascending)
            ++count;
    }
    return count;
}

std::optional<QString> UpdateStatus::buildDateText() const
{
    if (!m_buildDate)
        return std::nullopt;
    const QLocale locale(L10n::shared().effectiveCode());
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(
        qint64(m_buildDate->secondsSince1970 * 1000.0), QTimeZone::systemTimeZone());
    return locale.toString(when.date(), dayMonthYearFormat(locale));
}

} // namespace fingora
