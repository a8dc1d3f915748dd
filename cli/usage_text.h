// The texts of --help, --version and a usage error.
#pragma once

#include <string>

namespace vantrel::cli {

// The two synopsis lines and a pointer to --help, for usage errors.
std::string UsageText();

// The synopsis of the frame commands and a pointer to --help, for their
// usage errors.
std::string CommandUsageText();

// The full help of --help.
std::string HelpText();

// "vantrel-crc MAJOR.MINOR.REVISION", the version the About window shows.
std::string VersionText();

}  // namespace vantrel::cli
