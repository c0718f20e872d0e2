#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "Units.h"

// The exit code of a run refused for its command line.
inline constexpr int kUsageExitCode = 2;

// What the command line asks of a run.
struct StartOptions {
    // The unit system to start in; without it, the one remembered from the last run.
    std::optional<kettlewise::UnitSystem> units;
};

// --units=VALUE, VALUE being "metric" or "us". False for any other value.
bool ApplyUnitsOption(const QString& value, StartOptions& options);

// Reads the arguments that follow the program's name:
//   {"--units=metric"} -> units Metric      {} -> no units
//   {"--units=kelvin"}, {"--units"} -> nothing, and `error` says why
// Other arguments are ignored.
std::optional<StartOptions> ReadCommandLine(const QStringList& arguments, QString& error);
