#pragma once

#include <concepts>
#include <ostream>

namespace orvin::test {

// A row of a table of cases with a name: GoogleTest prints it as its name, where it would
// otherwise print the row's bytes ("GetParam() = 24-byte object <...>"), in the test list and in
// failure messages; with ::testing::PrintToStringParamName() the test is named after it too.
// GoogleTest finds PrintTo beside the row's type: `using orvin::test::PrintTo;` in the
// namespace of the rows.
template <typename Row>
    requires requires(const Row& row) {
        { row.name } -> std::convertible_to<const char*>;
    }
void PrintTo(const Row& row, std::ostream* os)
{
    *os << row.name;
}

} // namespace orvin::test
