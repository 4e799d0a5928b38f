/*
 * Checks how two versions are ordered and which texts the program shows for its own. The ordering
 * test runs three comparisons on each row of a table, because two versions may be neither older,
 * newer nor equal.
 */
#include "common/version.h"

#include <gtest/gtest.h>

TEST(Version, OrderOfReleasesAndBuilds) {
    const version_type v{4, 9, 1, 0, 0, 5};
    struct Case {
        version_type other;
        // The answers are seen from v: older means that v is older than the other version. The
        // first row has build 6 against 5, so v is older.
        bool older, newer, equal;
    };
    const Case cases[] = {
        {{4, 9, 1, 0, 0, 6}, true, false, false},
        {{4, 9, 1, 0, 0, 4}, false, true, false},
        {{4, 9, 1, 0, 0, 5}, false, false, true},
        // Builds of another branch are neither older nor newer.
        {{4, 9, 1, 0, 1, 6}, false, false, false},
        {{4, 9, 1, 0, 1, 4}, false, false, false},
        // The first part that differs decides, whatever the branch and build.
        {{4, 9, 2, 0, 1, 0}, true, false, false},
        {{4, 10, 0, 0, 0, 0}, true, false, false},
        {{4, 8, 9, 9, 0, 9}, false, true, false},
        {{3, 99, 0, 0, 0, 0}, false, true, false},
        // The platform takes no part.
        {{4, 9, 1, 0, 0, 5, 7}, false, false, true},
    };
    for (const Case& c : cases) {
        const auto& o = c.other;
        // Names the row in a failure message, since the checks below are the same lines for every
        // row.
        SCOPED_TRACE(testing::Message() << o.major << '.' << o.minor << '.' << o.patch << '.'
                                        << o.extra << '.' << o.branch << '.' << o.build);
        EXPECT_EQ(version_older_than(v, o), c.older);
        EXPECT_EQ(version_newer_than(v, o), c.newer);
        EXPECT_EQ(version_equal_to(v, o), c.equal);
    }
}

TEST(Version, AnUnknownVersionIsNewerThanAny) {
    const version_type unknown;
    EXPECT_TRUE(version_newer_than(unknown, {9, 9, 9, 9, 9, 9}));
    EXPECT_TRUE(version_older_than(unknown, {4, 0, 0, 0, 0, 0}));
}

TEST(Version, Texts) {
    // Fills the global texts read below, so it has to come first.
    init_version_strings();
    EXPECT_EQ(version_text_short, "Cavrune 4.9.1.0");
    // The long text is compared at its two ends; what stands between them is left open.
    EXPECT_TRUE(version_text_long.starts_with("Cavrune 4.9.1.0 client (Compiled "));
    EXPECT_TRUE(version_text_long.ends_with(" for WINDOWS)"));
    EXPECT_TRUE(os_name_text.starts_with("Linux ")) << os_name_text;
}
