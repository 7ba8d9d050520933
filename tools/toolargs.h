#pragma once
// The tools' command lines: "-h" or "--help" anywhere asks for the usage; an option the
// tool knows takes the argument after it as its value; any other argument that starts
// with '-' is refused, so that neither is ever taken for a file or folder name.
#include <QMap>
#include <QString>
#include <QStringList>

namespace vkt::reporttool {

struct ToolArgs {
  bool help = false;
  QString problem;                // why the command line is refused; empty when it is not
  QStringList positional;         // the other arguments, in order
  QMap<QString, QString> values;  // option -> its value (the last one given)
};

// Reads `args` (the arguments after the program name); `valueOptions` are the options the
// tool knows, each followed by its value.
inline ToolArgs parseToolArgs(const QStringList& args, const QStringList& valueOptions = {}) {
  ToolArgs parsed;
  for (const QString& arg : args)
    if (arg == QLatin1String("-h") || arg == QLatin1String("--help")) parsed.help = true;
  if (parsed.help) return parsed;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& arg = args[i];
    if (!arg.startsWith(QLatin1Char('-'))) {
      parsed.positional << arg;
    } else if (!valueOptions.contains(arg)) {
      parsed.problem = QStringLiteral("unknown option %1").arg(arg);
      return parsed;
    } else if (i + 1 >= args.size() || args[i + 1].startsWith(QLatin1Char('-'))) {
      parsed.problem = QStringLiteral("option %1 needs a value").arg(arg);
      return parsed;
    } else {
      parsed.values[arg] = args[++i];
    }
  }
  return parsed;
}

// The answer to a request for the usage or a refused command line: the usage on `out`
// and status 0 for a request, the problem and the usage on `err` and status 2 for a
// refusal; -1 when the tool goes on.
inline int answerUsage(const ToolArgs& parsed, const QStringList& usage, QStringList& out, QStringList& err) {
  if (parsed.help) {
    out << usage;
    return 0;
  }
  if (!parsed.problem.isEmpty()) {
    err << parsed.problem << usage;
    return 2;
  }
  return -1;
}

}  // namespace vkt::reporttool
