#include "ui/about/app_info.h"

#include "vantrel/app_version.h"

namespace vantrel {

// Takes the title and the major, minor and revision numbers from the header
// that CMake generates from the project's name and version.
AppInfo buildAppInfo() {
  return AppInfo{QString::fromUtf8(version::kTitle), version::kMajor, version::kMinor,
                 version::kRevision};
}

// "Version " and the three numbers, written as vantrel-crc --version writes
// them.
QString versionText(const AppInfo& info) {
  return QStringLiteral("Version ") +
         QString::fromStdString(version::VersionNumbers(info.major, info.minor, info.revision));
}

// "About " with one blank, then the title as it stands.
QString aboutCaption(const AppInfo& info) { return QStringLiteral("About ") + info.title; }

}  // namespace vantrel
