/*
 * Turns folder event reports into the finished_ set of names: a close after writing or a rename in
 * from outside adds a name, and opens, creations, writes and deletions remove it. Renames are
 * paired by cookie, first within the report and then with the unpaired move-outs kept from the
 * previous one. While beginOwnAccess() names a file, its opens and closes only adjust a counter,
 * and endOwnAccess() treats a count left above zero as another process's open.
 */
#include "monitor/WriterEvidence.h"

namespace orvin {

using Kind = platform::FolderEvents::Kind;

void WriterEvidence::apply(const platform::FolderEvents::Report& report)
{
    // Move-outs of this report; replacing movedOut_ with it at the end keeps one report's worth,
    // so a half from two reports back is dropped.
    QHash<quint32, bool> movedOut;
    for (const auto& event : report.events)
        apply(event, movedOut);
    // The half of a rename read last pairs with the first events of the next report.
    movedOut_ = std::move(movedOut);
    // After lost events nothing already known can be relied on, so every file goes back to
    // unknown.
    if (report.overflowed) {
        finished_.clear();
        movedOut_.clear();
    }
}

void WriterEvidence::apply(const platform::FolderEvents::Event& event, QHash<quint32, bool>& movedOut)
{
    // An empty own_ means no own access is in progress, so no event counts as own.
    const bool own = !own_.isEmpty() && event.name == own_;
    switch (event.kind) {
    case Kind::Opened:
        if (own)
            ++ownOpen_;
        else
            finished_.remove(event.name);
        break;
    case Kind::Created:
    case Kind::Written:
        finished_.remove(event.name);
        break;
    case Kind::ClosedAfterWriting:
        if (own)
            --ownOpen_;
        // A close after writing marks the file finished whether the close was the monitor's or
        // another process's.
        finished_.insert(event.name);
        break;
    case Kind::ClosedAfterReading:
        if (own)
            --ownOpen_;
        break;
    case Kind::MovedOut:
        // remove() returns whether the name was finished, so the cookie carries that state to the
        // new name: a finished file renamed within the folder stays finished.
        movedOut.insert(event.cookie, finished_.remove(event.name));
        break;
    case Kind::MovedIn: {
        // No matching move-out in either map means the file came from outside the watched folder.
        bool wasFinished = true; // from outside the folder
        if (movedOut.contains(event.cookie))
            wasFinished = movedOut.take(event.cookie);
        else if (movedOut_.contains(event.cookie))
            wasFinished = movedOut_.take(event.cookie);
        if (wasFinished)
            finished_.insert(event.name);
        else
            finished_.remove(event.name);
        break;
    }
    case Kind::Deleted:
        finished_.remove(event.name);
        break;
    case Kind::AttributesChanged:
        break;
    }
}

void WriterEvidence::beginOwnAccess(const QString& name)
{
    own_ = name;
    ownOpen_ = 0;
}

void WriterEvidence::endOwnAccess()
{
    if (ownOpen_ > 0)
        finished_.remove(own_);
    own_.clear();
    ownOpen_ = 0;
}

} // namespace orvin
