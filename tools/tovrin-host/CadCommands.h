#pragma once
#include <QStringList>
#include <QTextStream>

// `tovrin-host cad ...`: starts, stops and drives a running CAD instance.
// Returns the exit code: 0 done, 1 refused (with a message), 2 bad usage.
int RunCadCommand(const QStringList& arguments, QTextStream& out, QTextStream& err);
