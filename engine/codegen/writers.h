// The writers of each language, behind WriteCode, which has checked the
// request and settled the prefix.
#pragma once

#include <string>
#include <vector>

#include "code_request.h"

namespace vantrel::codegen {

std::vector<CodeFile> WriteC(const CodeRequest& request, const std::string& prefix);
std::vector<CodeFile> WritePython(const CodeRequest& request, const std::string& prefix);
std::vector<CodeFile> WriteVerilog(const CodeRequest& request, const std::string& prefix);
std::vector<CodeFile> WriteVhdl(const CodeRequest& request, const std::string& prefix);

}  // namespace vantrel::codegen
