/*
 * Checks parseArguments against three known options: a plain switch, an option that takes a value,
 * and one that takes a value and may be given more than once. One table checks how words are split
 * into operands and option values. A second table checks the one-line problem text for unknown,
 * incomplete and repeated options.
 */
#include "cli/ArgumentParser.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvin::cli {
namespace {

// --isf is a switch, --out takes a value, and --root takes a value that may be repeated. The cases
// depend on these three forms: "--out needs a value", "--isf is given twice", and /a and /b
// collected for --root.
const QList<OptionSpec> kKnown
    = {{QStringLiteral("--isf")}, {QStringLiteral("--out"), true}, {QStringLiteral("--root"), true, true}};

using Words = std::vector<const char*>;

// Turns UTF-8 C strings into a QStringList in the same order, so that expected and parsed lists
// compare element by element.
QStringList listOf(const Words& words)
{
    QStringList list;
    for (const char* word : words)
        list << QString::fromUtf8(word);
    return list;
}

// A value is taken as it stands even when it looks like an option (--out --isf gives "--isf").
// After "--" every word is an operand, a second "--" included, and a lone "-" is an operand too.
TEST(ArgumentParser, SortsOptionsFromOperandsUntilDoubleDash)
{
    const struct {
        const char* name;
        Words words;
        Words operands;
        const char* out;
        Words roots;
        bool isf;
    } cases[] = {
        {"mixed order", {"a", "--isf", "--out", "o", "b"}, {"a", "b"}, "o", {}, true},
        {"a value may look like an option", {"--out", "--isf", "a"}, {"a"}, "--isf", {}, false},
        {"double dash ends the options", {"--isf", "--", "--out", "-h", "--"}, {"--out", "-h", "--"}, "", {},
            true},
        {"a lone dash is an operand", {"-"}, {"-"}, "", {}, false},
        {"a repeatable option", {"--root", "/a", "x", "--root", "/b"}, {"x"}, "", {"/a", "/b"}, false},
    };
    for (const auto& c : cases) {
        const ParsedArguments parsed = parseArguments(listOf(c.words), kKnown);
        EXPECT_TRUE(parsed.problem.isEmpty()) << c.name << ": " << parsed.problem.toStdString();
        EXPECT_EQ(parsed.operands, listOf(c.operands)) << c.name;
        EXPECT_EQ(parsed.value(QStringLiteral("--out")), QString::fromUtf8(c.out)) << c.name;
        EXPECT_EQ(parsed.options.value(QStringLiteral("--root")), listOf(c.roots)) << c.name;
        EXPECT_EQ(parsed.has(QStringLiteral("--isf")), c.isf) << c.name;
    }
}

// Each row expects the parse to stop with the single problem shown; a repeated switch is refused
// just like a repeated option that takes a value.
TEST(ArgumentParser, NamesWhatIsWrongInOneLine)
{
    const struct {
        Words words;
        const char* problem;
    } cases[] = {
        {{"a", "--password", "x"}, "unknown option --password"},
        {{"-x", "a"}, "unknown option -x"},
        {{"a", "--out"}, "--out needs a value"},
        {{"--out", "a", "--out", "b"}, "--out is given twice"},
        {{"--isf", "--isf"}, "--isf is given twice"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parseArguments(listOf(c.words), kKnown).problem, QLatin1String(c.problem)) << c.problem;
}

} // namespace
} // namespace orvin::cli
