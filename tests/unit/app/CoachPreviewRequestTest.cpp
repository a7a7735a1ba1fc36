#include "model/app/CoachPreviewRequest.h"

#include <gtest/gtest.h>

using namespace fingora;

namespace coach_preview_request_test {

using Help = CoachPreviewRequest::Help;

TEST(CoachPreviewRequest, ObjectNamesTheCueToPlay)
{
    const QString knobs = QStringLiteral("knobs");
    const std::pair<QVariant, CoachPreviewRequest> cases[] = {
        {QStringLiteral("intro"), {knobs, Help::intro, 0}},
        {QStringLiteral("tip3"), {knobs, Help::tip, 2}}, // counts from 1
        {QStringLiteral("tip1"), {knobs, Help::tip, 0}},
        {QStringLiteral("tip6"), {knobs, Help::tip, 5}},
        {QStringLiteral("tip7"), {knobs, Help::variant, 0}}, // there are six tips
        {QStringLiteral("tip"), {knobs, Help::variant, 0}},
        {QStringLiteral("tipx"), {knobs, Help::variant, 0}},
        {QStringLiteral("tip0"), {knobs, Help::variant, 0}}, // no tip before the first
        {QStringLiteral("tip-2"), {knobs, Help::variant, 0}}, // never a negative tip
        {QStringLiteral("tip+2"), {knobs, Help::variant, 0}},
        {QStringLiteral("tip 2"), {knobs, Help::variant, 0}},
        {QStringLiteral("tip99999999999"), {knobs, Help::variant, 0}},
        {QStringLiteral("wave"), {QStringLiteral("wave"), Help::variant, 0}},
        {QStringLiteral("fingerColors"), {QStringLiteral("fingerColors"), Help::variant, 0}},
        {QStringLiteral("praise"), {QStringLiteral("praise"), Help::variant, 0}},
        {QStringLiteral("Wave"), {knobs, Help::variant, 0}},
        {QStringLiteral(""), {knobs, Help::variant, 0}},
        {QVariant(7), {knobs, Help::variant, 0}}, // not a string
        {QVariant(), {knobs, Help::variant, 0}},
    };
    for (const auto &[object, expected] : cases)
        EXPECT_EQ(CoachPreviewRequest::fromObject(object), expected)
            << object.toString().toStdString();
    EXPECT_EQ(CoachPreviewRequest::notificationName,
        QStringLiteral("com.fingora.app.homeRowCoachPreview"));
}

} // namespace coach_preview_request_test
