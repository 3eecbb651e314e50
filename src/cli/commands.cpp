/*
 * Collects commands during static initialisation and hands the command line to the first whose
 * name equals its first argument.
 */
#include "cli/commands.h"

namespace cli {

namespace {
// Built on the first call, so it is ready for registrations from whichever file initialises first.
std::vector<TCommand>& Registry() {
  static std::vector<TCommand> commands;
  return commands;
}
}  // namespace

bool RegisterCommand(const TCommand& command) {
  Registry().push_back(command);
  return true;
}

const std::vector<TCommand>& Commands() { return Registry(); }

int RunCli(const TArgs& argv, std::ostream& out, std::ostream& err) {
  if (!argv.empty()) {
    for (const TCommand& command : Commands()) {
      if (argv[0] == command.Name) return command.Run(TArgs(argv.begin() + 1, argv.end()), out, err);
    }
  }
  if (argv.empty() || argv[0] == "help" || argv[0] == "--help") {
    // Requested help goes to out with 0; a bare call gets it on err with 2.
    std::ostream& to = argv.empty() ? err : out;
    to << "usage: tarvinok-cli COMMAND [ARGS]\n";
    for (const TCommand& command : Commands()) to << "  " << command.Name << " " << command.Usage << "\n";
    return argv.empty() ? 2 : 0;
  }
  err << "tarvinok-cli: unknown command '" << argv[0] << "' (try tarvinok-cli help)\n";
  return 2;
}

}  // namespace cli
