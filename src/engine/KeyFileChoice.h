#pragma once

#include <QString>

namespace orvin {

struct AppContext;

// What the key-file window shows: the file-name box, the key-length box and the size label.
struct KeyFileFields {
    QString fileName;
    QString keyLength;
    QString size;
};

// The key-file window's buttons as logic, so that the window stays a thin layer.
namespace keyfile {

// "Open": the chosen file's name, and its size as key length and key size.
void open(AppContext& context, KeyFileFields& fields);

// "Use": an empty name switches key-file mode off and does nothing else; a missing file is
// reported ("File not found !!") and changes nothing; otherwise key-file mode goes on with
// the file and key length, at a key-file level, and a batch holding files may be run (with
// strong protection on, the status log says the key length does not apply). Returns whether
// the window is to be hidden.
bool use(AppContext& context, const KeyFileFields& fields);

// "Close": key-file mode off, back to a password level.
void close(AppContext& context);

void reset(KeyFileFields& fields);

} // namespace keyfile
} // namespace orvin
