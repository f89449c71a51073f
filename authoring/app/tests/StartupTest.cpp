/*
 * Checks PlanStartup's choice of mode. A record holding the marker word starts the editor at both
 * lengths shown. A record with authoringLength starts a magazine only when the file is longer than
 * that length, and the plan then carries it. A missing path or length gives PathUnreadable. The
 * last test checks that the running program's own record carries the marker with length zero.
 */
#include "authoring/app/Startup.h"

#include <gtest/gtest.h>

TEST(PlanStartup, DecidesModeFromRecordAndLength)
{
    const MarkerRecord editor{MarkerRecord::markerWord(), 0};
    const MarkerRecord built{0, 300000};
    struct Case {
        std::optional<std::string> path;
        std::optional<std::int64_t> length;
        MarkerRecord record;
        StartMode mode;
    } cases[] = {
        {"/opt/quib/quib", 300000, editor, StartMode::Editor},
        {"/opt/quib/quib", 900000, editor, StartMode::Editor},   // the editor's record never plays
        {"/home/a/book.run", 300001, built, StartMode::Magazine},
        {"/home/a/book.run", 300000, built, StartMode::Editor},  // nothing appended
        {std::nullopt, std::nullopt, editor, StartMode::PathUnreadable},
        {"/gone/quib", std::nullopt, editor, StartMode::PathUnreadable},
    };
    for (const auto &c : cases) {
        const StartupPlan plan = PlanStartup(c.path, c.length, c.record);
        EXPECT_EQ(plan.mode, c.mode) << c.path.value_or("(none)") << " " << c.length.value_or(-1);
        if (plan.mode == StartMode::Magazine) {
            EXPECT_EQ(plan.authoringLength, 300000u);
        }
    }
}

TEST(MarkerRecord, RunningProgramCarriesTheMarker)
{
    EXPECT_TRUE(MarkerRecord::own().isAuthoring());
    EXPECT_EQ(MarkerRecord::own().authoringLength, 0u);
}
