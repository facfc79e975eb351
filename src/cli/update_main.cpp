/*
 * Runs the update command on the arguments, standard output and error, finding the tool's files
 * directory.
 */
#include "ToolFilesDirectory.h"
#include "ToolMain.h"
#include "UpdateCommand.h"

#include <iostream>

namespace {

int runUpdate(const std::vector<std::string>& args) {
    return qingtan::RunUpdateCommand(args, std::cout, std::cerr, qingtan::FindToolFilesDirectory);
}

} // namespace

QINGTAN_TOOL_MAIN(runUpdate, qingtan::ToolOutput::Text)
