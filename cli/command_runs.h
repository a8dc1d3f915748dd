// The run functions of the command table: the entry forms, models,
// protocols, append, check, identify, search, code and sum. Each reads its options
// from the command line, returns the exit status and touches only its
// streams.
#pragma once

#include "command_table.h"

namespace vantrel::cli {

int RunEntryForms(const CommandLine& line);  // run.cpp
int RunModels(const CommandLine& line);
int RunProtocols(const CommandLine& line);
int RunAppend(const CommandLine& line);
int RunCheck(const CommandLine& line);
int RunIdentify(const CommandLine& line);
int RunSearch(const CommandLine& line);
int RunSum(const CommandLine& line);
int RunCode(const CommandLine& line);
std::string CodeCommandHelp();  // code_command.cpp

}  // namespace vantrel::cli
