/*
 * Replays sequences of folder event reports, lost-report markers and the monitor's own access
 * through one WriterEvidence per case, then checks whether the file "f" counts as finished. Each
 * case is a list of Steps. The test loop turns each Step into an apply, beginOwnAccess or
 * endOwnAccess call in order. Most cases start from kWrittenAndClosed and add later events that
 * should keep or withdraw the finished verdict.
 */
#include "monitor/WriterEvidence.h"

#include "support/RowNames.h"

#include <gtest/gtest.h>

namespace orvin {
namespace {

using test::PrintTo;

using Kind = platform::FolderEvents::Kind;
using Report = platform::FolderEvents::Report;

// One step of a case: a report the system gives, or the monitor opening the file itself.
struct Step {
    // Reported carries events. BeginOwn and EndOwn bracket the monitor's own access to "f".
    // Overflow stands for reports that were lost and carries no events.
    enum class What { Reported, BeginOwn, EndOwn, Overflow };
    What what = What::Reported;
    QList<platform::FolderEvents::Event> events;
};

// Wraps an event list in a Reported step so a case's steps read as one sequence.
Step events(QList<platform::FolderEvents::Event> list)
{
    return {Step::What::Reported, std::move(list)};
}
// The fixed steps have empty event lists, which the test loop never reads.
const Step kBeginOwn{Step::What::BeginOwn, {}};
const Step kEndOwn{Step::What::EndOwn, {}};
const Step kOverflow{Step::What::Overflow, {}};

// Builds one event, defaulting to the file "f" and cookie 0. The rename cases give a MovedOut and
// its MovedIn the same cookie (9), tying the staging name to "f".
platform::FolderEvents::Event on(Kind kind, const char* name = "f", quint32 cookie = 0)
{
    return {kind, QString::fromLatin1(name), cookie};
}

// A file written and closed: the start of most cases.
const QList<platform::FolderEvents::Event> kWrittenAndClosed
    = {on(Kind::Created), on(Kind::Opened), on(Kind::Written), on(Kind::ClosedAfterWriting)};

struct EvidenceCase {
    const char* name;
    QList<Step> steps;
    // The expected result of finished("f") after every step has been applied.
    bool finished; // for the file "f"
};

// Empty fixture: all case data lives in the parameter.
class WriterEvidenceCases : public ::testing::TestWithParam<EvidenceCase> { };

TEST_P(WriterEvidenceCases, FinishedOnlyWhenAWriterWasSeenDone)
{
    // A fresh WriterEvidence per case, so no state leaks from one case into the next.
    WriterEvidence evidence;
    // Steps must be applied in their listed order. ReadByTheMonitor and
    // OwnAccessEndedThenOpenedByAnother differ mainly in whether an open comes before or after
    // kEndOwn.
    for (const Step& step : GetParam().steps) {
        switch (step.what) {
        case Step::What::Reported:
            evidence.apply(Report{step.events});
            break;
        case Step::What::BeginOwn:
            // Own access always names "f", while endOwnAccess takes no name and ends whatever
            // access was begun.
            evidence.beginOwnAccess(QStringLiteral("f"));
            break;
        case Step::What::EndOwn:
            evidence.endOwnAccess();
            break;
        case Step::What::Overflow:
            // Lost reports are modelled as a Report with no events and its second member set to
            // true.
            evidence.apply(Report{{}, true});
            break;
        }
    }
    // Only "f" is checked. Events for "g" in AnotherFileOpenedWhileTheMonitorRead must not change
    // its verdict.
    EXPECT_EQ(evidence.finished(QStringLiteral("f")), GetParam().finished);
}

// In RenameSplitAcrossTwoReads the MovedIn arrives alone, as in MovedInFromOutside, which is
// expected finished. Here it is expected not finished because the staging name was opened and
// never closed before its MovedOut. In ClosedAfterReportsWereLost, a close for writing seen after
// an overflow restores finished, while ReportsLost shows that an overflow after a close withdraws
// it.
INSTANTIATE_TEST_SUITE_P(Monitor, WriterEvidenceCases,
    ::testing::Values(EvidenceCase{"NothingReported", {}, false},
        EvidenceCase{"WrittenAndClosed", {events(kWrittenAndClosed)}, true},
        EvidenceCase{"StillOpenAfterWriting",
            {events({on(Kind::Created), on(Kind::Opened), on(Kind::Written)})}, false},
        // A pause longer than any settle time proves nothing while no close was seen.
        EvidenceCase{"WrittenInTwoReportsWithoutClose",
            {events({on(Kind::Created), on(Kind::Opened), on(Kind::Written)}), events({on(Kind::Written)})},
            false},
        // Opens do not say whether they are for writing: a later writer may still hold it.
        EvidenceCase{"OpenedAgainAfterClose", {events(kWrittenAndClosed), events({on(Kind::Opened)})}, false},
        EvidenceCase{"ReadByAnotherAfterClose",
            {events(kWrittenAndClosed), events({on(Kind::Opened), on(Kind::ClosedAfterReading)})}, false},
        EvidenceCase{"WrittenAgainThenClosed",
            {events(kWrittenAndClosed),
                events({on(Kind::Opened), on(Kind::Written), on(Kind::ClosedAfterWriting)})},
            true},
        EvidenceCase{"ClosedThenAttributesSet",
            {events(kWrittenAndClosed), events({on(Kind::AttributesChanged)})}, true},
        EvidenceCase{"MovedInFromOutside", {events({on(Kind::MovedIn, "f", 7)})}, true},
        EvidenceCase{"RenamedFromAFinishedStagingName",
            {events({on(Kind::Created, ".f.part"), on(Kind::Opened, ".f.part"),
                on(Kind::ClosedAfterWriting, ".f.part"), on(Kind::MovedOut, ".f.part", 9),
                on(Kind::MovedIn, "f", 9)})},
            true},
        EvidenceCase{"RenamedFromAStagingNameStillOpen",
            {events({on(Kind::Created, ".f.part"), on(Kind::Opened, ".f.part"), on(Kind::Written, ".f.part"),
                on(Kind::MovedOut, ".f.part", 9), on(Kind::MovedIn, "f", 9)})},
            false},
        EvidenceCase{"RenameSplitAcrossTwoReads",
            {events({on(Kind::Created, ".f.part"), on(Kind::Opened, ".f.part"),
                 on(Kind::MovedOut, ".f.part", 9)}),
                events({on(Kind::MovedIn, "f", 9)})},
            false},
        EvidenceCase{"RenamedAway", {events(kWrittenAndClosed), events({on(Kind::MovedOut, "f", 3)})}, false},
        EvidenceCase{"DeletedAndMadeAgain",
            {events(kWrittenAndClosed), events({on(Kind::Deleted), on(Kind::Created), on(Kind::Opened)})},
            false},
        EvidenceCase{"ReportsLost", {events(kWrittenAndClosed), kOverflow}, false},
        EvidenceCase{"ClosedAfterReportsWereLost",
            {kOverflow, events({on(Kind::Opened), on(Kind::ClosedAfterWriting)})}, true},
        // The monitor's own reading of a finished file leaves it finished...
        EvidenceCase{"ReadByTheMonitor",
            {events(kWrittenAndClosed), kBeginOwn, events({on(Kind::Opened), on(Kind::ClosedAfterReading)}),
                events({on(Kind::Opened), on(Kind::ClosedAfterReading)}), kEndOwn},
            true},
        // ...but an open that has no close by the end was someone else's, who still has it.
        EvidenceCase{"OpenedByAnotherWhileTheMonitorRead",
            {events(kWrittenAndClosed), kBeginOwn,
                events({on(Kind::Opened), on(Kind::Opened), on(Kind::ClosedAfterReading)}), kEndOwn},
            false},
        EvidenceCase{"WrittenByAnotherWhileTheMonitorRead",
            {events(kWrittenAndClosed), kBeginOwn,
                events({on(Kind::Opened), on(Kind::Written), on(Kind::ClosedAfterReading)}), kEndOwn},
            false},
        EvidenceCase{"AnotherFileOpenedWhileTheMonitorRead",
            {events(kWrittenAndClosed), kBeginOwn, events({on(Kind::Opened, "g")}),
                events({on(Kind::Opened), on(Kind::ClosedAfterReading)}), kEndOwn},
            true},
        EvidenceCase{"OwnAccessEndedThenOpenedByAnother",
            {events(kWrittenAndClosed), kBeginOwn, events({on(Kind::Opened), on(Kind::ClosedAfterReading)}),
                kEndOwn, events({on(Kind::Opened)})},
            false}),
    ::testing::PrintToStringParamName());

} // namespace
} // namespace orvin
