// tarvinok-cli's commands. Each command lives in a file of its own and registers itself with
// TARVINOK_COMMAND; the dispatcher picks it by its first argument.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace cli {

using TArgs = std::vector<std::string>;  // the arguments after the command's name, UTF-8
using TCommandFn = int (*)(const TArgs& args, std::ostream& out, std::ostream& err);

struct TCommand {
  const char* Name;
  const char* Usage;  // one line: the arguments, then what it does
  TCommandFn Run;
};

bool RegisterCommand(const TCommand& command);
const std::vector<TCommand>& Commands();

// Runs "tarvinok-cli ARGS...": the exit code is the command's, or 2 for an unknown command.
int RunCli(const TArgs& argv, std::ostream& out, std::ostream& err);

}  // namespace cli

#define TARVINOK_CLI_CONCAT2(a, b) a##b
#define TARVINOK_CLI_CONCAT(a, b) TARVINOK_CLI_CONCAT2(a, b)
#define TARVINOK_COMMAND(name, usage, fn) \
  static const bool TARVINOK_CLI_CONCAT(kRegistered_, __LINE__) = ::cli::RegisterCommand({name, usage, fn})
