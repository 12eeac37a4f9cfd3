#pragma once

#include <QProcessEnvironment>

namespace orvin::test {

// The environment orvin-cli runs with in a test: this process's, with ORVIN_PASSWORD set to
// the password, or removed when it is empty.
inline QProcessEnvironment cliEnvironment(const QString& password)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("ORVIN_PASSWORD"));
    if (!password.isEmpty())
        environment.insert(QStringLiteral("ORVIN_PASSWORD"), password);
    return environment;
}

} // namespace orvin::test
