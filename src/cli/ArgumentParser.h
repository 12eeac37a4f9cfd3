#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace orvin::cli {

// An option a command takes: a switch ("--isf"), or one with a value ("--level L").
struct OptionSpec {
    QString name;
    bool takesValue = false;
    bool repeatable = false; // "--root DIR" may be given more than once
};

// One command's words sorted into options and operands.
struct ParsedArguments {
    QMap<QString, QStringList> options; // a switch maps to an empty list
    QStringList operands;
    QString problem; // the one-line reason the words are not usable; empty when they are

    bool has(const QString& option) const { return options.contains(option); }
    QString value(const QString& option) const { return options.value(option).value(0); }
};

// A word starting with "-" is an option until a lone "--", after which every word is an
// operand (so a file may be named "-x"); "-" alone is an operand. An unknown option, one
// without its value and one given twice are problems.
ParsedArguments parseArguments(const QStringList& words, const QList<OptionSpec>& known);

} // namespace orvin::cli
