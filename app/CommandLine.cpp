#include "CommandLine.h"

namespace {

const QString kUnitsOption = QStringLiteral("--units");

}  // namespace

bool ApplyUnitsOption(const QString& value, StartOptions& options) {
    options.units = kettlewise::UnitSystemNamed(value.toStdString());
    return options.units.has_value();
}

std::optional<StartOptions> ReadCommandLine(const QStringList& arguments, QString& error) {
    StartOptions options;
    for (const QString& argument : arguments) {
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        if (argument.left(equals) != kUnitsOption) {
            continue;
        }
        const QString value = equals < 0 ? QString() : argument.mid(equals + 1);
        if (!ApplyUnitsOption(value, options)) {
            error = QStringLiteral("kettlewise: --units takes metric or us, not '%1'").arg(value);
            return std::nullopt;
        }
    }
    return options;
}
