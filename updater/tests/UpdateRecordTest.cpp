#include "updater/UpdateRecord.h"
#include "PrintableText.h"

#include <gtest/gtest.h>

namespace {

struct DecimalCase {
    const char *text;
    double expected;
};

void PrintTo(const DecimalCase &c, std::ostream *out)
{
    *out << printableText(c.text);
}

class LeadingDecimal : public testing::TestWithParam<DecimalCase>
{
};

TEST_P(LeadingDecimal, ReadsTheNumberAtTheStart)
{
    EXPECT_DOUBLE_EQ(leadingDecimal(GetParam().text), GetParam().expected) << '"' << GetParam().text << '"';
}

INSTANTIATE_TEST_SUITE_P(Cases, LeadingDecimal,
                         testing::Values(DecimalCase { "1.01", 1.01 }, DecimalCase { "1.02http://x", 1.02 },
                                         DecimalCase { "1.1h", 1.1 }, DecimalCase { "  2.5 quib", 2.5 },
                                         DecimalCase { "\t3", 3 }, DecimalCase { "7.", 7 }, DecimalCase { ".5x", 0.5 },
                                         DecimalCase { "-1.5", -1.5 }, DecimalCase { "+2", 2 },
                                         DecimalCase { "1e10", 1 }, DecimalCase { "", 0 }, DecimalCase { "quib", 0 },
                                         DecimalCase { "<htm", 0 }, DecimalCase { ".", 0 }, DecimalCase { "-", 0 },
                                         DecimalCase { "+-1", 0 }, DecimalCase { "nan", 0 }, DecimalCase { "inf", 0 },
                                         DecimalCase { "-inf", 0 }, DecimalCase { "\n1.5", 0 }));

TEST(InstalledVersion, TakesTheNumberOfTheFirstLineOnly)
{
    EXPECT_DOUBLE_EQ(installedVersion("1.01\r\nquib\r\n"), 1.01);
    EXPECT_DOUBLE_EQ(installedVersion("1.01 installed 2008\n9.99\n"), 1.01);
    EXPECT_DOUBLE_EQ(installedVersion("version\n2.00\n"), 0);
    EXPECT_DOUBLE_EQ(installedVersion(""), 0);
}

struct FetchedCase {
    const char *body;
    const char *expected;
};

void PrintTo(const FetchedCase &c, std::ostream *out)
{
    *out << printableText(c.body);
}

class FetchedText : public testing::TestWithParam<FetchedCase>
{
};

TEST_P(FetchedText, EveryLineEndsInCrLf)
{
    EXPECT_EQ(fetchedText(GetParam().body), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, FetchedText,
                         testing::Values(FetchedCase { "", "" }, FetchedCase { "1.02http://a/b", "1.02http://a/b\r\n" },
                                         FetchedCase { "1.02http://a/b\n", "1.02http://a/b\r\n" },
                                         FetchedCase { "1.02http://a/b\r\n", "1.02http://a/b\r\n" },
                                         FetchedCase { "a\nb\r\n\nc", "a\r\nb\r\n\r\nc\r\n" }));

struct PublishedCase {
    const char *fetched;
    double version;
    const char *downloadUrl;
};

void PrintTo(const PublishedCase &c, std::ostream *out)
{
    *out << printableText(c.fetched);
}

class Published : public testing::TestWithParam<PublishedCase>
{
};

TEST_P(Published, FourCharactersAreTheVersionTheRestIsTheAddress)
{
    const PublishedUpdate update = readPublishedUpdate(GetParam().fetched);
    EXPECT_DOUBLE_EQ(update.version, GetParam().version);
    EXPECT_EQ(update.downloadUrl, GetParam().downloadUrl);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Published,
    testing::Values(PublishedCase { "1.02http://u.example/new.run\r\n", 1.02, "http://u.example/new.run" },
                    // The fourth character, the URL's first letter, ends the number and is lost.
                    PublishedCase { "1.1http://u.example/new.run\r\n", 1.1, "ttp://u.example/new.run" },
                    // A short first line lends its line end and the next line's start.
                    PublishedCase { "2\r\nhttp://u.example/a\r\n", 2, "ttp://u.example/a" },
                    PublishedCase { "1.02http://u.example/a \t\r\n\r\n", 1.02, "http://u.example/a" },
                    PublishedCase { "1.02", 1.02, "" }, PublishedCase { "", 0, "" },
                    PublishedCase { "<html><body>404</body></html>\r\n", 0, "l><body>404</body></html>" }));

} // namespace
