/*
 * Tests the round trip of file names between raw bytes and QString. nameFromNative decodes valid
 * UTF-8 as text and turns every other byte into an escaped character. nativePath turns those
 * escapes back into the same bytes. isUtf8 and holdsEscapedBytes report which case holds, and
 * escapeByte and escapedByteAt build and read single escapes.
 */
#include "platform/NativeName.h"
#include "support/RowNames.h"

#include <gtest/gtest.h>

namespace orvin::platform {
namespace {

using test::PrintTo;

struct NameRow {
    const char* name;
    QByteArray bytes;
    bool utf8;
};

class NativeNames : public ::testing::TestWithParam<NameRow> { };

// Every row must come back byte for byte. Only rows of valid UTF-8 must decode as Qt's own UTF-8
// would, with no escapes in them.
TEST_P(NativeNames, ComeBackByteForByteAndDecodeAsUtf8WhereTheyAre)
{
    const NameRow& row = GetParam();
    const QString name = nameFromNative(row.bytes);
    EXPECT_EQ(nativePath(name), row.bytes);
    EXPECT_EQ(isUtf8(row.bytes), row.utf8);
    EXPECT_EQ(holdsEscapedBytes(name), !row.utf8);
    if (row.utf8) {
        EXPECT_EQ(name, QString::fromUtf8(row.bytes));
    }
}

// Overlong forms, encoded surrogates, code points past the last Unicode one and cut sequences are
// all invalid UTF-8, so they get escapes.
INSTANTIATE_TEST_SUITE_P(Names, NativeNames,
    ::testing::Values(NameRow{"Ascii", "report.txt", true},
        NameRow{"Japanese", "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e dir", true},
        NameRow{"BeyondTheBasicPlane", "\xf0\x9f\x98\x80.png", true},
        // U+10080: the second half of its UTF-16 pair has the code of an escaped 0x80.
        NameRow{"PairWhoseSecondHalfLooksEscaped", "\xf0\x90\x82\x80\x80", false},
        NameRow{"Latin1", "caf\xe9.txt", false}, NameRow{"LoneContinuation", "a\x80z", false},
        NameRow{"CutSequence", "\xe6\x97.txt", false}, NameRow{"Overlong", "\xc0\xaf", false},
        NameRow{"EncodedSurrogate", "\xed\xa0\x80", false},
        NameRow{"BeyondUnicode", "\xf4\x90\x80\x80", false},
        NameRow{"EveryHighByte",
            [] {
                QByteArray all;
                // No byte from 0x80 to 0xff is valid UTF-8 on its own, so all 128 of them are
                // escaped.
                for (int b = 0x80; b <= 0xff; ++b)
                    all += char(b);
                return all;
            }(),
            false}),
    ::testing::PrintToStringParamName());

TEST(NativeName, KeepsEachOddByteApartFromTheLettersAroundIt)
{
    const QString name = nameFromNative("c\xe9\xe6\x97\xa5.t\xff");
    // Valid UTF-8 between two odd bytes is still decoded as text, and each odd byte becomes one
    // escape.
    EXPECT_EQ(name, QStringLiteral("c") + escapeByte(0xe9) + QStringLiteral("\u65e5.t") + escapeByte(0xff));
    // escapedByteAt gives the byte only where the character at that index is an escape. For the
    // letter at 0 and the decoded character at 2, it gives nothing.
    EXPECT_EQ(escapedByteAt(name, 1), 0xe9);
    EXPECT_FALSE(escapedByteAt(name, 0));
    EXPECT_FALSE(escapedByteAt(name, 2));
}

} // namespace
} // namespace orvin::platform
