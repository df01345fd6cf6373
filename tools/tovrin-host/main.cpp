/*
 * Exits with whatever code RunCadCommand returns.
 */
#include <QCoreApplication>
#include <QTextStream>

#include "CadCommands.h"

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // mid(1) drops the program name, leaving "cad" first.
    return RunCadCommand(app.arguments().mid(1), out, err);
}
