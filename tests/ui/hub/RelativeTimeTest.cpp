// Relative times of the insights screen's recent sessions, in the interface language.

#include "ui/hub/RelativeTime.h"

#include <gtest/gtest.h>

using namespace fingora;

TEST(RelativeTimes, LargestUnitThatFitsInEnglishAndNorwegian)
{
    using U = RelativeTime::Unit;
    struct Case {
        double ago;
        RelativeTime::Span span;
        const char *en;
        const char *nb;
    };
    const Case cases[] = {
        {30, {U::second, 30}, "30 sec. ago", "for 30 sek siden"},
        {5 * 60 + 10, {U::minute, 5}, "5 min. ago", "for 5 min siden"},
        {90 * 60, {U::hour, 1}, "1 hr. ago", "for 1 t siden"},
        {3 * 86400 + 7200, {U::day, 3}, "3 days ago", "for 3 d. siden"},
        {15 * 86400, {U::week, 2}, "2 wk. ago", "for 2 u. siden"},
        {400 * 86400, {U::year, 1}, "1 yr. ago", "for 1 år siden"},
    };
    const double now = 1767261600;
    for (const Case &c : cases) {
        EXPECT_EQ(RelativeTime::spanOf(-c.ago), c.span) << c.ago;
        EXPECT_EQ(RelativeTime::phrase(now - c.ago, now, QStringLiteral("en")),
            QString::fromUtf8(c.en))
            << c.ago;
        EXPECT_EQ(RelativeTime::phrase(now - c.ago, now, QStringLiteral("nb")),
            QString::fromUtf8(c.nb))
            << c.ago;
    }
    // Now and later count forward.
    EXPECT_EQ(RelativeTime::phrase(now, now, QStringLiteral("en")), QStringLiteral("in 0 sec."));
}
