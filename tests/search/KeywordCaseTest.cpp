/*
 * Tests that KeywordMatcher ignores case for non-ASCII names in all three modes. Each row is
 * checked both on the raw UTF-8 bytes, as the walk reads names, and on the decoded text, and the
 * two must agree.
 */
#include "search/KeywordMatch.h"

#include <gtest/gtest.h>

namespace orvin {
namespace {

// A keyword, a mode, a UTF-8 file name and whether they must match.
struct CaseRow {
    const char* name;
    const char* keyword;
    MatchMode mode;
    const char* fileName;
    bool matches;
};

class KeywordCase : public ::testing::TestWithParam<CaseRow> { };

// Case never matters, whatever the alphabet and whichever the mode: names outside ASCII are
// compared apart from the plain ones, so each mode is tried with them.
TEST_P(KeywordCase, NeverMattersInAnyAlphabet)
{
    const CaseRow& row = GetParam();
    const KeywordMatcher matcher(QString::fromUtf8(row.keyword), row.mode);
    const QByteArray name(row.fileName);
    EXPECT_EQ(matcher.matches(QByteArrayView(name)), row.matches) << "as the walk reads it";
    EXPECT_EQ(matcher.matches(QString::fromUtf8(name)), row.matches) << "as text";
}

// Failing rows keep the check honest: a different word, a different extension, and an Exact
// keyword against a longer name must all miss. The extension rows cover a non-ASCII base name with
// an ASCII extension and the reverse.
INSTANTIATE_TEST_SUITE_P(NonAsciiNames, KeywordCase,
    ::testing::Values(
        CaseRow{"AsciiKeywordInAccentedName", "report", MatchMode::Contains, "Report-März.doc", true},
        CaseRow{"AccentedCapitals", "ÉTÉ", MatchMode::Contains, "été.txt", true},
        CaseRow{"AccentedLowerInCapitals", "märz", MatchMode::Contains, "REPORT-MÄRZ.DOC", true},
        CaseRow{"CyrillicCapitals", "ОТЧЁТ", MatchMode::Contains, "годовой отчёт.pdf", true},
        CaseRow{"ContainsOtherWord", "ÉTÉ", MatchMode::Contains, "hiver.txt", false},
        CaseRow{"ExtensionAsciiKeyword", "report.DOC", MatchMode::MatchExtension, "Report-März.doc", true},
        CaseRow{"ExtensionAccentedKeyword", "ÉTÉ.TXT", MatchMode::MatchExtension, "été.txt", true},
        CaseRow{"ExtensionAccentedExtension", "x.ÄBC", MatchMode::MatchExtension, "x.äbc", true},
        CaseRow{"ExtensionDiffers", "été.doc", MatchMode::MatchExtension, "ÉTÉ.txt", false},
        CaseRow{"ExactAccented", "ÉTÉ.TXT", MatchMode::Exact, "été.txt", true},
        CaseRow{"ExactLongerName", "été.txt", MatchMode::Exact, "étés.txt", false}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
} // namespace orvin
